// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/FileRequest.h"

#include <QString>

// The folder each file dialog starts in. Templates, projects and scripts each remember the folder of the
// last file saved or opened, across runs (settings folders/templates, folders/projects, folders/scripts). The
// first time, or once that folder is gone, the dialog starts in the program's folder if the user
// can write there, else in the user's documents folder, else in the home folder.
class FileFolders
{
public:
    explicit FileFolders(QString programFolder);

    QString startFolder(FileKind kind) const;
    void remember(FileKind kind, const QString& filePath);

private:
    QString programFolder_;
};

// Whether the user can write into `folder`: the system lets them, and its mode grants writing to
// someone. The second half keeps a folder made read-only on purpose read-only for root too, who
// could write there anyway.
bool UserCanWriteFolder(const QString& folder);
