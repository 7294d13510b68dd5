#!/usr/bin/env bash
# The Windows x64 build: the library, the platform stand-ins, the tests and
# pqs cross-built as DLLs and EXEs with MinGW-w64, then every test run under
# Wine, in the prefix build/windows/wineprefix, made before the tests
# (with_wine in steps.sh). Exits non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix \
            x86_64-w64-mingw32-objdump; do
  command -v "${tool}" >/dev/null ||
    { echo "${tool} not found (g++-mingw-w64-x86-64-posix, binutils-mingw-w64-x86-64)" >&2; exit 1; }
done
if [[ ! -x /usr/lib/wine/wine64 ]] && ! command -v wine64 >/dev/null &&
   ! command -v wine >/dev/null; then
  echo "Wine not found (wine64)" >&2
  exit 1
fi

source .ci/steps.sh

# The prefix that the windows test presets name.
wine_prefix=$PWD/build/windows/wineprefix

run_step "cmake --workflow --preset windows" \
  with_wine "$wine_prefix" cmake --workflow --preset windows

# A thread-exit fault that strikes one run in twenty fails here every time.
run_step "ctest --preset windows-threads (the thread tests, 20 runs)" \
  with_wine "$wine_prefix" ctest --preset windows-threads
