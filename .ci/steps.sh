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
