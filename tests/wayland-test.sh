#!/usr/bin/env bash
# The program as a native Wayland client under a headless Weston (no X server, no Xwayland): it
# comes up on SDL's wayland driver, draws its first screen, and ends cleanly on SIGTERM; the
# labels and the picture it leaves (DIVIDER_DUMP) equal those of the same run under Xvfb; under
# a compositor of scale 2 the window is sized in the compositor's units. Then,
# under a compositor that offers no seat, it starts on nothing rather than crashing: one line,
# status 1. Exits 77 (skipped) when weston or Xvfb is missing.
set -euo pipefail
divider=$1
driver=$2
seat_module=$(realpath "$3") # tests/weston-seat.c, built; Weston takes a relative path as its own

for tool in weston Xvfb; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
source "$(dirname "$0")/../scripts/lib/xwindow.sh"
weston=
trap 'cleanup; [ -n "$weston" ] && kill "$weston" 2>/dev/null || true' EXIT

# Starts the program with DIVIDER_DUMP=$1, waits for its first frame, ends it with SIGTERM.
first_screen() {
  mkdir -p "$1"
  DIVIDER_DUMP=$1 DIVIDER_TIMING=1 "$divider" --verbose 2>"$1/divider.log" &
  program=$!
  for _ in $(seq 200); do grep -q 'timing: first frame' "$1/divider.log" && break; sleep 0.05; done
  grep -q 'timing: first frame' "$1/divider.log" || { echo "FAIL: no first frame ($1)"; cat "$1/divider.log"; exit 1; }
  sleep 0.3 # the 3-D view's first frames
  kill -TERM "$program"
  local status=0
  wait "$program" || status=$?
  program=
  [ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status on SIGTERM ($1)"; cat "$1/divider.log"; exit 1; }
}

# A compositor of our own on a socket of our own, in a runtime folder of our own, 1280 x 1024
# pixels unless told.
start_weston() { # MODULES [OPTIONS...]
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  [ -n "$weston" ] && kill "$weston" && wait "$weston" 2>/dev/null || true
  rm -f "$XDG_RUNTIME_DIR"/divider-test*
  weston --backend=headless-backend.so --socket=divider-test --idle-time=0 --width=1280 --height=1024 \
    ${1:+--modules=$1} "${@:2}" >"$work/weston.log" 2>&1 &
  weston=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/divider-test" ] && break; sleep 0.05; done
  [ -S "$XDG_RUNTIME_DIR/divider-test" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }
  sleep 0.3 # its shell client binds before ours
}

start_xvfb
first_screen "$work/x11"
grep -q "SDL's x11 video driver" "$work/x11/divider.log" || { echo "FAIL: the X11 run is not on x11"; exit 1; }
kill "$xvfb"; xvfb=

unset DISPLAY
start_weston "$seat_module"
export WAYLAND_DISPLAY=divider-test
first_screen "$work/wayland"
grep -q "SDL's wayland video driver" "$work/wayland/divider.log" || {
  echo "FAIL: not a Wayland client"; cat "$work/wayland/divider.log"; exit 1; }
status=0
if grep -i 'error' "$work/wayland/divider.log"; then echo "FAIL: the Wayland run reported the errors above"; status=1; fi
cmp -s "$work/x11/labels.txt" "$work/wayland/labels.txt" || {
  echo "FAIL: the labels differ from the X11 run's"; diff "$work/x11/labels.txt" "$work/wayland/labels.txt" || true; status=1; }
python3 - "$work/x11/screen.png" "$work/wayland/screen.png" <<'PY' || status=1
import sys, zlib, struct
def pixels(path):
    data = open(path, 'rb').read()
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    header = dict(chunks)[b'IHDR']
    return struct.unpack('>II', header[:8]), zlib.decompress(b''.join(c for k, c in chunks if k == b'IDAT'))
x11, wayland = pixels(sys.argv[1]), pixels(sys.argv[2])
if x11 != wayland:
    print(f"FAIL: the Wayland run's picture {wayland[0]} differs from the X11 run's {x11[0]}")
    sys.exit(1)
PY
echo "wayland: $(awk -F '\t' '$1 == "vInLabel" { print $2 }' "$work/wayland/labels.txt"), picture as under X11: $([ $status -eq 0 ] && echo yes || echo no)"

# A compositor that scales its output by 2 enlarges the window by 2: its size is chosen in the
# compositor's units, 1280 x 1600 pixels holding 640 x 800 of them, where scale 1.5 is the
# largest that fits (480 x 720).
start_weston "$seat_module" --width=1280 --height=1600 --scale=2
first_screen "$work/scaled"
grep -q "the compositor's scale 2, the screen's 1.5" "$work/scaled/divider.log" || {
  echo "FAIL: under a compositor of scale 2:"; cat "$work/scaled/divider.log"; status=1; }
shot=$(od -An -j16 -N8 -tu1 "$work/scaled/screen.png" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
[ "$shot" = 480x720 ] || { echo "FAIL: under a compositor of scale 2 the picture is $shot, not 480x720"; status=1; }

# No seat: SDL's driver is not started on it.
start_weston ""
"$divider" 2>"$work/noseat.log" && got=0 || got=$?
if [ "$got" -ne 1 ] || ! grep -q "offers no seat" "$work/noseat.log"; then
  echo "FAIL: under a compositor without a seat the program ended with status $got, saying:"; cat "$work/noseat.log"; status=1
fi
exit $status
