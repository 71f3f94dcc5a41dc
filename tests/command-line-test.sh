#!/usr/bin/env bash
# The command line is answered without a display: help and version exit 0, a wrong argument
# exits 2 with one line naming it and a pointer to --help, and none of them opens a window.
set -euo pipefail
divider=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# expect ARGUMENT STATUS: runs divider ARGUMENT, leaving its output in $out and $err.
expect() {
  local code=0
  out=$("$divider" "$1" 2>"$errors") || code=$?
  err=$(cat "$errors")
  [ "$code" -eq "$2" ] || fail "divider $1 exited with $code, not $2 (stderr: $err)"
}

for help in --help -h; do
  expect "$help" 0
  [ -z "$err" ] || fail "divider $help wrote to standard error: $err"
  for part in 'Usage: divider' '--version' 'Ctrl+Q' 'Escape Cancel' 'share/divider/resources' '(in use)'; do
    grep -qF -- "$part" <<<"$out" || fail "divider $help does not mention \"$part\""
  done
done

expect --version 0
[ "$out" = "divider $version" ] || fail "divider --version says \"$out\", not \"divider $version\""

for wrong in --frobnicate -x extra; do
  expect "$wrong" 2
  [ -z "$out" ] || fail "divider $wrong wrote to standard output: $out"
  [ "$(wc -l <<<"$err")" -eq 2 ] || fail "divider $wrong wrote not two lines: $err"
  grep -qF -- "'$wrong'" <<<"$err" || fail "divider $wrong does not name the argument: $err"
  grep -qF -- "--help" <<<"$err" || fail "divider $wrong does not point to --help: $err"
done
[ $status -eq 0 ] && echo "help, version and wrong arguments are answered as they should"
exit $status
