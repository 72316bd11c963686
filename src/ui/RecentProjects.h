// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The projects opened or saved last, newest first, remembered across runs in the settings. A
// file gone since is dropped when the list is first read in a run; while the program runs it
// stays listed, so that the menu can show it as missing.
class RecentProjects
{
public:
    static constexpr int kLimit = 10;

    RecentProjects();

    // The project just became the window's: first in the list, once.
    void add(const QString& path);
    void clear();
    const QStringList& paths() const { return paths_; }

private:
    void store() const;

    QStringList paths_;
};
