#!/usr/bin/env bash
# The Debian source package holds what the source release holds:
#   debian_source.sh <dir of the .dsc> <printqualitysettings-X.Y.Z.tar.gz> <work dir>
#
# The source package is native (debian/source/format), so its one tarball is
# the whole tree. Both are unpacked, the source package by dpkg-source -x as
# a distribution unpacks it, and must hold the same files with the same
# bytes, the same symbolic links and the same executable bits. The .dsc's
# version must be the release's.
set -euo pipefail
dsc_dir=$1 release=$2 work=$3
fail() { echo "debian_source: $*" >&2; exit 1; }

shopt -s nullglob
dscs=("$dsc_dir"/*.dsc)
((${#dscs[@]} == 1)) || fail "not one .dsc in $dsc_dir: ${dscs[*]}"
dsc=${dscs[0]}
[[ -f $release ]] || fail "no source release $release"

rm -rf "$work"
mkdir -p "$work/release"
tar -xzf "$release" -C "$work/release"
release_tree=("$work"/release/*)
((${#release_tree[@]} == 1)) || fail "$release holds more than one top directory"
release_version=${release_tree[0]##*-}

format=$(sed -n 's/^Format: //p' "$dsc")
version=$(sed -n 's/^Version: //p' "$dsc")
[[ $format == "3.0 (native)" ]] || fail "$dsc is Format '$format', not 3.0 (native)"
[[ $version == "$release_version" ]] ||
  fail "$dsc is version $version, the release $release_version"

dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
# diff -r compares contents and links; the modes are compared apart.
diff -r --no-dereference "${release_tree[0]}" "$work/source" ||
  fail "the source package and $release differ (above)"
modes() { (cd "$1" && find . -type f -perm -u+x | LC_ALL=C sort); }
diff <(modes "${release_tree[0]}") <(modes "$work/source") ||
  fail "the executable files differ (above: < the release, > the source package)"
rm -rf "$work"
echo "debian_source: $dsc holds the files of $release"
