// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SaveCalls.h"

#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>
#include <utility>

// An open file descriptor, closed on every path. A close whose error matters goes through
// release() and the caller's own close().
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(-1); }

    void reset(int fd);
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// All of `bytes` at `offset`, or the error that stopped the write.
std::error_code WriteAll(const SaveCalls& calls, int fd, std::string_view bytes, off_t offset);

// Up to `limit` bytes from the start of the file, fewer where it ends sooner; `error` tells a read
// that failed, with what was read before it.
std::string ReadUpTo(int fd, std::size_t limit, std::error_code& error);

// fsync, retried when a signal interrupts it.
std::error_code SyncFile(const SaveCalls& calls, int fd);

// The folder's entries reach the disk; nothing to report when they do not, since the files
// themselves are already complete.
void SyncFolder(const SaveCalls& calls, int folder);
