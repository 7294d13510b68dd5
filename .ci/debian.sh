#!/usr/bin/env bash
# The Debian packages as a distribution builds them, from the source release:
#  1. cmake --workflow --preset package: the source release of the tree,
#     unpacked into build/package/debian and built with dpkg-buildpackage
#     (tests included), then the package tests on what it made: lintian on
#     the .changes, Debian policy, consumers, dpkg-shlibdeps, the real
#     platform's packages replacing the stand-ins, the source package
#     holding the release's files;
#  2. reproducible: the same release built again under another directory
#     name and depth, with nocheck; every .deb must be byte-identical to the
#     first build's;
#  3. the build profile pkg.printqualitysettings.platform: in a mount
#     namespace of its own, where /usr, /etc and /var are overlays that
#     vanish with it (the machine's own files are never touched), the
#     stand-in packages of step 1 are installed as the platform; then
#     dpkg-checkbuilddeps must name exactly the platform's -dev packages
#     before and nothing after, and the packages built against it must be
#     only the library's, depending on the platform by its real names, and
#     pass lintian.
# Exits non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/steps.sh

work=$PWD/build/package
version=$(sed -n '1s/^printqualitysettings (\([^)]*\)).*/\1/p' debian/changelog)
release=$work/printqualitysettings-${version}.tar.gz
profile=pkg.printqualitysettings.platform
fail() { echo "debian: $*" >&2; exit 1; }

run_step "the packages built and tested (cmake --workflow --preset package)" \
  cmake --workflow --preset package

rebuild() {
  DEB_BUILD_OPTIONS="nocheck parallel=4" cmake -DSOURCE_TARBALL="$release" \
    -DWORK_DIR="$PWD/build/reproduce/debian/another/place" \
    -DSOURCE_DIRECTORY_NAME=moved-source \
    -P cmake/packaging/PrintqualitysettingsDebianBuild.cmake
  local deb count=0
  for deb in "$work"/debian/*.deb; do
    cmp "$deb" "build/reproduce/debian/another/place/${deb##*/}" ||
      fail "${deb##*/} differs between the two builds (diffoscope shows how)"
    count=$((count + 1))
  done
  ((count > 0)) || fail "no .deb in $work/debian"
  echo "== the two builds give the same $count packages"
}
run_step "the same packages again from another directory (nocheck), byte for byte" rebuild

# Inside the namespace: the platform installed, then the profile's build.
profile_build() {
  local checked
  checked=$(dpkg-checkbuilddeps -P "$profile,nocheck" 2>&1) && fail "built without a platform?"
  [[ $checked == *"Unmet build dependencies: libtovu-quen-dev libvintra-lumo-dev" ]] ||
    fail "before the platform is installed, dpkg-checkbuilddeps says: $checked"
  dpkg -i "$work"/debian/lib{vintra-lumo,tovu-quen}-standin{1,-dev}_"${version}"_*.deb >/dev/null
  dpkg-checkbuilddeps -P "$profile,nocheck" || fail "the installed platform does not meet the profile"
  DEB_BUILD_OPTIONS="nocheck parallel=4" cmake -DSOURCE_TARBALL="$release" \
    -DWORK_DIR="$PWD/build/reproduce/debian-platform" -DPROFILES="$profile,nocheck" \
    -P cmake/packaging/PrintqualitysettingsDebianBuild.cmake
}
profile() {
  local overlay=$PWD/build/reproduce/overlay dir
  rm -rf "$overlay"
  for dir in usr etc var; do mkdir -p "$overlay/$dir/upper" "$overlay/$dir/work"; done
  export -f profile_build fail
  export work version release profile overlay
  unshare --mount --propagation private bash -euo pipefail -c '
    for dir in usr etc var; do
      mount -t overlay overlay \
        -o "lowerdir=/$dir,upperdir=$overlay/$dir/upper,workdir=$overlay/$dir/work" "/$dir"
    done
    profile_build'
  rm -rf "$overlay"

  local built=build/reproduce/debian-platform packages deb
  packages=$(for deb in "$built"/*.deb; do dpkg-deb -f "$deb" Package; done | LC_ALL=C sort | tr '\n' ' ')
  [[ $packages == "libprintqualitysettings-dev libprintqualitysettings1 libprintqualitysettings1-dbgsym pqs pqs-dbgsym " ]] ||
    fail "the profile's build made: $packages"
  local depends
  depends=$(dpkg-deb -f "$built/libprintqualitysettings1_${version}"_*.deb Depends)
  [[ $depends == *libvintra-lumo1* && $depends == *libtovu-quen1* && $depends != *standin* ]] ||
    fail "libprintqualitysettings1 depends on: $depends"
  depends=$(dpkg-deb -f "$built/pqs_${version}"_*.deb Depends)
  [[ $depends == *libvintra-lumo1* && $depends != *standin* ]] || fail "pqs depends on: $depends"
  lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$built"/*.changes
}
run_step "the build profile $profile: against an installed platform" profile
