#!/usr/bin/env bash
# clang-format (the root .clang-format) over every tracked C++ source and
# header: exits non-zero, naming each file and line, where one is not
# formatted. `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "clang-format not found (clang-format)" >&2; exit 1; }
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
