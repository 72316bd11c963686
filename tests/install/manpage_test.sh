#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hand-written manual page against the program's own --help: every option the program
# prints is in the page, every option the page describes is one the program takes, the
# arguments are in the synopsis, the version is the program's, and man renders the page
# without a warning.
# Arguments: the program, the page (roff, or roff compressed with gzip).
set -euo pipefail
program=$1 page=$2
source "$(dirname "$0")/common.sh"

export QT_QPA_PLATFORM=offscreen
# What the program prints on its standard output; Qt's notes on the standard error stay out.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
run() {
    local rc=0 out
    out=$(timeout -k 5 30 "$program" "$1" 2>"$errors") || rc=$?
    [ "$rc" -eq 0 ] || fail "'$program $1' exited $rc: $out $(cat "$errors")"
    printf '%s\n' "$out"
}
help=$(run --help)
help_all=$(run --help-all)
version=$(run --version)

check_manpage_renders "$page"

roff=$(zcat -f "$page")
# The page as plain text on one very long line per paragraph: nothing is hyphenated or broken.
text=$(printf '%s\n' "$roff" | groff -man -Tascii -rLL=2000n -P-cbou 2>/dev/null)

# QCommandLineParser lists each option as "  -h, --help    text" (a value as "--x <value>").
options_of() {
    printf '%s\n' "$1" | awk '/^Options:/ {on = 1; next} /^[^ ]/ {on = 0} on' \
        | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | tr ',' '\n' \
        | sed -E 's/^ +//; s/[ =].*//' | grep -E '^-'
}
mapfile -t printed < <(options_of "$help")
[ ${#printed[@]} -gt 0 ] || fail "no options found in the --help output: $help"
word() { grep -qE -- "(^|[^[:alnum:]-])$1([^[:alnum:]-]|\$)"; }
for option in "${printed[@]}"; do
    word "$option" <<<"$text" || fail "--help prints $option, the manual page does not describe it"
done

# The other way round: what the page's OPTIONS section describes (the tags under .TP), the
# program takes.
mapfile -t described < <(printf '%s\n' "$roff" | sed 's/\\-/-/g' \
    | awk '/^\.SH/ {on = ($2 == "OPTIONS"); next} on && tag {print; tag = 0} on && /^\.TP/ {tag = 1}' \
    | grep -oE -- '(^|[ "])--?[[:alnum:]][[:alnum:]-]*' | sed -E 's/^[ "]//')
[ ${#described[@]} -gt 0 ] || fail "no options found in the OPTIONS section of $page"
for option in "${described[@]}"; do
    word "$option" <<<"$help_all" || fail "the manual page describes $option, which --help-all does not list"
done

# The positional arguments ("Arguments:" in --help) are in the synopsis.
synopsis=$(printf '%s\n' "$text" | awk '/^SYNOPSIS/ {on = 1; next} /^[A-Z]/ {on = 0} on')
mapfile -t arguments < <(printf '%s\n' "$help" \
    | awk '/^Arguments:/ {on = 1; next} /^[^ ]/ {on = 0} on' | grep -E '^ +[^ -]' | awk '{print $1}')
for argument in "${arguments[@]}"; do
    word "$argument" <<<"$synopsis" || fail "the argument $argument is not in the synopsis: $synopsis"
done

# .TH KELVARO 1 "date" "Kelvaro 1.2.3" ...: the page's version is the one the program prints.
page_version=$(printf '%s\n' "$roff" | sed -nE 's/^\.TH [^"]*"[^"]*" "[^" ]+ ([^"]+)".*/\1/p')
[ -n "$page_version" ] || fail "no version in the .TH line of $page"
word "${page_version//./\\.}" <<<"$version" \
    || fail "the page is for version $page_version, the program prints: $version"

echo "manual page test passed: ${printed[*]} ${arguments[*]}; version $page_version"
