#!/usr/bin/env bash
# What the Debian packaging tools leave unchecked in the packages that
# dpkg-buildpackage wrote (lintian, hardening-check, dpkg-gensymbols and
# autopkgtest check the rest, .ci/debian.sh):
#   debian_hand_checks.sh <dir of the .deb files> <LICENSE>
# - each -dbgsym package is Multi-Arch: same where its package is (else the
#   debug symbols of two architectures' copies cannot be installed
#   together) and has no Multi-Arch otherwise, and depends on exactly its
#   package's version;
# - each package's copyright file gives LICENSE's holder and text for all
#   files (lintian checks only its form).
set -euo pipefail
dir=$1 license=$2
fail() { echo "debian_hand_checks: $*" >&2; failed=1; }
failed=0
# A field's value; dpkg-deb shows an absent Multi-Arch as "no".
field() { dpkg-deb -f "$1" "$2"; }

shopt -s nullglob
debs=("$dir"/*.deb)
((${#debs[@]})) || { echo "debian_hand_checks: no .deb in $dir" >&2; exit 1; }
holder=$(sed -n 's/^Copyright (c) //p' "$license" | head -1)
first_line=$(awk 'seen && NF { print; exit } /^Copyright \(c\) / { seen = 1 }' "$license")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for deb in "${debs[@]}"; do
  package=$(field "$deb" Package)
  version=$(field "$deb" Version)
  if [[ $package == *-dbgsym ]]; then
    base=${deb/-dbgsym_/_}
    [[ -f $base ]] || { fail "$package: no ${base##*/}"; continue; }
    base_multiarch=$(field "$base" Multi-Arch)
    multiarch=$(field "$deb" Multi-Arch)
    wanted=$([[ $base_multiarch == same ]] && echo same || echo no)
    [[ $multiarch == "$wanted" ]] ||
      fail "$package: Multi-Arch '$multiarch', its package's '$base_multiarch'"
    [[ $(field "$deb" Depends) == "${package%-dbgsym} (= $version)" ]] ||
      fail "$package: Depends '$(field "$deb" Depends)'"
    continue
  fi
  dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" "./usr/share/doc/$package/copyright" 2>/dev/null ||
    { fail "$package: no usr/share/doc/$package/copyright"; continue; }
  copyright=$(cat "$work/usr/share/doc/$package/copyright")
  [[ $copyright == *$'\n\nFiles: *\nCopyright: '"$holder"$'\nLicense: Expat\n '"$first_line"* ]] ||
    fail "$package: its copyright does not give LICENSE's holder ($holder) and text for Files: *"
done
((failed == 0)) || exit 1
echo "debian_hand_checks: the ${#debs[@]} packages in $dir"
