#!/usr/bin/env bash
# The stand-in packages give way to the real platform packages with apt:
#   deb_platform_replacement.sh <package dir> <version> <work dir>
#
# In a scratch root of dpkg and apt of its own (<work dir>/root), never the
# machine's: its database starts as a copy of the machine's, so that the C
# and C++ runtimes count as installed, and is deleted at the end, whatever
# happens. There:
#  1. apt-get installs the stand-ins, the library and pqs;
#  2. a package named libvintra-lumo1, made from the stand-in's files as a
#     stand-in for the real one, is installed with apt-get: it replaces
#     libvintra-lumo-standin1 and removes pqs, which was built against the
#     stand-in's headers and runs on nothing else; the library stays, and
#     loads the new package's libvintra_lumo.so.1;
#  3. installing the stand-in and pqs again removes libvintra-lumo1 the same
#     way, and pqs runs;
#  4. everything is purged, and the scratch database holds none of it.
set -euo pipefail
package_dir=$1 version=$2 work=$3
arch=$(dpkg --print-architecture)
root=$work/root

fail() { echo "deb_platform_replacement: $*" >&2; exit 1; }
cleanup() { rm -rf "$work"; }
rm -rf "$work"
trap cleanup EXIT
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers} "$root"/var/log/apt \
  "$root"/var/cache/apt/archives/partial "$root"/var/lib/apt/lists/partial \
  "$root"/etc/apt/apt.conf.d "$root"/etc/apt/preferences.d "$work/bin"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
: >"$root/etc/apt/sources.list"
# The copied packages own no files here.
dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${binary:Package}\n' |
  while read -r package; do : >"$root/var/lib/dpkg/info/$package.list"; done

# dpkg on the scratch root; maintainer scripts run outside it (the root has
# no shell), first in their PATH an ldconfig that leaves the machine's cache
# alone and says it was called.
cat >"$work/bin/dpkg" <<EOF
#!/bin/sh
PATH='$work/bin':\$PATH exec /usr/bin/dpkg --root='$root' --force-not-root \
  --force-script-chrootless --log='$root/var/log/dpkg.log' "\$@"
EOF
printf '#!/bin/sh\necho "ldconfig: scratch root, not run" >&2\n' >"$work/bin/ldconfig"
chmod +x "$work/bin/dpkg" "$work/bin/ldconfig"
# apt on the scratch root, without the machine's hooks (read before this
# file, which clears them).
cat >"$work/apt.conf" <<EOF
Dir "$root/";
Dir::State::status "$root/var/lib/dpkg/status";
Dir::Etc "$root/etc/apt/";
Dir::Bin::dpkg "$work/bin/dpkg";
DPkg::Path "$work/bin:/usr/sbin:/usr/bin:/sbin:/bin";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
APT::Install-Recommends "false";
#clear DPkg::Pre-Install-Pkgs;
#clear DPkg::Pre-Invoke;
#clear DPkg::Post-Invoke;
EOF
apt() {
  APT_CONFIG=$work/apt.conf PATH=$work/bin:$PATH DEBIAN_FRONTEND=noninteractive \
    apt-get -q -y "$@"
}
installed() {  # the names of our packages installed in the scratch root
  dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${db:Status-Abbrev} ${Package}\n' |
    awk '$1 == "ii" && $2 ~ /^(lib(vintra-lumo|tovu-quen|printqualitysettings)|pqs$)/ { print $2 }' |
    sort | tr '\n' ' '
}
expect_installed() {
  local now
  now=$(installed)
  [[ $now == "$1" ]] || fail "installed: '$now', expected '$1'"
}
run_pqs() {
  LD_LIBRARY_PATH=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH) \
    "$root/usr/bin/pqs" list | grep -q RENDERINGINTENT_ABSOLUTE ||
    fail "pqs does not run on $1"
}
deb() { echo "$package_dir/$1_${version}_${arch}.deb"; }

standin=$(deb libvintra-lumo-standin1)
apt install "$standin" "$(deb libtovu-quen-standin1)" \
  "$(deb libprintqualitysettings1)" "$(deb pqs)"
expect_installed "libprintqualitysettings1 libtovu-quen-standin1 libvintra-lumo-standin1 pqs "
run_pqs "the stand-ins"

# The real package's name and its own shlibs; none of the stand-in's fields.
real=$work/libvintra-lumo1
dpkg-deb -R "$standin" "$real"
sed -i -e 's/^Package: .*/Package: libvintra-lumo1/' \
  -e '/^\(Provides\|Conflicts\|Replaces\|Breaks\): /d' \
  -e 's/^Description: .*/Description: messaging runtime (a stand-in named as the real one)/' \
  "$real/DEBIAN/control"
dpkg-deb --root-owner-group -b "$real" "$work/libvintra-lumo1.deb" >/dev/null

apt install "$work/libvintra-lumo1.deb"
expect_installed "libprintqualitysettings1 libtovu-quen-standin1 libvintra-lumo1 "
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
owner=$(dpkg-query --admindir="$root/var/lib/dpkg" -S "/usr/lib/$multiarch/libvintra_lumo.so.1")
[[ $owner == "libvintra-lumo1:"* ]] ||
  fail "libvintra_lumo.so.1 belongs to '$owner'"
[[ ! -e $root/usr/bin/pqs ]] || fail "pqs left behind on libvintra-lumo1"
loaded=$(LD_LIBRARY_PATH=$root/usr/lib/$multiarch ldd "$root/usr/lib/$multiarch/libprintqualitysettings.so.1" |
  awk '$1 == "libvintra_lumo.so.1" { print $3 }')
[[ $loaded == "$root/usr/lib/$multiarch/libvintra_lumo.so.1" ]] ||
  fail "the library loads libvintra_lumo.so.1 from '$loaded'"

apt install "$standin" "$(deb pqs)"
expect_installed "libprintqualitysettings1 libtovu-quen-standin1 libvintra-lumo-standin1 pqs "
run_pqs "the stand-ins again"

apt purge libprintqualitysettings1 pqs libvintra-lumo-standin1 libtovu-quen-standin1
expect_installed ""
echo "deb_platform_replacement: passed"
