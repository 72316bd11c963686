// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <sys/stat.h>

// Finds the settings file, moves an unfit one out of the way, and writes single settings with
// failures reported at once. SetAsideUnfitSettingsFile has to run before the first QSettings use,
// and a callback has to be set by WatchSettingsWrites before a failing write, or that failure goes
// unreported.
QString SettingsFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kelvaro/Kelvaro.conf"));
}

std::optional<QString> SetAsideUnfitSettingsFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // lstat does not open the file, so a pipe cannot block here.
    if (::lstat(native.constData(), &st) != 0)
        return std::nullopt;
    if (S_ISREG(st.st_mode) && st.st_size <= kMaxSettingsFileSize)
        return std::nullopt;
    const QString aside = path + QStringLiteral(".unfit");
    if (std::rename(native.constData(), QFile::encodeName(aside).constData()) != 0)
        return QString::fromUtf8("Файл настроек %1 не обычный файл или слишком велик, и убрать "
                                 "его не удалось: настройки не будут сохраняться.")
            .arg(QDir::toNativeSeparators(path));
    return QString::fromUtf8("Файл настроек %1 не обычный файл или слишком велик: он отложен "
                             "как %2, настройки начаты заново.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
}

namespace
{
// Built at the first call and shared by the writer and the setter through the returned reference.
std::function<void()>& SettingsWriteWatcher()
{
    static std::function<void()> watcher;
    return watcher;
}
} // namespace

void WriteSetting(const QString& key, const QVariant& value)
{
    QSettings settings;
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
    // Without the sync, the status below would not yet tell of a failed write to disk.
    settings.sync();
    if (settings.status() != QSettings::NoError && SettingsWriteWatcher())
        SettingsWriteWatcher()();
}

void WatchSettingsWrites(std::function<void()> onFailure)
{
    SettingsWriteWatcher() = std::move(onFailure);
}
