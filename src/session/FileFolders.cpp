// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FileFolders.h"

#include "files/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{

// Chooses the folder a file dialog opens in and records the one last used. remember() and
// startFolder() build their settings key through the same function, so what one stores for a kind
// the other finds. Candidates are checked on disk at each call, and the home folder is the
// unchecked last resort.
QString SettingsKey(FileKind kind)
{
    switch (kind) {
    case FileKind::Project:
        return QStringLiteral("folders/projects");
    case FileKind::DoorTemplate:
        return QStringLiteral("folders/templates");
    case FileKind::Script:
        break;
    }
    return QStringLiteral("folders/scripts");
}

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

bool UserCanWriteFolder(const QString& folder)
{
    const QFileInfo info(folder);
    constexpr QFile::Permissions kAnyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A folder with mode 0555 gives 0 under the mask and is refused even where isWritable() is
    // true; 0755 passes through its owner bit.
    return info.isDir() && info.isWritable() && (info.permissions() & kAnyWrite);
}

FileFolders::FileFolders(QString programFolder) : programFolder_(std::move(programFolder)) {}

QString FileFolders::startFolder(FileKind kind) const
{
    const QString remembered = QSettings().value(SettingsKey(kind)).toString();
    if (IsFolder(remembered))
        return remembered;
    if (UserCanWriteFolder(programFolder_))
        return programFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (IsFolder(documents))
        return documents;
    return QDir::homePath();
}

void FileFolders::remember(FileKind kind, const QString& filePath)
{
    // Only the folder is kept, made absolute: "/a/b/c.ini" stores "/a/b".
    WriteSetting(SettingsKey(kind), QFileInfo(filePath).absolutePath());
}
