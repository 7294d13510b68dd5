#!/usr/bin/env bash
# The library built against an installed platform
# (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package) instead of its stand-ins:
#  1. the stand-ins alone, from platform/, numbered 2.3.0 apart from the
#     library, installed into a platform prefix of their own;
#  2. the library configured as the ci preset, against that prefix through
#     CMAKE_PREFIX_PATH, and the whole suite run; its consumer tests install
#     the library into a second prefix and build and run consumers against
#     both, through find_package and pkg-config;
#  3. the same once more against a copy of the platform without its CMake
#     and .pc files, as a vendor's drop of headers and libraries, found
#     through vintra_lumo_ROOT and tovu_quen_ROOT: the library, pqs and the
#     consumer tests only.
# Each time: no platform library is built in the tree, and the library and
# pqs, built and installed, load the platform from its prefix.
# Everything lands in build/platform-package/. Exits non-zero at the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$PWD/build/platform-package
platform=$work/platform
vendor_drop=$work/vendor-drop
standin_version=2.3.0
soversion=${standin_version%%.*}
rm -rf "$work"

fail() { echo "platform-package: $*" >&2; exit 1; }

# check_tree <build dir> <platform prefix>
check_tree() {
  local tree=$1 prefix=$2
  local built
  built=$(find "$tree" \( -name 'libvintra_lumo*' -o -name 'libtovu_quen*' \) -print)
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
        "$prefix"/*) echo "$binary: lib${library}.so.${soversion} => $loaded" ;;
        *) fail "$binary loads lib${library}.so.${soversion} from '${loaded}', not from $prefix" ;;
      esac
    done
  done
}

echo "== the stand-ins alone, version ${standin_version}, into ${platform}"
cmake -S platform -B "$work/standins" -DCMAKE_BUILD_TYPE=Release \
  -DPRINTQUALITYSETTINGS_STANDIN_VERSION=${standin_version} \
  -DPRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS=ON
cmake --build "$work/standins" -j4
cmake --install "$work/standins" --prefix "$platform"

echo "== the library against ${platform} (CMAKE_PREFIX_PATH), the whole suite"
cmake --preset ci -B "$work/build" \
  -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
  "-DCMAKE_PREFIX_PATH=${platform}"
cmake --build "$work/build" -j4
ctest --test-dir "$work/build" -j4 --output-on-failure --no-tests=error
check_tree "$work/build" "$platform"

echo "== the library against a drop of headers and libraries (vintra_lumo_ROOT, tovu_quen_ROOT)"
cp -a "$platform" "$vendor_drop"
rm -rf "$vendor_drop"/lib*/cmake "$vendor_drop"/lib*/pkgconfig
cmake --preset ci -B "$work/vendor-build" \
  -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
  "-Dvintra_lumo_ROOT=${vendor_drop}" "-Dtovu_quen_ROOT=${vendor_drop}"
cmake --build "$work/vendor-build" -j4 --target printqualitysettings pqs
ctest --test-dir "$work/vendor-build" -j4 --output-on-failure --no-tests=error \
  -R '^package\.'
check_tree "$work/vendor-build" "$vendor_drop"
echo "== platform-package: passed"
