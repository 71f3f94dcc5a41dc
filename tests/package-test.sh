#!/usr/bin/env bash
# The Debian package: cpack makes it with the dependencies the program needs; lintian finds
# nothing to say of it (errors, warnings, pedantic and informational tags alike); it holds the
# program, its resources, desktop entry, icons, manual page, copyright and changelog, stripped,
# with no path of the build machine in it, and not the driver; and the program
# unpacked from it into a scratch root (dpkg -x) reads its own resources and does a whole
# calculation in its window (the window test's steps). Exits 77 (skipped) only when the window
# test cannot run for want of Xvfb.
set -euo pipefail
build=$1
driver=$2 # the build's, for the window test to find where the views stand
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || {
  echo "FAIL: cpack made no package"; cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/package/divider_*.deb)
[ -f "$deb" ] || { echo "FAIL: no divider_*.deb in what cpack made"; ls "$work/package"; exit 1; }

depends=$(dpkg-deb --field "$deb" Depends)
for package in libsdl2-2.0-0 libcairo2 libpango-1.0-0 libpangocairo-1.0-0 libplist3 libegl1 libgles1 \
               libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
# A sanitized build is tested, not shipped: it goes without the hardening flags, and the
# sanitizers keep the source files' paths in the program.
sanitized=$(grep -q '^DIVIDER_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && echo yes || echo no)
command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (scripts/install-deps installs it)"; exit 1; }
unhardened=()
[ "$sanitized" = no ] || unhardened=(--suppress-tags hardening-no-bindnow,hardening-no-fortify-functions)
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "${unhardened[@]}" "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian on the package: $(grep -v '^running with root' "$work/lintian.log")"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for file in usr/bin/divider usr/share/applications/divider.desktop usr/share/man/man1/divider.1.gz \
            usr/share/doc/divider/copyright usr/share/doc/divider/changelog.gz \
            usr/share/metainfo/invalid.divider.divider.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/divider.svg usr/share/icons/hicolor/128x128/apps/divider.png \
            usr/share/divider/resources/layouts/MainViewController.plist; do
  grep -qx "./$file" <<<"$contents" || fail "the package lacks /$file"
done
if grep -q divider-driver <<<"$contents"; then fail "the package holds the driver"; fi

dpkg -x "$deb" "$work/root"
divider=$work/root/usr/bin/divider
file "$divider" | grep -q ', stripped' || fail "the packaged program is not stripped: $(file "$divider")"
for folder in "$(realpath "$build")" "$(realpath "$(dirname "$0")/..")"; do
  [ "$sanitized" = yes ] || ! grep -qF "$folder" "$divider" || fail "the packaged program holds the build machine's $folder"
done
"$divider" --help | grep -qxF "  $work/root/usr/share/divider/resources  (in use)" ||
  fail "the packaged program does not read its own resources: $("$divider" --help | tail -n 2)"
[ $status -eq 0 ] || exit $status

"$(dirname "$0")/window-test.sh" "$divider" "$driver" "$work"
