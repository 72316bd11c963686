// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorKeys.h"

#include "files/IniFile.h"
#include "files/ScratchFile.h"

#include <QDir>
#include <QFileInfo>

std::optional<FileError> FlushOrFail(IniFile& ini)
{
    if (ini.flush())
        return std::nullopt;
    FileError error{QStringLiteral("Unable to write to %1").arg(ShownPath(ini.path())),
                    ini.error(), QString()};
    const QString backup = QDir::toNativeSeparators(ini.backupPath());
    if (error.cause == FileErrc::BackupInTheWay || error.cause == FileErrc::BackupNameTaken ||
        (error.cause == FileErrc::RestoreFailed && QFileInfo::exists(backup)))
        error.backup = backup;
    return error;
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
