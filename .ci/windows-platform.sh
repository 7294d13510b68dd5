#!/usr/bin/env bash
# The Windows x64 build against an installed platform
# (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package), cross-built with the
# MinGW-w64 toolchain file, the programs run under Wine:
#  1. the platform that offers only the interface (tests/interface_platform),
#     cross-built and laid out as a vendor's SDK: each library in a prefix of
#     its own outside the MinGW-w64 root, headers in include/, import library
#     <name>.lib in lib/x64/, DLL in bin/x64/ named as the import library
#     records it, with no lib prefix (vntlumo64.dll, tqdiag64.dll), and a
#     ByteStream whose layout is not the stand-ins'; the library with the
#     default options against it (GoogleTest built from Debian's sources, as
#     the target has none), found through CMAKE_PREFIX_PATH and
#     tovu_quen_ROOT alone, and every test run: the library, pqs, the
#     examples, the tests that need nothing more, the consumers through
#     find_package (CMAKE_PREFIX_PATH) and add_subdirectory, the installed
#     pqs.exe with the SDK's bin/x64 on the path;
#  2. the ZIP built against that SDK, and its own tests: it holds none of
#     the SDK's files, its library imports the SDK's DLL names, and a
#     consumer finds the SDK with no hint and with the build's hints; then
#     its pqs.exe run with the SDK's DLLs on the path: steps 2 and 3 of
#     docs/deploying-on-windows.md, as they stand there (in build/sdk-package
#     and build/sdk-deploy);
#  3. the stand-ins alone, from platform/, cross-built and numbered 2.3.0,
#     installed into a prefix of their own; the library against them, the
#     runtime through its CMake package (vintra_lumo_DIR), the diagnostics
#     library through its files (tovu_quen_INCLUDE_DIR and tovu_quen_LIBRARY,
#     the DLL found in the bin/ beside lib/): the library, pqs and the
#     consumer tests (and the runtime DLLs that the install takes).
#  4. .ci/windows-hints.sh: the SDK's other layouts, and each bad hint's
#     error.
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
vintra_lumo_dll=$interface_sdk_vintra_lumo_dll
tovu_quen_dll=$interface_sdk_tovu_quen_dll
run_step "the interface-only platform cross-built as an SDK, in two prefixes (include/, lib/x64/, bin/x64/)" \
  interface_sdk "$work/interface-platform-build" "$messaging" "$diagnostics"

run_step "the library with the default options against it (CMAKE_PREFIX_PATH, tovu_quen_ROOT), every test under Wine" \
  with_wine "$wine_prefix" bash -c "
  cmake -S . -B '$work/interface-build' -DCMAKE_TOOLCHAIN_FILE='$toolchain' \
    -DCMAKE_BUILD_TYPE=Release -DPRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS=ON \
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package \
    '-DCMAKE_PREFIX_PATH=${messaging}' '-Dtovu_quen_ROOT=${diagnostics}' |
    tee '$work/interface-configure.log' &&
  cmake --build '$work/interface-build' -j4 &&
  ctest --test-dir '$work/interface-build' -j4 --output-on-failure --no-tests=error --timeout 300"
grep -q "No GoogleTest for the target: building it from /usr/src/googletest" \
  "$work/interface-configure.log" || fail "the build did not say where its GoogleTest comes from"
check_dlls "$work/interface-build" none \
  "$messaging/bin/x64/$vintra_lumo_dll" "$diagnostics/bin/x64/$tovu_quen_dll"

# The blocks of docs/deploying-on-windows.md that follow its marker, as
# they stand there.
deploy_doc=docs/deploying-on-windows.md
deploy_commands=$(awk '/<!-- windows-platform.sh runs this block -->/ { marked = 1; next }
  marked && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { inside = 0; marked = 0; next }
  inside' "$deploy_doc")
[[ $(grep -c 'cpack -G ZIP\|pqs.exe list' <<<"$deploy_commands") == 2 ]] ||
  fail "$deploy_doc: the marked blocks are not the ZIP's build and pqs.exe's run"
rm -rf build/sdk-package build/sdk-deploy
run_step "$deploy_doc, steps 2 and 3: the ZIP built against that SDK, its tests under Wine, pqs.exe run" \
  env SDK_MESSAGING="$messaging" SDK_DIAGNOSTICS="$diagnostics" \
  bash -euo pipefail -c "$deploy_commands" | tee "$work/deploy.log"
grep -q 'RENDERINGINTENT_ABSOLUTE' "$work/deploy.log" ||
  fail "pqs.exe list, beside the SDK's DLLs, printed no RENDERINGINTENT_ABSOLUTE"

# A consumer with plain flags against the unpacked ZIP and the SDK, as
# docs/platform.md shows, run with the ZIP's and the SDK's DLLs on its path.
version=$(cmake -P cmake/build-settings/PrintqualitysettingsVersion.cmake)
zip_tree=build/sdk-deploy/printqualitysettings-$version-win64
run_step "a consumer with plain flags against the ZIP and the SDK, under Wine" \
  with_wine "$wine_prefix" bash -c "
  x86_64-w64-mingw32-g++-posix -std=c++17 tests/package/consumer/consumer.cpp \
    -o '$work/plain-consumer.exe' '-DEXPECTED_VERSION=\"$version\"' \
    -I'$zip_tree/include' -I'$messaging/include' \
    -L'$zip_tree/lib' -lprintqualitysettings -L'$messaging/lib/x64' -lvintra_lumo &&
  WINEPATH='Z:$PWD/$zip_tree/bin;Z:$messaging/bin/x64;Z:$diagnostics/bin/x64' \
    \$(setarch -R true 2>/dev/null && echo setarch -R) /usr/lib/wine/wine64 '$work/plain-consumer.exe'"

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
run_step "an SDK's other layouts, and each bad hint's error (.ci/windows-hints.sh)" \
  bash .ci/windows-hints.sh
echo "== windows-platform: passed"
