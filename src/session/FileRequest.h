// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileKeyTable.h" // FileKind: the kinds of file the file dialogs serve

#include <QString>

// What a file dialog is opened with: the kind of file, the folder it starts in and, for a save,
// the name it proposes (none when empty).
struct FileRequest {
    FileKind kind = FileKind::Project;
    QString folder;
    QString proposedName;
};
