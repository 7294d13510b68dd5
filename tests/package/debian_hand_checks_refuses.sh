#!/usr/bin/env bash
# The hand checks themselves: against a copy of the packages with one
# planted fault each, debian_hand_checks.sh must fail, naming it.
#   debian_hand_checks_refuses.sh <dir of the .deb files> <LICENSE> <work dir>
set -euo pipefail
dir=$1 license=$2 work=$3
checks=$(dirname "$0")/debian_hand_checks.sh
fail() { echo "debian_hand_checks_refuses: $*" >&2; exit 1; }

# plant NAME DEB FILE EDIT WANTED: DEB rebuilt after the sed script EDIT on
# its FILE (DEBIAN/control or the copyright), then the checks must say
# WANTED.
plant() {
  local name=$1 deb=$2 file=$3 edit=$4 wanted=$5 said
  rm -rf "${work:?}/$name"
  mkdir -p "$work/$name/debs"
  cp "$dir"/*.deb "$work/$name/debs/"
  dpkg-deb -R "$dir/$deb" "$work/$name/tree"
  sed -i "$edit" "$work/$name/tree/$file"
  dpkg-deb --root-owner-group -b "$work/$name/tree" "$work/$name/debs/$deb" >/dev/null
  said=$(bash "$checks" "$work/$name/debs" "$license" 2>&1) && fail "$name: the checks passed"
  [[ $said == *"$wanted"* ]] || fail "$name: the checks said: $said"
  echo "debian_hand_checks_refuses: $name: $wanted"
}
shopt -s nullglob
dbgsyms=("$dir"/pqs-dbgsym_*.deb) pqss=("$dir"/pqs_*.deb)
((${#dbgsyms[@]} == 1 && ${#pqss[@]} == 1)) || fail "no pqs and pqs-dbgsym in $dir"
dbgsym=${dbgsyms[0]##*/} pqs=${pqss[0]##*/}
plant multi_arch "$dbgsym" DEBIAN/control '/^Architecture:/a Multi-Arch: same' \
  "pqs-dbgsym: Multi-Arch 'same', its package's 'foreign'"
plant depends "$dbgsym" DEBIAN/control 's/^Depends: .*/Depends: pqs/' "pqs-dbgsym: Depends 'pqs'"
plant license "$pqs" usr/share/doc/pqs/copyright 's/^Copyright: .*/Copyright: someone else/' \
  "pqs: its copyright does not give LICENSE's holder"
rm -rf "$work"
