#!/usr/bin/env bash
# Benchmarks of the real program in a real X window (Xvfb, xdotool, /proc): start-up to the
# window on screen and to the first complete frame; CPU of the first screen, untouched, from
# 1 s to 11 s after its first frame; CPU of an idle window over the same span after Vout was
# solved (its keys clicked: the program plays on SDL's silent audio device unless
# SDL_AUDIODRIVER names another); CPU in the spin mode (Vin 2354, Vout solved); peak resident
# memory (VmHWM) and proportional memory (PSS) at the end. Prints the median of RUNS runs
# (default 5).
#
#   bench/window-bench.sh [BUILD-FOLDER] [RUNS]      (default: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
divider=$build/app/divider
driver=$build/app/divider-driver
[ -x "$divider" ] || { echo "no $divider: build first (cmake --build $build)"; exit 1; }

source scripts/lib/xwindow.sh
start_xvfb

# CPU time of all the process's threads, in nanoseconds.
cpu() { cat /proc/"$program"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
# Share of one core used from 1 s to 11 s from now, in per cent.
cpu_over_ten_seconds() {
  sleep 1
  local before=$(cpu) start=$EPOCHREALTIME
  sleep 10
  local after=$(cpu) end=$EPOCHREALTIME
  awk -v c=$((after - before)) -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", c / ((e - s) * 1e9) * 100 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for run in $(seq "$runs"); do
  log=$work/log.$run
  ( echo "$EPOCHREALTIME" >"$work/start"; SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} DIVIDER_TIMING=1 exec "$divider" --verbose 2>"$log" ) &
  program=$!
  for _ in $(seq 200); do grep -q 'timing: first frame' "$log" 2>/dev/null && break; sleep 0.05; done
  start=$(cat "$work/start")
  awk -v s="$start" '/timing: window on screen/ { printf "%.1f\n", ($NF - s) * 1000 }' "$log" >>"$work/window"
  awk -v s="$start" '/timing: first frame/ { printf "%.1f\n", ($NF - s) * 1000 }' "$log" >>"$work/frame"

  window=$(timeout 20 xdotool search --sync --name '^Voltage divider$' | head -n 1)
  cpu_over_ten_seconds >>"$work/first"; echo >>"$work/first"
  click() { xdotool mousemove --window "$window" $(centre "$1") click 1; sleep 0.6; }
  keys() { xdotool key --delay 50 "$@"; sleep 0.6; }
  click vInLabel; keys 1 0 Return
  click r1_value; keys Return
  click r2_value; keys Return            # Vout is solved now
  cpu_over_ten_seconds >>"$work/idle"; echo >>"$work/idle"
  click vInLabel; keys 2 3 5 4 Return    # Vout solved again, from Vin 2354: the spin mode
  cpu_over_ten_seconds >>"$work/spin"; echo >>"$work/spin"
  awk '/^VmHWM:/ { printf "%.1f\n", $2 / 1024 }' /proc/"$program"/status >>"$work/hwm"
  awk '/^Pss:/ { printf "%.1f\n", $2 / 1024 }' /proc/"$program"/smaps_rollup >>"$work/pss"
  xdotool key ctrl+q
  wait "$program" || true
  program=
done

printf 'median of %d runs (%s)\n' "$runs" "$(uname -m), $(nproc) cores"
printf '  start to window on screen     %8s ms\n' "$(median <"$work/window")"
printf '  start to first complete frame %8s ms\n' "$(median <"$work/frame")"
printf '  first screen, 1-11 s after its frame   %s %% of a core\n' "$(median <"$work/first")"
printf '  idle window, 1-11 s after Vout solved  %s %% of a core (keys clicked)\n' "$(median <"$work/idle")"
printf '  spin mode, 1-11 s after it began       %s %% of a core\n' "$(median <"$work/spin")"
printf '  peak resident (VmHWM)         %8s MB\n' "$(median <"$work/hwm")"
printf '  proportional (PSS)            %8s MB\n' "$(median <"$work/pss")"
