// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <sys/types.h>

// The system calls through which a save changes the disk. The program passes the system's own;
// a test passes a copy with some replaced, to refuse a call as a file system without that feature
// would, or to stop the process at a chosen instant. Every call answers as the system does: -1
// with errno set on a failure.
struct SaveCalls {
    std::function<int(int folder, const char* name, int flags, mode_t mode)> openat;
    std::function<ssize_t(int fd, const void* data, std::size_t size, off_t offset)> pwrite;
    std::function<int(int fd, off_t size)> ftruncate;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(int fromFolder, const char* from, int toFolder, const char* to, int flags)>
        linkat;
    std::function<int(int folder, const char* from, const char* to, unsigned flags)> renameat2;
    std::function<int(int folder, const char* name)> unlinkat;
    std::function<int(int fd, uid_t owner, gid_t group)> fchown;
    std::function<int(int fd, const char* name, const void* value, std::size_t size)> fsetxattr;

    // The system's own calls.
    static const SaveCalls& System();
};
