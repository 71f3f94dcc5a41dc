# Shared by the window test and the window benchmark: an X server of our own, where the
# program's views stand, and tidying up. Source it after setting $driver (divider-driver).

work=$(mktemp -d)
xvfb=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on the first free display number, which it reports on a descriptor, and points
# DISPLAY at it.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=:$(head -n 1 "$work/display")
  unset WAYLAND_DISPLAY # the program would take a desktop's compositor before this server
}

# Where the driver, running the same layouts, puts a view: its centre in window pixels, in a
# window of WIDTH x HEIGHT pixels (640 x 960 unless given), which shows the 320 x 480 points of the
# screen as large as fit, in the middle.
centre() {
  printf 'where %s\n' "$1" | "$driver" 2>/dev/null | awk -v w="${2:-640}" -v h="${3:-960}" '{
    s = w / 320 < h / 480 ? w / 320 : h / 480
    x0 = int((w - int(320 * s + 0.5)) / 2); y0 = int((h - int(480 * s + 0.5)) / 2)
    printf "%d %d", x0 + ($1 + $3 / 2) * s, y0 + ($2 + $4 / 2) * s }'
}
