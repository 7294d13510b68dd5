#!/usr/bin/env bash
# Compiles consumer/consumer.cpp as the README shows, with the pkg-config
# files of an installed tree, and runs it as the README says:
#
#   pkg_config_consumer.sh <work dir> <prefix> <library dir> <version> [<sysroot>]
#
# The tree's libraries and .pc files are in <library dir>; the platform's .pc
# files, installed apart, are in the directories PLATFORM_LIBRARY_DIRS names
# (":"-separated). printqualitysettings.pc must be <version>, and each .pc
# file in <library dir> must name the tree where it lies. Compiled with CXX,
# CXXFLAGS and LDFLAGS (the tested build's), and run with LD_LIBRARY_PATH
# naming every directory of pkg-config's -L flags. With a <sysroot> (the
# files name /usr, the tree lies under <sysroot>): linked with
# -Wl,-rpath-link to <library dir>, and run with it on LD_LIBRARY_PATH.
set -euo pipefail
work=$1 prefix=$2 library_dir=$3 version=$4 sysroot=${5:-}
fail() { echo "pkg_config_consumer: $*" >&2; exit 1; }
pkg_config=$(command -v pkg-config || command -v pkgconf) || fail "no pkg-config"

PKG_CONFIG_PATH=$library_dir/pkgconfig
IFS=: read -r -a platform_dirs <<<"${PLATFORM_LIBRARY_DIRS:-}"
for dir in "${platform_dirs[@]}"; do PKG_CONFIG_PATH+=":$dir/pkgconfig"; done
export PKG_CONFIG_PATH
[[ -z $sysroot ]] || export PKG_CONFIG_SYSROOT_DIR=$sysroot

pc_version=$("$pkg_config" --modversion printqualitysettings)
[[ $pc_version == "$version" ]] || fail "printqualitysettings.pc is version $pc_version, expected $version"
for package in printqualitysettings vintra_lumo tovu_quen; do
  [[ -e $library_dir/pkgconfig/$package.pc ]] || continue  # a platform installed apart
  for variable_and_dir in "libdir=$library_dir" "includedir=$prefix/include"; do
    variable=${variable_and_dir%%=*}
    value=$(realpath -m "$("$pkg_config" --variable="$variable" "$package")")
    expected=$(realpath -m "${variable_and_dir#*=}")
    [[ $value == "$expected" ]] || fail "$package.pc: $variable is $value, expected $expected"
  done
done
echo "pkg-config --cflags --libs printqualitysettings: $("$pkg_config" --cflags --libs printqualitysettings)"

mkdir -p "$work"
rpath_link=()
[[ -z $sysroot ]] || rpath_link=("-Wl,-rpath-link,$library_dir")
# shellcheck disable=SC2046,SC2086 # the flags are words, as a shell gives them
env -u LD_LIBRARY_PATH "${CXX:-c++}" -std=c++17 ${CXXFLAGS:-} -o "$work/consumer" \
  "$(dirname "$0")/consumer/consumer.cpp" \
  -DEXPECTED_VERSION="\"$("$pkg_config" --modversion printqualitysettings)\"" \
  $("$pkg_config" --cflags --libs printqualitysettings) "${rpath_link[@]}" ${LDFLAGS:-}

if [[ -n $sysroot ]]; then
  # pkg-config leaves the system's directories out; under a sysroot the
  # libraries are in the sysroot's.
  search_path=$library_dir
else
  search_path=$("$pkg_config" --libs-only-L printqualitysettings |
                tr ' ' '\n' | sed -n 's/^-L//p' | paste -sd:)
fi
LD_LIBRARY_PATH=$search_path "$work/consumer"
