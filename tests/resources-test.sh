#!/usr/bin/env bash
# Where the program looks for its resources: beside itself (<prefix>/share) when installed;
# from a build folder (one with CMakeCache.txt, up to three folders above the program) in that
# folder's share/, but never through a folder that is writable by all or another user's. With
# no resources anywhere, --help names the folder without marking it in use.
set -euo pipefail
divider=$1
driver=$2
resources=$3 # the source tree's
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# A build folder of its own, the driver three folders down, the layout marked so that the text
# the driver shows tells which resources it read.
build=$work/build
mkdir -p "$build/share/divider" "$build/platform/deep/tests"
touch "$build/CMakeCache.txt"
cp -r "$resources" "$build/share/divider/resources"
sed -i 's|<string>Vin: ?</string>|<string>Vin: build ?</string>|' "$build/share/divider/resources/layouts/MainViewController.plist"
cp "$driver" "$build/platform/deep/tests/divider-driver"
read_vin() { echo "text vInLabel" | "$build/platform/deep/tests/divider-driver" 2>/dev/null || true; }

[ "$(read_vin)" = "Vin: build ?" ] || fail "the driver in a build folder did not read the build's resources: $(read_vin)"
chmod o+w "$build/platform"
[ -z "$(read_vin)" ] || fail "the driver read resources through a folder writable by all: $(read_vin)"
chmod o-w "$build/platform"
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$build"
  [ -z "$(read_vin)" ] || fail "the driver read resources from a build folder of another user: $(read_vin)"
  chown root "$build"
fi
[ "$(read_vin)" = "Vin: build ?" ] || fail "the driver no longer reads the build's resources"

# Installed without its resources: nothing in use, and no folder but its own named.
mkdir -p "$work/prefix/bin"
cp "$divider" "$work/prefix/bin/divider"
help=$("$work/prefix/bin/divider" --help | sed -n '/^Resources/,$p' | tail -n +3)
[ "$help" = "  $work/prefix/share/divider/resources" ] || fail "without resources --help lists:
$help"
[ $status -eq 0 ] && echo "resources are read where they should be, and only there"
exit $status
