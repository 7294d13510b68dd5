#!/usr/bin/env bash
# The source release, made by its documented command (git archive of HEAD):
# printqualitysettings-X.Y.Z.tar.gz holds the tracked files under
# printqualitysettings-X.Y.Z/, and no build tree and no .git. Unpacked
# outside the checkout, the README's release set-up command works in it.
# -DREF= of an earlier commit takes that commit's version.
# Exits non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$PWD/build/source-release
version=$(cmake -P cmake/build-settings/PrintqualitysettingsVersion.cmake)
name=printqualitysettings-${version}
fail() { echo "source-release: $*" >&2; exit 1; }

rm -rf "$work"
cmake -DOUTPUT_DIR="$work" -P cmake/packaging/PrintqualitysettingsSourceTarball.cmake
tarball=$work/${name}.tar.gz
[[ -f $tarball ]] || fail "no $tarball"

# Exactly the files of HEAD that are not export-ignore'd, under one directory.
diff <(tar -tzf "$tarball" | grep -v '/$' | LC_ALL=C sort) \
     <(git ls-tree -r --name-only HEAD | grep -v -x -e .gitignore -e .gitattributes | sed "s|^|${name}/|" | LC_ALL=C sort) ||
  fail "$tarball holds other files than HEAD (above: < the tarball, > git ls-tree)"
if tar -tzf "$tarball" | grep -E "^${name}/(build/|.*\\.git(/|$))"; then
  fail "$tarball holds a build tree or .git (above)"
fi
# The same commit, the same bytes.
cmake -DOUTPUT_DIR="$work/again" -P cmake/packaging/PrintqualitysettingsSourceTarball.cmake
cmp "$tarball" "$work/again/${name}.tar.gz" || fail "two tarballs of one commit differ"
# As docs/packages.md makes it, -DORIG=ON alone: the Debian orig tarball,
# the same bytes, beside the source tree (here a clone of HEAD).
git clone -q . "$work/beside/tree"
# The tarball script as it is here, committed or not.
cp cmake/packaging/PrintqualitysettingsSourceTarball.cmake "$work/beside/tree/cmake/packaging/"
cp cmake/scripts/script_support.cmake "$work/beside/tree/cmake/scripts/"
cmake -DORIG=ON -P "$work/beside/tree/cmake/packaging/PrintqualitysettingsSourceTarball.cmake"
cmp "$tarball" "$work/beside/printqualitysettings_${version}.orig.tar.gz" ||
  fail "-DORIG=ON wrote no orig tarball of HEAD beside the source tree"
# REF's own version names the tarball: with a release 9.9.9 committed on
# top, -DREF=HEAD~1 gives HEAD's tarball again.
(cd "$work/beside/tree" &&
  sed -i 's/^set(PRINTQUALITYSETTINGS_PROJECT_VERSION .*)$/set(PRINTQUALITYSETTINGS_PROJECT_VERSION 9.9.9)/' \
    cmake/build-settings/PrintqualitysettingsVersion.cmake &&
  sed -i '1s/([^)]*)/(9.9.9-1)/' debian/changelog &&
  git -c user.name=ci -c user.email=ci@example.invalid commit -qam "Release 9.9.9")
cmake -DREF=HEAD~1 -DOUTPUT_DIR="$work/earlier" \
  -P "$work/beside/tree/cmake/packaging/PrintqualitysettingsSourceTarball.cmake"
cmp "$tarball" "$work/earlier/${name}.tar.gz" ||
  fail "-DREF=HEAD~1 below a release 9.9.9 did not give HEAD's tarball"

mkdir -p "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked"
cd "$work/unpacked/$name"
# The README's command, as written.
cmake --workflow --preset release && cmake --install build/release && build/release/install/bin/pqs list \
  >"$work/pqs-list.txt"
grep -q RENDERINGINTENT_ABSOLUTE "$work/pqs-list.txt" || fail "pqs list printed: $(cat "$work/pqs-list.txt")"
echo "== source-release: $tarball builds and installs"
