#!/usr/bin/env bash
# dpkg-shlibdeps on a consumer built against the packages and on the
# library itself, in a tree of the packages as a package build sees them
# (debian/<package>/): what is built against the packages depends on the
# real platform packages, never on a stand-in.
#   deb_shlibdeps.sh <dir of the .deb files> <VERSION-N> <VERSION> <LIBDIR>
#                    <consumer> <work dir>
set -euo pipefail
dir=$1 deb_version=$2 version=$3 libdir=$4 consumer=$5 work=$6
arch=$(dpkg --print-architecture)
fail() { echo "deb_shlibdeps: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/debian/consumer/usr/bin" "$work/debian/consumer/DEBIAN"
for deb in "$dir"/*_"${deb_version}_${arch}".deb; do
  package=${deb##*/}
  dpkg-deb -R "$deb" "$work/debian/${package%%_*}"
done
cp "$consumer" "$work/debian/consumer/usr/bin/consumer"
: >"$work/debian/control"
# <binary under debian/> <packages its dependencies must name>...
check() {
  local binary=$1 shlibdeps wanted
  shift
  shlibdeps=$(cd "$work" && dpkg-shlibdeps -O "debian/$binary")
  echo "dpkg-shlibdeps $binary: $shlibdeps"
  for wanted in "$@"; do
    grep -Eq "[=,] ?${wanted}( |,|$)" <<<"$shlibdeps" ||
      fail "dpkg-shlibdeps on $binary does not name $wanted: $shlibdeps"
  done
  ! grep -q standin <<<"$shlibdeps" || fail "dpkg-shlibdeps on $binary names a stand-in: $shlibdeps"
}
check consumer/usr/bin/consumer libprintqualitysettings1 libvintra-lumo1
check "libprintqualitysettings1/usr/$libdir/libprintqualitysettings.so.$version" \
  libvintra-lumo1 libtovu-quen1
