// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The kinds of file the file dialogs serve.
enum class FileKind { DoorTemplate, Project };

// What a file dialog is opened with: the kind of file, the folder it starts in and, for a save,
// the name it proposes (none when empty).
struct FileRequest {
    FileKind kind = FileKind::Project;
    QString folder;
    QString proposedName;
};
