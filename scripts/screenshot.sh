#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: Kelvaro in a real X window under Xvfb, captured with xwd.
# Usage: scripts/screenshot.sh [build folder]   (builds the program first if needed)
#   KELVARO_SHOT=result  shoots the result page instead, after "Далее >" on every page with no
#                        field filled, at the start size and enlarged to KELVARO_SHOT_SIZE
#                        (default 960x640): result-start.png and result-enlarged.png in
#                        KELVARO_SHOT_DIR (default: the current folder).
set -euo pipefail
shot=${KELVARO_SHOT:-first}
out_dir=$(realpath "${KELVARO_SHOT_DIR:-.}")
cd "$(dirname "$0")/.."
build=${1:-build}
bash scripts/deps.sh
tools=(x11-apps imagemagick)
[ "$shot" = result ] && tools+=(xdotool)
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${tools[@]}"
    break
  }
done
[ -x "$build/bin/kelvaro" ] || { cmake -S . -B "$build" -G Ninja && cmake --build "$build" --target kelvaro; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
# A settings folder of its own, so that the picture shows a first start.
config=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$config "$build/bin/kelvaro" &
app=$!
sleep 3
# capture FILE [WINDOW ID]: the window named Kelvaro, or the one given.
capture() {
  local which=(-name Kelvaro)
  [ $# -gt 1 ] && which=(-id "$2")
  DISPLAY=$display xwd -silent "${which[@]}" | /usr/bin/convert xwd:- "png:$1"
  echo "wrote $1"
}

if [ "$shot" != result ]; then
  capture docs/screenshot.png
  exit 0
fi
window=$(DISPLAY=$display xdotool search --sync --name '^Kelvaro')
DISPLAY=$display xdotool windowfocus --sync "$window"
# Enter presses each page's "Далее >"; on page 3 it generates the script for the empty pages.
for _ in 1 2 3; do
  DISPLAY=$display xdotool key --clearmodifiers Return
  sleep 0.5
done
sleep 1
capture "$out_dir/result-start.png" "$window"
size=${KELVARO_SHOT_SIZE:-960x640}
# Moved to the corner first, so that the screen does not cut the grown window off.
DISPLAY=$display xdotool windowmove --sync "$window" 0 0
DISPLAY=$display xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
sleep 2
capture "$out_dir/result-enlarged.png" "$window"
