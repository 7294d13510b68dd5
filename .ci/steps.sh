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

# with_wine PREFIX COMMAND [ARG...] runs the command with WINEPREFIX=PREFIX,
# the prefix made first and its wineserver kept running until the command
# ends. Left to itself, Wine makes a new prefix in the first program that
# runs, while ctest starts others beside it, and stops the server a few
# seconds after each last program, to start it again for the next; a test
# program once failed in CI with no output at all, and a ready prefix with
# one persistent server leaves no such moment. Returns the command's status.
with_wine() {
  local prefix=$1 status=0 wine wineserver
  shift
  # Debian's wine64 keeps the 64-bit loader and the server in /usr/lib/wine.
  wine=$(PATH=/usr/lib/wine:$PATH command -v wine64 || PATH=/usr/lib/wine:$PATH command -v wine)
  wineserver=$(PATH=/usr/lib/wine:$PATH command -v wineserver)
  # Wine makes the prefix's own directory but not its parents.
  mkdir -p "$prefix"
  WINEPREFIX=$prefix WINEDEBUG=-all "$wine" wineboot --init
  WINEPREFIX=$prefix "$wineserver" --wait
  WINEPREFIX=$prefix "$wineserver" --persistent
  WINEPREFIX=$prefix WINEDEBUG=-all "$@" || status=$?
  WINEPREFIX=$prefix "$wineserver" --kill || true
  return "$status"
}
