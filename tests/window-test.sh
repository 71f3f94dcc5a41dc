#!/usr/bin/env bash
# The real program in a real X window (Xvfb), driven by real X input (xdotool): check the
# window's icon, click Vin, type 10 and Enter, pick R1 and R2, copy the result (Ctrl+C, and one
# field by its right-click menu, as shown and as a number) and read the clipboard back (xclip);
# step the window's size with Ctrl+minus, Ctrl+plus and Ctrl+0, resize it (xdotool windowsize)
# and type Vin anew in the resized window; read the result, keep a screenshot of the resized
# window. Then runs by the keyboard alone: a whole calculation from the first screen with Escape
# out of the picker and the selector, Ctrl+N back to the first screen; the menus by the mouse
# (Compute this, Undo, Redo, Quit; the title strip's menu button, its Undo and Help; by F10 or
# Shift+Tab, the arrows and Enter); the help in and out (by F1, ? and its button), a run
# without GL, and SIGTERM in the spin. Needs no GPU and no sound card. Exits 77 (skipped) only when Xvfb is missing.
set -euo pipefail
divider=$1
driver=$2
out=$3 # where the screenshot is kept

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/install-deps installs it)"
  exit 77
fi
for tool in xdotool xprop xclip; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps installs it)"; exit 1; }
done

source "$(dirname "$0")/../scripts/lib/xwindow.sh"
start_xvfb

DIVIDER_TIMING=1 DIVIDER_DUMP=$work "$divider" --verbose 2>"$work/divider.log" &
program=$!
window=$(timeout 20 xdotool search --sync --name '^Voltage divider$' | head -n 1) || {
  echo "FAIL: no window appeared"; cat "$work/divider.log"; exit 1; }

# The window shows the program's icon, 128 pixels square, in straight (not premultiplied)
# colour: a pixel on the antialiased edge of its rounded corner, at part alpha, keeps the
# colour of the edge's stroke, #3a404a (58 64 74).
icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
  awk -F '[=,] *' 'NF > 3 { p = $(4 + 20 * $2 + 3); print $2, $3, int(p / 16777216), int(p / 65536) % 256, int(p / 256) % 256, p % 256 }')
read -r width height alpha red green blue <<<"${icon:-0 0 0 0 0 0}"
near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }
if [ "$width $height" != "128 128" ] || [ "$alpha" -eq 0 ] || [ "$alpha" -eq 255 ] ||
   ! near "$red" 58 || ! near "$green" 64 || ! near "$blue" 74; then
  echo "FAIL: the window's icon is not the program's (width height, then alpha red green blue at 3,20: ${icon:-none})"
  exit 1
fi

settle() { sleep 0.6; } # a slide takes 0.25 s
click() { xdotool mousemove --window "$window" $(centre "$1") click 1; settle; }
press() { xdotool key --delay 60 "$@"; settle; }
ended() { # WHAT: the program, told to end by WHAT, is gone within 10 s, with status 0
  for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program" 2>/dev/null; then echo "FAIL: $1 did not end the program"; exit 1; fi
  wait "$program" || { echo "FAIL: the program ended with status $? after $1"; cat "$work/divider.log"; exit 1; }
  program=
}

click vInLabel
press 1 0 Return
click r1_value
press Down Return      # the integer wheel one row on, from 1 to 2
click r2_value
press Return

status=0
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || echo "(nothing on the clipboard)"; }
expect_clipboard() {
  local got
  got=$(clipboard)
  if [ "$got" != "$2" ]; then printf 'FAIL: %s put\n%s\non the clipboard, not\n%s\n' "$1" "$got" "$2"; status=1; fi
}
press ctrl+c
expect_clipboard "Ctrl+C" "$(printf '%s\n' 'Vin: 10V' 'R1: 2.0K 5%' 'R2: 1.0K 5%' 'Vout: 3.333V' 'Hi: 3.559V' \
  'Lo: 3.115V' 'Current: 3.333mA' 'Power: 33.333mW' 'R1 ≤ 23.392mW' 'R2 ≤ 12.065mW')"
# The menu opens where the right-click was; its first item, Copy, lies just below and right of
# it, and Copy number one item (26 points, 52 pixels at scale 2) lower.
xdotool mousemove --window "$window" $(centre vOutLabel) click 3; settle
xdotool mousemove_relative 40 20 click 1; settle
expect_clipboard "Copy on Vout's menu" "Vout: 3.333V"
xdotool mousemove --window "$window" $(centre vOutLabel) click 3; settle
xdotool mousemove_relative 40 72 click 1; settle
expect_clipboard "Copy number on Vout's menu" "3.333"

press p 1              # the best pairs for 10 V to 3.333 V, and the first of them

# 2 is the start scale here: 640 x 960 pixels; 2.5 would not fit the display's 1024 rows.
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }'; }
expect_geometry() {
  if [ "$(geometry)" != "$2" ]; then echo "FAIL: after $1 the window is $(geometry), not $2"; status=1; fi
}
press ctrl+minus;  expect_geometry "Ctrl+minus" 560x840
press ctrl+plus;   expect_geometry "Ctrl+plus" 640x960
press ctrl+plus;   expect_geometry "Ctrl+plus at the largest size that fits" 640x960
press ctrl+minus ctrl+minus; expect_geometry "Ctrl+minus twice" 480x720
press ctrl+0;      expect_geometry "Ctrl+0" 640x960
# Wider than the screen's shape: it shows at 900 / 480 pixels a point, 100 pixels in from the left.
xdotool windowsize "$window" 800 900; settle
expect_geometry "the resize" 800x900
xdotool mousemove --window "$window" $(centre vInLabel 800 900) click 1; settle
press 2 0 Return       # Vin 20 V, typed into the resized window

press ctrl+q
ended Ctrl+Q

# The first picture shows the screen before GL has started; the resistors come in the next.
milestones=$(sed -n 's/^divider: timing: \(.*\) [0-9.]*$/\1/p' "$work/divider.log" | paste -sd ,)
if [ "$milestones" != "window on screen,first 2-D frame,first frame" ] || grep -q "3-D view stays empty" "$work/divider.log"; then
  echo "FAIL: the start went otherwise than window, 2-D screen, then the resistors (milestones: $milestones)"
  cat "$work/divider.log"; status=1
fi
cp "$work/screen.png" "$out/window-test.png"
label() { awk -F '\t' -v name="$1" '$1 == name { print $2 }' "$work/labels.txt"; }
echo "Vin: $(label vInLabel) | R1: $(label r1_value) | R2: $(label r2_value) | $(label vOutLabel) | screenshot $out/window-test.png"
check() {
  if [ "$(label "$1")" != "$2" ]; then echo "FAIL: $1 shows \"$(label "$1")\", not \"$2\""; status=1; fi
}
check vInLabel "Vin: 20V"
check r1_value "15K 5%"  # the best pair over E24 with R1 + R2 from 1 kΩ to 1 MΩ, at the decade nearest 31.6 kΩ
check r2_value "7.5K 5%"
check vOutLabel "Vout: 6.667V"
# A PNG's width and height stand in its first chunk, from byte 16, as two 4-byte numbers.
shot=$(od -An -j16 -N8 -tu1 "$out/window-test.png" | awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
[ "$shot" = 800x900 ] || { echo "FAIL: the screenshot is $shot, not of the 800x900 window"; status=1; }

# The keyboard alone, from the first screen; the labels are read when the program quits.
start() {
  DIVIDER_DUMP=$work "$divider" --verbose 2>"$work/divider.log" &
  program=$!
  window=$(timeout 20 xdotool search --sync --name '^Voltage divider$' | head -n 1) || {
    echo "FAIL: no window appeared"; cat "$work/divider.log"; exit 1; }
  # Keys go to the window with the input focus; Xvfb has no window manager to give it.
  xdotool windowfocus --sync "$window"
}
quit() {
  press ctrl+q
  ended Ctrl+Q
}

start
press Tab Return       # the focus on Vin, and Enter opens it
press 1 0 Return
press t                # R1: one row on, by key
press Down Return
press b                # R2: typed
press 1 k Return
press t Escape         # out of the picker: nothing written
press o Escape         # Vout is computed: its keypad's Cancel brings up the selector...
press Escape           # ...and Escape leaves it, nothing computed anew
quit
echo "keyboard alone: $(label vInLabel) | R1: $(label r1_value) | R2: $(label r2_value) | $(label vOutLabel)"
check vInLabel "Vin: 10V"
check r1_value "2.0K 5%"
check r2_value "1.0K 5%"
check vOutLabel "Vout: 3.333V"
check vOutHi "Hi: 3.559V"

start
press i 5 Return t Return
press ctrl+n
quit
echo "Ctrl+N: $(label vInLabel) | R1: $(label r1_value) | R2: $(label r2_value) | $(label vOutLabel)"
check vInLabel "Vin: ?"
check r1_value "?"
check vOutLabel "Vout: ?"

# The menus for the mouse alone, items 26 points (52 pixels) apart: a field's Copy, Copy number
# and Compute this; the background's Undo, Redo, Start over, Help, Copy and Quit.
menu() { # NAME ITEM: right-click the middle of view NAME, then click item ITEM (from 0)
  xdotool mousemove --window "$window" $(centre "$1") click 3; settle
  xdotool mousemove_relative 10 $((10 + 52 * $2)) click 1; settle
}
start
press i 1 2 Return t Return b Return  # Vout: 6.000V from R1 and R2 1.0K 5%
menu r1_value 2                       # Compute this: R1 from Vin, Vout and R2
menu voltageInstructions 0            # Undo: Vout computed again...
menu voltageInstructions 1            # ...and Redo: R1 computed after all
menu voltageInstructions 5            # Quit
ended "the menu's Quit"
echo "menus: $(label vInLabel) | R1: $(label r1_value) | R2: $(label r2_value) | $(label vOutLabel)"
check r1_value "1.000K"
check vOutLabel "Vout: 6.000V"

# The title strip's menu button drops the same menu under it, the menu's right edge under the
# button's: item ITEM's middle lies 14 points left of the button's middle and 22 + 26 ITEM below.
strip_menu() { # ITEM
  xdotool mousemove --window "$window" $(centre menuButton) click 1; settle
  xdotool mousemove_relative -- -28 $((44 + 52 * $1)) click 1; settle
}
start
press i 1 2 Return t Return b Return  # Vout: 6.000V
strip_menu 0                          # Undo: R2 and Vout back to ?
strip_menu 3                          # Help
quit
echo "menu button: R2: $(label r2_value) | $(label vOutLabel) | $(label about)"
check r2_value "?"
check vOutLabel "Vout: ?"
help_shown() { # WHAT: the help panel was up at the end, opened by WHAT
  case "$(label about)" in
    "divider "*) ;;
    *) echo "FAIL: $1 did not open the help"; status=1 ;;
  esac
}
help_shown "the menu button's Help"

# The same menu by the keyboard alone: F10 opens it, the arrows light an item (Down from the
# first, Up round from the last: Quit, Copy, Help), Enter chooses it.
start
press i 1 2 Return t Return b Return  # Vout: 6.000V
press F10 Down Return                 # Undo
press F10 Up Up Up Return             # Help
quit
echo "menu by keys: R2: $(label r2_value) | $(label vOutLabel) | $(label about)"
check r2_value "?"
check vOutLabel "Vout: ?"
help_shown "the menu's Help, chosen by the keys,"

# Tab reaches the Menu button too, last in the ring: from no focus Shift+Tab comes to it, and
# Enter opens its menu (on the first screen Undo, Redo, Start over, Help, Quit).
start
press shift+Tab Return Up Up Return   # Help
quit
help_shown "Shift+Tab to the Menu button, its Help,"

# The help, by F1, ? and its button: while it is up the main screen's keys stay in it (Enter
# presses its Close, which has the focus); Escape closes it too. It is up when the program quits.
start
press F1 i 5 Return    # nothing typed into Vin
press question o 7 Return
click helpButton
press Escape t Return  # R1 picked on the main screen
press F1
quit
echo "help: $(label vInLabel) | $(label vOutLabel) | R1: $(label r1_value) | $(label about)"
check vInLabel "Vin: ?"
check vOutLabel "Vout: ?"
check r1_value "1.0K 5%"
case "$(label about)" in
  "divider "*) ;;
  *) echo "FAIL: the help is not up, or says \"$(label about)\" in place of the program's name and version"; status=1 ;;
esac

# Where EGL finds no driver, the screen works without the resistors, and the log says why.
__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json start
press i 1 2 Return t Return b Return
quit
echo "without GL: $(label vInLabel) | $(label vOutLabel)"
check vOutLabel "Vout: 6.000V"
grep -q "3-D view stays empty: no GL context" "$work/divider.log" ||
  { echo "FAIL: without GL the log does not say the 3-D view stays empty"; cat "$work/divider.log"; status=1; }

# SIGTERM (as at logout) ends the program cleanly, also while the resistors spin: the main
# thread takes it only while it waits, which it then ends.
start
press i 2 3 5 4 Return t Return b Return
rm -f "$work/labels.txt"
kill -TERM "$program"
ended "SIGTERM in the spin"
echo "SIGTERM in the spin: $(label vInLabel) | $(label vOutLabel)"
check vInLabel "Vin: 2354V"
exit $status
