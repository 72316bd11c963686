// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Descriptor.h"

#include "files/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The old descriptor is closed before the new one is taken, so `fd` must not be the one already
// held. Moving an object onto itself is harmless, because the move empties fd_ first.
void Descriptor::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

std::error_code WriteAll(const SaveCalls& calls, int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        // A write may take only part: of 10 bytes at offset 0, 4 written leave 6 to go at offset
        // 4.
        const ssize_t written = calls.pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return LastSystemError();
        // Without progress the loop would never end, so zero counts as a full disk.
        if (written == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return {};
}

std::string ReadUpTo(int fd, std::size_t limit, std::error_code& error)
{
    // The whole limit is allocated up front, however short the file.
    std::string held(limit, '\0');
    std::size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::pread(fd, held.data() + got, held.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        // Set only on failure and never cleared, so the caller passes in an empty error.
        if (n < 0)
            error = LastSystemError();
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    held.resize(got);
    return held;
}

std::error_code SyncFile(const SaveCalls& calls, int fd)
{
    while (calls.fsync(fd) != 0) {
        if (errno != EINTR)
            return LastSystemError();
    }
    return {};
}

void SyncFolder(const SaveCalls& calls, int folder)
{
    // The folder is held as a path descriptor, which fsync does not take.
    const Descriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result of fsync is dropped.
    if (readable.valid())
        calls.fsync(readable.get());
}
