// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls of a save with some of them replaced: refused as a file system without the
// feature refuses them, failing as a full disk fails, or watched.

#include "files/SaveCalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>

class TestCalls
{
public:
    const SaveCalls& get() const { return calls_; }
    operator const SaveCalls&() const { return calls_; }

    // No unnamed files (O_TMPFILE), as on FAT, NFS or an old kernel.
    TestCalls& noUnnamedFiles()
    {
        auto open = calls_.openat;
        calls_.openat = [open](int folder, const char* name, int flags, mode_t mode) {
            if ((flags & O_TMPFILE) == O_TMPFILE) {
                errno = EOPNOTSUPP;
                return -1;
            }
            return open(folder, name, flags, mode);
        };
        return *this;
    }
    // No hard links (FAT and exFAT answer EPERM), and so no naming of an unnamed file either.
    TestCalls& noHardLinks()
    {
        calls_.linkat = [](int, const char*, int, const char*, int) {
            errno = EPERM;
            return -1;
        };
        return *this;
    }
    // No /proc, as in a container, and a saver without the right to link a descriptor.
    TestCalls& noProc()
    {
        calls_.linkat = [](int, const char* from, int, const char*, int flags) {
            errno = (flags & AT_EMPTY_PATH) ? ENOENT : (std::strncmp(from, "/proc/", 6) == 0 ? ENOENT : EPERM);
            return -1;
        };
        return *this;
    }
    // renameat2 without RENAME_NOREPLACE (an old kernel or file system).
    TestCalls& noRenameWithoutReplace()
    {
        auto rename = calls_.renameat2;
        calls_.renameat2 = [rename](int folder, const char* from, const char* to, unsigned flags) {
            if (flags != 0) {
                errno = EINVAL;
                return -1;
            }
            return rename(folder, from, to, flags);
        };
        return *this;
    }
    // Renaming over the file answers EBUSY, as for a file bind-mounted into a container.
    TestCalls& boundFile()
    {
        auto rename = calls_.renameat2;
        calls_.renameat2 = [rename](int folder, const char* from, const char* to, unsigned flags) {
            if (flags == 0) {
                errno = EBUSY;
                return -1;
            }
            return rename(folder, from, to, flags);
        };
        return *this;
    }
    // Every write beyond `allowed` bytes in all fails with `error`, as a full disk would.
    TestCalls& writesFailAfter(std::size_t allowed, int error = ENOSPC)
    {
        auto left = std::make_shared<std::size_t>(allowed);
        auto write = calls_.pwrite;
        calls_.pwrite = [write, left, error](int fd, const void* data, std::size_t size,
                                             off_t offset) -> ssize_t {
            if (*left == 0) {
                errno = error;
                return -1;
            }
            const std::size_t now = size < *left ? size : *left;
            const ssize_t written = write(fd, data, now, offset);
            if (written > 0)
                *left -= static_cast<std::size_t>(written);
            return written;
        };
        return *this;
    }
    // The `n`th write call (from 1) fails with `error`; the others go through.
    TestCalls& failWriteCall(int n, int error = ENOSPC)
    {
        auto count = std::make_shared<int>(0);
        auto write = calls_.pwrite;
        calls_.pwrite = [write, count, n, error](int fd, const void* data, std::size_t size,
                                                 off_t offset) -> ssize_t {
            if (++*count == n) {
                errno = error;
                return -1;
            }
            return write(fd, data, size, offset);
        };
        return *this;
    }
    // No extended attribute can be set on a new file (another file system's rules, say).
    TestCalls& noAttributeCopies()
    {
        calls_.fsetxattr = [](int, const char*, const void*, std::size_t) {
            errno = ENOTSUP;
            return -1;
        };
        return *this;
    }
    // Every checked close() reports EIO after closing, as a late network error would.
    TestCalls& closeFails()
    {
        auto close = calls_.close;
        calls_.close = [close](int fd) {
            close(fd);
            errno = EIO;
            return -1;
        };
        return *this;
    }
    // `watch` runs before every write.
    TestCalls& beforeEachWrite(std::function<void()> watch)
    {
        auto write = calls_.pwrite;
        calls_.pwrite = [write, watch](int fd, const void* data, std::size_t size, off_t offset) {
            watch();
            return write(fd, data, size, offset);
        };
        return *this;
    }
    // Counts every call that changes the disk, and runs `at` with the count and the call's name
    // before each one.
    TestCalls& beforeEachCall(std::function<void(int, const char*)> at)
    {
        auto count = std::make_shared<int>(0);
        const auto before = [at, count](const char* name) { at(++*count, name); };
        auto open = calls_.openat;
        calls_.openat = [open, before](int f, const char* n, int fl, mode_t m) {
            before((fl & O_TMPFILE) == O_TMPFILE ? "open unnamed"
                   : (fl & O_CREAT)              ? "create"
                                                 : "open");
            return open(f, n, fl, m);
        };
        auto write = calls_.pwrite;
        calls_.pwrite = [write, before](int fd, const void* d, std::size_t s, off_t o) {
            before("write");
            return write(fd, d, s, o);
        };
        auto truncate = calls_.ftruncate;
        calls_.ftruncate = [truncate, before](int fd, off_t s) {
            before("truncate");
            return truncate(fd, s);
        };
        auto sync = calls_.fsync;
        calls_.fsync = [sync, before](int fd) {
            before("fsync");
            return sync(fd);
        };
        auto link = calls_.linkat;
        calls_.linkat = [link, before](int a, const char* b, int c, const char* d, int e) {
            before("link");
            return link(a, b, c, d, e);
        };
        auto rename = calls_.renameat2;
        calls_.renameat2 = [rename, before](int f, const char* a, const char* b, unsigned fl) {
            before(fl ? "rename, no replace" : "rename");
            return rename(f, a, b, fl);
        };
        auto unlink = calls_.unlinkat;
        calls_.unlinkat = [unlink, before](int f, const char* n) {
            before("unlink");
            return unlink(f, n);
        };
        return *this;
    }

private:
    SaveCalls calls_ = SaveCalls::System();
};
