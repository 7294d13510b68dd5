# Sourced by the CI scripts: run_step DESCRIPTION COMMAND [ARG...] prints the
# description, runs the command and prints how long it took. Under `set -e`
# a failing command ends the script there.
run_step() {
  local description=$1
  shift
  echo
  echo "== ${description}"
  local started=${SECONDS}
  "$@"
  echo "== done in $((SECONDS - started))s: ${description}"
}

# with_wine PREFIX COMMAND [ARG...] runs the command with WINEPREFIX=PREFIX
# and one wineserver kept running for the whole of it, and returns its
# status. Left to itself, Debian's server ends as soon as its last program
# does, and a program that starts just then fails at once with "wine client
# error:0: recvmsg: Connection reset by peer" and exit status 1 (seen in CI;
# about one program in a thousand on two cores). The prefix is made first,
# and its service programs started then with no pipe of ours open: else the
# first test program would start them, and they would hold its output pipe
# open as long as the server runs (ctest's test discovery reads that pipe
# to its end). The server, and with it those services, stops when the
# command ends.
with_wine() {
  local prefix=$1 wine wineserver status=0 no_aslr=()
  shift
  # Debian's wine64 keeps the 64-bit loader and the server in /usr/lib/wine.
  wine=$(PATH=/usr/lib/wine:$PATH command -v wine64 || PATH=/usr/lib/wine:$PATH command -v wine)
  wineserver=$(PATH=/usr/lib/wine:$PATH command -v wineserver)
  # Wine makes the prefix's own directory but not its parents.
  mkdir -p "$prefix"
  WINEPREFIX=$prefix "$wineserver" --persistent </dev/null >/dev/null 2>&1
  # Without address randomization, as the toolchain file runs every program:
  # else about one Wine start in several thousand fails at once.
  setarch -R true 2>/dev/null && no_aslr=(setarch -R)
  WINEPREFIX=$prefix WINEDEBUG=-all "${no_aslr[@]}" "$wine" wineboot --init </dev/null >/dev/null 2>&1 ||
    status=$?
  if ((status == 0)); then
    WINEPREFIX=$prefix WINEDEBUG=-all "$@" || status=$?
  else
    echo "with_wine: wineboot --init failed (${status}) in ${prefix}" >&2
  fi
  WINEPREFIX=$prefix "$wineserver" --kill || true
  WINEPREFIX=$prefix "$wineserver" --wait || true
  return "$status"
}
