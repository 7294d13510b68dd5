#!/usr/bin/env bash
# The library built against an installed platform
# (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package) instead of its stand-ins,
# on Linux:
#  1. the stand-ins alone, from platform/, numbered 2.3.0 apart from the
#     library, installed into a platform prefix of their own;
#  2. the library configured as the ci preset, against that prefix through
#     CMAKE_PREFIX_PATH, found through the stand-ins' own CMake packages,
#     and the whole suite run (the tests that use the stand-ins' additions
#     asked for); its consumer tests install the
#     library into a second prefix and build and run consumers against
#     both, through find_package and pkg-config;
#  3. the same once more against a copy of the platform without its CMake
#     and .pc files, as a vendor's drop of headers and libraries, found
#     through vintra_lumo_ROOT and tovu_quen_ROOT: the library, pqs and the
#     consumer tests only;
#  4. the platform that offers only the interface (tests/interface_platform),
#     each library in a prefix of its own, one in lib64/, the other in
#     lib/<multiarch>/; the library with the default options (the library,
#     pqs, the examples and every test that needs nothing more), found
#     through CMAKE_PREFIX_PATH naming both prefixes (which the sub-project
#     consumers are given entry by entry) and tovu_quen_ROOT, and the whole
#     suite run;
#  5. against the same platform named by its files (the four
#     <name>_INCLUDE_DIR and <name>_LIBRARY entries): the library, pqs and
#     the consumer tests;
#  6. a missing platform and a hint that names nothing each stop configure
#     with one error that names the hints (and the hint given, its value,
#     whether it exists and what it lacks), and write no build files.
# Each build: no platform library is built in the tree, and the library and
# pqs, built and installed, load the platform from its prefix.
# Everything lands in build/platform-package/. Exits non-zero at the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/steps.sh

work=$PWD/build/platform-package
platform=$work/platform
vendor_drop=$work/vendor-drop
fixture=$work/interface-platform
standin_version=2.3.0
multiarch=$(gcc -print-multiarch)
rm -rf "$work"

fail() { echo "platform-package: $*" >&2; exit 1; }

# check_tree <build dir> <soversion> <vintra_lumo prefix> <tovu_quen prefix>
check_tree() {
  local tree=$1 soversion=$2
  local -A prefix=([vintra_lumo]=$3 [tovu_quen]=$4)
  local built
  # (The consumer tests' own builds, in tests/package/, are theirs.)
  built=$(find "$tree" -path "$tree/tests/package" -prune -o \
            \( -name 'libvintra_lumo*' -o -name 'libtovu_quen*' \) -print)
  [[ -z $built ]] || fail "platform libraries built in $tree: $built"
  local installed=$tree/tests/package/prefix
  local binary library
  for binary in "$tree/libprintqualitysettings.so" "$tree/tools/pqs/pqs" \
                "$installed"/lib*/libprintqualitysettings.so "$installed/bin/pqs"; do
    [[ -e $binary ]] || fail "no $binary"
    for library in vintra_lumo tovu_quen; do
      # The loader's view: which file it maps for the platform library.
      local loaded
      loaded=$(ldd "$binary" | awk -v want="lib${library}.so.${soversion}" '$1 == want { print $3 }')
      case $loaded in
        "${prefix[$library]}"/*) echo "$binary: lib${library}.so.${soversion} => $loaded" ;;
        *) fail "$binary loads lib${library}.so.${soversion} from '${loaded}', not from ${prefix[$library]}" ;;
      esac
    done
  done
}

# What configure_fails (steps.sh) configures with.
configure_fails_args=(-DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package
                      -DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF)

run_step "the stand-ins alone, version ${standin_version}, into ${platform}" bash -c "
  cmake -S platform -B '$work/standins' -DCMAKE_BUILD_TYPE=Release \
    -DPRINTQUALITYSETTINGS_STANDIN_VERSION=${standin_version} \
    -DPRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS=ON &&
  cmake --build '$work/standins' -j4 &&
  cmake --install '$work/standins' --prefix '$platform'"

run_step "the library against ${platform} (CMAKE_PREFIX_PATH), the whole suite" bash -c "
  cmake --preset ci -B '$work/build' \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    -DPRINTQUALITYSETTINGS_TEST_STANDIN_EXTRAS=ON \
    '-DCMAKE_PREFIX_PATH=${platform}' &&
  cmake --build '$work/build' -j4 &&
  ctest --test-dir '$work/build' -j4 --output-on-failure --no-tests=error --timeout 120"
check_tree "$work/build" "${standin_version%%.*}" "$platform" "$platform"
# Through the platform's own CMake packages, not their files.
for library in vintra_lumo tovu_quen; do
  found=$(cached "$work/build" "${library}_DIR")
  [[ $found == "$platform/lib/cmake/$library" && -z $(cached "$work/build" "${library}_LIBRARY") ]] ||
    fail "against ${platform}: ${library}_DIR is '$found', not its CMake package"
done

run_step "the library against a drop of headers and libraries (vintra_lumo_ROOT, tovu_quen_ROOT)" bash -c "
  cp -a '$platform' '$vendor_drop' &&
  rm -rf '$vendor_drop'/lib*/cmake '$vendor_drop'/lib*/pkgconfig &&
  cmake --preset ci -B '$work/vendor-build' \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    '-Dvintra_lumo_ROOT=${vendor_drop}' '-Dtovu_quen_ROOT=${vendor_drop}' &&
  cmake --build '$work/vendor-build' -j4 --target printqualitysettings pqs &&
  ctest --test-dir '$work/vendor-build' -j4 --output-on-failure --no-tests=error --timeout 120 \
    -R '^(package|subproject)\.'"
check_tree "$work/vendor-build" "${standin_version%%.*}" "$vendor_drop" "$vendor_drop"

messaging=$fixture/messaging
diagnostics=$fixture/diagnostics
run_step "the interface-only platform, in two prefixes (lib64/, lib/${multiarch}/)" bash -c "
  cmake -S tests/interface_platform -B '$work/interface-platform-build' \
    -DCMAKE_BUILD_TYPE=Release \
    -DINTERFACE_PLATFORM_VINTRA_LUMO_LIBDIR=lib64 \
    -DINTERFACE_PLATFORM_TOVU_QUEN_LIBDIR=lib/${multiarch} &&
  cmake --build '$work/interface-platform-build' -j4 &&
  cmake --install '$work/interface-platform-build' --component vintra_lumo --prefix '$messaging' &&
  cmake --install '$work/interface-platform-build' --component tovu_quen --prefix '$diagnostics'"
fixture_soversion=$(sed -n 's/^project(interface_platform VERSION \([0-9]*\)\..*/\1/p' \
  tests/interface_platform/CMakeLists.txt)
[[ -n $fixture_soversion ]] || fail "no version in tests/interface_platform/CMakeLists.txt"

run_step "the library with the default options against it (CMAKE_PREFIX_PATH of two entries, tovu_quen_ROOT), every test" bash -c "
  cmake --preset ci -B '$work/interface-build' \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    '-DCMAKE_PREFIX_PATH=${messaging};${diagnostics}' '-Dtovu_quen_ROOT=${diagnostics}' &&
  cmake --build '$work/interface-build' -j4 &&
  ctest --test-dir '$work/interface-build' -j4 --output-on-failure --no-tests=error --timeout 120"
check_tree "$work/interface-build" "$fixture_soversion" "$messaging" "$diagnostics"

run_step "the library against it by its files (<name>_INCLUDE_DIR, <name>_LIBRARY): consumers" bash -c "
  cmake --preset ci -B '$work/interface-files-build' \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    '-Dvintra_lumo_INCLUDE_DIR=${messaging}/include' \
    '-Dvintra_lumo_LIBRARY=${messaging}/lib64/libvintra_lumo.so' \
    '-Dtovu_quen_INCLUDE_DIR=${diagnostics}/include' \
    '-Dtovu_quen_LIBRARY=${diagnostics}/lib/${multiarch}/libtovu_quen.so' &&
  cmake --build '$work/interface-files-build' -j4 --target printqualitysettings pqs &&
  ctest --test-dir '$work/interface-files-build' -j4 --output-on-failure --no-tests=error --timeout 120 \
    -R '^(package|subproject)\.'"
check_tree "$work/interface-files-build" "$fixture_soversion" "$messaging" "$diagnostics"

echo
echo "== a missing platform or a hint that names nothing: one configure error"
configure_fails "no platform" \
  vintra_lumo_DIR vintra_lumo_ROOT vintra_lumo_INCLUDE_DIR vintra_lumo_LIBRARY --
configure_fails "tovu_quen_ROOT at the wrong prefix" \
  tovu_quen_DIR tovu_quen_ROOT tovu_quen_INCLUDE_DIR tovu_quen_LIBRARY -- \
  "-DCMAKE_PREFIX_PATH=${messaging}" "-Dtovu_quen_ROOT=${messaging}"
configure_fails "vintra_lumo_ROOT where nothing is" \
  "vintra_lumo_ROOT is ${fixture}/nowhere, which does not exist" -- \
  "-Dvintra_lumo_ROOT=${fixture}/nowhere" "-Dtovu_quen_ROOT=${diagnostics}"
configure_fails "CMAKE_PREFIX_PATH at the platform's parent" \
  "CMAKE_PREFIX_PATH's entry is ${fixture}, which exists but holds no vintra_lumoConfig.cmake, no include/kiv/vintra/lumo/byte_stream.h, no vintra_lumo library in lib/, lib64/, lib/x64/, lib/amd64/, lib/${multiarch}/" -- \
  "-DCMAKE_PREFIX_PATH=${fixture}"
configure_fails "vintra_lumo_LIBRARY that is no file" \
  "vintra_lumo_LIBRARY is ${messaging}/include, which is a directory, not a file" -- \
  "-Dvintra_lumo_INCLUDE_DIR=${messaging}/include" "-Dvintra_lumo_LIBRARY=${messaging}/include"
configure_fails "vintra_lumo_INCLUDE_DIR without the header" \
  "vintra_lumo_INCLUDE_DIR is ${diagnostics}/include" -- \
  "-Dvintra_lumo_INCLUDE_DIR=${diagnostics}/include" \
  "-Dvintra_lumo_LIBRARY=${messaging}/lib64/libvintra_lumo.so"
configure_fails "vintra_lumo_DIR without a CMake package" \
  "vintra_lumo_DIR is ${messaging}" -- "-Dvintra_lumo_DIR=${messaging}"
echo "== platform-package: passed"
