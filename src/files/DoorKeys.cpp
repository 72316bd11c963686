// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorKeys.h"

#include "files/IniFile.h"
#include "files/ScratchFile.h"

#include <QDir>
#include <QFileInfo>

// Ends a save: flushes the INI file and, on failure, builds a FileError with the absolute path,
// naming a backup only for causes that concern one.
std::optional<FileError> FlushOrFail(IniFile& ini)
{
    if (ini.flush())
        return std::nullopt;
    return SaveFailed(ini.path(), ini.error(), ini.backupPath());
}

FileError SaveFailed(const QString& path, std::error_code cause, const QString& backupPath)
{
    FileError error{QStringLiteral("Unable to write to %1").arg(ShownPath(path)), cause, QString()};
    const QString backup = QDir::toNativeSeparators(backupPath);
    // A failed restore may have no backup, since the rewrite goes on without one where the folder
    // refuses new files.
    if (cause == FileErrc::BackupInTheWay || cause == FileErrc::BackupNameTaken ||
        (cause == FileErrc::RestoreFailed && QFileInfo::exists(backup)))
        error.backup = backup;
    return error;
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
