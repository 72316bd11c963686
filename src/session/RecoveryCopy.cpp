// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RecoveryCopy.h"

#include "files/DoorKeys.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "wizard/WizardModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

// Keeps a window's unsaved input in a locked file and hands back one whose lock is free. write()
// takes the lock at its first call, fills a ".new" file and renames it over the copy. For a
// left-over, TakeLeftOver() returns an object that already holds the lock; facts() and
// restoreInto() then read the file, and remove() or setAside() ends its use. Both sides share
// path_ and lock_.
constexpr std::string_view kSection = "Recovery";
constexpr std::string_view kWrittenKey = "written";
constexpr std::string_view kProjectKey = "project";
constexpr std::string_view kAutoCasesKey = "autoCases";
// Has to match the names lock() makes, but not those ending in ".ini.new" or ".lock" or starting
// with "damaged-", which TakeLeftOver() must pass over.
const QString kPattern = QStringLiteral("recovery-*.ini");

QString LockPathOf(const QString& copy)
{
    // Drops the four characters of ".ini", so the path must end in them: "recovery-12-34.ini"
    // gives "recovery-12-34.lock".
    return copy.left(copy.size() - 4) + QStringLiteral(".lock");
}

// The lock's file, open and locked, or -1 when another process holds it.
int TakeLock(const QString& lockPath)
{
    // O_CREAT lets a copy be taken even when its lock file is gone. O_CLOEXEC keeps a program
    // started from here from inheriting the descriptor, which would hold the lock after this
    // process ends.
    const int fd =
        ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB fails at once instead of waiting for the holder to finish. A flock belongs to the
    // opened file, so a second open in this same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString RestoreQuestion(const QDateTime& written)
{
    return QString::fromUtf8("Восстановить несохранённые данные от %1?")
        .arg(QLocale(QLocale::Russian)
                 .toString(written.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm")));
}

RecoveryCopy::RecoveryCopy(QString folder) : folder_(std::move(folder)) {}

// Takes over a descriptor that is already locked; unlock() closes it.
RecoveryCopy::RecoveryCopy(QString folder, QString path, int lockDescriptor)
    : folder_(std::move(folder)), path_(std::move(path)), lock_(lockDescriptor)
{
}

RecoveryCopy::~RecoveryCopy()
{
    unlock();
}

QString RecoveryCopy::DefaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kelvaro");
}

std::unique_ptr<RecoveryCopy> RecoveryCopy::TakeLeftOver(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kPattern}, QDir::Files, QDir::Time)) {
        const QString path = dir.filePath(name);
        const int fd = TakeLock(LockPathOf(path));
        if (fd >= 0)
            return std::unique_ptr<RecoveryCopy>(new RecoveryCopy(folder, path, fd));
    }
    return nullptr;
}

bool RecoveryCopy::lock()
{
    // Later writes keep the first path and so replace the same copy. After remove() the lock is -1
    // again, and the next write picks a new name.
    if (lock_ >= 0)
        return true;
    if (!QDir().mkpath(folder_))
        return false;
    // Named after this process and the moment, so two windows, or a later one with the same
    // process number, never share a name.
    path_ = QDir(folder_).filePath(QStringLiteral("recovery-%1-%2.ini")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QDateTime::currentMSecsSinceEpoch()));
    lock_ = TakeLock(LockPathOf(path_));
    return lock_ >= 0;
}

void RecoveryCopy::unlock()
{
    if (lock_ >= 0)
        ::close(lock_);
    // Makes a second call harmless, as when the destructor runs after remove().
    lock_ = -1;
}

std::optional<FileError> RecoveryCopy::write(const WizardModel& model, const QString& projectFile)
{
    // Locked before the copy exists, so that no other window takes it for a left-over one.
    if (!lock())
        return FileError{QString::fromUtf8("Не удалось создать копию несохранённых данных в %1")
                             .arg(QDir::toNativeSeparators(folder_)),
                         LastSystemError(),
                         {}};
    // Beside the copy, so the rename stays within one folder and replaces the old file in one
    // step.
    const QString fresh = path_ + QStringLiteral(".new");
    QFile::remove(fresh); // a half-written one a stop left
    IniFile ini(fresh);
    ini.writeString(kSection, kWrittenKey,
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString());
    // The result is plain ASCII, whatever letters the path has: "/a б.ini" becomes
    // "%2Fa%20%D0%B1.ini".
    ini.writeString(kSection, kProjectKey, projectFile.toUtf8().toPercentEncoding().toStdString());
    ini.writeString(kSection, kAutoCasesKey, model.autoCases() ? "1" : "0");
    WriteProject(model, ini);
    // Returning before the rename leaves the previous copy as it was.
    if (auto error = FlushOrFail(ini))
        return error;
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path_).constData()) !=
        0)
        return FileError{QString::fromUtf8("Не удалось записать копию несохранённых данных %1")
                             .arg(QDir::toNativeSeparators(path_)),
                         LastSystemError(),
                         {}};
    return std::nullopt;
}

bool RecoveryCopy::written() const
{
    // path_ is set before the first file is written, so a path alone does not prove a copy.
    return !path_.isEmpty() && QFile::exists(path_);
}

std::optional<RecoveryCopy::Facts> RecoveryCopy::facts(QString* damage) const
{
    const IniFile ini(path_);
    QString why;
    Facts facts;
    facts.written = QDateTime::fromString(
        QString::fromStdString(ini.readString(kSection, kWrittenKey, "")), Qt::ISODateWithMs);
    // The read status comes first: an unreadable file has no valid time either, and would be
    // reported for the wrong reason.
    if (ini.readStatus() != FileReadStatus::Read)
        why = QString::fromUtf8("она не читается");
    else if (!facts.written.isValid())
        why = QString::fromUtf8("в ней нет времени записи");
    else if (const auto problem = ProjectFileProblem(ini))
        why = QString::fromUtf8("в ней нет данных страниц");
    if (!why.isEmpty()) {
        if (damage)
            *damage = why;
        return std::nullopt;
    }
    // A missing key reads as an empty path, which stands for input with no project file.
    facts.projectFile = QString::fromUtf8(QByteArray::fromPercentEncoding(
        QByteArray::fromStdString(ini.readString(kSection, kProjectKey, ""))));
    return facts;
}

std::optional<QString> RecoveryCopy::restoreInto(WizardModel& model) const
{
    const IniFile ini(path_);
    if (const auto error = LoadProject(model, ini))
        return error;
    // Reached only after a load without error. Any value but "0", a missing key included, turns
    // the flag on.
    model.setFlag(Page::Location, Field::AutoCases,
                  ini.readString(kSection, kAutoCasesKey, "1") != "0");
    return std::nullopt;
}

void RecoveryCopy::remove()
{
    if (!path_.isEmpty()) {
        // The files go while the lock is still held, so no other window can take the copy halfway
        // through.
        QFile::remove(path_);
        QFile::remove(path_ + QStringLiteral(".new"));
        QFile::remove(LockPathOf(path_));
    }
    unlock();
    path_.clear();
}

QString RecoveryCopy::setAside()
{
    const QFileInfo info(path_);
    const QString aside = info.dir().filePath(QStringLiteral("damaged-") + info.fileName());
    std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData());
    QFile::remove(LockPathOf(path_));
    unlock();
    // With the path empty, a later remove() does not touch the file set aside.
    path_.clear();
    return aside;
}
