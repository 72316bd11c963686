// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SaveCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

int RenameAt2(int folder, const char* from, const char* to, unsigned flags)
{
    // Without flags plain renameat does the same job, so a replacing rename does not depend on the
    // system having renameat2.
    if (flags == 0)
        return ::renameat(folder, from, folder, to);
#ifdef SYS_renameat2
    return static_cast<int>(::syscall(SYS_renameat2, folder, from, folder, to, flags));
#else
    // Keeps the rule that a failed call gives -1 with errno set, so callers need no case of their
    // own for a build without the call.
    errno = ENOSYS;
    return -1;
#endif
}

SaveCalls MakeSystem()
{
    SaveCalls calls;
    calls.openat = [](int folder, const char* name, int flags, mode_t mode) {
        return ::openat(folder, name, flags, mode);
    };
    calls.pwrite = [](int fd, const void* data, std::size_t size, off_t offset) {
        return ::pwrite(fd, data, size, offset);
    };
    calls.ftruncate = [](int fd, off_t size) { return ::ftruncate(fd, size); };
    calls.fsync = [](int fd) { return ::fsync(fd); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.linkat = [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
        return ::linkat(fromFolder, from, toFolder, to, flags);
    };
    calls.renameat2 = RenameAt2;
    // With flags 0 this removes a file's name but refuses a folder.
    calls.unlinkat = [](int folder, const char* name) { return ::unlinkat(folder, name, 0); };
    calls.fchown = [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); };
    calls.fsetxattr = [](int fd, const char* name, const void* value, std::size_t size) {
        // Flags 0 creates the attribute or replaces one the file already has.
        return ::fsetxattr(fd, name, value, size, 0);
    };
    return calls;
}

} // namespace

const SaveCalls& SaveCalls::System()
{
    // Built at the first call and kept until the program ends, so the reference a SaveJob holds
    // stays valid.
    static const SaveCalls calls = MakeSystem();
    return calls;
}
