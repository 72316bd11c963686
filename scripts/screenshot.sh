#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: Kelvaro in a real X window under Xvfb, captured with xwd. Given a
# folder as well, it also writes there menu.png (the menu of "Загрузить проект", opened by a click
# on its arrow) and help.png (the help, opened with F1), the screen around the window each.
# Usage: scripts/screenshot.sh [build folder] [folder for menu.png and help.png]
#   KELVARO_SHOT=result  shoots the result page instead, after "Далее >" on every page with no
#                        field filled, at the start size and enlarged to KELVARO_SHOT_SIZE
#                        (default 960x640): result-start.png and result-enlarged.png in
#                        KELVARO_SHOT_DIR (default: the current folder).
set -euo pipefail
shot=${KELVARO_SHOT:-first}
out_dir=$(realpath "${KELVARO_SHOT_DIR:-.}")
cd "$(dirname "$0")/.."
build=${1:-build}
more=${2:-}
bash scripts/deps.sh
for p in x11-apps imagemagick xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends x11-apps imagemagick xdotool
    break
  }
done
[ -x "$build/bin/kelvaro" ] || { cmake -S . -B "$build" -G Ninja && cmake --build "$build" --target kelvaro; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
# A settings folder of its own for the result page, so that the picture shows a first start.
config=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT
sleep 1
if [ "$shot" = result ]; then
  DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$config "$build/bin/kelvaro" &
else
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bin/kelvaro" &
fi
app=$!
sleep 3

if [ "$shot" = result ]; then
  # capture FILE: the window alone.
  window=$(DISPLAY=$display xdotool search --sync --name '^Kelvaro' | head -1)
  capture() {
    DISPLAY=$display xwd -silent -id "$window" | /usr/bin/convert xwd:- "png:$1"
    echo "wrote $1"
  }
  DISPLAY=$display xdotool windowfocus --sync "$window"
  # Enter presses each page's "Далее >"; on page 3 it generates the script for the empty pages.
  for _ in 1 2 3; do
    DISPLAY=$display xdotool key --clearmodifiers Return
    sleep 0.5
  done
  sleep 1
  capture "$out_dir/result-start.png"
  size=${KELVARO_SHOT_SIZE:-960x640}
  # Moved to the corner first, so that the screen does not cut the grown window off.
  DISPLAY=$display xdotool windowmove --sync "$window" 0 0
  DISPLAY=$display xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
  sleep 2
  capture "$out_dir/result-enlarged.png"
  exit 0
fi

DISPLAY=$display xwd -silent -name Kelvaro | /usr/bin/convert xwd:- png:docs/screenshot.png
echo "wrote docs/screenshot.png"
[ -n "$more" ] || exit 0

mkdir -p "$more"
window=$(DISPLAY=$display xdotool search --name '^Kelvaro' | head -1)
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
# The screen around the window, wide enough for what opens beside it.
shoot() {
  DISPLAY=$display xwd -silent -root \
    | /usr/bin/convert xwd:- -crop "$((WIDTH + 200))x$((HEIGHT + 200))+$((X > 20 ? X - 20 : 0))+$((Y > 20 ? Y - 20 : 0))" +repage "png:$1"
  echo "wrote $1"
}
# The arrow of "Загрузить проект": the button's right end, below the page tabs.
DISPLAY=$display xdotool mousemove --window "$window" 152 "$((262 + HEIGHT - 375 + 30))" click 1
sleep 1
shoot "$more/menu.png"
DISPLAY=$display xdotool key Escape
sleep 0.5
DISPLAY=$display xdotool key F1
sleep 2
help=$(DISPLAY=$display xdotool search --name '^Справка' | head -1)
DISPLAY=$display xwd -silent -id "$help" | /usr/bin/convert xwd:- "png:$more/help.png"
echo "wrote $more/help.png"
