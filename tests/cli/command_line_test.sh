#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvaro --help / --version print and end with 0, a wrong command line ends with a usage line on
# standard error and 2; none of them may need a display. Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the program with no display of any kind; leaves rc, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" \
    >"$scratch/out" 2>"$scratch/err"
  rc=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}

for help in --help -h; do
  run "$help"
  [ "$rc" = 0 ] || fail "$help ended with $rc: $err"
  [ -z "$err" ] || fail "$help wrote to standard error: $err"
  for expected in 'Usage: ' '[options] [file]' '-h, --help' '-v, --version' \
    'file           A project file to open.'; do
    grep -qF -- "$expected" <<<"$out" || fail "$help lacks '$expected': $out"
  done
done

for flag in --version -v; do
  run "$flag"
  [ "$rc" = 0 ] || fail "$flag ended with $rc: $err"
  [ "$out" = "Kelvaro $version" ] || fail "$flag printed '$out'"
  [ -z "$err" ] || fail "$flag wrote to standard error: $err"
done

check_refused() {
  local first_line=$1
  shift
  run "$@"
  [ "$rc" = 2 ] || fail "'$*' ended with $rc, not 2"
  [ -z "$out" ] || fail "'$*' wrote to standard output: $out"
  [ "$(sed -n 1p <<<"$err")" = "$first_line" ] || fail "'$*' said: $err"
  sed -n 2p <<<"$err" | grep -qE '^Usage: .*kelvaro \[options\] \[file\]$' ||
    fail "'$*' gave no usage line: $err"
  [ "$(wc -l <<<"$err")" = 2 ] || fail "'$*' said more than two lines: $err"
}
check_refused "Unknown option 'bogus'." --bogus
check_refused "Unknown option 'x'." -x
check_refused "Unknown option 'bogus'." a.ini --bogus
check_refused "Only one project file can be opened." a.ini b.ini

# The installed self-check still answers, with or without a file to open.
for args in "" "$scratch/none.ini"; do
  # shellcheck disable=SC2086
  KELVARO_SELFTEST=load-template:1 QT_QPA_PLATFORM=offscreen timeout 20 "$program" $args \
    >"$scratch/out" 2>"$scratch/err"
  rc=$?
  [ "$rc" = 0 ] || fail "the self-check ended with $rc: $(cat "$scratch/err")"
  grep -q '^nominative=' "$scratch/out" || fail "the self-check printed: $(cat "$scratch/out")"
done

[ "$failures" = 0 ] && echo "command line: all checks passed"
exit "$failures"
