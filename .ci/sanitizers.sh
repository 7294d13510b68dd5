#!/usr/bin/env bash
# The sanitizer builds, each in its own build directory:
#   asan  the whole test suite with AddressSanitizer and
#         UndefinedBehaviorSanitizer (library, platform stand-ins, tests);
#   tsan  the tests labelled "threads" with ThreadSanitizer.
# Exits non-zero at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

source .ci/steps.sh

for preset in asan tsan; do
  run_step "cmake --workflow --preset ${preset}" cmake --workflow --preset "${preset}"
done
