#!/usr/bin/env bash
# Unpacks every package of a version into a scratch root, emptied first, as
# the packages' consumers see them under /usr:
#   deb_unpack.sh <dir of the .deb files> <VERSION-N> <root>
set -euo pipefail
dir=$1 version=$2 root=$3
arch=$(dpkg --print-architecture)
rm -rf "$root"
mkdir -p "$root"
shopt -s nullglob
debs=("$dir"/*_"${version}_${arch}".deb)
((${#debs[@]})) || { echo "deb_unpack: no $dir/*_${version}_${arch}.deb (build the packages first)" >&2; exit 1; }
for deb in "${debs[@]}"; do
  dpkg-deb -x "$deb" "$root"
  echo "unpacked ${deb##*/}"
done
