// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Descriptor.h"
#include "files/FileError.h"
#include "files/SaveRoutes.h"
#include "files/ScratchFile.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>

namespace
{

// A file system without the feature, or a saver the system does not let use it.
bool MeansUnavailable(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS ||
           error == ENOENT || error == EPERM || error == EXDEV || error == EMLINK;
}

std::error_code WriteAndSync(const SaveJob& job, int fd)
{
    if (const std::error_code error = WriteAll(job.calls, fd, job.bytes, 0))
        return error;
    return SyncFile(job.calls, fd);
}

RouteResult NameTaken()
{
    return RouteResult::failed(make_error_code(FileErrc::ChangedMeanwhile));
}

} // namespace

RouteResult CreateUnnamed(const SaveJob& job)
{
    Descriptor fd(job.calls.openat(job.at.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                   0666));
    if (!fd.valid()) {
        const int error = errno;
        return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT
                   ? RouteResult::unavailable(LastSystemError())
                   : RouteResult::failed(LastSystemError());
    }
    if (const std::error_code error = WriteAndSync(job, fd.get()))
        return RouteResult::failed(error);
    // The name appears only now, with the whole content behind it.
    if (LinkUnnamed(job.calls, fd.get(), job.at, job.at.name) != 0) {
        if (errno == EEXIST)
            return NameTaken();
        return MeansUnavailable(errno) ? RouteResult::unavailable(LastSystemError())
                                       : RouteResult::failed(LastSystemError());
    }
    SyncFolder(job.calls, job.at.folder.get());
    // Synced and named: a late close error changes nothing on the disk.
    job.calls.close(fd.release());
    return RouteResult::saved();
}

RouteResult CreateFromScratch(const SaveJob& job)
{
    NamedScratch scratch;
    if (const std::error_code error = CreateNamedScratch(job.calls, job.at, 0666, scratch))
        return RouteResult::failed(error);
    const int folder = job.at.folder.get();
    const auto discard = [&] { job.calls.unlinkat(folder, scratch.name.c_str()); };
    if (const std::error_code error = WriteAndSync(job, scratch.fd.get())) {
        discard();
        return RouteResult::failed(error);
    }
    if (job.calls.renameat2(folder, scratch.name.c_str(), job.at.name.c_str(),
                            RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST) {
            discard();
            return NameTaken();
        }
        if (!MeansUnavailable(error)) {
            discard();
            return RouteResult::failed(LastSystemError());
        }
        // No renaming without replacing here: a second name, then the scratch one dropped.
        if (job.calls.linkat(folder, scratch.name.c_str(), folder, job.at.name.c_str(), 0) != 0) {
            const int linkError = errno;
            const std::error_code cause = LastSystemError();
            discard();
            if (linkError == EEXIST)
                return NameTaken();
            return MeansUnavailable(linkError) ? RouteResult::unavailable(cause)
                                               : RouteResult::failed(cause);
        }
        // A scratch name that stays is removed by the next save.
        discard();
    }
    SyncFolder(job.calls, folder);
    job.calls.close(scratch.fd.release());
    return RouteResult::saved();
}

RouteResult CreateDirectly(const SaveJob& job)
{
    const int folder = job.at.folder.get();
    Descriptor fd(job.calls.openat(folder, job.at.name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid())
        return errno == EEXIST ? NameTaken() : RouteResult::failed(LastSystemError());
    if (const std::error_code error = WriteAndSync(job, fd.get())) {
        // The file is the save's own, just made: nothing of the user's is lost with it.
        job.calls.unlinkat(folder, job.at.name.c_str());
        return RouteResult::failed(error);
    }
    SyncFolder(job.calls, folder);
    job.calls.close(fd.release());
    return RouteResult::saved();
}
