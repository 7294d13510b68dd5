#!/usr/bin/env bash
# The comparison of two builds itself (debian_compare.sh): against copies of
# the packages, it passes the same packages and logs, and fails, naming
# them, a package changed, missing or added in the second build, a
# configure probe whose result differs, and one build or log given twice.
#   debian_compare_refuses.sh <dir of the .deb files> <work dir>
set -euo pipefail
dir=$1 work=$2
compare=$(dirname "$0")/debian_compare.sh
fail() { echo "debian_compare_refuses: $*" >&2; exit 1; }

shopt -s nullglob
dbgsyms=("$dir"/pqs-dbgsym_*.deb)
((${#dbgsyms[@]} == 1)) || fail "no pqs-dbgsym in $dir"
dbgsym=${dbgsyms[0]##*/}
debs=("$dir"/*.deb)

# case NAME STATUS WANTED [EDIT...]: the two builds copied, the second
# edited by the EDIT commands (run in $work/NAME), then the comparison must
# exit with STATUS and say each of the |-separated texts of WANTED.
case_of() {
  local name=$1 status=$2 wanted=$3 said text
  shift 3
  rm -rf "${work:?}/$name"
  mkdir -p "$work/$name/first" "$work/$name/second"
  cp "${debs[@]}" "$work/$name/first/"
  cp "${debs[@]}" "$work/$name/second/"
  printf -- '-- Performing Test HAVE_A - Success\n-- Looking for b.h - found\n' |
    tee "$work/$name/first.log" >"$work/$name/second.log"
  (cd "$work/$name" && for edit in "$@"; do eval "$edit"; done)
  said=$(bash "$compare" "$work/$name/first" "$work/$name/second" \
    "$work/$name/first.log" "$work/$name/second.log" 2>&1) && got=0 || got=$?
  ((got == status)) || fail "$name: exit status $got, not $status: $said"
  IFS='|' read -ra texts <<<"$wanted"
  for text in "${texts[@]}"; do
    [[ $said == *"$text"* ]] || fail "$name: the comparison did not say '$text': $said"
  done
  echo "debian_compare_refuses: $name: $wanted"
}
case_of same 0 "the same ${#debs[@]} packages"
# Another build-id, as another program has: in the field and in the debug
# file's name.
case_of build_ids 1 "packages: $dbgsym; configure probes: none|differ: byte|>  Build-Ids: x|/.build-id/x" \
  "dpkg-deb -R second/$dbgsym tree" \
  "sed -i 's/^Build-Ids: ./Build-Ids: x/' tree/DEBIAN/control" \
  'cd tree/usr/lib/debug/.build-id && for id in *; do mv "$id" "x${id#?}"; done && cd - >/dev/null' \
  "dpkg-deb --root-owner-group -b tree second/$dbgsym >/dev/null"
case_of missing 1 "$dbgsym: not made by the second build" "rm second/$dbgsym"
case_of extra 1 "packages: extra.deb; configure probes: none|extra.deb: made by the second build only" \
  "cp second/$dbgsym second/extra.deb"
case_of probe 1 "packages: none; configure probes: HAVE_A (Success, then Failed)" \
  "sed -i 's/HAVE_A - Success/HAVE_A - Failed/' second.log"
case_of found 1 "configure probes: b.h (found, then not found)" \
  "sed -i 's/b.h - found/b.h - not found/' second.log"
case_of no_log 1 "no build log" "rm second.log"
case_of one_dir_twice 1 "one build's dir given twice: $work/one_dir_twice/first" \
  "rm -r second" "ln -s first second"
case_of one_log_twice 1 "one build's log given twice: $work/one_log_twice/first.log" \
  "ln -sf first.log second.log"
case_of empty 1 "no .deb in" "rm first/*.deb"
rm -rf "$work"
