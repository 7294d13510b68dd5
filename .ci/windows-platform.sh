#!/usr/bin/env bash
# The Windows x64 build against an installed platform
# (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package), cross-built with the
# MinGW-w64 toolchain file, the programs run under Wine:
#  1. the platform that offers only the interface (tests/interface_platform),
#     cross-built, each library in a prefix of its own outside the MinGW-w64
#     root (DLL in bin/, import library in lib/ and lib64/); the library with
#     the default options against it, found through CMAKE_PREFIX_PATH and
#     tovu_quen_ROOT, and every test run: the library, pqs, the examples, the
#     tests that need nothing more, the consumers through find_package and
#     add_subdirectory;
#  2. the stand-ins alone, from platform/, cross-built and numbered 2.3.0,
#     installed into a prefix of their own; the library against them, the
#     runtime through its CMake package (vintra_lumo_DIR), the diagnostics
#     library through its files (tovu_quen_INCLUDE_DIR and tovu_quen_LIBRARY,
#     the DLL found in the bin/ beside lib/): the library, pqs and the
#     consumer tests (and the runtime DLLs that the install takes).
# Each time the platform's DLLs, copied beside the build's programs, keep
# their own version resources (none, or the stand-ins' 2.3.0), and the
# library links the platform's import libraries. Everything lands in
# build/windows-platform/. Exits non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/steps.sh

work=$PWD/build/windows-platform
toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
windres=x86_64-w64-mingw32-windres
fixture=$work/interface-platform
standins=$work/standins
standin_version=2.3.0
rm -rf "$work"
wine_prefix=$work/wineprefix

fail() { echo "windows-platform: $*" >&2; exit 1; }

# check_dlls <build dir> <version resource> <DLL>...: each platform DLL is
# beside the build's programs, the same file as the platform's, and its
# version resource is <version resource> ("none", or a FileVersion).
check_dlls() {
  local tree=$1 expected=$2 dll
  shift 2
  for dll in "$@"; do
    local copy=$tree/bin/${dll##*/}
    cmp -s "$dll" "$copy" || fail "$copy is not the platform's $dll"
    local resources version
    resources=$("$windres" --input "$copy" --input-format coff --output-format rc 2>/dev/null || true)
    version=$(sed -n 's/.*VALUE "FileVersion", "\([^"]*\)".*/\1/p' <<<"$resources")
    [[ ${version:-none} == "$expected" ]] ||
      fail "${copy##*/} has version resource '${version:-none}', not the platform's own '$expected'"
    echo "${copy##*/}: the platform's, version resource ${version:-none}"
  done
  # (The consumer tests' own builds, in tests/package/, are theirs.)
  local written
  written=$(find "$tree" -path "$tree/tests/package" -prune -o -path '*version-resources*' \
              \( -name 'vintra_lumo.rc' -o -name 'tovu_quen.rc' \) -print)
  [[ -z $written ]] || fail "version resources written for the platform: $written"
}

messaging=$fixture/messaging
diagnostics=$fixture/diagnostics
run_step "the interface-only platform cross-built, in two prefixes (lib/, lib64/)" bash -c "
  cmake -S tests/interface_platform -B '$work/interface-platform-build' \
    -DCMAKE_TOOLCHAIN_FILE='$toolchain' -DCMAKE_BUILD_TYPE=Release \
    -DINTERFACE_PLATFORM_VINTRA_LUMO_LIBDIR=lib \
    -DINTERFACE_PLATFORM_TOVU_QUEN_LIBDIR=lib64 &&
  cmake --build '$work/interface-platform-build' -j4 &&
  cmake --install '$work/interface-platform-build' --component vintra_lumo --prefix '$messaging' &&
  cmake --install '$work/interface-platform-build' --component tovu_quen --prefix '$diagnostics'"

run_step "the library with the default options against it (CMAKE_PREFIX_PATH, tovu_quen_ROOT), every test under Wine" \
  with_wine "$wine_prefix" bash -c "
  cmake --preset windows -B '$work/interface-build' \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    '-DCMAKE_PREFIX_PATH=${messaging}' '-Dtovu_quen_ROOT=${diagnostics}' &&
  cmake --build '$work/interface-build' -j4 &&
  ctest --test-dir '$work/interface-build' -j4 --output-on-failure --no-tests=error --timeout 300"
check_dlls "$work/interface-build" none \
  "$messaging/bin/libvintra_lumo.dll" "$diagnostics/bin/libtovu_quen.dll"

run_step "the stand-ins alone cross-built, version ${standin_version}, into ${standins}" bash -c "
  cmake -S platform -B '$work/standins-build' -DCMAKE_TOOLCHAIN_FILE='$toolchain' \
    -DCMAKE_BUILD_TYPE=Release -DPRINTQUALITYSETTINGS_STANDIN_VERSION=${standin_version} \
    -DPRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS=ON &&
  cmake --build '$work/standins-build' -j4 &&
  cmake --install '$work/standins-build' --prefix '$standins'"

run_step "the library against them (vintra_lumo_DIR; tovu_quen_INCLUDE_DIR, tovu_quen_LIBRARY): consumers under Wine" \
  with_wine "$wine_prefix" bash -c "
  cmake --preset windows -B '$work/standins-library-build' \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    '-Dvintra_lumo_DIR=${standins}/lib/cmake/vintra_lumo' \
    '-Dtovu_quen_INCLUDE_DIR=${standins}/include' \
    '-Dtovu_quen_LIBRARY=${standins}/lib/libtovu_quen.dll.a' &&
  cmake --build '$work/standins-library-build' -j4 \
    --target printqualitysettings pqs printqualitysettings_stripped_runtime &&
  ctest --test-dir '$work/standins-library-build' -j4 --output-on-failure --no-tests=error \
    --timeout 300 -R '^(package|subproject)\.|^pqs\.'"
check_dlls "$work/standins-library-build" "$standin_version" \
  "$standins/bin/libvintra_lumo.dll" "$standins/bin/libtovu_quen.dll"
echo "== windows-platform: passed"
