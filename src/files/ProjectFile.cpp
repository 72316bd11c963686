// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProjectFile.h"

#include "files/DoorKeys.h"
#include "files/IniFile.h"
#include "files/WholeFile.h"
#include "wizard/WizardModel.h"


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

// The text of a zone typed by hand, which `zona` (an entry index) cannot hold.
constexpr const char* kTypedZone = "zona_text";

bool HoldsRoom(const IniFile& ini)
{
    return HoldsAnyKey(ini, kRoom, kRoomKeys);
}

// Refuses what cannot be a file to read, from its one read: a folder, a pipe that would block and
// a device are never read, nor a file larger than any project.
std::optional<QString> FileProblem(const IniFile& ini)
{
    const QString path = ShownPath(ini.path());
    switch (ini.readStatus()) {
    case FileReadStatus::Read:
        return std::nullopt;
    case FileReadStatus::Missing:
        return QStringLiteral("Unable to open %1: the file does not exist").arg(path);
    case FileReadStatus::NotRegular:
        return QStringLiteral("Unable to open %1: it is not a regular file").arg(path);
    case FileReadStatus::Failed:
        break;
    }
    if (ini.error() == FileErrc::TooLarge)
        return QStringLiteral("Unable to open %1: it is larger than %2 MiB, too large for a project")
            .arg(path)
            .arg(kMaxFileSize >> 20);
    return QStringLiteral("Unable to open %1: it cannot be read").arg(path);
}

} // namespace

std::optional<FileError> SaveProject(const WizardModel& model, const QString& path)
{
    IniFile ini(path);
    WriteProject(model, ini);
    return FlushOrFail(ini);
}

void WriteProject(const WizardModel& model, IniFile& ini)
{
    WriteKeys(ini, kRoom, model, Page::Location, kRoomKeys);
    // Only a zone that is no entry needs its text; a key left from an earlier save is kept true.
    const EditableList& zone = model.location().zone;
    if ((zone.index < 0 && !zone.text.empty()) || HoldsKey(ini, kRoom, kTypedZone))
        ini.writeString(kRoom, kTypedZone, ExactValue(zone.text));
    WriteDoorKeys(ini, kDoorIn, model, Page::DoorIn, true);
    WriteDoorProjectKeys(ini, kDoorIn, model, Page::DoorIn);
    WriteDoorKeys(ini, kDoorOut, model, Page::DoorOut, true);
    WriteDoorProjectKeys(ini, kDoorOut, model, Page::DoorOut);
}

std::optional<QString> ProjectFileProblem(const IniFile& ini)
{
    if (auto problem = FileProblem(ini))
        return problem;
    if (!HoldsRoom(ini) && !HoldsDoorKeys(ini, kDoorIn) && !HoldsDoorKeys(ini, kDoorOut))
        return QStringLiteral("Unable to open %1: it is no project, it has none of the sections "
                              "Room, Door and Door2")
            .arg(ShownPath(ini.path()));
    return std::nullopt;
}

std::optional<QString> LoadProject(WizardModel& model, const QString& path)
{
    return LoadProject(model, IniFile(path));
}

std::optional<QString> LoadProject(WizardModel& model, const IniFile& ini)
{
    if (auto problem = ProjectFileProblem(ini))
        return problem;
    // A fresh start first, so that what the file lacks is a start-up value, not a leftover.
    model.reset();

    // The nominative's reaction derives the other forms; the file's own forms replace them.
    if (auto error = ReadKeys(ini, kRoom, model, Page::Location, kRoomKeys))
        return error;
    if (model.location().zone.index < 0 && HoldsKey(ini, kRoom, kTypedZone))
        model.setListText(Page::Location, Field::Zone, ini.readString(kRoom, kTypedZone, ""));

    if (auto error = ReadDoorKeys(ini, kDoorIn, model, Page::DoorIn, DoorKeyForm::Project))
        return error;
    return ReadDoorKeys(ini, kDoorOut, model, Page::DoorOut, DoorKeyForm::Project);
}

KelvaroFileKind KindOfFile(const QString& path)
{
    return KindOfFile(IniFile(path));
}

KelvaroFileKind KindOfFile(const IniFile& ini)
{
    if (FileProblem(ini))
        return KelvaroFileKind::Other;
    if (HoldsRoom(ini) || HoldsDoorKeys(ini, kDoorOut))
        return KelvaroFileKind::Project;
    if (HoldsDoorKeys(ini, kDoorIn))
        return KelvaroFileKind::DoorTemplate;
    return KelvaroFileKind::Other;
}

bool HoldsDoorTemplate(const QString& path)
{
    const IniFile ini(path);
    return !FileProblem(ini) && HoldsDoorKeys(ini, kDoorIn) && !HoldsRoom(ini);
}
