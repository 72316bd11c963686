// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "session/FileRequest.h"

#include <QDateTime>
#include <QString>

// What the project session asks the user and tells them. The window answers with its dialogs;
// tests answer without a modal loop.
class SessionPrompts
{
public:
    virtual ~SessionPrompts() = default;

    // The file to save into, or an empty text when the user cancelled.
    virtual QString askSaveFile(const FileRequest& request) = 0;
    // What to do with edits not yet saved in a project before they would be lost.
    enum class UnsavedEdits { Save, Discard, Cancel };
    virtual UnsavedEdits askUnsavedEdits() = 0;
    // Whether a project may be written into `path`, which holds a door template.
    virtual bool askOverwriteTemplate(const QString& path) = 0;
    // Whether a save may write into `path`, an existing file that is not the one open.
    virtual bool askOverwriteFile(const QString& path) = 0;
    // The file to save into changed on disk since it was read: write over it, load it as it is
    // now, or neither.
    enum class ChangedOnDisk { SaveAnyway, Reopen, Cancel };
    virtual ChangedOnDisk askChangedOnDisk(const QString& path) = 0;
    // Whether to put back the input a stopped run left, written at `written`.
    virtual bool askRestore(const QDateTime& written) = 0;
    // A failure: its message (without the closing period) and the cause behind it.
    virtual void showError(const FileError& error) = 0;
};
