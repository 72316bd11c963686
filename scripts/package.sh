#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds its own: the compiler and linker flags come from
# dpkg-buildflags, exported before the build is configured, with all of its hardening (and the
# two protections Debian 12's dpkg does not name yet, appended as a maintainer would). The
# upstream build itself adds no such flags unless told to (KELVARO_HARDENING).
# Arguments: the build folder (default build-package) and the folder for the .deb (default: the
# build folder). CMAKE_CXX_COMPILER_LAUNCHER in the environment (ccache) is honoured.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
build=${1:-$source_dir/build-package}
out=${2:-$build}
cd "$source_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_APPEND="-fstack-clash-protection -fcf-protection"
eval "$(dpkg-buildflags --export=sh)"
# CMake reads CXXFLAGS and LDFLAGS but not CPPFLAGS: the preprocessor's flags join the compiler's.
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source_dir" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=None \
    -DBUILD_TESTING=OFF -DKELVARO_BUILD_BENCH=OFF -DKELVARO_BUILD_FUZZ=OFF \
    -DKELVARO_HARDENING=OFF
cmake --build "$build" -j"$(nproc)"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
