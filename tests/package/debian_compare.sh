#!/usr/bin/env bash
# Two builds of the same source must give the same packages, byte for byte,
# and must have configured alike:
#   debian_compare.sh <first build's dir> <second build's dir> \
#     <first build's log> <second build's log>
# Every .deb of the first build is compared with the second's of the same
# name, and the second may make no other; for each that differs, where
# (cmp) and how its fields and files differ. A -dbgsym whose Build-Ids
# differ says that the program itself differs, not only its debug symbols.
# Then the results of the configure-time probes that both builds ran ("--
# Performing Test NAME - Success", "-- Looking for NAME - found"): a probe
# fails at any error of its compiler, a passing one too, and a build whose
# probe failed where the other's passed builds something else without a
# word. Exits 1 naming every package and probe that differs.
set -euo pipefail
first=$1 second=$2 first_log=$3 second_log=$4
fail() { echo "debian_compare: $*" >&2; exit 1; }

# A build compared with itself proves nothing.
[[ ! $first -ef $second ]] || fail "one build's dir given twice: $first"
[[ ! $first_log -ef $second_log ]] || fail "one build's log given twice: $first_log"

shopt -s nullglob
debs=("$first"/*.deb)
((${#debs[@]})) || fail "no .deb in $first"
differ=()
for deb in "${debs[@]}"; do
  name=${deb##*/} again=$second/${deb##*/}
  cmp -s "$deb" "$again" && continue
  differ+=("$name")
  [[ -f $again ]] || { echo "debian_compare: $name: not made by the second build"; continue; }
  cmp "$deb" "$again" || true
  diff <(dpkg-deb -I "$deb") <(dpkg-deb -I "$again") || true
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again") || true
done
for deb in "$second"/*.deb; do
  [[ -f $first/${deb##*/} ]] || {
    differ+=("${deb##*/}")
    echo "debian_compare: ${deb##*/}: made by the second build only"
  }
done

# NAME<tab>result of each probe in a build's log.
probes() {
  sed -n 's/^-- \(Performing Test\|Looking for\) \(.*\) - \(.*\)$/\2\t\3/p' "$1" | LC_ALL=C sort -u
}
[[ -f $first_log && -f $second_log ]] || fail "no build log: $first_log $second_log"
flipped=$(LC_ALL=C join -t $'\t' <(probes "$first_log") <(probes "$second_log") |
  awk -F '\t' '$2 != $3 { printf "%s (%s, then %s) ", $1, $2, $3 }')

if ((${#differ[@]})) || [[ -n $flipped ]]; then
  fail "the two builds differ: packages: ${differ[*]:-none}; configure probes: ${flipped:-none}"
fi
echo "debian_compare: the two builds give the same ${#debs[@]} packages"
