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

# cached <build dir> <entry>: the value of a cache entry.
cached() { sed -n "s|^$2:[A-Z]*=||p" "$1/CMakeCache.txt"; }

# configure_fails <what> <expected text>... -- <configure arguments>...
# Configuring the source tree in a fresh directory under $work, with the
# arguments of the array configure_fails_args and then these, must fail with
# one error that prints each expected text, and none given as !<text>, nor
# any NOTFOUND value, and write no build files. Reports through the
# caller's fail.
configure_fails() {
  local what=$1 dir=$work/fails-$RANDOM
  shift
  local expected=()
  while [[ $1 != -- ]]; do expected+=("$1"); shift; done
  shift
  local output
  if output=$(cmake -S . -B "$dir" "${configure_fails_args[@]}" "$@" 2>&1); then
    fail "$what: configure passed"
  fi
  # CMake wraps the message: its lines joined again.
  local text joined
  joined=$(tr -s ' \n' '  ' <<<"$output")
  for text in "${expected[@]}"; do
    if [[ $text == '!'* ]]; then
      ! grep -qF -- "${text#!}" <<<"$joined" || fail "$what: the error says '${text#!}':
$output"
    else
      grep -qF -- "$text" <<<"$joined" || fail "$what: the error does not name '$text':
$output"
    fi
  done
  ! grep -q NOTFOUND <<<"$output" || fail "$what: the error names a NOTFOUND value:
$output"
  [[ ! -e $dir/Makefile ]] || fail "$what: build files written"
  [[ $(grep -c "CMake Error" <<<"$output") == 1 ]] || fail "$what: not one error:
$output"
  echo "$what: one configure error naming ${expected[*]}"
}

# interface_sdk BUILD_DIR MESSAGING_PREFIX DIAGNOSTICS_PREFIX cross-builds the
# platform that offers only the interface (tests/interface_platform) and
# installs it as a vendor's Windows SDK, each library into a prefix of its
# own: headers in include/, import library <name>.lib in lib/x64/, DLL in
# bin/x64/ named as the import library records it, with no lib prefix:
# $interface_sdk_vintra_lumo_dll and $interface_sdk_tovu_quen_dll.
interface_sdk_vintra_lumo_dll=vntlumo64.dll
interface_sdk_tovu_quen_dll=tqdiag64.dll
interface_sdk() {
  local build=$1 messaging=$2 diagnostics=$3
  cmake -S tests/interface_platform -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DINTERFACE_PLATFORM_VINTRA_LUMO_LIBDIR=lib/x64 \
    -DINTERFACE_PLATFORM_TOVU_QUEN_LIBDIR=lib/x64 -DINTERFACE_PLATFORM_BINDIR=bin/x64 \
    -DINTERFACE_PLATFORM_VINTRA_LUMO_DLL_NAME="${interface_sdk_vintra_lumo_dll%.dll}" \
    -DINTERFACE_PLATFORM_TOVU_QUEN_DLL_NAME="${interface_sdk_tovu_quen_dll%.dll}" &&
  cmake --build "$build" -j4 &&
  cmake --install "$build" --component vintra_lumo --prefix "$messaging" &&
  cmake --install "$build" --component tovu_quen --prefix "$diagnostics" || return
  local file
  for file in "$messaging/lib/x64/vintra_lumo.lib" "$messaging/bin/x64/$interface_sdk_vintra_lumo_dll" \
              "$diagnostics/lib/x64/tovu_quen.lib" "$diagnostics/bin/x64/$interface_sdk_tovu_quen_dll"; do
    [[ -f $file ]] || { echo "interface_sdk: no $file" >&2; return 1; }
  done
}
