#!/usr/bin/env bash
# The sanitizer builds, each in its own build directory:
#   asan  the whole test suite with AddressSanitizer and
#         UndefinedBehaviorSanitizer (library, platform stand-ins, tests);
#   tsan  the tests labelled "threads" with ThreadSanitizer.
# Exits non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in asan tsan; do
  echo "== cmake --workflow --preset ${preset}"
  SECONDS=0
  cmake --workflow --preset "${preset}"
  echo "== ${preset} done in ${SECONDS}s"
done
