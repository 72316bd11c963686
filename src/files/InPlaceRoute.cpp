// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Descriptor.h"
#include "files/FileError.h"
#include "files/SaveRoutes.h"
#include "files/ScratchFile.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <fcntl.h>

namespace
{

// A backup left by a save killed before it changed the file holds the file's bytes, or a first
// part of them (killed while the backup was written): it guards nothing and may go.
bool GuardsNothing(const SaveJob& job, const std::string& name)
{
    const Descriptor fd(
        ::openat(job.at.folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return false;
    std::string held(job.oldBytes.size() + 1, '\0');
    std::size_t got = 0;
    for (ssize_t n; got < held.size() &&
                    (n = ::pread(fd.get(), held.data() + got, held.size() - got,
                                 static_cast<off_t>(got))) > 0;)
        got += static_cast<std::size_t>(n);
    return got <= job.oldBytes.size() && job.oldBytes.substr(0, got) == std::string_view(held.data(), got);
}

// The old bytes in a synced file beside the one rewritten: a kill during the rewrite leaves them
// on the disk. Nothing, and no error, when the folder takes no new file from this saver; the
// rewrite then keeps them in memory only.
std::error_code WriteBackup(const SaveJob& job, const std::string& name, bool& made)
{
    made = false;
    const int folder = job.at.folder.get();
    Descriptor fd(job.calls.openat(folder, name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid() && errno == EEXIST && GuardsNothing(job, name) &&
        job.calls.unlinkat(folder, name.c_str()) == 0)
        fd.reset(job.calls.openat(folder, name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        if (errno == EEXIST)
            return make_error_code(FileErrc::BackupInTheWay); // an interrupted save's, kept
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return {};
        return LastSystemError();
    }
    made = true;
    std::error_code error = WriteAll(job.calls, fd.get(), job.oldBytes, 0);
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
    if (backedUp) {
        job.calls.unlinkat(job.at.folder.get(), backup.c_str());
        SyncFolder(job.calls, job.at.folder.get());
    }
    return written ? RouteResult::failed(written) : RouteResult::saved();
}
