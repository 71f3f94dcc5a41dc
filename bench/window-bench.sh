#!/usr/bin/env bash
# Benchmark of the real program in a real X window (Xvfb, xdotool, /proc), set against two
# others measured the same way in the same run, round by round, so that the ratios hold on a
# machine whose speed comes and goes: galculator (a desktop calculator, when it is installed)
# and the floor of our own stack (bench/floor.cpp: the same libraries, a full frame at 30
# frames a second). Per program and round:
#   - start to the first picture in its window (bench/first-paint.cpp, from outside); for this
#     program also its own milestones: window on screen, its first picture (the 2-D screen, the
#     resistors still to come), first complete frame;
#   - CPU from 1 to 1 + SPAN seconds of a still window: this program's first screen untouched,
#     and again after Vout was solved (its keys clicked, on SDL's silent audio device unless
#     SDL_AUDIODRIVER names another); galculator untouched; the floor before its first click;
#   - a digit key pressed through XTest (bench/key-latency.cpp): the time to the window's first
#     damage, and the CPU a press and its release cost; for this program on the open keypad,
#     for galculator on its own first screen;
#   - CPU of the spin mode (Vin 2354, Vout solved) against the floor's full frames;
#   - peak resident (VmHWM), proportional (PSS), private (USS) and anonymous memory at the end.
#     PSS shares out the pages of libraries that other processes map too, and USS counts a page
#     of a library's code or a font as private while no other process maps it: both move with
#     what else runs (Xvfb's GLX and any other GL client map libLLVM). Anonymous memory (heap,
#     stacks, relocated data) is the process's own and moves with nothing else.
# Prints the medians and the ratios. llvmpipe runs on the calling thread (LP_NUM_THREADS=0),
# and the window's pixels go to the X server through shared memory (MIT-SHM): without it the
# floor, which sends its whole window every frame, costs about a third more, this program little.
# A program that ends before its round does is reported, and the run goes on without its figures.
#
#   [BASELINE=OTHER-BUILD] bench/window-bench.sh [BUILD-FOLDER] [ROUNDS]   (build, 7; SPAN=10 s)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-7}
span=${SPAN:-10}
divider=$build/app/divider
driver=$build/app/divider-driver
floor=$build/bench/floor
watch=$build/bench/first-paint
keylatency=$build/bench/key-latency
presses=${PRESSES:-15}
for built in "$divider" "$driver" "$floor" "$watch" "$keylatency"; do
  [ -x "$built" ] || { echo "no $built: build first (cmake --build $build)"; exit 1; }
done
galculator=$(command -v galculator || true)
# BASELINE=OTHER-BUILD-FOLDER: that build's program is measured too, to compare with.
baseline=${BASELINE:+$BASELINE/app/divider}
export LP_NUM_THREADS=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} DIVIDER_TIMING=1

source scripts/lib/xwindow.sh
start_xvfb
xdpyinfo -queryExtensions 2>/dev/null | grep MIT-SHM >/dev/null || echo "warning: the X server has no MIT-SHM" >&2

# Whether the program still runs (not gone, nor a zombie); the first time it is found ended in
# a round, that is noted in $work/ended and on standard error, naming the step ($1).
running() {
  [ -n "$program" ] && awk '/^State:/ { exit $2 == "Z" }' /proc/"$program"/status 2>/dev/null && return
  if [ "$ended" != "$program" ]; then
    ended=$program
    echo "round $round: $name ended early, at $1" | tee -a "$work/ended" >&2
  fi
  return 1
}
# CPU time of all the process's threads, in nanoseconds (threads may end while they are read).
cpu() { { cat /proc/"$program"/task/*/schedstat 2>/dev/null || true; } | awk '{ sum += $1 } END { printf "%d", sum }'; }
# Share of one core used from 1 s to 1 + span s from now, in per cent, appended to file $1.
cpu_over_span() {
  local before start after end
  sleep 1
  before=$(cpu)
  start=$EPOCHREALTIME
  running "$1" || return 0
  sleep "$span"
  after=$(cpu)
  end=$EPOCHREALTIME
  running "$1" || return 0
  awk -v c=$((after - before)) -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", c / ((e - s) * 1e9) * 100 }' >>"$work/$1"
}
memory() { # appends VmHWM, PSS, the private (USS) and the anonymous memory in MB to $1.hwm, .pss, .uss, .anon
  local status rollup
  status=$(cat /proc/"$program"/status 2>/dev/null) && rollup=$(cat /proc/"$program"/smaps_rollup 2>/dev/null) &&
    running memory || return 0
  awk '/^VmHWM:/ { printf "%.1f\n", $2 / 1024 }' <<<"$status" >>"$work/$1.hwm"
  awk '/^Pss:/ { printf "%.1f\n", $2 / 1024 }' <<<"$rollup" >>"$work/$1.pss"
  awk '/^Private_(Clean|Dirty):/ { kb += $2 } END { printf "%.1f\n", kb / 1024 }' <<<"$rollup" >>"$work/$1.uss"
  awk '/^Anonymous:/ { printf "%.1f\n", $2 / 1024 }' <<<"$rollup" >>"$work/$1.anon"
}
# Presses digit 7 $presses times in window $2: appends the median ms from each press to the
# window's first damage to $1.key, and the CPU ms per press and release to $1.keycpu.
key_presses() {
  xdotool windowfocus --sync "$2" 2>/dev/null || true
  local before=$(cpu)
  "$keylatency" "$2" 7 "$presses" >>"$work/$1.key"
  local after=$(cpu)
  awk -v c=$((after - before)) -v n="$presses" 'BEGIN { printf "%.3f\n", c / n / 1e6 }' >>"$work/$1.keycpu"
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; else print "-" }'; }
med() { [ -s "$work/$1" ] && median <"$work/$1" || echo -; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

# Starts a program under the watcher; sets $name, $program and $started, appends its first
# paint (ms) to $name.paint. The watcher answers once the window shows a picture or the program
# has ended (paint 0).
launch() {
  name=$1
  shift
  rm -f "$work/watch"
  "$watch" "$@" >"$work/watch" 2>"$work/$name.log" &
  watcher=$!
  for _ in $(seq 800); do [ -s "$work/watch" ] && break; sleep 0.025; done
  program= started= painted=0
  [ -s "$work/watch" ] && read -r program started painted <"$work/watch"
  awk -v s="$started" -v p="$painted" 'BEGIN { if (p > 0) printf "%.1f\n", (p - s) * 1000 }' >>"$work/$name.paint"
  running "start" || true
}
finish() { # quits the program through its window $1 when given, or ends it
  if [ -n "${1:-}" ] && running quit; then
    xdotool key --window "$1" ctrl+q 2>/dev/null || true
    for _ in $(seq 40); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
  fi
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$watcher" 2>/dev/null || true # when the program never showed a window, the watcher still looks
  wait "$watcher" || true
  program=
}
milestone() { # appends the ms from the start to program $1's logged milestone $2 to $1.$3
  awk -v s="$started" -v what="timing: $2 " 'index($0, what) { printf "%.1f\n", ($NF - s) * 1000; exit }' \
    "$work/$1.log" >>"$work/$1.$3"
}

# This program, or the build under comparison when $1 is "baseline": files are prefixed with $1.
measure_divider() {
  local name=$1 binary=$2
  launch "$name" "$binary" --verbose # its log to standard error
  window=$(timeout 20 xdotool search --sync --name '^Voltage divider$' | head -n 1) || true
  sleep 0.5
  milestone "$name" "window on screen" window
  milestone "$name" "first 2-D frame" flat
  milestone "$name" "first frame" frame
  cpu_over_span "$name.first"
  click() { running "click $1" && xdotool mousemove --window "$window" $(centre "$1") click 1 2>/dev/null && sleep 0.6 || true; }
  keys() { running "keys $*" && xdotool key --delay 50 "$@" 2>/dev/null && sleep 0.6 || true; }
  click vInLabel; keys 1 0 Return
  click r1_value; keys Return
  click r2_value; keys Return            # Vout is solved now
  cpu_over_span "$name.idle"
  click vInLabel; key_presses "$name" "$window"; keys Escape
  click vInLabel; keys 2 3 5 4 Return    # Vout solved again, from Vin 2354: the spin mode
  cpu_over_span "$name.spin"
  memory "$name"
  finish "$window"
}

ended=
for round in $(seq "$rounds"); do
  measure_divider divider "$divider"
  if [ -n "$baseline" ]; then measure_divider baseline "$baseline"; fi

  # galculator, untouched.
  if [ -n "$galculator" ]; then
    launch galculator "$galculator"
    cpu_over_span galculator.still
    key_presses galculator "$(timeout 20 xdotool search --sync --onlyvisible --class galculator | head -n 1)"
    memory galculator
    finish
  fi

  # The floor: still until clicked, then full frames.
  launch floor "$floor"
  window=$(timeout 20 xdotool search --sync --name '^divider floor$' | head -n 1) || true
  cpu_over_span floor.still
  running click && xdotool mousemove --window "$window" 100 100 click 1 || true
  cpu_over_span floor.spin
  memory floor
  finish "$window"
  # As defined, the floor drew every frame of its spin, 30 a second.
  awk '/^timing: spin frames a second / { print $NF }' "$work/floor.log" >>"$work/floor.rate"
done

g=$(med galculator.paint)
f=$(med floor.spin)
printf 'medians of %d rounds (%s; spans of %s s)\n' "$rounds" "$(uname -m), $(nproc) cores" "$span"
row() { printf '  %-44s %9s %9s %11s %9s   %s\n' "$@"; }
row "" divider baseline galculator floor ratio
row "start to window on screen (ms, its log)" "$(med divider.window)" "$(med baseline.window)" "" "" ""
row "start to first picture (ms, from outside)" "$(med divider.paint)" "$(med baseline.paint)" "$g" "$(med floor.paint)" \
  "$(ratio "$(med divider.paint)" "$g")x galculator"
row "start to first 2-D frame (ms, its log)" "$(med divider.flat)" "$(med baseline.flat)" "" "" \
  "$(ratio "$(med divider.flat)" "$g")x galculator"
row "start to first complete frame (ms, its log)" "$(med divider.frame)" "$(med baseline.frame)" "" "" \
  "$(ratio "$(med divider.frame)" "$g")x galculator"
row "still: first screen (% of a core)" "$(med divider.first)" "$(med baseline.first)" "$(med galculator.still)" \
  "$(med floor.still)" ""
row "still: after Vout solved, keys clicked (%)" "$(med divider.idle)" "$(med baseline.idle)" "" "" ""
row "spin mode / the floor's full frames (%)" "$(med divider.spin)" "$(med baseline.spin)" "" "$f" \
  "$(ratio "$(med divider.spin)" "$f")x floor"
row "key press to its first damage (ms, XTest)" "$(med divider.key)" "$(med baseline.key)" "$(med galculator.key)" "" \
  "$(ratio "$(med divider.key)" "$(med galculator.key)")x galculator"
row "CPU per key press and release (ms)" "$(med divider.keycpu)" "$(med baseline.keycpu)" "$(med galculator.keycpu)" "" \
  "$(ratio "$(med divider.keycpu)" "$(med galculator.keycpu)")x galculator"
row "the floor's full frames a second (30)" "" "" "" "$(med floor.rate)" ""
for m in pss:"proportional memory, PSS (MB)" uss:"private memory, USS (MB)" anon:"anonymous memory, its own (MB)" hwm:"peak resident, VmHWM (MB)"; do
  k=${m%%:*}
  row "${m#*:}" "$(med divider.$k)" "$(med baseline.$k)" "$(med galculator.$k)" "$(med floor.$k)" \
    "$(ratio "$(med divider.$k)" "$(med floor.$k)")x floor$([ -n "$baseline" ] && echo ", $(ratio "$(med divider.$k)" "$(med baseline.$k)")x baseline")"
done
if [ -s "$work/ended" ]; then
  echo "ended early (their figures left out of those rounds):"
  sed 's/^/  /' "$work/ended"
fi
