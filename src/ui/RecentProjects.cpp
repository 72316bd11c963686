// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecentProjects.h"

#include "files/SettingsFile.h"

#include <QFileInfo>
#include <QSettings>

namespace
{

// Keeps a list of project paths in memory and hands it to the settings after each change.
const QString kRecentKey = QStringLiteral("projects/recent");

} // namespace

RecentProjects::RecentProjects()
{
    const QStringList stored = QSettings().value(kRecentKey).toStringList();
    for (const QString& path : stored) {
        if (QFileInfo(path).isFile() && !paths_.contains(path) && paths_.size() < kLimit)
            paths_ << path;
    }
    // Writes back only if missing, repeated or surplus paths were dropped.
    if (paths_ != stored)
        store();
}

void RecentProjects::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing first moves a known project to the front instead of listing it twice.
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kLimit)
        paths_.removeLast();
    store();
}

void RecentProjects::clear()
{
    paths_.clear();
    store();
}

void RecentProjects::store() const
{
    WriteSetting(kRecentKey, paths_.isEmpty() ? QVariant() : QVariant(paths_));
}
