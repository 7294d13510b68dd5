#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy, every finding an error, over
# each source file of src/, platform/ and tools/ (and the project headers
# they include), four files at a time, from the compile database of the
# clang build (configured here). Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in clang-tidy-14 run-clang-tidy-14; do
  command -v "${tool}" >/dev/null || { echo "${tool} not found (clang-tidy)" >&2; exit 1; }
done

cmake --preset clang >/dev/null
run-clang-tidy-14 -clang-tidy-binary clang-tidy-14 -p build/clang -quiet -j 4 \
  "^${PWD}/(src|platform|tools)/"
