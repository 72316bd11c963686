// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// The kinds of file the window's file dialogs serve.
enum class FileKind { DoorTemplate, Project, Script };

// What a file dialog is opened with: the kind of file, the folder it starts in and, for a save,
// the name it proposes (none when empty).
struct FileRequest {
    FileKind kind = FileKind::Project;
    QString folder;
    QString proposedName;
};

// The window's modal questions, behind a seam so that tests can answer them without a modal loop.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The file to save into, or an empty text when the user cancelled.
    virtual QString askSaveFile(QWidget* parent, const FileRequest& request) = 0;
    // The existing file to open, or an empty text when the user cancelled.
    virtual QString askOpenFile(QWidget* parent, const FileRequest& request) = 0;
    // What to do with edits not yet saved in a project before they would be lost.
    enum class UnsavedEdits { Save, Discard, Cancel };
    virtual UnsavedEdits askUnsavedEdits(QWidget* parent) = 0;
    // Whether a project may be written into `path`, which holds a door template.
    virtual bool askOverwriteTemplate(QWidget* parent, const QString& path) = 0;
    // The script on show no longer follows the pages: generate it anew first, use it as it is,
    // or do nothing. `use` is what the script is for: copying or saving.
    enum class ScriptUse { Copy, Save };
    enum class StaleScript { UpdateFirst, AsIs, Cancel };
    virtual StaleScript askStaleScript(QWidget* parent, ScriptUse use) = 0;
    // The script is saved into an existing file: add it after the file's last line, or replace it.
    enum class ExistingScript { Append, Replace, Cancel };
    virtual ExistingScript askExistingScript(QWidget* parent, const QString& path) = 0;
    // The application's error box; `message` already ends in its period. A `detail` (the reason
    // behind it) shows under the message.
    virtual void showError(QWidget* parent, const QString& message,
                           const QString& detail = QString()) = 0;
};

// The real ones: Qt's own file dialogs and message boxes, in Russian.
class QtDialogs : public Dialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;
    QString askSaveFile(QWidget* parent, const FileRequest& request) override;
    QString askOpenFile(QWidget* parent, const FileRequest& request) override;
    UnsavedEdits askUnsavedEdits(QWidget* parent) override;
    bool askOverwriteTemplate(QWidget* parent, const QString& path) override;
    StaleScript askStaleScript(QWidget* parent, ScriptUse use) override;
    ExistingScript askExistingScript(QWidget* parent, const QString& path) override;
    void showError(QWidget* parent, const QString& message,
                   const QString& detail = QString()) override;
};
