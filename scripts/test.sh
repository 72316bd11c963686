#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kelvaro and runs every test (core and window, the window offscreen), then the core and
# window tests and the accessibility bus test again under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan).
# Warnings are errors here (KELVARO_WERROR), as in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_WERROR=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The core and window tests once more, built with gcc's AddressSanitizer and
# UndefinedBehaviorSanitizer, assertions on: any memory error, leak, undefined behaviour or failed
# assertion fails the run. Leaks inside system libraries only may be suppressed in
# scripts/lsan.supp.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
cmake --build build-asan -j"$(nproc)" --target core_tests ui_tests a11y_tests
build-asan/bin/core_tests
build-asan/bin/ui_tests
# The window on a real X server and accessibility bus. libxkbcommon-x11 reads the X server's
# keymap names with strndup from buffers that are not NUL-terminated, which the strict string
# checks take for an overflow; they are off for this run only.
ASAN_OPTIONS=${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0} build-asan/bin/a11y_tests
