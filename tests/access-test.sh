#!/usr/bin/env bash
# The real program on an accessibility bus of its own (AT-SPI, under dbus-run-session), in a
# real X window (Xvfb), read and pressed through the bus as a screen reader would: see
# access-test.py. Exits 77 (skipped) only when the packages it needs are missing.
set -euo pipefail
divider=$1
driver=$2

launcher=/usr/libexec/at-spi-bus-launcher
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v xmessage >/dev/null || missing+=(x11-utils)
command -v dbus-run-session >/dev/null || missing+=(dbus)
[ -x "$launcher" ] || missing+=(at-spi2-core)
# Debian's own Python, which has its gi; the first python3 on the PATH may be another.
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || missing+=(python3-gi gir1.2-atspi-2.0)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: not installed: ${missing[*]} (scripts/install-deps installs them)"
  exit 77
fi

# A session bus of our own, so that nothing of the desktop's is touched or relied on.
if [ -z "${DIVIDER_ACCESS_SESSION:-}" ]; then
  exec env DIVIDER_ACCESS_SESSION=1 dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/../scripts/lib/xwindow.sh"
bus=
trap '[ -n "$bus" ] && kill "$bus" 2>/dev/null; cleanup' EXIT
start_xvfb

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
bus=$!
for _ in $(seq 100); do
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.05
done

"$divider" 2>"$work/divider.log" &
program=$!
/usr/bin/python3 "$(dirname "$0")/access-test.py" "$driver" || { echo "the program's log:"; cat "$work/divider.log"; exit 1; }
