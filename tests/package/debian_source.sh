#!/usr/bin/env bash
# The Debian source package holds what the source release holds:
#   debian_source.sh <dir of the .dsc> <printqualitysettings-X.Y.Z.tar.gz> <work dir>
#
# The source package is 3.0 (quilt) (debian/source/format): its orig
# tarball is the source release, its debian tarball the release's debian/.
# Both are unpacked, the source package by dpkg-source -x as a distribution
# unpacks it, and must hold the same files with the same bytes, the same
# symbolic links and the same executable bits. The .dsc's version must be
# the release's with a Debian revision.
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
[[ $format == "3.0 (quilt)" ]] || fail "$dsc is Format '$format', not 3.0 (quilt)"
[[ $version =~ ^${release_version//./\.}-[0-9]+$ ]] ||
  fail "$dsc is version $version, not the release's $release_version-N"

dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
# diff -r compares contents and links; the modes are compared apart. .pc/ is
# quilt's record of the patches applied (none).
diff -r --no-dereference --exclude=.pc "${release_tree[0]}" "$work/source" ||
  fail "the source package and $release differ (above)"
modes() { (cd "$1" && find . -path ./.pc -prune -o -type f -perm -u+x -print | LC_ALL=C sort); }
diff <(modes "${release_tree[0]}") <(modes "$work/source") ||
  fail "the executable files differ (above: < the release, > the source package)"
rm -rf "$work"
echo "debian_source: $dsc holds the files of $release"
