// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class WizardModel;

// A copy of the whole input, kept in the user's state folder while edits are unsaved, so that a
// kill, a crash or a power cut loses nothing typed. Each running window keeps a copy of its own,
// locked (flock) while the window runs; the system drops the lock when the process ends however
// it ends, so a copy nobody holds was left by a window that stopped without closing.
//
// The copy is a project file (sections Room, Door, Door2) with a section Recovery beside them:
// when it was written, the project file the input belongs to (percent-encoded UTF-8) and the
// automatic case forms' box, which a project does not keep.
class RecoveryCopy
{
public:
    // A copy of this window's own in `folder`; nothing is written before write().
    explicit RecoveryCopy(QString folder);
    ~RecoveryCopy(); // lets go of the lock; the copy stays where it is
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // $XDG_STATE_HOME/kelvaro, ~/.local/state/kelvaro unless XDG_STATE_HOME names an absolute
    // folder.
    static QString DefaultFolder();

    // A copy another window left, locked for this one now; nothing when there is none. The
    // newest goes first.
    static std::unique_ptr<RecoveryCopy> TakeLeftOver(const QString& folder);

    // Writes the input as a whole new file through the safe save and puts it in the place of the
    // copy before, so that a stop at any moment leaves one whole copy.
    std::optional<FileError> write(const WizardModel& model, const QString& projectFile);
    bool written() const;
    const QString& path() const { return path_; }

    // What a copy holds, as read back.
    struct Facts {
        QDateTime written;
        QString projectFile;
    };
    // When the copy was written and for which project, or the reason it is damaged.
    std::optional<Facts> facts(QString* damage = nullptr) const;
    // Puts the copy's input into the model (every field anew, as opening a project does); the
    // reason it is damaged, or nothing.
    std::optional<QString> restoreInto(WizardModel& model) const;

    void remove();      // the copy and its lock are gone
    QString setAside(); // a damaged copy: renamed out of the way, never offered again; its new path

private:
    RecoveryCopy(QString folder, QString path, int lockDescriptor);
    bool lock();
    void unlock();

    QString folder_;
    QString path_; // empty until the first write of a window's own copy
    int lock_ = -1;
};

// The question offering a copy back: "Восстановить несохранённые данные от <время>?".
QString RestoreQuestion(const QDateTime& written);
