// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Descriptor.h"
#include "files/FileError.h"
#include "files/SaveRoutes.h"
#include "files/ScratchFile.h"

#include <QCryptographicHash>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

// The backup of an in-place rewrite is one line of record, then the old bytes:
//   kelvaro-backup new <length> <sha256>
// The record names the content the save is about to write, so that a later save (and the user)
// can tell a backup made obsolete by a save that finished (the file holds exactly that content)
// from one that guards a torn file.

namespace
{

const std::string kRecordMark = "kelvaro-backup new ";
constexpr std::size_t kMaxRecord = 128;

std::string Sha256(std::string_view bytes)
{
    return QCryptographicHash::hash(
               QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string Record(std::string_view newBytes)
{
    return kRecordMark + std::to_string(newBytes.size()) + ' ' + Sha256(newBytes) + '\n';
}

enum class Backup {
    None,          // the name is free
    GuardsNothing, // the file holds the backup's bytes, or the rewrite never began
    Obsolete,      // the file holds the content its save was writing: that save finished
    GuardsTorn,    // the file may be torn: the user decides
    NotOwn,        // a pipe, a folder, a link, another user's file: no backup of Kelvaro's
};

// Kelvaro's own backup is a regular file of the saver, of root, or of the file's owner (a backup
// root made takes the file's owner).
bool IsOwn(const struct stat& st, const SaveJob& job)
{
    return S_ISREG(st.st_mode) &&
           (st.st_uid == ::geteuid() || st.st_uid == 0 || st.st_uid == job.old.st_uid);
}

// What lies at the backup's name. It is opened without waiting (a pipe there has no writer) and
// judged by what it is, never by an error an earlier call left.
Backup Examine(const SaveJob& job, const std::string& name, std::error_code& error)
{
    const Descriptor fd(::openat(job.at.folder.get(), name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (!fd.valid()) {
        if (errno == ENOENT)
            return Backup::None;
        if (errno == ELOOP || errno == ENXIO || errno == EACCES)
            return Backup::NotOwn; // a link, a socket, a file this saver may not read
        error = LastSystemError();
        return Backup::GuardsTorn;
    }
    if (::fstat(fd.get(), &st) != 0) {
        error = LastSystemError();
        return Backup::GuardsTorn;
    }
    if (!IsOwn(st, job))
        return Backup::NotOwn;
    std::error_code unread; // what was read before a failed read is judged as it is
    const std::string held = ReadUpTo(fd.get(), kMaxRecord + job.oldBytes.size() + 1, unread);
    const std::string_view all = held;
    std::string_view body = all;
    std::string_view record;
    const std::size_t lineEnd = all.find('\n');
    if (all.substr(0, kRecordMark.size()) == std::string_view(kRecordMark).substr(0, all.size())) {
        if (lineEnd == std::string_view::npos)
            return Backup::GuardsNothing; // killed while the record was written
        record = all.substr(kRecordMark.size(), lineEnd - kRecordMark.size());
        body = all.substr(lineEnd + 1);
    }
    // Killed while the backup was written, or after the old bytes were put back.
    if (body.size() <= job.oldBytes.size() && job.oldBytes.substr(0, body.size()) == body)
        return Backup::GuardsNothing;
    if (!record.empty() &&
        record == std::to_string(job.oldBytes.size()) + ' ' + Sha256(job.oldBytes))
        return Backup::Obsolete;
    return Backup::GuardsTorn;
}

// The record and the old bytes in a synced file beside the one rewritten: a kill during the
// rewrite leaves them on the disk. Nothing, and no error, when the folder takes no new file from
// this saver; the rewrite then keeps them in memory only.
std::error_code WriteBackup(const SaveJob& job, const std::string& name, bool& made)
{
    made = false;
    const int folder = job.at.folder.get();
    std::error_code error;
    switch (Examine(job, name, error)) {
    case Backup::None:
        break;
    case Backup::GuardsNothing:
    case Backup::Obsolete:
        if (job.calls.unlinkat(folder, name.c_str()) != 0)
            return LastSystemError();
        break;
    case Backup::GuardsTorn:
        return error ? error : make_error_code(FileErrc::BackupInTheWay);
    case Backup::NotOwn:
        return make_error_code(FileErrc::BackupNameTaken);
    }
    Descriptor fd(job.calls.openat(folder, name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        if (errno == EEXIST)
            return make_error_code(FileErrc::BackupNameTaken); // taken meanwhile
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return {};
        return LastSystemError();
    }
    made = true;
    // The file's owner can read and remove the backup of a save root made; where the saver may
    // not give it away, it stays the saver's.
    if (job.calls.fchown(fd.get(), job.old.st_uid, job.old.st_gid) != 0)
        job.calls.fchown(fd.get(), static_cast<uid_t>(-1), job.old.st_gid);
    error = WriteAll(job.calls, fd.get(), Record(job.bytes) + std::string(job.oldBytes), 0);
    if (!error)
        error = SyncFile(job.calls, fd.get());
    if (error) {
        job.calls.unlinkat(folder, name.c_str());
        made = false;
        return error;
    }
    job.calls.close(fd.release());
    SyncFolder(job.calls, folder);
    return {};
}

std::error_code WriteContent(const SaveJob& job, std::string_view bytes, std::size_t oldSize)
{
    if (std::error_code error = WriteAll(job.calls, job.file, bytes, 0))
        return error;
    if (bytes.size() < oldSize && job.calls.ftruncate(job.file, static_cast<off_t>(bytes.size())))
        return LastSystemError();
    return SyncFile(job.calls, job.file);
}

} // namespace

RouteResult RewriteInPlace(const SaveJob& job)
{
    // A disk too full for the larger content fails here, before a byte has changed.
    if (job.bytes.size() > job.oldBytes.size() &&
        ::fallocate(job.file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(job.bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return RouteResult::failed(LastSystemError());

    const std::string backup = BackupName(job.at.name);
    bool backedUp = false;
    if (const std::error_code error = WriteBackup(job, backup, backedUp))
        return RouteResult::failed(error);

    const std::error_code written = WriteContent(job, job.bytes, job.oldBytes.size());
    if (written) {
        if (WriteContent(job, job.oldBytes, job.bytes.size()))
            return RouteResult::failed(make_error_code(FileErrc::RestoreFailed)); // backup kept
    }
    // A backup that cannot go now is obsolete, and the next save removes it.
    if (backedUp) {
        job.calls.unlinkat(job.at.folder.get(), backup.c_str());
        SyncFolder(job.calls, job.at.folder.get());
    }
    return written ? RouteResult::failed(written) : RouteResult::saved();
}
