#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks its control fields and contents, and runs the program
# unpacked from it.
# Arguments: the cpack program, the build folder, a scratch folder of this test.
set -euo pipefail
cpack_program=$1 build=$2 work=$3
source "$(dirname "$0")/common.sh"

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P)
"$cpack_program" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/kelvaro_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kelvaro_*.deb in $work"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvaro ] || fail "package name is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "maintainer '$(field Maintainer)' has no address"
[ -n "$(field Section)" ] || fail "no section"
description=$(field Description)
[[ "$description" == *$'\n'* ]] || fail "the description has no long part: $description"
depends=$(field Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-dejavu-core; do
    [[ ", $depends" == *", $dep"* ]] || fail "Depends lacks $dep: $depends"
done

# Everything under /usr, owned by root, nothing writable by others.
listing=$(dpkg-deb -c "$deb")
echo "$listing"
while read -r mode owner _ _ _ path rest; do
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case "$path" in ./ | ./usr | ./usr/*) ;; *) fail "$path lies outside /usr" ;; esac
    [ "${mode:0:1}" = l ] || [ "${mode:8:1}" != w ] || fail "$path is writable by others ($mode)"
done <<<"$listing"
grep -q '^l.* \./usr/bin/kelvaro -> \.\./lib/kelvaro/kelvaro$' <<<"$listing" \
    || fail "the package lacks the link /usr/bin/kelvaro -> ../lib/kelvaro/kelvaro"

root="$work/root"
dpkg-deb -x "$deb" "$root"
check_tree "$root/usr"
export QT_QPA_PLATFORM=offscreen
check_presets_load "$root/usr/bin/kelvaro" "$root/usr/lib/kelvaro"

rm -rf "$work"
echo "package test passed"
