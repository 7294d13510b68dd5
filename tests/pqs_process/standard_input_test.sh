#!/usr/bin/env bash
# pqs decode on the standard inputs a shell hands over: closed, a directory,
# endless, and a non-blocking pipe whose writer is slow; and pqs on a closed
# or full standard output, which it names. POSIX only.
#
#   standard_input_test.sh PQS
set -u
# The shells started below would warn on stderr, which is compared, if
# LC_ALL named a locale that is not installed; pqs reads no locale.
export LC_ALL=C
pqs="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS WANTED_STATUS WANTED_STDOUT WANTED_STDERR: compares the
# run's status and the files $work/out and $work/err.
expect() {
  local name="$1" status="$2" want_status="$3" want_out="$4" want_err="$5"
  local out err
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
  if [[ $status == "$want_status" && $out == "$want_out" && $err == "$want_err" ]]; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    echo "     exit $status, wanted $want_status"
    echo "     stdout [$out], wanted [$want_out]"
    echo "     stderr [$err], wanted [$want_err]"
    failures=$((failures + 1))
  fi
}

"$pqs" decode int <&- >"$work/out" 2>"$work/err"
expect "closed standard input" $? 1 "" \
  "pqs: cannot read standard input: Bad file descriptor"

"$pqs" decode int <"$work" >"$work/out" 2>"$work/err"
expect "a directory as standard input" $? 1 "" \
  "pqs: cannot read standard input: Is a directory"

# Ends at once; the timeout only keeps a broken pqs from hanging the test.
timeout 10 bash -c 'yes 00 | "$1" decode int' - "$pqs" >"$work/out" 2>"$work/err"
expect "endless input" $? 1 "0" \
  "pqs: at least 1 byte left over at offset 4 after the last value"

# The writer pauses after the int: a reader that takes EAGAIN for the end
# would print 5 and succeed.
{ printf '05 00 00 00'; sleep 1; printf ' 01\n'; } |
  timeout 60 python3 -c '
import os, sys
os.set_blocking(0, False)
os.execv(sys.argv[1], sys.argv[1:])' "$pqs" decode int >"$work/out" 2>"$work/err"
expect "non-blocking pipe, slow writer" $? 1 "5" \
  "pqs: at least 1 byte left over at offset 4 after the last value"

# What was printed before an error comes before its line.
: >"$work/err"
"$pqs" decode int,int "05 00 00 00 01" >"$work/out" 2>&1
expect "values, then the error" $? 1 "5
pqs: truncated message: value 2 (int) at offset 4 needs 4 bytes, 1 left" ""

# Standard output closed or full: one error line, the first failure's.
: >"$work/out"
echo 0500000000 | "$pqs" decode int >&- 2>"$work/err"
expect "bad input, standard output closed" $? 1 "" \
  "pqs: cannot write the output: Bad file descriptor; at least 1 byte left over at offset 4 after the last value"
"$pqs" list >&- 2>"$work/err"
expect "standard output closed" $? 1 "" \
  "pqs: cannot write the output: Bad file descriptor"
if [[ -w /dev/full ]]; then
  "$pqs" list >/dev/full 2>"$work/err"
  expect "standard output full" $? 1 "" \
    "pqs: cannot write the output: No space left on device"
  printf '\x05\0\0\0\x01' | "$pqs" decode -b int >/dev/full 2>"$work/err"
  expect "bad input, standard output full" $? 1 "" \
    "pqs: cannot write the output: No space left on device; at least 1 byte left over at offset 4 after the last value"
  # More than the output's buffer holds: the write fails while pqs writes.
  printf 'string "%s"\n' "$(head -c 1000000 /dev/zero | tr '\0' a)" |
    "$pqs" encode --from - >/dev/full 2>"$work/err"
  expect "standard output full, a long message" $? 1 "" \
    "pqs: cannot write the output: No space left on device"
fi

exit $((failures > 0))
