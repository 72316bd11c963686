#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The table at the end of scripts/bench.sh: each figure beside its baseline and target.

Usage: bench_report.py <results folder>  (core.json, window.json and startup.tsv from bench.sh)
"""
import csv, json, statistics, sys

results = sys.argv[1]

def medians(path):
    figures = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].replace("/real_time", "")
        wall = b["run_name"].endswith("/real_time")
        value = b["real_time"] if wall else b["cpu_time"]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        figures[name] = value * scale
    return figures

bench = medians(f"{results}/core.json")
bench.update(medians(f"{results}/window.json"))

starts = {}
for row in csv.DictReader(open(f"{results}/startup.tsv"), delimiter="\t"):
    for key in ("startup_ms", "application_ms", "window_ms", "paint_ms", "wall_s", "maxrss_kb"):
        if row[key]:
            starts.setdefault((row["window"], key), []).append(float(row[key]))
def start(window, key):
    return statistics.median(starts[(window, key)])

def human(seconds):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"

rows = []
def ratio_row(what, figure, base_name, base, target, shown=human):
    ratio = figure / base
    verdict = "-" if target is None else ("met" if ratio <= target else "MISSED")
    rows.append((what, shown(figure), base_name, shown(base), f"{ratio:.2f}x",
                 "-" if target is None else f"<= {target}x", verdict))
def limit_row(what, figure, base_name, base, limit):
    rows.append((what, human(figure), base_name, human(base), f"{figure / base:.2f}x",
                 f"< {human(limit)}", "met" if figure < limit else "MISSED"))

kb = lambda v: f"{v / 1024:.1f} MB"
ms = lambda v: f"{v:.1f} ms"
ratio_row("start-up to first frame (in process)", start("kelvaro", "startup_ms"), "bare window",
          start("bare", "startup_ms"), 1.15, ms)
ratio_row("start-up, whole process (wall)", start("kelvaro", "wall_s"), "bare window",
          start("bare", "wall_s"), 1.15)
ratio_row("peak memory", start("kelvaro", "maxrss_kb"), "bare window", start("bare", "maxrss_kb"),
          1.1, kb)
ratio_row("  (info) start-up (in process)", start("kelvaro", "startup_ms"), "window with text",
          start("text", "startup_ms"), None, ms)
for stage, label in (("application_ms", "making QApplication"), ("window_ms", "building the window"),
                     ("paint_ms", "show to first frame")):
    ratio_row(f"  (info) stage: {label}", start("kelvaro", stage), "bare window",
              start("bare", stage), None, ms)
ratio_row("  (info) peak memory", start("kelvaro", "maxrss_kb"), "window with text",
          start("text", "maxrss_kb"), None, kb)
limit_row("one case fill by the declension rules", bench["Fill/by_rules"], "by the last letter",
          bench["Fill/last_letter"], 50e-6)
limit_row("keystroke in Edit8 (name)", bench["Keystroke/Edit8"], "key in Edit15",
          bench["Keystroke/Edit15"], 1e-3)
limit_row("keystroke in Edit8 + repaint", bench["Keystroke/Edit8/painted"], "Edit15 + repaint",
          bench["Keystroke/Edit15/painted"], 1e-3)
for lines in (10, 1000, 20000):
    ratio_row(f"key in a door name after a generation, {lines} lines (model)",
              bench[f"Keystroke/door_name/after/{lines}"], "before a generation",
              bench[f"Keystroke/door_name/before/{lines}"], 1.5)
    ratio_row(f"key in Edit8 after a generation, {lines} lines (window)",
              bench[f"Keystroke/Edit8/lines/after/{lines}"], "before a generation",
              bench[f"Keystroke/Edit8/lines/before/{lines}"], 1.5)
limit_row("key in Edit8 after a generation, 1,000 lines", bench["Keystroke/Edit8/lines/after/1000"],
          "before a generation", bench["Keystroke/Edit8/lines/before/1000"], 1e-3)
ratio_row("GenerateCommandScript, full model", bench["Generate/full"], "copy same bytes",
          bench["Generate/copy_bytes"], 5)
ratio_row("  (info) same", bench["Generate/full"], "copy same lines",
          bench["Generate/copy_lines"], None)
ratio_row("LoadDoorTemplate, preset", bench["Load/template"], "read same bytes",
          bench["Load/read_bytes"], 2)
ratio_row("  preset file read (IniFile, one key)", bench["Load/preset_file"], "read same bytes",
          bench["Load/read_bytes"], 2)
ratio_row("  (info) same, read as for saving", bench["Load/preset_file_for_save"], "read same bytes",
          bench["Load/read_bytes"], None)
for size, label in ((102400, "100 KB"), (1048576, "1 MB"), (10485760, "10 MB")):
    ratio_row(f"SaveProject into {label}", bench[f"Save/project/{size}"], "read + write back",
              bench[f"Save/read_write/{size}"], 5)
for size, label in ((102400, "100 KB"), (1048576, "1 MB"), (10485760, "10 MB")):
    ratio_row(f"  (info) SaveProject into {label}", bench[f"Save/project/{size}"],
              "read + synced write, rename", bench[f"Save/read_write_sync/{size}"], None)
per_mb = [bench[f"Save/project/{s}"] / (s / 1048576) for s in (102400, 1048576, 10485760)]
rows.append(("save cost per MB at 100 KB / 1 MB / 10 MB", " / ".join(human(v) for v in per_mb),
             "", "", f"{per_mb[2] / per_mb[1]:.2f}x (10 MB vs 1 MB)", "linear: ~1x", "-"))

header = ("measure", "figure", "baseline", "baseline figure", "ratio", "target", "")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
print()
for r in [header] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
