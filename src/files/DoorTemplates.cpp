// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorTemplates.h"

#include "files/DoorKeys.h"
#include "files/FileKeyTable.h"
#include "files/IniFile.h"
#include "files/SectionKeys.h"
#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

// Moves a door page's keys between the model and an INI file. A preset load turns the entry index
// into a file name, tries the user's folder before the program's and hands the opened file to the
// overload taking an IniFile, where a load by path ends too. A save puts the keys into an IniFile
// first and flushes it last, and its result is that of the flush.
constexpr std::string_view kSection = "Door";

} // namespace

QString TemplateFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Standart_Templates"));
}

QString UserTemplateFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("kelvaro/Standart_Templates"));
}

QStringList PresetFolders(const QString& programFolder)
{
    return {UserTemplateFolder(), TemplateFolder(programFolder)};
}

QString FindPresetFile(int index, const QStringList& folders)
{
    const char* fileName = TemplateFileName(index);
    // An empty name means the entry has no preset; joined to a folder, it would give the folder
    // itself.
    if (!*fileName)
        return {};
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::optional<QString> LoadDoorTemplate(WizardModel& model, Page door, int index,
                                        const QString& programFolder, QString* readFrom)
{
    // Cleared before the first return, so a path from an earlier load cannot pass for this one's.
    if (readFrom)
        readFrom->clear();
    const char* fileName = TemplateFileName(index);
    if (!*fileName)
        return std::nullopt;
    // The first folder with the preset, as FindPresetFile finds it; the read is the look, so a
    // preset costs one open. A preset is only read: no save goes back to it.
    for (const QString& folder : PresetFolders(programFolder)) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
        const IniFile ini(path, IniFile::Use::ReadOnly);
        const FileReadStatus status = ini.readStatus();
        // A failed read moves on to the next folder only if no regular file is seen at the path. A
        // preset that is there but unreadable ends the search, so the program's copy does not
        // silently replace the user's.
        if (status == FileReadStatus::Missing || status == FileReadStatus::NotRegular ||
            (status == FileReadStatus::Failed && !QFileInfo(path).isFile()))
            continue;
        // Set before the keys are read, so the caller has the path even when a bad value stops the
        // load.
        if (readFrom)
            *readFrom = path;
        return LoadDoorTemplateFile(model, door, ini);
    }
    return std::nullopt; // a missing preset is no error
}

std::optional<QString> LoadDoorTemplateFile(WizardModel& model, Page door, const QString& path)
{
    return LoadDoorTemplateFile(model, door, IniFile(path));
}

std::optional<QString> LoadDoorTemplateFile(WizardModel& model, Page door, const IniFile& ini)
{
    return ReadSectionKeys(ini, kSection, KeySection::Door, FileKind::DoorTemplate, model, door);
}

std::optional<FileError> SaveDoorTemplate(const WizardModel& model, Page door, const QString& path)
{
    IniFile ini(path);
    WriteSectionKeys(ini, kSection, KeySection::Door, FileKind::DoorTemplate, model, door);
    return FlushOrFail(ini);
}
