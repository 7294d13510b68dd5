#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with ASan and UBSan)
# and runs each for a bounded time: first once over its kept crash inputs in
# fuzz/regressions/<target>/, then fuzzing from a copy of its seed corpus in
# fuzz/corpus/<target>/, so that the committed corpus does not grow.
#
# A crash, leak, sanitizer report, failed check, timeout or an allocation
# above the limit stops the script with a non-zero status and the path of the
# input that caused it; copy that file into fuzz/regressions/<target>/ so that
# every later build replays it as a test.
#
#   FUZZ_SECONDS  seconds of fuzzing per target (default 60)
#   FUZZ_TARGETS  the targets to run, separated by spaces (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
read -r -a targets <<<"${FUZZ_TARGETS:-from_string_fuzzer decode_fuzzer pqs_decode_fuzzer pqs_encode_fuzzer pqs_command_line_fuzzer}"

# No legitimate input of up to 4096 bytes needs more than a few kilobytes;
# an allocation of 64 MB means a length was taken from the input unchecked.
options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1)

# pqs encode's typed lines are read in blocks of 64 KiB, so its inputs reach
# past two of them. A text of N bytes is held at most about twice, plus a
# constant (docs/pqs.md): no allocation may pass twice the longest input
# and 10 MB. Each later option overrides the same one in $options.
encode_max_len=$((128 << 10))
declare -A target_options=(
  [pqs_encode_fuzzer]="-max_len=$encode_max_len -malloc_limit_mb=$(((2 * encode_max_len + (1 << 20) - 1 >> 20) + 10))"
)

cmake --preset fuzz
cmake --build --preset fuzz --target "${targets[@]}"

root="$PWD"
artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Reports a failed run of $1, whose output is in the file $2, and exits.
fail() {
  local target="$1" log="$2"
  echo "== fuzz: $target FAILED; the end of its output ($log):" >&2
  tail -n 40 "$log" >&2
  local inputs
  inputs="$(sed -n 's/.*Test unit written to //p' "$log")"
  if [[ -n $inputs ]]; then
    echo "== fuzz: the input that failed: $inputs" >&2
    echo "== fuzz: keep it with: cp $inputs fuzz/regressions/$target/" >&2
  fi
  exit 1
}

for target in "${targets[@]}"; do
  fuzzer="$root/build/fuzz/fuzz/$target"
  read -r -a own <<<"${target_options[$target]:-}"
  log="$artifacts/$target.log"
  rm -f "$artifacts/$target"-*

  kept="fuzz/regressions/$target"
  if compgen -G "$kept/*" >/dev/null; then
    echo "== fuzz: $target: replaying $kept"
    "$fuzzer" "${options[@]}" "${own[@]}" -artifact_prefix="$artifacts/$target-" \
      -runs=0 "$kept" >"$log" 2>&1 || fail "$target" "$log"
  fi

  echo "== fuzz: $target: fuzzing for ${seconds}s"
  corpus="$work/$target"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$target"/* "$corpus"/
  "$fuzzer" "${options[@]}" "${own[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1 ||
    fail "$target" "$log"
  grep -E '^stat::number_of_executed_units|^Done ' "$log" || true
done
echo "== fuzz: no failures"
