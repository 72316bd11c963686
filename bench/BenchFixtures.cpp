// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFixtures.h"

#include "files/ProjectFile.h"
#include "model/Cp1251.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace
{

// Builds benchmark input: a filled wizard model, the text of a door template, a large INI text,
// and plain whole-file reads and writes. Russian literals pass through W on their way into the
// model or a text, so they are held as Windows-1251 bytes. LargeIniFile chains the pieces:
// SaveProject writes the model to a temporary file, ReadWholeFile brings it back, and sections are
// appended in memory. File steps that are found to fail throw std::runtime_error.
std::string W(const char* utf8)
{
    return Cp1251FromUtf8(utf8);
}

void FillDoor(WizardModel& model, Page door, int descriptionLines)
{
    model.setText(door, Field::Nominative, W("дубовая дверь"));
    model.setGender(door, Gender::Feminine);
    std::string description;
    // Numbering starts at 0, so a count of 3 gives lines ending in 0, 1 and 2, each closed by a
    // line feed. A count of 0 leaves the description empty.
    for (int i = 0; i < descriptionLines; ++i) {
        description += W("Тяжелая дубовая дверь, окованная железом, строка номер ");
        description += std::to_string(i);
        description += '\n';
    }
    model.setText(door, Field::FullDescription, description);
    model.userPicked(door, Field::Material, 1);
    model.setListIndex(door, Field::MaterialKind, 3);
    model.setText(door, Field::Weight, "20");
    model.setText(door, Field::Volume, "100");
    model.setFlag(door, Field::CanOpen, true);
    model.setFlag(door, Field::HasLock, true);
    model.setText(door, Field::LockPassword, "secret");
    model.setFlag(door, Field::Directional, true);
    model.setListIndex(door, Field::Side, 1);
    model.setListIndex(door, Field::PassStatus, 2);
    model.setListIndex(door, Field::Actions, 0);
    // Each template differs from its default, so all four lines are written.
    model.setText(door, Field::EntryTemplate, W("\\ufM0 вош\\uf[ел,ла,ло,ли] из \\ofn1."));
    model.setText(door, Field::ExitTemplate, W("\\ufM0 вышел\\uf[,а,о,и] в \\ofn3."));
    model.setText(door, Field::FlyInTemplate, W("\\ufM0 влетел\\uf[,а,о,и] из \\ofn1."));
    model.setText(door, Field::FlyOutTemplate, W("\\ufM0 вылетел\\uf[,а,о,и] в \\ofn3."));
}

} // namespace

void FillFullModel(WizardModel& model, int descriptionLines)
{
    model.setText(Page::Location, Field::Id, "garden_02");
    model.setText(Page::Location, Field::Nominative, W("сад"));
    model.userPicked(Page::Location, Field::Zone, 12);
    model.setListIndex(Page::Location, Field::LocationType, 13);
    FillDoor(model, Page::DoorIn, descriptionLines);
    model.userPicked(Page::DoorIn, Field::FromRoom, 5);
    model.userPicked(Page::DoorIn, Field::ToRoom, 6);
    FillDoor(model, Page::DoorOut, descriptionLines);
    // Runs after both doors and the door-in rooms are set; any earlier, it would work on
    // unfinished values.
    model.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
    model.setResultKind(ResultKind::LocationAndBothDoors);
}

std::string PresetTemplate(const char* nameUtf8)
{
    const std::string name = W(nameUtf8);
    std::string text = "[Door]\r\n";
    // Appends to text by reference, so the order of the calls is the order of the keys: weight
    // with 20 becomes "weight=20" and CR LF.
    const auto line = [&](const char* key, const std::string& value) {
        text += key;
        text += '=';
        text += value;
        text += "\r\n";
    };
    line("name0", name);
    line("name1", name + W("и"));
    line("name2", name + W("и"));
    line("name3", name);
    line("name4", name + W("ью"));
    line("name5", name + W("и"));
    line("sex", "1");
    line("desc", W("Дверь."));
    line("mat1", "1");
    line("mat2", "3");
    line("weight", "20");
    line("volume", "100");
    line("open", "1");
    line("password", "");
    line("napr", "0");
    line("side", "0");
    line("status", "0");
    line("deistv", "0");
    line("tpl1", W("\\ufM0 приш\\uf[ел,ла,ло,ли] из \\ofn1."));
    line("tpl2", W("\\ufM0 уходит\\uf[,,,е] в \\ofn3."));
    line("tpl3", W("\\ufM0 прилетел\\uf[,а,о,и] из \\ofn1."));
    line("tpl4", W("\\ufM0 летит\\uf[,,,е] в \\ofn3."));
    return text;
}

std::string LargeIniFile(const WizardModel& model, std::size_t bytes)
{
    // The folder and its file are deleted when dir goes out of scope, so the content must be read
    // before returning.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.ini"));
    if (SaveProject(model, path))
        throw std::runtime_error("cannot write the project file");
    std::string text = ReadWholeFile(path.toLocal8Bit().constData());
    // Further sections of a hand-kept file: 20 keys each, values of ordinary length.
    for (int section = 0; text.size() < bytes; ++section) {
        // The size is tested only between sections, so the last one is always whole and the result
        // may pass the target. Extra0 adds 1010 bytes: 10 for the header, ten lines of 49 and ten
        // of 51.
        text += "[Extra" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 20; ++key) {
            text += "key" + std::to_string(key) + "=" +
                    W("значение ключа для проверки длины строки ") + std::to_string(key) + "\r\n";
        }
    }
    return text;
}

std::string ReadWholeFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        throw std::runtime_error("cannot open for reading");
    std::string bytes;
    char buffer[65536];
    std::size_t got;
    // A 102400-byte file arrives as 65536 and then 36864 bytes; the next read gives 0 and ends the
    // loop.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void WriteWholeFile(const char* path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        throw std::runtime_error("cannot open for writing");
    const std::size_t put = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Buffered bytes may reach the file only on closing, so that result counts too. Closing comes
    // first in the condition so that a short write still releases the file.
    if (std::fclose(file) != 0 || put != bytes.size())
        throw std::runtime_error("short write");
}
