#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a scratch prefix and runs it from there through bin/kelvaro.
# Arguments: the cmake program, the build folder, a scratch folder of this test, and optionally
# the mime_probe program.
set -euo pipefail
cmake_program=$1 build=$2 work=$3
export MIME_PROBE=${4:-} # optional: Qt's view of the file types
source "$(dirname "$0")/common.sh"

rm -rf "$work"
mkdir -p "$work"
prefix=$(cd "$work" && pwd -P)/prefix
"$cmake_program" --install "$build" --prefix "$prefix" >"$work/install.log" \
    || { cat "$work/install.log"; fail "cmake --install failed"; }

check_tree "$prefix"

export QT_QPA_PLATFORM=offscreen
check_starts "$prefix/bin/kelvaro"
check_x11_window "$prefix/bin/kelvaro" "$prefix/share/applications/org.kelvaro.Kelvaro.desktop"
check_presets_load "$prefix/bin/kelvaro" "$prefix/lib/kelvaro"

# As the desktop starts it: by name, through PATH.
out=$(cd / && PATH="$prefix/bin:$PATH" KELVARO_SELFTEST=load-template:1 timeout -k 10 60 kelvaro) \
    || fail "started by name through PATH, preset 1 did not load: $out"

# The presets are read from the installed folder, not from the build folder that still holds
# them all: one removed from the prefix is missing for the installed program.
rm "$prefix/lib/kelvaro/Standart_Templates/East.ini"
rc=0
out=$(cd / && KELVARO_SELFTEST=load-template:6 timeout -k 10 60 "$prefix/bin/kelvaro") || rc=$?
[ "$rc" -eq 3 ] || fail "preset 6 was removed from the prefix, yet the program exited $rc: $out"
case "$out" in
    *"$prefix/lib/kelvaro/Standart_Templates"*) ;;
    *) fail "the program did not look in $prefix/lib/kelvaro/Standart_Templates: $out" ;;
esac

rm -rf "$work"
echo "install test passed"
