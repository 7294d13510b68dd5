#!/usr/bin/env bash
# The Windows ZIP built a second time, in another directory and another
# time zone (UTC+14), must be byte-identical to the one the windows-package
# workflow wrote (run that first): its entries' order and times, and the PE
# headers' times, depend on nothing but the tree and SOURCE_DATE_EPOCH (by
# default the release's time). Only the ZIP's contents are built (the
# windows-package preset builds no tests). Exits non-zero on a difference.
set -euo pipefail
cd "$(dirname "$0")/.."

first=(build/windows-package/printqualitysettings-*-win64.zip)
[[ -f ${first[0]} ]] || { echo "no ZIP in build/windows-package (run its workflow first)" >&2; exit 1; }
again=$PWD/build/reproduce/windows-zip/elsewhere
rm -rf "$again"
export TZ=Pacific/Kiritimati
cmake --preset windows-package -B "$again"
cmake --build "$again" -j4
(cd "$again" && cpack -G ZIP)
zip=$again/${first[0]##*/}
cmp "${first[0]}" "$zip" ||
  { echo "the two Windows ZIPs differ: ${first[0]} $zip (diffoscope shows how)" >&2; exit 1; }
echo "== reproducible-zip: the two builds give the same ${first[0]##*/}"
