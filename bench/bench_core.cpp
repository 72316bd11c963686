// SPDX-License-Identifier: GPL-3.0-or-later
// The core's costs, each beside a baseline that does plain work on the same number of bytes in
// the same run: scripts/bench.sh prints the ratios.
//
//   Generate/full              GenerateCommandScript on a full model (three blocks, 200-line
//                              full descriptions in both doors)
//   Generate/copy_bytes        copying as many bytes as that script holds (CR LF included)
//   Generate/copy_lines        copying the same lines as a vector of strings
//   Load/template              LoadDoorTemplate of a preset, alternating two presets so that
//                              every load changes the name and runs its derivations
//   Load/read_bytes            reading the same file with the C library
//   Save/project/<bytes>       SaveProject into an existing INI file of that size
//   Save/read_write/<bytes>    reading that file and writing it back with the C library
//   Save/read_write_sync/<bytes>  the same, written beside it, synced and renamed over it, as a
//                              save that never leaves half a file must do
//   Fill/by_rules              one fill of the five case forms in the declension mode, taking
//                              in turn names of every kind it knows (adjectives, tails, plurals,
//                              irregular and indeclinable nouns, a name left to the last letter)
//   Fill/last_letter           one fill by today's last-letter rule, over the same names
//   Keystroke/door_name/before/<lines>   a key in the door-in name, model only, on a full model
//                              whose doors hold full descriptions of that many lines, no script
//                              on show: the case forms and the short description follow
//   Keystroke/door_name/after/<lines>    the same after a generation, with the script on show

#include "BenchFixtures.h"

#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "generator/CommandScript.h"
#include "model/Cp1251.h"
#include "nameforms/Declension.h"
#include "nameforms/NameForms.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace
{

constexpr int kDescriptionLines = 200;

const WizardModel& FullModel()
{
    static const WizardModel model = [] {
        WizardModel m;
        FillFullModel(m, kDescriptionLines);
        return m;
    }();
    return model;
}

GeneratedScript Script(const WizardModel& model)
{
    return GenerateCommandScript(model.location(), model.doorIn(), model.doorOut(),
                                 model.resultKind());
}

QTemporaryDir& Scratch()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    return dir;
}

std::string Local(const QString& path)
{
    return path.toLocal8Bit().toStdString();
}

// --- Generation --------------------------------------------------------------------------------

void Generate_full(benchmark::State& state)
{
    const WizardModel& model = FullModel();
    std::size_t lines = 0;
    for (auto _ : state) {
        GeneratedScript script = Script(model);
        benchmark::DoNotOptimize(script);
        lines = script.CommandScript.size();
    }
    const GeneratedScript script = Script(model);
    if (script.CommandScript.size() != lines || script.StatusLine != Cp1251FromUtf8("Ок"))
        state.SkipWithError("the model is not complete");
    state.counters["lines"] = static_cast<double>(script.CommandScript.size());
    state.counters["bytes"] = static_cast<double>(JoinScriptLines(script.CommandScript).size());
}
BENCHMARK(Generate_full)->Name("Generate/full");

void Generate_copy_bytes(benchmark::State& state)
{
    const std::string source = JoinScriptLines(Script(FullModel()).CommandScript);
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(source.size());
}
BENCHMARK(Generate_copy_bytes)->Name("Generate/copy_bytes");

void Generate_copy_lines(benchmark::State& state)
{
    const std::vector<std::string> source = Script(FullModel()).CommandScript;
    for (auto _ : state) {
        std::vector<std::string> copy(source);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = static_cast<double>(source.size());
}
BENCHMARK(Generate_copy_lines)->Name("Generate/copy_lines");

// --- Case forms ------------------------------------------------------------------------------

struct NameToFill {
    std::string nominative;
    Gender gender;
};

const std::vector<NameToFill>& NamesToFill()
{
    static const std::vector<NameToFill> names = [] {
        const std::pair<const char*, Gender> utf8[] = {
            {"старая дубовая дверь в подвал", Gender::Feminine},
            {"деревянные ворота замка", Gender::Plural},
            {"Тёмное ущелье", Gender::None},
            {"медвежий угол", Gender::None},
            {"каменный мост через реку", Gender::Masculine},
            {"кафе", Gender::None},
            {"гостиная", Gender::None},
            {"зал 12", Gender::None},
            {"рагу", Gender::None}, // left to the last letter
        };
        std::vector<NameToFill> converted;
        for (const auto& [name, gender] : utf8)
            converted.push_back({Cp1251FromUtf8(name), gender});
        return converted;
    }();
    return names;
}

// One fill per iteration, each with the next name of the list.
void Fill(benchmark::State& state, void (*fill)(CaseForms&, Gender))
{
    const std::vector<NameToFill>& names = NamesToFill();
    std::size_t next = 0;
    for (auto _ : state) {
        CaseForms forms;
        forms.nominative = names[next].nominative;
        fill(forms, names[next].gender);
        benchmark::DoNotOptimize(forms);
        next = (next + 1) % names.size();
    }
}
void FillByLastLetter(CaseForms& forms, Gender)
{
    FillCaseForms(forms);
}
BENCHMARK_CAPTURE(Fill, by_rules, &FillCaseFormsByRules)->Name("Fill/by_rules");
BENCHMARK_CAPTURE(Fill, last_letter, &FillByLastLetter)->Name("Fill/last_letter");

// --- A keystroke in a door name --------------------------------------------------------------

// Keys alternate between taking the name's last letter away and putting it back, so every key
// changes the name and the model reacts as to typing.
void Keystroke_door_name(benchmark::State& state, bool generated)
{
    WizardModel model;
    FillFullModel(model, static_cast<int>(state.range(0)));
    if (generated)
        model.Generate();
    const std::string whole = model.doorIn().names.nominative;
    const std::string shorter = whole.substr(0, whole.size() - 1);
    bool cut = true;
    for (auto _ : state) {
        model.setText(Page::DoorIn, Field::Nominative, cut ? shorter : whole);
        cut = !cut;
    }
    if (model.doorIn().shortDescription.empty() || model.commandScript().empty() != !generated)
        state.SkipWithError("the model did not react");
}
BENCHMARK_CAPTURE(Keystroke_door_name, before, false)
    ->Name("Keystroke/door_name/before")
    ->Apply(DescriptionLineCounts);
BENCHMARK_CAPTURE(Keystroke_door_name, after, true)
    ->Name("Keystroke/door_name/after")
    ->Apply(DescriptionLineCounts);

// --- Template load -------------------------------------------------------------------------------

// Two presets of the same form and size beside a program folder.
const QString& ProgramFolder()
{
    static const QString folder = [] {
        const QString program = Scratch().filePath(QStringLiteral("program"));
        const QString templates = TemplateFolder(program);
        QDir().mkpath(templates);
        WriteWholeFile(Local(QDir(templates).filePath(QStringLiteral("House.ini"))).c_str(),
                       PresetTemplate("дверь"));
        WriteWholeFile(Local(QDir(templates).filePath(QStringLiteral("Door.ini"))).c_str(),
                       PresetTemplate("створь"));
        return program;
    }();
    return folder;
}

void Load_template(benchmark::State& state)
{
    const QString& folder = ProgramFolder();
    WizardModel model;
    int index = 1;
    for (auto _ : state) {
        if (LoadDoorTemplate(model, Page::DoorIn, index, folder))
            state.SkipWithError("the preset did not load");
        index = 3 - index;
    }
    benchmark::DoNotOptimize(model.doorIn().names.genitive.data());
    const std::string preset = ReadWholeFile(
        Local(QDir(TemplateFolder(folder)).filePath(QStringLiteral("House.ini"))).c_str());
    state.counters["bytes"] = static_cast<double>(preset.size());
}
BENCHMARK(Load_template)->Name("Load/template");

void Load_read_bytes(benchmark::State& state)
{
    const QString templates = TemplateFolder(ProgramFolder());
    const std::string paths[] = {Local(QDir(templates).filePath(QStringLiteral("House.ini"))),
                                 Local(QDir(templates).filePath(QStringLiteral("Door.ini")))};
    std::size_t which = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string content = ReadWholeFile(paths[which].c_str());
        benchmark::DoNotOptimize(content.data());
        bytes = content.size();
        which = 1 - which;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Load_read_bytes)->Name("Load/read_bytes");

// The file part of a preset load (read, decoded, a key found), to set beside Load/read_bytes: a
// preset is read with one plain open; "for_save" is the read of a file that may be saved back,
// which resolves the path itself and notes the file, as presets were read before.
void Load_preset_file(benchmark::State& state, IniFile::Use use)
{
    const QString templates = TemplateFolder(ProgramFolder());
    const QString paths[] = {QDir(templates).filePath(QStringLiteral("House.ini")),
                             QDir(templates).filePath(QStringLiteral("Door.ini"))};
    std::size_t which = 0;
    for (auto _ : state) {
        const IniFile ini(paths[which], use);
        const std::string name = ini.readString("Door", "name0", "");
        benchmark::DoNotOptimize(name.data());
        which = 1 - which;
    }
}
BENCHMARK_CAPTURE(Load_preset_file, plain, IniFile::Use::ReadOnly)->Name("Load/preset_file");
BENCHMARK_CAPTURE(Load_preset_file, for_save, IniFile::Use::ReadAndSave)
    ->Name("Load/preset_file_for_save");

// --- Project save --------------------------------------------------------------------------------

std::string LargeFilePath(std::size_t bytes)
{
    const std::string path = Local(
        Scratch().filePath(QStringLiteral("large-%1.ini").arg(static_cast<qulonglong>(bytes))));
    WriteWholeFile(path.c_str(), LargeIniFile(FullModel(), bytes));
    return path;
}

void Save_project(benchmark::State& state)
{
    const std::string path = LargeFilePath(static_cast<std::size_t>(state.range(0)));
    const QString qpath = QString::fromLocal8Bit(path.c_str());
    for (auto _ : state) {
        if (SaveProject(FullModel(), qpath))
            state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(ReadWholeFile(path.c_str()).size());
}
BENCHMARK(Save_project)
    ->Name("Save/project")
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Save_read_write(benchmark::State& state)
{
    const std::string path = LargeFilePath(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string content = ReadWholeFile(path.c_str());
        WriteWholeFile(path.c_str(), content);
        bytes = content.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Save_read_write)
    ->Name("Save/read_write")
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Save_read_write_sync(benchmark::State& state)
{
    const std::string path = LargeFilePath(static_cast<std::size_t>(state.range(0)));
    const std::string beside = path + ".new";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string content = ReadWholeFile(path.c_str());
        const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 ||
            ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(beside.c_str(), path.c_str()) != 0)
            state.SkipWithError("the plain save failed");
        bytes = content.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Save_read_write_sync)
    ->Name("Save/read_write_sync")
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
