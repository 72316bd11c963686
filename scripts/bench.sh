#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Kelvaro's speed and memory, each figure beside a baseline from the same run.
#
#   bash scripts/bench.sh            # builds build-bench (RelWithDebInfo) and runs everything
#   STARTS=40 REPS=5 bash scripts/bench.sh   # more start-ups / repetitions for steadier figures
#
# What is measured (details at the top of each file in bench/):
#   start-up      bench_startup, one fresh process per start, STARTS times each, interleaved:
#                 Kelvaro's window against a bare QWidget holding one empty QTabWidget (and,
#                 for information, the same with one text label), all offscreen. In-process time
#                 from main() to the first painted frame, the whole process's wall time, and its
#                 peak resident memory (GNU time). Medians.
#   keystroke     bench_window: a key in the door-in name box Edit8 (case forms and short
#                 description derived and mirrored) against a key in the weight box Edit15
#                 (no reaction), with and without the repaint that follows; and the key in Edit8
#                 before and after a generation, with full descriptions of 10, 1,000 and 20,000
#                 lines (bench_core: the same keystroke through the model alone).
#   generation    bench_core: GenerateCommandScript on a full model against copying its bytes.
#   case forms    bench_core: one fill in the declension mode against one by the last letter.
#   load / save   bench_core: LoadDoorTemplate of a preset against reading the file;
#                 SaveProject into an existing 100 KB, 1 MB and 10 MB file against reading and
#                 writing it back (and, for information, against a synced write and rename).
# Google Benchmark figures are medians of REPS repetitions (CPU time; wall time for file I/O).
# Results land in build-bench/results/ (JSON and a TSV of the start-ups); the table at the end
# gives each ratio against its target (scripts/bench_report.py). Not part of the tests: the
# figures depend on the machine. The benchmarks are off in other builds (KELVARO_BUILD_BENCH), so
# only this script needs Google Benchmark, and installs it.
set -euo pipefail
cd "$(dirname "$0")/.."

STARTS=${STARTS:-20}
REPS=${REPS:-3}

bash scripts/deps.sh
need=()
[ -x /usr/bin/time ] || need+=(time)
command -v python3 > /dev/null || need+=(python3)
dpkg-query -W -f='${Status}' libbenchmark-dev 2> /dev/null | grep -q "install ok installed" ||
  need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DKELVARO_BUILD_BENCH=ON -DKELVARO_BUILD_GUI=ON > /dev/null
cmake --build "$build" -j2
results=$build/results
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen

echo "== core (generation, template load, project save)"
"$build/bin/bench_core" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/core.json" --benchmark_out_format=json
echo "== keystrokes"
"$build/bin/bench_window" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/window.json" --benchmark_out_format=json 2> /dev/null

echo "== start-up ($STARTS fresh processes of each window)"
printf 'window\tstartup_ms\tapplication_ms\twindow_ms\tpaint_ms\twall_s\tmaxrss_kb\n' \
  > "$results/startup.tsv"
for _ in $(seq "$STARTS"); do
  for window in kelvaro bare text; do
    begin=$(date +%s%N)
    stages=$(/usr/bin/time -o "$results/time.txt" -f '%M' "$build/bin/bench_startup" \
               --window="$window" 2> /dev/null | sed -n 's/^[a-z]*_ms=//p' | paste -sd '\t')
    end=$(date +%s%N)
    wall=$(awk -v ns=$((end - begin)) 'BEGIN { printf "%.4f", ns / 1e9 }')
    read -r rss < "$results/time.txt"
    printf '%s\t%s\t%s\t%s\n' "$window" "$stages" "$wall" "$rss" >> "$results/startup.tsv"
  done
done

python3 scripts/bench_report.py "$results"
