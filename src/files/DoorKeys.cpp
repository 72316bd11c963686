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
    if (error.cause == FileErrc::RestoreFailed || error.cause == FileErrc::BackupInTheWay) {
        const QFileInfo file(ShownPath(ini.path()));
        const QString backup = QDir(file.absolutePath())
                                   .filePath(QFile::decodeName(BackupName(
                                       QFile::encodeName(file.fileName()).toStdString())
                                                                   .c_str()));
        if (QFileInfo::exists(backup))
            error.backup = QDir::toNativeSeparators(backup);
    }
    return error;
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
