#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kelvaro and runs every test (core and window, the window headless), then the core and
# window tests again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"

# The core tests once more, built with gcc's AddressSanitizer and UndefinedBehaviorSanitizer:
# any memory error, leak or undefined behaviour fails the run. Leaks inside system libraries
# only may be suppressed in scripts/lsan.supp.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_SANITIZE=ON \
  -DKELVARO_BUILD_GUI=OFF -DKELVARO_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
# The window tests under the sanitizers as well: the same build with the window switched on, so
# the core is not compiled twice; one process runs them all, headless.
cmake -S . -B build-asan -DKELVARO_BUILD_GUI=ON
QT_QPA_PLATFORM=offscreen cmake --build build-asan -j"$(nproc)" --target ui_tests
QT_QPA_PLATFORM=offscreen build-asan/bin/ui_tests
