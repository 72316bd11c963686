# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install and package tests: checks of an installed tree under a prefix.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The six presets, in the order of the template list (entry 1 is House.ini).
PRESETS=(House.ini Door.ini North.ini South.ini West.ini East.ini)

# check_tree PREFIX: the files and the link are where the program and the desktop look for them.
check_tree() {
    local prefix=$1
    local app="$prefix/lib/kelvaro/kelvaro"
    [ -f "$app" ] && [ ! -L "$app" ] || fail "$app is not a regular file"
    [ -x "$app" ] || fail "$app is not executable"

    local link="$prefix/bin/kelvaro"
    [ -L "$link" ] || fail "$link is not a symbolic link"
    [ "$(readlink "$link")" = "../lib/kelvaro/kelvaro" ] \
        || fail "$link points to '$(readlink "$link")', not to ../lib/kelvaro/kelvaro"
    [ "$(readlink -f "$link")" = "$(readlink -f "$app")" ] || fail "$link does not resolve to $app"

    local preset
    for preset in "${PRESETS[@]}"; do
        [ -f "$prefix/lib/kelvaro/Standart_Templates/$preset" ] \
            || fail "preset $preset is not installed beside the program"
    done

    local desktop="$prefix/share/applications/kelvaro.desktop"
    [ -f "$desktop" ] || fail "$desktop missing"
    local key
    for key in 'Type=Application' 'Name=Kelvaro' 'Exec=kelvaro' 'Icon=kelvaro' 'Terminal=false'; do
        grep -qx "$key" "$desktop" || fail "$desktop lacks the line $key"
    done
    grep -q '^Comment\[ru\]=' "$desktop" || fail "$desktop has no Russian comment"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    else
        echo "note: desktop-file-validate not found, the desktop entry is not validated"
    fi

    local icon="$prefix/share/icons/hicolor/scalable/apps/kelvaro.svg"
    [ -f "$icon" ] || fail "$icon missing"
    grep -q '<svg' "$icon" || fail "$icon is no SVG"
    if command -v xmllint >/dev/null; then
        xmllint --noout "$icon" || fail "$icon is not well-formed XML"
    fi
}

# expected_nominative PRESET_FILE: the preset's name0 as UTF-8 (the file is Windows-1251).
expected_nominative() {
    grep -a -m1 '^name0=' "$1" | cut -d= -f2- | tr -d '\r' | iconv -f CP1251 -t UTF-8
}

# check_presets_load COMMAND APP_DIR: the program started as COMMAND loads every preset of
# APP_DIR/Standart_Templates and reports its
# name. Runs from an unrelated folder, so nothing is found through the working directory.
check_presets_load() {
    local command=$1 app_dir=$2
    local elsewhere out rc i
    [[ $command != */* || $command == /* ]] || command=$PWD/$command # it runs elsewhere
    elsewhere=$(mktemp -d)
    for i in 1 2 3 4 5 6; do
        rc=0
        out=$(cd "$elsewhere" && KELVARO_SELFTEST="load-template:$i" timeout -k 10 60 "$command") || rc=$?
        [ "$rc" -eq 0 ] || fail "loading preset $i: exit $rc, output: $out"
        local line
        line=$(printf '%s\n' "$out" | grep '^nominative=') || fail "preset $i: no nominative printed: $out"
        local file="$app_dir/Standart_Templates/${PRESETS[$((i - 1))]}"
        local want
        want=$(expected_nominative "$file")
        [ -n "$want" ] || fail "preset $i ($file) has no name0"
        [ "$line" = "nominative=$want" ] || fail "preset $i: printed '$line', the file says '$want'"
        echo "preset $i: $line"
    done
    rmdir "$elsewhere"
}

# check_starts COMMAND: the window comes up and keeps running until it is stopped.
check_starts() {
    local command=$1 elsewhere rc=0
    [[ $command != */* || $command == /* ]] || command=$PWD/$command # it runs elsewhere
    elsewhere=$(mktemp -d)
    (cd "$elsewhere" && unset KELVARO_SELFTEST && timeout -k 5 3 "$command") || rc=$?
    rmdir "$elsewhere"
    # 124: still running when timeout stopped it, as a window waiting for its user should be.
    [ "$rc" -eq 124 ] || fail "$command ended on its own with exit $rc instead of waiting for its user"
}
