// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "model/Fields.h"
#include "session/FileFolders.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

class IniFile;
class RecoveryCopy;
class SavedInput;
class SessionPrompts;
class WizardModel;

// The life of one project in the window: which file the input belongs to, what that file held
// when it was last read or saved, whether the input holds edits not saved in it, where the file
// dialogs start, and the recovery copy of unsaved edits. Every way in (the open dialog, a drop,
// the command line, new) and every save goes through here, and each asks about unsaved edits
// before it reads, so a file opened is the file as it is after any save the question led to.
class ProjectSession : public QObject
{
    Q_OBJECT

public:
    // `recoveryFolder` holds the recovery copies (RecoveryCopy::DefaultFolder() in the program).
    ProjectSession(WizardModel& model, SessionPrompts& prompts, const QString& programFolder,
                   const QString& recoveryFolder);
    ~ProjectSession() override; // a copy is removed unless keepRecoveryCopy() was called

    // The project file the input belongs to; empty for a new project.
    const QString& projectFile() const { return projectFile_; }
    bool unsaved() const;
    FileFolders& folders() { return folders_; }

    // Whether the input may be replaced: true when it holds no unsaved edits, or the user saved
    // them (save as, asked for the file) or let them go. Cancelled or failed: false.
    bool mayReplaceInput();

    // Opens a project file: after the question, every field from the file. A file that cannot
    // be opened is named in an error box and changes nothing, before anything is asked.
    bool open(const QString& path);
    // The same for a file already read (a drop); read again when the question led to a save.
    bool open(const IniFile& read);
    // Every field back to its start-up value, after the question.
    bool newProject();
    // The next location of the zone (StartNextLocation), after the same question; a new project.
    bool nextLocation();
    // Into the project file, or as saveAs() when there is none.
    bool save();
    // Asks for the file (proposing the identifier's name) and saves the project into it.
    bool saveAs();
    // The project file as it is on disk now, after the question.
    bool reload();
    // Whether the window may close: asks as before replacing the input. Once true, the recovery
    // copy is gone.
    bool mayClose();
    // The desktop ends the session without waiting for an answer: the copy is brought up to
    // date and stays for the next start.
    void keepRecoveryCopy();

    // Saves a door page as a template, asking for the file (the last template's name proposed).
    bool saveDoorTemplate(Page door);
    // A template was loaded from this file: saving into it asks nothing.
    void noteTemplateFile(const QString& path);

    // Offers the copy a stopped window left, if there is one: restored, the input is as it was,
    // unsaved; declined, the copy is removed; damaged, it is reported and set aside. True when
    // the input was restored.
    bool offerRecovery();
    // Writes the recovery copy now rather than after the pause.
    void writeRecoveryCopy();

signals:
    // A project file became the one the input belongs to: opened, saved or restored.
    void projectFileBecameCurrent(const QString& path);
    // The project file or the unsaved state may have changed: the title follows.
    void titleChanged();
    // The input was replaced as a whole (opened, new, restored): the location page goes on show.
    void inputReplaced();

private:
    bool load(const IniFile& ini);
    bool saveInto(const QString& path);
    bool mayWriteInto(const QString& path, const QString& allowed);
    bool changedOnDisk() const;
    void setProjectFile(const QString& path);
    void inputChanged();
    void showError(const QString& message);

    WizardModel& model_;
    SessionPrompts& prompts_;
    FileFolders folders_;
    std::unique_ptr<SavedInput> savedInput_;
    QString projectFile_;
    std::optional<std::string> projectBytes_; // what the project file held when read or saved
    int saves_ = 0;
    QString templateFile_;  // the template last loaded or saved
    QString templateSaved_; // the template last saved, whose name the next template save proposes
    QString recoveryFolder_;
    std::unique_ptr<RecoveryCopy> recovery_;
    QTimer recoveryTimer_;
    bool keepCopy_ = false;
    bool recoveryFailed_ = false;
    bool closeAllowed_ = false; // the user let the window close, and nothing changed since
};
