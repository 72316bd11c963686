# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install and package tests: checks of an installed tree under a prefix.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The six presets, in the order of the template list (entry 1 is House.ini).
PRESETS=(House.ini Door.ini North.ini South.ini West.ini East.ini)

# check_tree PREFIX: the files and the link are where the program and the desktop look for them,
# with the menu entry, the software-centre metadata, the file type, the manual page and the
# Debian copyright and changelog.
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

    check_desktop_entry "$prefix"
    check_metainfo "$prefix"
    check_file_types "$prefix" "${MIME_PROBE:-}"

    local page="$prefix/share/man/man1/kelvaro.1.gz"
    [ -f "$page" ] || fail "$page missing"
    check_gzip_n "$page"
    check_manpage_renders "$page"

    local doc="$prefix/share/doc/kelvaro"
    [ -f "$doc/copyright" ] || fail "$doc/copyright missing"
    head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "$doc/copyright is not a machine-readable (DEP-5) copyright file"
    grep -qx 'License: GPL-3.0-or-later' "$doc/copyright" || fail "$doc/copyright does not name GPL-3.0-or-later"
    grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright" \
        || fail "$doc/copyright does not point to /usr/share/common-licenses/GPL-3"
    [ -f "$doc/changelog.gz" ] || fail "$doc/changelog.gz missing"
    check_gzip_n "$doc/changelog.gz"
    [ "$(changelog_field "$doc/changelog.gz" Source)" = kelvaro ] || fail "$doc/changelog.gz is not kelvaro's changelog"
}

require() { command -v "$1" >/dev/null || fail "$1 is not installed (package $2; scripts/deps.sh installs it)"; }

APP_ID=org.kelvaro.Kelvaro

# check_desktop_entry PREFIX: the menu entry and its icon, named by the application id.
check_desktop_entry() {
    local prefix=$1
    local desktop="$prefix/share/applications/$APP_ID.desktop"
    [ -f "$desktop" ] || fail "$desktop missing"
    local key
    for key in 'Type=Application' 'Name=Kelvaro' 'Exec=kelvaro %f' "Icon=$APP_ID" 'Terminal=false'; do
        grep -qx "$key" "$desktop" || fail "$desktop lacks the line $key"
    done
    grep -q '^Comment\[ru\]=' "$desktop" || fail "$desktop has no Russian comment"
    # Offered for Kelvaro's own files only: no plain text, no INI type.
    grep -qx 'MimeType=application/x-kelvaro-project;application/x-kelvaro-door-template;' "$desktop" \
        || fail "$desktop does not name exactly Kelvaro's two file types"
    # Docks tie the window to this entry by the class Qt gives it on X11: the application's name.
    grep -qx 'StartupWMClass=Kelvaro' "$desktop" || fail "$desktop lacks StartupWMClass=Kelvaro"
    require desktop-file-validate desktop-file-utils
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"

    local icon="$prefix/share/icons/hicolor/scalable/apps/$APP_ID.svg"
    [ -f "$icon" ] || fail "$icon missing"
    grep -q '<svg' "$icon" || fail "$icon is no SVG"
    if command -v xmllint >/dev/null; then
        xmllint --noout "$icon" || fail "$icon is not well-formed XML"
    fi
}

# check_metainfo PREFIX: what software centres read is valid and names the menu entry.
check_metainfo() {
    local prefix=$1
    local metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
    [ -f "$metainfo" ] || fail "$metainfo missing"
    require appstreamcli appstream
    appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    # The tree as a whole: the launchable menu entry is there and agrees with the metainfo.
    appstreamcli validate-tree --pedantic --no-net "$prefix" || fail "appstreamcli rejects the tree $prefix"
    local pattern
    for pattern in "<id>$APP_ID</id>" "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
        '<project_license>GPL-3.0-or-later</project_license>' '<summary xml:lang="ru">' \
        '<p xml:lang="ru">' '<screenshot type="default">' '<content_rating type="oars-1.1"' \
        '<release version='; do
        grep -qF "$pattern" "$metainfo" || fail "$metainfo lacks $pattern"
    done
}

# check_file_types PREFIX [MIME_PROBE]: with the tree's file types and menu entry registered in a
# scratch database the way shared-mime-info and desktop-file-utils register them on installation,
# beside freedesktop.org's own types and a plain text editor, each file of a table gets its type
# and its default program as GIO (GNOME, Firefox) sees them, and its type as Qt's QMimeDatabase
# (KDE, Qt's file dialog) sees it through MIME_PROBE, when given. Kelvaro's own files open in
# Kelvaro by default, and the editor is still offered for them; every other file, INI or not,
# keeps its plain text editor and is not offered to Kelvaro at all.
check_file_types() {
    local prefix=$1 probe=${2:-}
    local xml="$prefix/share/mime/packages/$APP_ID.xml"
    [ -f "$xml" ] || fail "$xml missing"
    require update-mime-database shared-mime-info
    require update-desktop-database desktop-file-utils
    require gio libglib2.0-bin
    local scratch data files
    scratch=$(mktemp -d)
    data=$scratch/data files=$scratch/files
    mkdir -p "$data/mime/packages" "$data/applications" "$scratch/bin" "$files"
    cp /usr/share/mime/packages/freedesktop.org.xml "$xml" "$data/mime/packages/"
    XDG_DATA_DIRS=$data update-mime-database "$data/mime" 2>"$scratch/mime.log" \
        || fail "update-mime-database: $(cat "$scratch/mime.log")"
    [ ! -s "$scratch/mime.log" ] || fail "update-mime-database complains about $xml: $(cat "$scratch/mime.log")"
    ! grep -q 'kelvaro' "$data/mime/globs2" || fail "$xml claims files by their name: $(grep kelvaro "$data/mime/globs2")"
    local type
    for type in application/x-kelvaro-project application/x-kelvaro-door-template; do
        grep -qx "$type text/plain" "$data/mime/subclasses" || fail "$xml does not make $type plain text"
    done

    cp "$prefix/share/applications/$APP_ID.desktop" "$data/applications/"
    # GIO lists a menu entry only when the program it starts is on the PATH.
    printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/plain-editor"
    chmod +x "$scratch/bin/plain-editor"
    printf '[Desktop Entry]\nType=Application\nName=Plain Editor\nExec=plain-editor %%f\nMimeType=text/plain;\n' \
        >"$data/applications/plain-editor.desktop"
    update-desktop-database "$data/applications" || fail "update-desktop-database failed"

    # The files, as bytes: Kelvaro writes Windows-1251 with CRLF and reads UTF-8 and UTF-16 too.
    room() { printf '[Room]\r\nid=castle_01\r\nname0='; printf 'замок' | iconv -f UTF-8 -t CP1251; printf '\r\n'; }
    door() { printf '[Door]\r\nname0='; printf 'дверь' | iconv -f UTF-8 -t CP1251; printf '\r\nsex=1\r\n'; }
    { room; door; printf '[Door2]\r\nsex=1\r\n'; } >"$files/project.ini"
    { printf '\xEF\xBB\xBF'; printf '[Room]\r\nid=castle_01\r\nname0=замок\r\n'; } >"$files/project-utf8.ini"
    { printf '\xFF\xFE'; printf '; castle\r\n[Room]\r\nid=castle_01\r\n' | iconv -f UTF-8 -t UTF-16LE; } \
        >"$files/project-utf16le.ini"
    { printf '\xFE\xFF'; printf '[Door]\r\nsex=1\r\n[Door2]\r\nsex=1\r\n' | iconv -f UTF-8 -t UTF-16BE; } \
        >"$files/project-utf16be.ini"
    { door; room; } >"$files/project-over-template.ini"
    cp "$prefix/lib/kelvaro/Standart_Templates/House.ini" "$files/door-template.ini"
    { printf '\xFF\xFE'; printf '[Door]\r\nsex=1\r\n' | iconv -f UTF-8 -t UTF-16LE; } >"$files/door-template-utf16le.ini"
    printf '[mysqld]\nport=3306\nsocket=/run/mysqld/mysqld.sock\n' >"$files/foreign.ini"
    printf '[Doors]\nnote=the [Room] and [Door] sections are elsewhere\n' >"$files/foreign-mentions.ini"
    : >"$files/empty.ini"

    # file | GIO type | Qt type | default program | Kelvaro offered
    local project=application/x-kelvaro-project template=application/x-kelvaro-door-template
    local kelvaro=$APP_ID.desktop editor=plain-editor.desktop
    local table=(
        "project.ini|$project|$project|$kelvaro|yes"
        "project-utf8.ini|$project|$project|$kelvaro|yes"
        "project-utf16le.ini|$project|$project|$kelvaro|yes"
        "project-utf16be.ini|$project|$project|$kelvaro|yes"
        "project-over-template.ini|$project|$project|$kelvaro|yes"
        "door-template.ini|$template|$template|$kelvaro|yes"
        "door-template-utf16le.ini|$template|$template|$kelvaro|yes"
        "foreign.ini|text/plain|text/plain|$editor|no"
        "foreign-mentions.ini|text/plain|text/plain|$editor|no"
        "empty.ini|text/plain|application/x-zerosize|$editor|no"
    )
    local -a scratch_env=(env -u XDG_CURRENT_DESKTOP LC_ALL=C.UTF-8 GIO_USE_VFS=local
        XDG_DATA_HOME="$scratch/home" XDG_DATA_DIRS="$data" XDG_CONFIG_HOME="$scratch/config"
        XDG_CONFIG_DIRS="$scratch/config" PATH="$scratch/bin:$prefix/bin:$PATH")
    local row name want_gio want_qt want_default want_offered gio_type qt_type apps default offered
    local failures=0
    printf '%-27s %-38s %-38s %-28s %s\n' file 'type (GIO)' 'type (Qt)' 'default program' 'Kelvaro offered'
    for row in "${table[@]}"; do
        IFS='|' read -r name want_gio want_qt want_default want_offered <<<"$row"
        gio_type=$("${scratch_env[@]}" gio info -a standard::content-type "$files/$name" \
            | sed -n 's/^ *standard::content-type: //p')
        qt_type=-
        [ -z "$probe" ] || qt_type=$("${scratch_env[@]}" "$probe" "$files/$name")
        apps=$("${scratch_env[@]}" gio mime "$gio_type")
        default=$(sed -n '1s/^Default application for .*: //p' <<<"$apps")
        offered=no
        ! grep -qxF $'\t'"$kelvaro" <<<"$apps" || offered=yes
        printf '%-27s %-38s %-38s %-28s %s\n' "$name" "$gio_type" "$qt_type" "${default:-none}" "$offered"
        if [ "$gio_type" != "$want_gio" ] || { [ -n "$probe" ] && [ "$qt_type" != "$want_qt" ]; } \
            || [ "$default" != "$want_default" ] || [ "$offered" != "$want_offered" ]; then
            echo "  expected: $want_gio, $want_qt, $want_default, Kelvaro offered: $want_offered" >&2
            failures=$((failures + 1))
        fi
    done
    # An editor still opens Kelvaro's files: they are plain text.
    for type in "$project" "$template"; do
        apps=$("${scratch_env[@]}" gio mime "$type")
        grep -qxF $'\t'"$editor" <<<"$apps" || fail "the text editor is not offered for $type: $apps"
    done
    [ "$failures" -eq 0 ] || fail "$failures file(s) got another type or default program than expected"
    rm -rf "$scratch"
}

# check_gzip_n FILE: a valid gzip file whose header holds neither a file name nor a time, so
# that the same sources give the same package.
check_gzip_n() {
    local file=$1
    gzip -t "$file" || fail "$file is not a valid gzip file"
    local header
    header=$(od -An -tu1 -N8 "$file" | tr -s ' ')
    read -r _ _ _ flags t0 t1 t2 t3 <<<"$header"
    (( (flags & 8) == 0 )) || fail "$file keeps its file name in the gzip header"
    [ "$t0$t1$t2$t3" = 0000 ] || fail "$file keeps a time stamp in the gzip header"
}

# changelog_field CHANGELOG.gz FIELD: a field of the changelog's latest entry.
changelog_field() {
    require dpkg-parsechangelog dpkg-dev
    zcat "$1" | dpkg-parsechangelog -l- -S "$2"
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

# check_manpage_renders PAGE: man and groff format the page (roff, or gzip'd roff) without a
# single warning, the way lintian runs man on it.
check_manpage_renders() {
    local page=$1 warnings
    command -v man >/dev/null || fail "man is not installed (package man-db)"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
        || fail "man -l $page failed: $warnings"
    [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
    warnings=$(zcat -f "$page" | groff -man -ww -z 2>&1) || fail "groff failed on $page: $warnings"
    [ -z "$warnings" ] || fail "groff -ww warns on $page: $warnings"
}

# check_x11_window COMMAND DESKTOP_ENTRY: started on an X server of its own (Xvfb), the program's
# window has the class that the menu entry's StartupWMClass names, by which docks group the window
# with its launcher, and carries an icon (_NET_WM_ICON).
check_x11_window() {
    local command=$1 desktop=$2 want found
    require xvfb-run xvfb
    require xprop x11-utils
    require xwininfo x11-utils
    want=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    [ -n "$want" ] || fail "$desktop has no StartupWMClass"
    # The first window that has a class: on a fresh server, only the program's have one.
    found=$(cd / && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u KELVARO_SELFTEST \
        timeout -k 5 60 xvfb-run -a bash -c '
            "$1" & program=$!
            for _ in $(seq 1 100); do
                window=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) .*: (\".*/\1/p" | head -n1)
                [ -n "$window" ] && break
                sleep 0.1
            done
            if [ -n "$window" ]; then
                xprop -id "$window" -notype WM_CLASS
                xprop -id "$window" -notype _NET_WM_ICON | head -n1
            fi
            kill "$program"
            wait "$program" 2>/dev/null
            true' _ "$command" 2>/dev/null) || fail "the program on Xvfb: $found"
    echo "$found"
    grep -qx "WM_CLASS = \"kelvaro\", \"$want\"" <<<"$found" \
        || fail "the window's class is not kelvaro/$want (StartupWMClass): $found"
    grep -q '^_NET_WM_ICON = .*Icon (' <<<"$found" || fail "the window has no icon: $found"
}
