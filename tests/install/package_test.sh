#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks its control fields and contents, and runs the program
# unpacked from it.
# The package is built as scripts/package.sh builds it, in a build folder of its own with the flags
# dpkg-buildflags gives.
# Arguments: the source folder, a scratch folder of this test, and optionally the mime_probe
# program.
set -euo pipefail
source_dir=$1 work=$2
export MIME_PROBE=${3:-} # optional: Qt's view of the file types
source "$(dirname "$0")/common.sh"

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P)
bash "$source_dir/scripts/package.sh" "$work/build" "$work" >"$work/package.log" 2>&1 \
    || { tail -50 "$work/package.log"; fail "scripts/package.sh failed"; }
debs=("$work"/kelvaro_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kelvaro_*.deb in $work"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvaro ] || fail "package name is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "maintainer '$(field Maintainer)' has no address"
# A tool that edits a game world is no game (lintian: package-section-games-but-contains-no-game).
[ "$(field Section)" = editors ] || fail "section is '$(field Section)', not editors"
description=$(field Description)
[[ "$description" == *$'\n'* ]] || fail "the description has no long part: $description"
depends=$(field Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core; do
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

# Debian's own checker, at its most particular: not a single tag, and no overrides to get there.
require lintian lintian
rc=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1 || rc=$?
cat "$work/lintian.log"
[ "$rc" -eq 0 ] || fail "lintian finds something in $deb (exit $rc)"
! grep -q 'overrides' <<<"$listing" || fail "the package carries lintian overrides"

root="$work/root"
dpkg-deb -x "$deb" "$root"
check_tree "$root/usr"

# Debian's standard hardening, as hardening-check sees the packaged program: every "no" fails,
# except control-flow protection where it cannot be had: the linker marks a program only when
# every object in it is marked, and Debian 12's C start files (Scrt1.o) are not, so no program
# built here has it (the program's own objects are built with -fcf-protection all the same).
require hardening-check devscripts
program="$root/usr/lib/kelvaro/kelvaro"
report=$(hardening-check --verbose "$program" 2>/dev/null) || true
echo "$report"
start_file=$(g++ -print-file-name=Scrt1.o)
start_notes=$(readelf -n "$start_file")
while IFS= read -r line; do
    case "$line" in
        *": no"*) ;;
        *) continue ;;
    esac
    if [[ $line == *"Control flow integrity: no"* ]] \
        && [[ $start_notes != *"x86 feature: IBT, SHSTK"* ]]; then
        echo "(the C library's $start_file has no control-flow protection mark)"
        continue
    fi
    fail "hardening-check: $line"
done <<<"$report"

# One version everywhere: the package, its changelog, the metainfo's newest release and the
# manual page.
version=$(field Version)
[ "$(changelog_field "$root/usr/share/doc/kelvaro/changelog.gz" Version)" = "$version" ] \
    || fail "the changelog's latest entry is not version $version"
grep -m1 '<release ' "$root/usr/share/metainfo/org.kelvaro.Kelvaro.metainfo.xml" | grep -qF "version=\"$version\"" \
    || fail "the metainfo's newest release is not $version"
page=$(zcat "$root/usr/share/man/man1/kelvaro.1.gz")
grep -qE "^\.TH .*\"Kelvaro ${version//./\\.}\"" <<<"$page" || fail "the manual page is not for version $version"

export QT_QPA_PLATFORM=offscreen
check_presets_load "$root/usr/bin/kelvaro" "$root/usr/lib/kelvaro"

rm -rf "$work"
echo "package test passed"
