#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one libFuzzer target for a while.
#
#   bash scripts/fuzz.sh <target> <seconds> [extra libFuzzer flags...]
#   bash scripts/fuzz.sh list                 # the targets
#
# Targets (sources in fuzz/, what each checks is written at the top of its file):
#   ini_read        the INI reader on arbitrary bytes, against a reference reader of the rules
#   ini_write       writes into an arbitrary existing file: read-back, untouched lines, idempotence,
#                   encodings kept; some saves through a hard link, some under a file-size limit
#   door_template   LoadDoorTemplate on arbitrary file bytes: the page holds the door worked out
#                   independently from the file, the error is the first bad list value's
#   project_save    SaveProject: a new file's exact bytes, saves over arbitrary files, failing writes
#   script          name forms and the generator through the model's entry points
#
# Builds build-fuzz with clang (-fsanitize=fuzzer,address,undefined; the core with
# fuzzer-no-link,address,undefined), one job. The corpus grows in build-fuzz/corpus/<target>,
# seeded from templates/Standart_Templates/*.ini and fuzz/seeds/*; a crash is written to
# build-fuzz/artifacts/<target>/ and the run fails. Replay one with
#   build-fuzz/bin/fuzz_<target> build-fuzz/artifacts/<target>/crash-...
# Needs clang and libclang-rt-dev (Debian: clang-14, libclang-rt-14-dev).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(ini_read ini_write door_template project_save script)
if [ "${1:-}" = list ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: bash scripts/fuzz.sh <target> <seconds> [libFuzzer flags...]; targets: ${targets[*]}" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case " ${targets[*]} " in *" $target "*) ;; *) echo "unknown target: $target" >&2; exit 2 ;; esac

build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVARO_BUILD_FUZZ=ON -DKELVARO_BUILD_GUI=OFF -DBUILD_TESTING=OFF \
    -DKELVARO_BUILD_BENCH=OFF
fi
cmake --build "$build" -j1 --target "fuzz_$target"

corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
# Seeds: the presets and the fixtures. libFuzzer merges them into the corpus as it starts.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
cp fuzz/seeds/* "$seeds"/
shopt -s nullglob
for f in templates/Standart_Templates/*.ini; do cp "$f" "$seeds/preset-$(basename "$f")"; done
shopt -u nullglob

flags=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
       -artifact_prefix="$artifacts/")
case $target in
  ini_read | ini_write | door_template | project_save) flags+=(-dict=fuzz/ini.dict -max_len=8192) ;;
  script) flags+=(-max_len=4096) ;;
esac
exec "$build/bin/fuzz_$target" "${flags[@]}" "$@" "$corpus" "$seeds"
