#!/usr/bin/env bash
# Finding a Windows SDK's libraries, configure only, with the MinGW-w64
# toolchain file (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package):
#  1. the interface-only platform as an SDK (interface_sdk in steps.sh), and
#     copies of it in the other layouts SDKs use, each found from one hint
#     per library: lib64/ and bin/; lib/amd64/ and bin/amd64/; an import
#     library in lib/<multiarch>/ with its DLL beside it; a CMake package
#     whose target has no namespace;
#  2. each bad hint stops configure with one error that names it, its value
#     and what was looked for, checked by its text: a _ROOT that does not
#     exist, a _ROOT at the wrong prefix, CMAKE_PREFIX_PATH at the SDK's
#     parent, no hint at all, a CMake package that defines no target, a
#     _LIBRARY that is no file, a _DLL that is not the one its import
#     library names, an SDK without its DLL, an import library in libs/x64/
#     whose DLL is in the bin/ beside libs/ (another prefix's, not taken),
#     and the SDK's hints given to a consumer of an
#     installed tree that bundles the stand-ins, as the stand-in ZIP does
#     (the library alone, built against the stand-ins and installed), which
#     given no hint takes its stand-ins, and given a hint the platform it
#     names.
# Everything lands in build/windows-hints/. Exits non-zero at the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/steps.sh

work=$PWD/build/windows-hints
toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
fixture=$work/interface-platform
messaging=$fixture/messaging
diagnostics=$fixture/diagnostics
vintra_lumo_dll=$interface_sdk_vintra_lumo_dll
tovu_quen_dll=$interface_sdk_tovu_quen_dll
bundled=$work/bundled
rm -rf "$work"

fail() { echo "windows-hints: $*" >&2; exit 1; }

# What configure_fails (steps.sh) configures with.
configure_fails_args=("-DCMAKE_TOOLCHAIN_FILE=$toolchain")

# library_configure <build dir> <configure arguments>...: the library alone,
# against an installed platform.
library_configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package -DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF \
    -DPRINTQUALITYSETTINGS_BUILD_TOOLS=OFF -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=OFF "$@"
}

run_step "the interface-only platform cross-built as an SDK, in two prefixes" \
  interface_sdk "$work/interface-platform-build" "$messaging" "$diagnostics"

run_step "the library alone against the stand-ins, installed with them into ${bundled}" bash -c "
  cmake -S . -B '$work/bundled-build' -DCMAKE_TOOLCHAIN_FILE='$toolchain' \
    -DCMAKE_BUILD_TYPE=Release -DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF \
    -DPRINTQUALITYSETTINGS_BUILD_TOOLS=OFF -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=OFF >/dev/null &&
  cmake --build '$work/bundled-build' -j4 --target printqualitysettings printqualitysettings_stripped_runtime >/dev/null &&
  cmake --install '$work/bundled-build' --prefix '$bundled' >/dev/null"
echo
echo "== the SDK's other layouts: one hint per library"
layouts=$work/layouts
# <prefix>|<library directory>|<DLL directory>
for layout in "lib64|lib64|bin" "amd64|lib/amd64|bin/amd64"; do
  IFS='|' read -r name libdir dlldir <<<"$layout"
  sdk=$layouts/$name
  for library in vintra_lumo tovu_quen; do
    source_prefix=$messaging
    [[ $library == tovu_quen ]] && source_prefix=$diagnostics
    dll=${library}_dll
    mkdir -p "$sdk/$library/$libdir" "$sdk/$library/$dlldir"
    cp -r "$source_prefix/include" "$sdk/$library/"
    cp "$source_prefix/lib/x64/$library.lib" "$sdk/$library/$libdir/"
    cp "$source_prefix/bin/x64/${!dll}" "$sdk/$library/$dlldir/"
  done
  library_configure "$work/layout-$name" "-Dvintra_lumo_ROOT=$sdk/vintra_lumo" \
    "-Dtovu_quen_ROOT=$sdk/tovu_quen" >/dev/null
  for library in vintra_lumo tovu_quen; do
    dll=${library}_dll
    found=$(cached "$work/layout-$name" "${library}_DLL")
    [[ $found == "$sdk/$library/$dlldir/${!dll}" ]] ||
      fail "$libdir/ and $dlldir/: ${library}_DLL is '$found'"
  done
  echo "$libdir/ and $dlldir/: both DLLs found"
done
# An import library in lib/<multiarch>/, its DLL beside it: named by its file.
multiarch=$layouts/multiarch/lib/x86_64-w64-mingw32
mkdir -p "$multiarch"
cp "$messaging/lib/x64/vintra_lumo.lib" "$messaging/bin/x64/$vintra_lumo_dll" "$multiarch/"
library_configure "$work/layout-multiarch" "-Dvintra_lumo_INCLUDE_DIR=$messaging/include" \
  "-Dvintra_lumo_LIBRARY=$multiarch/vintra_lumo.lib" "-Dtovu_quen_ROOT=$diagnostics" >/dev/null
found=$(cached "$work/layout-multiarch" vintra_lumo_DLL)
[[ $found == "$multiarch/$vintra_lumo_dll" ]] ||
  fail "lib/x86_64-w64-mingw32/: vintra_lumo_DLL is '$found'"
echo "lib/x86_64-w64-mingw32/: the DLL found beside its import library"
# Named by its three files, the DLL as its import library names it.
library_configure "$work/layout-files" "-Dvintra_lumo_INCLUDE_DIR=$messaging/include" \
  "-Dvintra_lumo_LIBRARY=$messaging/lib/x64/vintra_lumo.lib" \
  "-Dvintra_lumo_DLL=$messaging/bin/x64/$vintra_lumo_dll" "-Dtovu_quen_ROOT=$diagnostics" >/dev/null ||
  fail "vintra_lumo named by its three files: configure failed"
echo "<name>_INCLUDE_DIR, <name>_LIBRARY, <name>_DLL: taken as given"
# One entry given by hand takes the headers-and-library way, though a CMake
# package of the platform is on the path.
library_configure "$work/layout-include-dir" "-DCMAKE_PREFIX_PATH=$bundled" \
  "-Dvintra_lumo_INCLUDE_DIR=$bundled/include" "-Dtovu_quen_ROOT=$diagnostics" >/dev/null ||
  fail "vintra_lumo_INCLUDE_DIR alone: configure failed"
found=$(cached "$work/layout-include-dir" vintra_lumo_LIBRARY)
package_dir=$(cached "$work/layout-include-dir" vintra_lumo_DIR)
[[ $found == "$bundled/lib/libvintra_lumo.dll.a" && $package_dir != "$bundled"/* ]] ||
  fail "vintra_lumo_INCLUDE_DIR alone: vintra_lumo_LIBRARY is '$found', vintra_lumo_DIR '$package_dir'"
echo "<name>_INCLUDE_DIR alone: its headers as given and the library searched for, not the CMake package"
# A CMake package whose target has no namespace: taken through an alias.
plain_target=$work/plain-target
mkdir -p "$plain_target"
cat >"$plain_target/vintra_lumoConfig.cmake" <<EOF
add_library(vintra_lumo SHARED IMPORTED)
set_target_properties(vintra_lumo PROPERTIES
  IMPORTED_IMPLIB "$messaging/lib/x64/vintra_lumo.lib"
  IMPORTED_LOCATION "$messaging/bin/x64/$vintra_lumo_dll"
  INTERFACE_INCLUDE_DIRECTORIES "$messaging/include")
EOF
library_configure "$work/layout-plain-target" "-Dvintra_lumo_DIR=$plain_target" \
  "-Dtovu_quen_ROOT=$diagnostics" >/dev/null ||
  fail "a CMake package that defines vintra_lumo alone: configure failed"
echo "a CMake package that defines vintra_lumo alone: taken as vintra_lumo::vintra_lumo"

echo
echo "== each bad hint: one configure error naming it, its value and what was looked for"
library_args=(-S . -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package
              -DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF -DPRINTQUALITYSETTINGS_BUILD_TOOLS=OFF
              -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=OFF)
configure_fails "no hint at all" \
  "No prefix was given (vintra_lumo_ROOT and CMAKE_PREFIX_PATH are empty), so only the system's were searched." -- \
  "${library_args[@]}"
configure_fails "a _ROOT that does not exist" \
  "!No prefix was given" \
  "vintra_lumo_ROOT is $fixture/nowhere, which does not exist" -- \
  "${library_args[@]}" "-Dvintra_lumo_ROOT=$fixture/nowhere" "-Dtovu_quen_ROOT=$diagnostics"
configure_fails "a _ROOT at the wrong prefix" \
  "vintra_lumo_ROOT is $diagnostics, which exists but holds no vintra_lumoConfig.cmake, no include/kiv/vintra/lumo/byte_stream.h, no vintra_lumo library in lib/, lib64/, lib/x64/, lib/amd64/" \
  "set vintra_lumo_DIR" "vintra_lumo_INCLUDE_DIR" -- \
  "${library_args[@]}" "-Dvintra_lumo_ROOT=$diagnostics" "-Dtovu_quen_ROOT=$diagnostics"
configure_fails "CMAKE_PREFIX_PATH at the SDK's parent" \
  "CMAKE_PREFIX_PATH's entry is $fixture, which exists but holds no vintra_lumoConfig.cmake" \
  "(its import library, whose DLL is found in bin/, bin/x64/ or bin/amd64/ beside it, or set vintra_lumo_DLL)" -- \
  "${library_args[@]}" "-DCMAKE_PREFIX_PATH=$fixture"
no_target=$work/no-target
mkdir -p "$no_target"
echo "# defines no target" >"$no_target/vintra_lumoConfig.cmake"
configure_fails "a CMake package that defines no target" \
  "$no_target/vintra_lumoConfig.cmake defines neither vintra_lumo::vintra_lumo nor vintra_lumo" -- \
  "${library_args[@]}" "-Dvintra_lumo_DIR=$no_target" "-Dtovu_quen_ROOT=$diagnostics"
configure_fails "a _LIBRARY that is no file" \
  "tovu_quen_LIBRARY is $diagnostics/lib/x64/tovu_quen.dll.a, which does not exist, not a file" -- \
  "${library_args[@]}" "-DCMAKE_PREFIX_PATH=$messaging" \
  "-Dtovu_quen_INCLUDE_DIR=$diagnostics/include" "-Dtovu_quen_LIBRARY=$diagnostics/lib/x64/tovu_quen.dll.a"
renamed=$work/renamed/old-$tovu_quen_dll
mkdir -p "${renamed%/*}"
cp "$diagnostics/bin/x64/$tovu_quen_dll" "$renamed"
configure_fails "a _DLL that is not the import library's" \
  "tovu_quen_DLL is $renamed, but the import library $diagnostics/lib/x64/tovu_quen.lib names the DLL $tovu_quen_dll" -- \
  "${library_args[@]}" "-DCMAKE_PREFIX_PATH=$messaging" "-Dtovu_quen_ROOT=$diagnostics" \
  "-Dtovu_quen_DLL=$renamed"
no_dlls=$work/no-dlls
mkdir -p "$no_dlls"
cp -r "$diagnostics/include" "$diagnostics/lib" "$no_dlls/"
configure_fails "an SDK without its DLL" \
  "tovu_quen_ROOT is $no_dlls, which exists but holds no tovu_quenConfig.cmake" \
  "!tovu_quen_ROOT is $no_dlls, which exists but holds no tovu_quenConfig.cmake, no" \
  "tovu_quen_LIBRARY is $no_dlls/lib/x64/tovu_quen.lib, whose DLL $tovu_quen_dll is in none of $no_dlls/bin/, $no_dlls/bin/x64/, $no_dlls/bin/amd64/, $no_dlls/lib/bin/, $no_dlls/lib/bin/x64/, $no_dlls/lib/bin/amd64/ nor beside it." -- \
  "${library_args[@]}" "-DCMAKE_PREFIX_PATH=$messaging" "-Dtovu_quen_ROOT=$no_dlls"
# Only a lib/ two levels up makes its parent the SDK's prefix: the bin/ above
# libs/ belongs to something else, and its DLL is not taken.
not_lib=$work/not-lib
mkdir -p "$not_lib/libs/x64" "$not_lib/bin"
cp "$diagnostics/lib/x64/tovu_quen.lib" "$not_lib/libs/x64/"
cp "$diagnostics/bin/x64/$tovu_quen_dll" "$not_lib/bin/"
configure_fails "an import library in libs/x64/, a DLL in the bin/ beside libs/" \
  "tovu_quen_LIBRARY is $not_lib/libs/x64/tovu_quen.lib, whose DLL $tovu_quen_dll is in none of $not_lib/libs/bin/, $not_lib/libs/bin/x64/, $not_lib/libs/bin/amd64/ nor beside it." -- \
  "${library_args[@]}" "-DCMAKE_PREFIX_PATH=$messaging" \
  "-Dtovu_quen_INCLUDE_DIR=$diagnostics/include" "-Dtovu_quen_LIBRARY=$not_lib/libs/x64/tovu_quen.lib"
configure_fails "the SDK's hints to a consumer of the tree with the stand-ins" \
  "The libprintqualitysettings.dll in $bundled imports libvintra_lumo.dll" \
  "the vintra_lumo found is $messaging/bin/x64/$vintra_lumo_dll" -- \
  -S tests/package/consumer "-DCMAKE_PREFIX_PATH=$bundled" "-Dvintra_lumo_ROOT=$messaging"
# Given no hint, the consumer takes the stand-ins bundled with the tree.
output=$(cmake -S tests/package/consumer -B "$work/bundled-consumer" \
  "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_PREFIX_PATH=$bundled" 2>&1) ||
  fail "a consumer of the tree with the stand-ins, given no hint: configure failed:
$output"
for library in vintra_lumo tovu_quen; do
  grep -qF -- "-- Found $library: $bundled/lib/cmake/$library/${library}Config.cmake" <<<"$output" ||
    fail "a consumer given no hint does not take the bundled $library:
$output"
done
echo "given no hint, a consumer of the tree with the stand-ins takes them"
# Given a hint, the consumer takes the platform it names, here a copy of the
# stand-ins' files without their CMake package, whose DLL has the name the
# library imports.
named=$work/named-platform
mkdir -p "$named/lib" "$named/bin"
cp -r "$bundled/include" "$named/"
cp "$bundled/lib/libvintra_lumo.dll.a" "$named/lib/"
cp "$bundled/bin/libvintra_lumo.dll" "$named/bin/"
output=$(cmake -S tests/package/consumer -B "$work/named-consumer" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
  "-DCMAKE_PREFIX_PATH=$bundled" "-Dvintra_lumo_ROOT=$named" 2>&1) ||
  fail "a consumer of the tree with the stand-ins, given vintra_lumo_ROOT: configure failed:
$output"
found=$(cached "$work/named-consumer" vintra_lumo_DLL)
[[ $found == "$named/bin/libvintra_lumo.dll" ]] ||
  fail "a consumer given vintra_lumo_ROOT=$named takes '$found'"
# The consumer finds the library twice: the second find reports nothing new.
[[ $(grep -c -- "-- Found vintra_lumo:" <<<"$output") == 1 ]] ||
  fail "a consumer given vintra_lumo_ROOT=$named, found twice, does not report vintra_lumo once:
$output"
echo "given vintra_lumo_ROOT, a consumer of the tree with the stand-ins takes the platform it names"
echo "== windows-hints: passed"
