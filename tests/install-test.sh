#!/usr/bin/env bash
# The installed tree is complete, the desktop finds its entry and icons, the driver comes only
# on request, and the installed program reads its own resources, also after the whole tree has
# been moved elsewhere.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
[ ! -e "$work/first/bin/divider-driver" ] || { echo "FAIL: a plain install installed the driver"; exit 1; }
cmake --install "$build" --prefix "$work/first" --component driver >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
resources=$prefix/share/divider/resources

for file in bin/divider bin/divider-driver share/applications/divider.desktop \
            share/icons/hicolor/scalable/apps/divider.svg \
            share/divider/resources/layouts/MainViewController.plist \
            share/divider/resources/sounds/button_down.aiff \
            share/divider/resources/tables/Resistors_K_5P.plist; do
  [ -e "$prefix/$file" ] || { echo "FAIL: the installed tree lacks $file"; exit 1; }
done
# One PNG icon for each of the usual hicolor sizes, of that size (width and height stand at
# bytes 16 to 23 of a PNG file, big-endian).
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/divider.png
  [ -e "$png" ] || { echo "FAIL: the installed tree lacks the ${size}-pixel icon"; exit 1; }
  found=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
  [ "$found" = "$size $size" ] || { echo "FAIL: the ${size}-pixel icon is $found pixels"; exit 1; }
done
[ ! -e "$resources/desktop" ] || { echo "FAIL: the desktop files were installed among the resources"; exit 1; }
grep -qx 'Exec=divider' "$prefix/share/applications/divider.desktop"
grep -qx 'Icon=divider' "$prefix/share/applications/divider.desktop"

# Mark the installed layout: the text the program shows tells which resources it read.
sed -i 's|<string>Vin: ?</string>|<string>Vin: installed ?</string>|' "$resources/layouts/MainViewController.plist"
answer=$(echo "text vInLabel" | "$prefix/bin/divider-driver")
if [ "$answer" != "Vin: installed ?" ]; then
  echo "FAIL: the installed driver did not read the installed resources; it shows \"$answer\""
  exit 1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/divider.desktop"
fi
echo "the installed tree is complete and finds its own resources"
