// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProjectFile.h"

#include "files/DoorKeys.h"
#include "files/IniFile.h"
#include "wizard/WizardModel.h"

#include <QFile>
#include <QFileInfo>

namespace
{

constexpr std::string_view kRoom = "Room";
constexpr std::string_view kDoorIn = "Door";
constexpr std::string_view kDoorOut = "Door2";

// In this section the last three forms stand in page order, unlike in the door sections.
constexpr FileKey kRoomKeys[] = {
    {"id", Field::Id, KeyForm::Text},
    {"name0", Field::Nominative, KeyForm::Text},
    {"name1", Field::Genitive, KeyForm::Text},
    {"name2", Field::Dative, KeyForm::Text},
    {"name3", Field::Prepositional, KeyForm::Text},
    {"name4", Field::Accusative, KeyForm::Text},
    {"name5", Field::Instrumental, KeyForm::Text},
    {"zona", Field::Zone, KeyForm::EntryIndex}, // a typed zone is no entry: -1
    {"type", Field::LocationType, KeyForm::EntryIndex},
};

bool HoldsRoom(const IniFile& ini)
{
    return HoldsAnyKey(ini, kRoom, kRoomKeys);
}

// Refuses what cannot be a file to read before anything reads it: a folder, a pipe that would
// block, a device.
std::optional<QString> FileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Unable to open %1: the file does not exist").arg(ShownPath(path));
    if (!info.isFile())
        return QStringLiteral("Unable to open %1: it is not a regular file").arg(ShownPath(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Unable to open %1: it cannot be read").arg(ShownPath(path));
    return std::nullopt;
}

} // namespace

std::optional<QString> SaveProject(const WizardModel& model, const QString& path)
{
    IniFile ini(path);
    WriteKeys(ini, kRoom, model, Page::Location, kRoomKeys);
    WriteDoorKeys(ini, kDoorIn, model, Page::DoorIn, true);
    WriteDoorKeys(ini, kDoorOut, model, Page::DoorOut, true);
    return FlushOrFail(ini);
}

std::optional<QString> ProjectFileProblem(const QString& path)
{
    if (auto problem = FileProblem(path))
        return problem;
    const IniFile ini(path);
    if (!HoldsRoom(ini) && !HoldsDoorKeys(ini, kDoorIn) && !HoldsDoorKeys(ini, kDoorOut))
        return QStringLiteral("Unable to open %1: it is no project, it has none of the sections "
                              "Room, Door and Door2")
            .arg(ShownPath(path));
    return std::nullopt;
}

std::optional<QString> LoadProject(WizardModel& model, const QString& path)
{
    if (auto problem = ProjectFileProblem(path))
        return problem;
    const IniFile ini(path);
    // A fresh start first, so that what the file lacks is a start-up value, not a leftover.
    model.reset();

    // The nominative's reaction derives the other forms; the file's own forms replace them.
    if (auto error = ReadKeys(ini, kRoom, model, Page::Location, kRoomKeys))
        return error;

    if (auto error = ReadDoorKeys(ini, kDoorIn, model, Page::DoorIn, DoorKeyForm::Project))
        return error;
    return ReadDoorKeys(ini, kDoorOut, model, Page::DoorOut, DoorKeyForm::Project);
}

KelvaroFileKind KindOfFile(const QString& path)
{
    if (FileProblem(path))
        return KelvaroFileKind::Other;
    const IniFile ini(path);
    if (HoldsRoom(ini) || HoldsDoorKeys(ini, kDoorOut))
        return KelvaroFileKind::Project;
    if (HoldsDoorKeys(ini, kDoorIn))
        return KelvaroFileKind::DoorTemplate;
    return KelvaroFileKind::Other;
}

bool HoldsDoorTemplate(const QString& path)
{
    if (FileProblem(path))
        return false;
    const IniFile ini(path);
    return HoldsDoorKeys(ini, kDoorIn) && !HoldsRoom(ini);
}
