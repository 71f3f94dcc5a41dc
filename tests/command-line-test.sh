#!/usr/bin/env bash
# The command line is answered without a display: help and version exit 0, a wrong argument
# exits 2 with one line naming it and a pointer to --help, and none of them opens a window;
# without a display the program says so.
set -euo pipefail
divider=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# expect STATUS ARGUMENT...: runs divider with the arguments, leaving its output in $out and $err.
expect() {
  local want=$1 code=0
  shift
  out=$("$divider" "$@" 2>"$errors") || code=$?
  err=$(cat "$errors")
  [ "$code" -eq "$want" ] || fail "divider $* exited with $code, not $want (stderr: $err)"
}

for help in --help -h; do
  expect 0 "$help"
  [ -z "$err" ] || fail "divider $help wrote to standard error: $err"
  for part in 'Usage: divider' '--version' 'Keys:' 'Ctrl+Q' 'F1 ?' 'this help' 'share/divider/resources' '(in use)' '--verbose'; do
    grep -qF -- "$part" <<<"$out" || fail "divider $help does not mention \"$part\""
  done
done

expect 0 --version
[ "$out" = "divider $version" ] || fail "divider --version says \"$out\", not \"divider $version\""

for wrong in --frobnicate -x extra; do
  expect 2 "$wrong"
  [ -z "$out" ] || fail "divider $wrong wrote to standard output: $out"
  [ "$(wc -l <<<"$err")" -eq 2 ] || fail "divider $wrong wrote not two lines: $err"
  grep -qF -- "'$wrong'" <<<"$err" || fail "divider $wrong does not name the argument: $err"
  grep -qF -- "--help" <<<"$err" || fail "divider $wrong does not point to --help: $err"
done
# Without a display the program says so on standard error, whatever the log does.
for arguments in --verbose ""; do
  expect 1 $arguments
  grep -qF "divider: cannot open a window: no display" <<<"$err" || fail "divider $arguments without a display says: $err"
done

[ $status -eq 0 ] && echo "help, version and wrong arguments are answered as they should"
exit $status
