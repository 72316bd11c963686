// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SessionPrompts.h"
#include "ui/Dialogs.h"

// Passes the session's questions to the dialogs object with the window as parent, so whoever asks
// them needs no widget. No answer is changed or kept on the way: what a dialog returns is what the
// caller gets. showError does more than pass on, since it first chooses the detail text.
class QWidget;

// The project session's questions, asked by the window's dialogs over the window.
class WindowPrompts : public SessionPrompts
{
public:
    WindowPrompts(Dialogs& dialogs, QWidget* window) : dialogs_(dialogs), window_(window) {}

    QString askSaveFile(const FileRequest& request) override
    {
        return dialogs_.askSaveFile(window_, request);
    }
    UnsavedEdits askUnsavedEdits() override { return dialogs_.askUnsavedEdits(window_); }
    bool askOverwriteTemplate(const QString& path) override
    {
        return dialogs_.askOverwriteTemplate(window_, path);
    }
    bool askOverwriteFile(const QString& path) override
    {
        return dialogs_.askOverwriteFile(window_, path);
    }
    ChangedOnDisk askChangedOnDisk(const QString& path) override
    {
        return dialogs_.askChangedOnDisk(window_, path);
    }
    bool askRestore(const QDateTime& written) override
    {
        return dialogs_.askRestore(window_, written);
    }
    void showError(const FileError& error) override;

private:
    // Held by reference and not owned, so the dialogs must outlive this object.
    Dialogs& dialogs_;
    QWidget* window_;
};
