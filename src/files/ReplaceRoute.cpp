// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Descriptor.h"
#include "files/FileError.h"
#include "files/SaveRoutes.h"
#include "files/ScratchFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

namespace
{

const char* const kAccessList = "system.posix_acl_access";

bool HasAccessList(int fd)
{
    return ::fgetxattr(fd, kAccessList, nullptr, 0) >= 0;
}

std::vector<std::string> AttributeNames(int fd)
{
    std::vector<std::string> names;
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return names;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
        const std::string name(list.c_str() + at);
        at += name.size() + 1;
        names.push_back(name);
    }
    return names;
}

// The old file's extended attributes (file-manager tags, comments) on the new one; false when one
// of them cannot be copied, and the file is then better rewritten in place.
bool CopyAttributes(const SaveJob& job, int to)
{
    for (const std::string& name : AttributeNames(job.file)) {
        const ssize_t size = ::fgetxattr(job.file, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(job.file, name.c_str(), value.data(), value.size());
        if (got < 0 ||
            job.calls.fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got)) !=
                0)
            return false;
    }
    return true;
}

// The new file takes the old one's owner, group, mode and attributes, and its content. An
// access list the folder's default one gave it goes first: the file keeps its own permissions.
RouteResult Prepare(const SaveJob& job, int fd)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return RouteResult::failed(LastSystemError());
    if ((made.st_uid != job.old.st_uid || made.st_gid != job.old.st_gid) &&
        job.calls.fchown(fd, job.old.st_uid, job.old.st_gid) != 0)
        return RouteResult::unavailable(LastSystemError()); // the saver may not give it away
    if (::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != EOPNOTSUPP)
        return RouteResult::unavailable(LastSystemError());
    // After fchown, which may clear the set-id bits.
    if (::fchmod(fd, job.old.st_mode & 07777) != 0)
        return RouteResult::unavailable(LastSystemError());
    if (!CopyAttributes(job, fd))
        return RouteResult::unavailable(LastSystemError());
    if (const std::error_code error = WriteAll(job.calls, fd, job.bytes, 0))
        return RouteResult::failed(error);
    if (const std::error_code error = SyncFile(job.calls, fd))
        return RouteResult::failed(error);
    return RouteResult::saved();
}

// Only a file with one name and no access list of its own can be replaced by another file.
std::optional<RouteResult> Unreplaceable(const SaveJob& job)
{
    if (job.old.st_nlink != 1)
        return RouteResult::unavailable(std::make_error_code(std::errc::too_many_links));
    if (HasAccessList(job.file))
        return RouteResult::unavailable(std::make_error_code(std::errc::operation_not_supported));
    return std::nullopt;
}

// The scratch name over the file's own; the old file is still locked, so no other save of it
// runs in between.
RouteResult RenameOver(const SaveJob& job, Descriptor& scratch, const std::string& name)
{
    const int folder = job.at.folder.get();
    if (job.calls.renameat2(folder, name.c_str(), job.at.name.c_str(), 0) != 0) {
        const int error = errno;
        const std::error_code cause = LastSystemError();
        job.calls.unlinkat(folder, name.c_str());
        // A bind-mounted file cannot be renamed over; it can be rewritten.
        return error == EBUSY || error == EXDEV || error == EPERM
                   ? RouteResult::unavailable(cause)
                   : RouteResult::failed(cause);
    }
    SyncFolder(job.calls, folder);
    // Synced and named: a late close error changes nothing on the disk.
    job.calls.close(scratch.release());
    return RouteResult::saved();
}

} // namespace

RouteResult ReplaceUnnamed(const SaveJob& job)
{
    if (auto refused = Unreplaceable(job))
        return *refused;
    Descriptor fd(job.calls.openat(job.at.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                   0600));
    if (!fd.valid())
        return RouteResult::unavailable(LastSystemError());
    ::flock(fd.get(), LOCK_EX | LOCK_NB); // its name, once it has one, is no leftover
    const RouteResult prepared = Prepare(job, fd.get());
    if (prepared.outcome != RouteOutcome::Saved)
        return prepared;
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ScratchName(job.at.name, random());
        if (LinkUnnamed(job.calls, fd.get(), job.at, name) == 0)
            return RenameOver(job, fd, name);
        if (errno != EEXIST)
            return RouteResult::unavailable(LastSystemError()); // no /proc, no hard links
    }
    return RouteResult::unavailable(std::make_error_code(std::errc::file_exists));
}

RouteResult ReplaceFromScratch(const SaveJob& job)
{
    if (auto refused = Unreplaceable(job))
        return *refused;
    NamedScratch scratch;
    if (const std::error_code error = CreateNamedScratch(job.calls, job.at, 0600, scratch)) {
        // A folder the saver may not add to, for instance: the file itself may still be written.
        return error == std::errc::no_space_on_device || error.value() == EDQUOT
                   ? RouteResult::failed(error)
                   : RouteResult::unavailable(error);
    }
    const RouteResult prepared = Prepare(job, scratch.fd.get());
    if (prepared.outcome != RouteOutcome::Saved) {
        job.calls.unlinkat(job.at.folder.get(), scratch.name.c_str());
        return prepared;
    }
    return RenameOver(job, scratch.fd, scratch.name);
}
