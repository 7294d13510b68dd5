#!/usr/bin/env bash
# The Debian packages as a distribution builds them, from the source release
# as the orig tarball, with Debian's own tools:
#  1. the source release of the tree (its tracked files as they are in the
#     working tree) as printqualitysettings_X.Y.Z.orig.tar.gz, unpacked in
#     build/package/debian/, and dpkg-buildpackage -us -uc there (3.0
#     (quilt)), the whole suite run by dh_auto_test with the hardening
#     flags and LC_ALL naming a locale that is not installed;
#     dpkg-gensymbols -c4 (debian/rules) fails the build on any symbol the
#     library and its symbols file do not share;
#  2. what it made, checked by the packaging tools: lintian --pedantic on
#     the .changes (no tag but those overridden with their reasons),
#     hardening-check on every program and library; then the package tests
#     (ctest --preset package: consumers, dpkg-shlibdeps, the hand checks no
#     tool makes, the source package holding the release's files, the real
#     platform's packages replacing the stand-ins; docs/ci.md lists them);
#  3. autopkgtest (debian/tests: the README's program built against the
#     installed -dev package with pkg-config and with CMake, pqs list, pqs
#     encode | pqs decode) against the built packages, in a chroot that
#     mmdebstrap makes of this machine's Debian release from Debian's
#     archive (about 30 s), never on this machine;
#  4. reproducible: the same source built again (nocheck) under another
#     directory name and depth, time zone (UTC+14), locale (C.UTF-8) and
#     umask (002); every .deb must be byte-identical to the first build's,
#     and every configure probe that both ran must have found the same
#     (tests/package/debian_compare.sh, whose refusals the package tests
#     of step 2 show). (reprotest would build both again, and its other
#     variations need FUSE and faketime; these four are those that reach
#     this build.)
#  5. the build profile pkg.printqualitysettings.platform: in a mount
#     namespace of its own, where /usr, /etc and /var are overlays that
#     vanish with it (the machine's own files are never touched), the
#     stand-in packages of step 1 are installed as the platform; then
#     dpkg-checkbuilddeps must name exactly the platform's -dev packages
#     before and nothing after, and the packages built against it must be
#     only the library's, depending on the platform by its real names
#     (libvintra-lumo1, libtovu-quen1), and pass lintian.
# Each dpkg-buildpackage has PACKAGE_BUILD_MINUTES (30) to finish. Exits
# non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/steps.sh

version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
work=$PWD/build/package/debian
profile=pkg.printqualitysettings.platform
fail() { echo "debian: $*" >&2; exit 1; }

# build_packages DIR [dpkg-buildpackage ARG...]: the orig tarball of
# build/package unpacked as DIR, beside its copy, and built there; what the
# build says is also kept in DIR.log.
build_packages() {
  local dir=$1
  shift
  rm -rf "$(dirname "$dir")"
  mkdir -p "$dir"
  cp "$PWD/build/package/printqualitysettings_${upstream}.orig.tar.gz" "$(dirname "$dir")/"
  tar -xzf "$PWD/build/package/printqualitysettings_${upstream}.orig.tar.gz" -C "$dir" --strip-components=1
  (cd "$dir" && timeout --kill-after=1m "${PACKAGE_BUILD_MINUTES:-30}m" dpkg-buildpackage -us -uc "$@") 2>&1 |
    tee "$dir.log"
}

first_build() {
  rm -rf build/package
  cmake -DWORKTREE=ON -DORIG=ON -DOUTPUT_DIR="$PWD/build/package" \
    -P cmake/packaging/PrintqualitysettingsSourceTarball.cmake
  # The source release under its own name, for the package tests.
  cp "build/package/printqualitysettings_${upstream}.orig.tar.gz" \
    "build/package/printqualitysettings-${upstream}.tar.gz"
  # PERL_BADLANG: Perl's own warning about the locale, once per dh tool.
  LC_ALL=xx_XX.UTF-8 PERL_BADLANG=0 TZ=UTC DEB_BUILD_OPTIONS="parallel=4" \
    build_packages "$work/printqualitysettings-${upstream}"
}
run_step "the packages built and tested (dpkg-buildpackage, LC_ALL a missing locale)" first_build

tool_checks() {
  lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "$work"/printqualitysettings_"${version}"_*.changes
  local deb root=build/package/hardening
  rm -rf "$root"
  for deb in "$work"/*.deb; do
    [[ $deb == *-dbgsym_* ]] || dpkg-deb -x "$deb" "$root"
  done
  # PIE, the stack protector, RELRO and BIND_NOW. Not control-flow
  # protection, which this Debian release's dpkg-buildflags does not ask
  # for; and fortify is lintian's verdict (hardening-no-fortify-functions,
  # overridden for pqs with its reason), since hardening-check sees only
  # the _chk calls that code writing into buffers sized at run time lacks.
  find "$root" -type f \( -path '*/usr/bin/*' -o -name '*.so.*' \) -print0 |
    xargs -0 hardening-check --nofortify --nocfprotection
  rm -rf "$root"
  cmake --preset package >/dev/null
  ctest --preset package
}
run_step "lintian, hardening-check and the package tests (ctest --preset package)" tool_checks

autopkgtest_step() {
  local testbed=$PWD/build/autopkgtest debs=()
  rm -rf "$testbed"
  mkdir -p "$testbed/root"
  # A minimal testbed with apt's lists and dpkg-dev (dpkg-source, which
  # autopkgtest needs); apt installs each test's own dependencies there, so
  # a dependency that debian/tests/control lacks fails its test.
  # This machine's Debian release, from its own archive.
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists \
    --include=dpkg-dev "$suite" "$testbed/root.tar"
  tar -xf "$testbed/root.tar" -C "$testbed/root"
  rm "$testbed/root.tar"
  for deb in "$work"/*.deb; do
    [[ $deb == *-dbgsym_* ]] || debs+=("$deb")
  done
  timeout --kill-after=1m 20m autopkgtest --no-built-binaries "${debs[@]}" \
    "$work/printqualitysettings_${version}.dsc" -- chroot "$testbed/root"
  rm -rf "$testbed"
}
run_step "autopkgtest (debian/tests) in a chroot made by mmdebstrap" autopkgtest_step

rebuild() {
  local again=$PWD/build/reproduce/debian/another/place
  (umask 002 && LC_ALL=C.UTF-8 TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS="nocheck parallel=4" \
    build_packages "$again/moved-source")
  bash tests/package/debian_compare.sh "$work" "$again" \
    "$work/printqualitysettings-${upstream}.log" "$again/moved-source.log"
}
run_step "the same packages again (nocheck): another path, time zone, locale and umask; byte for byte" rebuild

# Inside the namespace: the platform installed, then the profile's build.
profile_build() {
  local checked
  checked=$(dpkg-checkbuilddeps -P "$profile,nocheck" 2>&1) && fail "built without a platform?"
  [[ $checked == *"Unmet build dependencies: libtovu-quen-dev libvintra-lumo-dev" ]] ||
    fail "before the platform is installed, dpkg-checkbuilddeps says: $checked"
  dpkg -i "$work"/lib{vintra-lumo,tovu-quen}-standin{1,-dev}_"${version}"_*.deb >/dev/null
  dpkg-checkbuilddeps -P "$profile,nocheck" || fail "the installed platform does not meet the profile"
  DEB_BUILD_OPTIONS="nocheck parallel=4" \
    build_packages "$PWD/build/reproduce/debian-platform/printqualitysettings-${upstream}" \
    -P"$profile,nocheck"
}
profile() {
  local overlay=$PWD/build/reproduce/overlay dir
  rm -rf "$overlay"
  for dir in usr etc var; do mkdir -p "$overlay/$dir/upper" "$overlay/$dir/work"; done
  export -f profile_build build_packages fail
  export work version upstream profile overlay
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
