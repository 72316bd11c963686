// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ProjectSession.h"

#include "files/BuilderWorld.h"
#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "files/WholeFile.h"
#include "session/ProjectNames.h"
#include "session/RecoveryCopy.h"
#include "session/SessionPrompts.h"
#include "wizard/NextLocation.h"
#include "wizard/SavedInput.h"
#include "wizard/WizardModel.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// A pause after an edit before the copy is written: typing costs no write per key, and a stop
// loses at most this much.
constexpr int kRecoveryPauseMs = 1000;

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// What the user is told of a left-over copy that could not be used and was set aside.
QString DamagedCopyText(const QString& damage, const QString& aside)
{
    return QString::fromUtf8("Копия несохранённых данных повреждена (%1) и отложена: %2")
        .arg(damage, QDir::toNativeSeparators(aside));
}

} // namespace

ProjectSession::ProjectSession(WizardModel& model, SessionPrompts& prompts,
                               const QString& programFolder, const QString& recoveryFolder)
    : model_(model), prompts_(prompts), folders_(programFolder),
      savedInput_(std::make_unique<SavedInput>(model)), recoveryFolder_(recoveryFolder),
      recovery_(std::make_unique<RecoveryCopy>(recoveryFolder))
{
    recoveryTimer_.setSingleShot(true);
    recoveryTimer_.setInterval(kRecoveryPauseMs);
    connect(&recoveryTimer_, &QTimer::timeout, this, [this] { writeRecoveryCopy(); });
    // Connected after SavedInput's own, so the unsaved state is up to date here.
    connect(&model_, &WizardModel::changeCompleted, this, [this] { inputChanged(); });
}

ProjectSession::~ProjectSession()
{
    if (!keepCopy_)
        recovery_->remove();
}

bool ProjectSession::unsaved() const
{
    return savedInput_->unsaved();
}

bool ProjectSession::mayReplaceInput()
{
    if (!unsaved())
        return true;
    switch (prompts_.askUnsavedEdits()) {
    case SessionPrompts::UnsavedEdits::Save:
        return saveAs();
    case SessionPrompts::UnsavedEdits::Discard:
        return true;
    case SessionPrompts::UnsavedEdits::Cancel:
        break;
    }
    return false;
}

bool ProjectSession::open(const QString& path)
{
    return open(IniFile(path));
}

bool ProjectSession::open(const IniFile& read)
{
    if (const auto problem = ProjectFileProblem(read)) {
        showError(*problem);
        return false;
    }
    const int savesBefore = saves_;
    if (!mayReplaceInput())
        return false;
    // The answer may have saved into this very file: what was read before is gone.
    if (saves_ != savesBefore)
        return load(IniFile(read.path()));
    return load(read);
}

bool ProjectSession::load(const IniFile& ini)
{
    if (const auto problem = ProjectFileProblem(ini)) {
        showError(*problem);
        return false;
    }
    std::optional<QString> error;
    {
        const WizardModel::Change change(model_);
        // No script of the input before stays on show; the result page starts as at start-up.
        model_.clearResult();
        error = LoadProject(model_, ini);
    }
    emit inputReplaced(); // a stopped load has changed the pages too
    // Even a stopped load shows what was read of the file, which is no edit of the user's.
    folders_.remember(FileKind::Project, ini.path());
    setProjectFile(ini.path());
    if (error)
        showError(*error);
    return true;
}

bool ProjectSession::newProject()
{
    if (!mayReplaceInput())
        return false;
    {
        const WizardModel::Change change(model_);
        model_.reset();
        model_.clearResult();
    }
    emit inputReplaced();
    setProjectFile(QString());
    return true;
}

bool ProjectSession::nextLocation()
{
    if (!mayReplaceInput())
        return false;
    {
        const WizardModel::Change change(model_);
        StartNextLocation(model_);
    }
    emit inputReplaced();
    setProjectFile(QString());
    return true;
}

bool ProjectSession::save()
{
    return projectFile_.isEmpty() ? saveAs() : saveInto(projectFile_);
}

bool ProjectSession::saveAs()
{
    const QString path =
        prompts_.askSaveFile({FileKind::Project, folders_.startFolder(FileKind::Project),
                              ProposedProjectName(model_.location().id)});
    return !path.isEmpty() && saveInto(path);
}

bool ProjectSession::reload()
{
    if (projectFile_.isEmpty() || !mayReplaceInput())
        return false;
    return load(IniFile(projectFile_));
}

bool ProjectSession::saveInto(const QString& path)
{
    if (!SameFile(path, projectFile_)) {
        // A project written into a template would turn it into a project.
        if (HoldsDoorTemplate(path)) {
            if (!prompts_.askOverwriteTemplate(path))
                return false;
        } else if (!mayWriteInto(path, QString())) {
            return false;
        }
    } else if (changedOnDisk()) {
        switch (prompts_.askChangedOnDisk(path)) {
        case SessionPrompts::ChangedOnDisk::SaveAnyway:
            break;
        case SessionPrompts::ChangedOnDisk::Reopen:
            reload();
            return false;
        case SessionPrompts::ChangedOnDisk::Cancel:
            return false;
        }
    }
    if (const auto error = SaveProject(model_, path)) {
        prompts_.showError(*error);
        return false;
    }
    ++saves_;
    RecordSavedProject(model_, path);
    folders_.remember(FileKind::Project, path);
    setProjectFile(path);
    return true;
}

bool ProjectSession::mayWriteInto(const QString& path, const QString& allowed)
{
    if (SameFile(path, allowed) || !QFileInfo::exists(path))
        return true;
    return prompts_.askOverwriteFile(path);
}

bool ProjectSession::changedOnDisk() const
{
    if (!projectBytes_)
        return false;
    const auto now = ReadBytesIfAny(projectFile_);
    // A file gone is written anew; one that cannot be read is the save's to report.
    return now && *now != *projectBytes_;
}

bool ProjectSession::mayClose()
{
    // A logout already asked; the close that follows it does not ask again.
    if (!closeAllowed_ && !mayReplaceInput())
        return false;
    recoveryTimer_.stop();
    recovery_->remove();
    closeAllowed_ = true;
    return true;
}

void ProjectSession::keepRecoveryCopy()
{
    keepCopy_ = true;
    if (unsaved())
        writeRecoveryCopy();
}

bool ProjectSession::saveDoorTemplate(Page door)
{
    const QString proposed =
        templateSaved_.isEmpty() ? QString() : QFileInfo(templateSaved_).fileName();
    const QString path = prompts_.askSaveFile(
        {FileKind::DoorTemplate, folders_.startFolder(FileKind::DoorTemplate), proposed});
    if (path.isEmpty() || !mayWriteInto(path, templateFile_))
        return false;
    if (const auto error = SaveDoorTemplate(model_, door, path)) {
        prompts_.showError(*error);
        return false;
    }
    folders_.remember(FileKind::DoorTemplate, path);
    templateSaved_ = path;
    templateFile_ = path;
    return true;
}

void ProjectSession::noteTemplateFile(const QString& path)
{
    templateFile_ = path;
}

bool ProjectSession::offerRecovery()
{
    const std::unique_ptr<RecoveryCopy> left = RecoveryCopy::TakeLeftOver(recoveryFolder_);
    if (!left)
        return false;
    QString damage;
    const auto facts = left->facts(&damage);
    if (!facts) {
        showError(DamagedCopyText(damage, left->setAside()));
        return false;
    }
    if (!prompts_.askRestore(facts->written)) {
        left->remove();
        return false;
    }
    std::optional<QString> error;
    {
        const WizardModel::Change change(model_);
        model_.clearResult();
        error = left->restoreInto(model_);
        if (error)
            model_.reset();
    }
    if (error) {
        const QString aside = left->setAside();
        emit inputReplaced();
        showError(DamagedCopyText(*error, aside));
        return false;
    }
    projectFile_ = facts->projectFile;
    projectBytes_ = projectFile_.isEmpty() ? std::nullopt : ReadBytesIfAny(projectFile_);
    savedInput_->markSaved();
    savedInput_->markRestored();
    emit inputReplaced();
    // This window's own copy exists before the one it came from goes.
    writeRecoveryCopy();
    left->remove();
    inputChanged();
    return true;
}

void ProjectSession::writeRecoveryCopy()
{
    recoveryTimer_.stop();
    if (!unsaved())
        return;
    if (const auto error = recovery_->write(model_, projectFile_)) {
        // Once: a folder that takes no copy would otherwise bring the box back at every pause.
        if (!recoveryFailed_)
            prompts_.showError(*error);
        recoveryFailed_ = true;
    }
}

void ProjectSession::setProjectFile(const QString& path)
{
    projectFile_ = path;
    // The project on the pages is no other project; a save may have added a room. Before the
    // mark: the rooms picked may move in the new list.
    LoadBuilderWorld(model_, path);
    projectBytes_ = path.isEmpty() ? std::nullopt : ReadBytesIfAny(path);
    savedInput_->markSaved();
    inputChanged();
    if (!path.isEmpty())
        emit projectFileBecameCurrent(path);
}

void ProjectSession::inputChanged()
{
    closeAllowed_ = false;
    if (!unsaved()) {
        recoveryTimer_.stop();
        recovery_->remove();
    } else if (!recoveryTimer_.isActive()) {
        // Not restarted by every edit: steady typing is still copied once a pause.
        recoveryTimer_.start();
    }
    emit titleChanged();
}

void ProjectSession::showError(const QString& message)
{
    prompts_.showError(FileError{message, {}, {}});
}
