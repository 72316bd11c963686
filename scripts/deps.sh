#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a fresh Debian 12 machine lacks to build, test and run Kelvaro.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools libqt6svg6 libgl-dev librsvg2-bin
  libgtest-dev libgmock-dev
  fonts-dejavu-core xvfb xauth
  desktop-file-utils dpkg-dev libglib2.0-bin
  lintian appstream man-db groff-base shared-mime-info libxml2-utils gzip
  # hardening-check for the package test; xprop and xwininfo for the window's class on Xvfb
  devscripts x11-utils
  # the accessibility bus and its registry, on a session bus of the test's own (a11y_tests)
  at-spi2-core dbus-daemon
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
