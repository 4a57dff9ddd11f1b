#!/usr/bin/env bash
# Builds the three Debian packages from a finished build tree and checks them as a desktop and
# Debian would: lintian without errors, the desktop entry and the metainfo valid, and the
# program package unpacked into a scratch root with every file where the desktop looks for it.
#   check-packages.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The packs of the data package (a few minutes the first time, then kept in the build tree).
if ! ls "$build"/share/vantor-lumora/packs/*.dll >/dev/null 2>&1; then
    cmake --build "$build" --target vantor_pack_files
fi
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
shopt -s nullglob
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 3 ] || fail "expected three packages, got: ${debs[*]##*/}"
program=$(ls "$work"/out/vantor-lumora_*.deb)
data=$(ls "$work"/out/vantor-lumora-data_*.deb)
service=$(ls "$work"/out/vantor-service_*.deb)

# Dependencies come from dpkg-shlibdeps: the Qt libraries appear without being listed by hand.
dpkg-deb -f "$program" Depends | grep -q 'libqt6widgets6' || fail "program Depends lacks Qt"
dpkg-deb -f "$service" Depends | grep -q 'libqt6sql6' || fail "service Depends lacks Qt Sql"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "the data package is not Architecture: all"

# Lintian: no errors. The warnings we accept are listed in lintian-accepted.txt with the reason;
# any other warning fails too, so a new one is looked at rather than missed.
accepted=$(dirname "$0")/lintian-accepted.txt
for deb in "${debs[@]}"; do
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
    cat "$work/lintian.log"
    if grep -q '^E: ' "$work/lintian.log"; then fail "lintian errors in ${deb##*/}"; fi
    while read -r level package tag _; do
        [ "$level" = "W:" ] || continue
        grep -q "^${tag}:" "$accepted" || fail "lintian warning not accepted: $tag (${deb##*/})"
    done <"$work/lintian.log"
done

# The program package in a scratch root.
root="$work/root"
dpkg -x "$program" "$root"
dpkg -x "$data" "$root"
for file in usr/bin/vantor \
    usr/share/applications/org.vantorlumora.Vantor.desktop \
    usr/share/metainfo/org.vantorlumora.Vantor.metainfo.xml \
    usr/share/man/man6/vantor.6.gz \
    usr/share/doc/vantor-lumora/copyright \
    usr/share/vantor-lumora/help/en/index.html \
    usr/share/vantor-lumora/help/ru/index.html \
    usr/share/vantor-lumora/help/en/convention.html; do
    [ -f "$root/$file" ] || fail "missing /$file"
done
[ -x "$root/usr/bin/vantor" ] || fail "/usr/bin/vantor is not executable"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vantor-lumora.png"
    [ -f "$icon" ] || fail "missing icon ${size}x${size}"
    identify -format '%wx%h' "$icon" | grep -qx "${size}x${size}" || fail "icon ${size} has the wrong size"
done
ls "$root"/usr/share/vantor-lumora/packs/*.dll >/dev/null || fail "no packs in the data package"
man -l "$root/usr/share/man/man6/vantor.6.gz" >/dev/null 2>&1 || fail "the man page does not format"

desktop-file-validate "$root/usr/share/applications/org.vantorlumora.Vantor.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.vantorlumora.Vantor.metainfo.xml" ||
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.vantorlumora.Vantor.metainfo.xml" ||
    fail "appstreamcli validate"

# The service package: its unit, its configuration as a conffile, and the scripts that make its
# user.
sroot="$work/service"
dpkg -x "$service" "$sroot"
dpkg-deb -e "$service" "$work/control"
[ -f "$sroot/lib/systemd/system/vantor-service.service" ] || fail "missing the systemd unit"
grep -qx 'User=vantor-service' "$sroot/lib/systemd/system/vantor-service.service" || fail "unit user"
grep -qx '/etc/vantor-service/vantor-service.conf' "$work/control/conffiles" || fail "conffiles"
grep -q 'adduser --system' "$work/control/postinst" || fail "postinst makes no user"
[ -x "$sroot/usr/bin/vantor-service" ] || fail "missing /usr/bin/vantor-service"
echo "packages: ${debs[*]##*/}"
