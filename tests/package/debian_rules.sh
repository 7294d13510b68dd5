#!/usr/bin/env bash
# What debian/rules configures for each build option and profile, as dh
# would run it (DH_NO_ACT: debhelper prints its commands and runs none):
#   debian_rules.sh <source tree>
# Each row: DEB_BUILD_OPTIONS, DEB_BUILD_PROFILES, then the -D arguments
# the configure must pass. The nocheck profile alone turns the tests off as
# the option does; the platform profile builds against the installed
# platform. Then the check before the configure: a changelog whose upstream
# version is not the project's stops the build.
set -euo pipefail
cd "$1"
fail() { echo "debian_rules: $*" >&2; exit 1; }

rows=(
  "||-DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=standin -DPRINTQUALITYSETTINGS_BUILD_TESTS=ON -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=ON"
  "nocheck||-DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=OFF"
  "|nocheck|-DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=OFF"
  "parallel=2|pkg.printqualitysettings.platform|-DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package -DPRINTQUALITYSETTINGS_BUILD_TESTS=ON"
  "|pkg.printqualitysettings.platform nocheck|-DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package -DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF"
)
for row in "${rows[@]}"; do
  IFS='|' read -r options profiles wanted <<<"$row"
  said=$(DH_NO_ACT=1 DEB_BUILD_OPTIONS=$options DEB_BUILD_PROFILES=$profiles \
    debian/rules override_dh_auto_configure 2>&1) ||
    fail "options '$options', profiles '$profiles': debian/rules failed: $said"
  configure=$(grep -E '^[[:space:]]*cd obj-[^ ]+ && cmake ' <<<"$said") ||
    fail "options '$options', profiles '$profiles': no cmake command in: $said"
  for argument in $wanted; do
    [[ " $configure " == *" $argument "* ]] ||
      fail "options '$options', profiles '$profiles': cmake is not given $argument: $configure"
  done
done
debian/rules execute_before_dh_auto_configure >/dev/null ||
  fail "the version check fails on the tree's own changelog"
said=$(debian/rules DEB_VERSION_UPSTREAM=9.9.9 execute_before_dh_auto_configure 2>&1) &&
  fail "the version check passes a changelog at 9.9.9"
[[ $said == *"debian/changelog is at "*", the project at "* ]] ||
  fail "the version check says: $said"
echo "debian_rules: each option and profile configures as it should"
