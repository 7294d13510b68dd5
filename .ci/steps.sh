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

# with_wine PREFIX COMMAND [ARG...] makes the Wine prefix PREFIX, waits until
# Wine has finished with it, then runs the command with WINEPREFIX=PREFIX and
# returns its status. Left to itself, Wine makes a new prefix in the first
# program that runs, which takes seconds, while ctest starts others beside
# it; a test program once failed in CI that way with no output at all. (A
# wineserver kept running across the command made ctest's test discovery
# wait until its timeout, so the server stops and starts as Wine has it.)
with_wine() {
  local prefix=$1 wine wineserver
  shift
  # Debian's wine64 keeps the 64-bit loader and the server in /usr/lib/wine.
  wine=$(PATH=/usr/lib/wine:$PATH command -v wine64 || PATH=/usr/lib/wine:$PATH command -v wine)
  wineserver=$(PATH=/usr/lib/wine:$PATH command -v wineserver)
  # Wine makes the prefix's own directory but not its parents.
  mkdir -p "$prefix"
  WINEPREFIX=$prefix WINEDEBUG=-all "$wine" wineboot --init
  WINEPREFIX=$prefix "$wineserver" --wait
  WINEPREFIX=$prefix WINEDEBUG=-all "$@"
}
