// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProjectFile.h"

#include "files/DoorKeys.h"
#include "files/FileKeyTable.h"
#include "files/IniFile.h"
#include "files/SectionKeys.h"
#include "files/WholeFile.h"
#include "wizard/WizardModel.h"


namespace
{

constexpr std::string_view kRoom = "Room";
constexpr std::string_view kDoorIn = "Door";
constexpr std::string_view kDoorOut = "Door2";

bool HoldsRoom(const IniFile& ini)
{
    return HoldsSectionKeys(ini, kRoom, KeySection::Room);
}

bool HoldsDoorKeys(const IniFile& ini, std::string_view section)
{
    return HoldsSectionKeys(ini, section, KeySection::Door);
}

// The sections of a project and the page each holds, in file order.
struct ProjectSection {
    std::string_view name;
    KeySection keys;
    Page page;
};
constexpr ProjectSection kSections[] = {
    {kRoom, KeySection::Room, Page::Location},
    {kDoorIn, KeySection::Door, Page::DoorIn},
    {kDoorOut, KeySection::Door, Page::DoorOut},
};

// Refuses what cannot be a file to read, from its one read: a folder, a pipe that would block and
// a device are never read, nor a file larger than any project.
std::optional<QString> FileProblem(const IniFile& ini)
{
    const QString path = ShownPath(ini.path());
    switch (ini.readStatus()) {
    case FileReadStatus::Read:
        return std::nullopt;
    case FileReadStatus::Missing:
        return QString::fromUtf8("Не удалось открыть %1: такого файла нет").arg(path);
    case FileReadStatus::NotRegular:
        return QString::fromUtf8("Не удалось открыть %1: это не обычный файл").arg(path);
    case FileReadStatus::Failed:
        break;
    }
    if (ini.error() == FileErrc::TooLarge)
        return QString::fromUtf8("Не удалось открыть %1: файл больше %2 МиБ, слишком велик для проекта")
            .arg(path)
            .arg(kMaxFileSize >> 20);
    return QString::fromUtf8("Не удалось открыть %1: файл не читается").arg(path);
}

} // namespace

std::optional<FileError> SaveProject(const WizardModel& model, const QString& path)
{
    IniFile ini(path);
    for (const ProjectSection& section : kSections)
        WriteSectionKeys(ini, section.name, section.keys, FileKind::Project, model, section.page);
    return FlushOrFail(ini);
}

std::optional<QString> ProjectFileProblem(const IniFile& ini)
{
    if (auto problem = FileProblem(ini))
        return problem;
    if (!HoldsRoom(ini) && !HoldsDoorKeys(ini, kDoorIn) && !HoldsDoorKeys(ini, kDoorOut))
        return QString::fromUtf8("Не удалось открыть %1: это не проект, в нём нет ни одного из "
                                "разделов Room, Door и Door2")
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
    for (const ProjectSection& section : kSections) {
        if (auto error = ReadSectionKeys(ini, section.name, section.keys, FileKind::Project, model,
                                         section.page))
            return error;
    }
    return std::nullopt;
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
