// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wizard/WizardModel.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

// A model as a builder leaves it before "Далее >" on the door-out page: the location and both
// doors complete, every optional line switched on, and a full description of `descriptionLines`
// lines in each door, so the generator writes all three blocks with every row it has.
void FillFullModel(WizardModel& model, int descriptionLines);

// A door template as the presets are: section Door with its 22 keys, Windows-1251, CR LF.
// `name` is the nominative it carries (so that two presets differ and each load derives).
std::string PresetTemplate(const char* nameUtf8);

// A project file as SaveProject leaves it, followed by further sections of ordinary key lines
// until the file holds at least `bytes` bytes: an existing, large INI file to save into.
std::string LargeIniFile(const WizardModel& model, std::size_t bytes);

// Whole-file plain I/O with the C library: the baselines.
std::string ReadWholeFile(const char* path);
void WriteWholeFile(const char* path, const std::string& bytes);

// The lines of full description both doors hold in the keystroke benchmarks of the model
// (bench_core) and of the window (bench_window), which scripts/bench_report.py sets side by side.
inline void DescriptionLineCounts(benchmark::internal::Benchmark* run)
{
    run->Arg(10)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);
}
