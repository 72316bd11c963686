#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: Kelvaro in a real X window under Xvfb, captured with xwd.
# Usage: scripts/screenshot.sh [build folder]   (builds the program first if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bash scripts/deps.sh
for p in x11-apps imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends x11-apps imagemagick
    break
  }
done
[ -x "$build/bin/kelvaro" ] || { cmake -S . -B "$build" -G Ninja && cmake --build "$build" --target kelvaro; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bin/kelvaro" &
app=$!
sleep 3
DISPLAY=$display xwd -silent -name Kelvaro | /usr/bin/convert xwd:- png:docs/screenshot.png
echo "wrote docs/screenshot.png"
