// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WholeFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

std::function<bool()>& Interruption()
{
    static std::function<bool()> interruption;
    return interruption;
}

// Closes on every path; close() itself is checked where it matters, through release().
class Fd
{
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false when close() reports an error (a write that failed late, as on NFS).
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A file-size limit must fail the write with EFBIG, not end the program in the middle of a save.
class FileSizeSignalIgnored
{
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &old_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_ = {};
};

std::string Native(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<std::string> RealPath(const std::string& path)
{
    // A buffer of the size realpath() asks for, which fortified glibc checks when it is called.
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::nullopt;
    return std::string(resolved);
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The file the system opens for `path`: each link is read and its target taken relative to the
// real folder the link lies in (not to the folder as spelled, which may itself be a link), up to a
// target that is no link, or that does not exist yet. Nothing when a folder is missing or the
// links loop.
std::optional<std::string> ResolveTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        const std::size_t slash = current.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : current.substr(0, slash);
        const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
        if (name.empty() || name == "." || name == "..")
            return RealPath(current);
        const std::optional<std::string> realFolder = RealPath(folder);
        if (!realFolder)
            return std::nullopt;
        const std::string candidate = Join(*realFolder, name);
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0)
            return errno == ENOENT ? std::optional<std::string>(candidate) : std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return candidate;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(candidate.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        current = link.front() == '/' ? link : Join(*realFolder, link);
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// The new bytes from `from` on, with the test seam halfway through the whole content.
bool WriteContent(int fd, std::string_view bytes, std::size_t from)
{
    const std::size_t half = std::max(from, bytes.size() / 2);
    if (!WriteAll(fd, bytes.substr(from, half - from), static_cast<off_t>(from)))
        return false;
    if (Interruption() && !Interruption()())
        return false;
    return WriteAll(fd, bytes.substr(half), static_cast<off_t>(half));
}

bool Sync(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// The folder's entry for a renamed or linked file reaches the disk; nothing to report when it
// does not, since the file itself is already complete.
void SyncFolder(const std::string& folder)
{
    const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

std::string FolderOf(const std::string& target)
{
    const std::size_t slash = target.find_last_of('/');
    return slash == 0 ? "/" : target.substr(0, slash);
}

// A file in `folder` for the new content. Unnamed where the file system allows it (nothing is
// left behind by a kill before it is named); else a hidden name beside the target.
struct Scratch {
    Fd fd;
    std::string name; // empty while unnamed
};

bool OpenScratch(const std::string& target, mode_t mode, Scratch& scratch)
{
    const std::string folder = FolderOf(target);
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0) {
        scratch.fd.reset(unnamed);
        return true;
    }
    if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC || errno == EDQUOT)
        return false;
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string base = target.substr(target.find_last_of('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = Join(folder, "." + base + ".kelvaro-" + std::to_string(random()));
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            scratch.fd.reset(fd);
            scratch.name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the unnamed scratch file the name `name`; fails when that name is taken.
bool NameScratch(Scratch& scratch, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(scratch.fd.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    scratch.name = name;
    return true;
}

void Discard(Scratch& scratch)
{
    if (!scratch.name.empty())
        ::unlink(scratch.name.c_str());
    scratch.name.clear();
}

bool CreateNew(const std::string& target, std::string_view bytes)
{
    Scratch scratch;
    if (!OpenScratch(target, 0666, scratch))
        return false;
    const bool unnamed = scratch.name.empty();
    bool ok = WriteContent(scratch.fd.get(), bytes, 0) && Sync(scratch.fd.get());
    if (ok && unnamed) {
        // The name appears only now, with the whole content behind it; a file that has appeared
        // meanwhile is kept.
        ok = NameScratch(scratch, target);
        const bool closed = scratch.fd.close();
        if (ok && !closed) {
            Discard(scratch);
            ok = false;
        }
    } else if (ok) {
        ok = scratch.fd.close() && ::link(scratch.name.c_str(), target.c_str()) == 0;
        Discard(scratch);
    } else {
        Discard(scratch);
    }
    if (ok)
        SyncFolder(FolderOf(target));
    return ok;
}

enum class ReplaceResult { Done, Failed, CannotKeepFile };

// A new file with the old one's owner, group and mode, renamed over it.
ReplaceResult Replace(const std::string& target, std::string_view bytes, const struct stat& old)
{
    Scratch scratch;
    if (!OpenScratch(target, 0600, scratch))
        return ReplaceResult::CannotKeepFile; // a folder the saver may not add to, for instance
    struct stat made;
    if (::fstat(scratch.fd.get(), &made) != 0) {
        Discard(scratch);
        return ReplaceResult::Failed;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(scratch.fd.get(), old.st_uid, old.st_gid) != 0) {
        Discard(scratch);
        return ReplaceResult::CannotKeepFile; // the saver may not give the file away
    }
    // After fchown, which may clear the set-id bits.
    if (::fchmod(scratch.fd.get(), old.st_mode & 07777) != 0 ||
        !WriteContent(scratch.fd.get(), bytes, 0) || !Sync(scratch.fd.get())) {
        Discard(scratch);
        return ReplaceResult::Failed;
    }
    if (scratch.name.empty()) {
        std::mt19937 random(std::random_device{}());
        const std::string base = target.substr(target.find_last_of('/') + 1);
        bool named = false;
        for (int attempt = 0; attempt < 100 && !named; ++attempt) {
            named = NameScratch(scratch, Join(FolderOf(target),
                                              "." + base + ".kelvaro-" + std::to_string(random())));
            if (!named && errno != EEXIST)
                break;
        }
        if (!named)
            return ReplaceResult::Failed;
    }
    if (!scratch.fd.close() || ::rename(scratch.name.c_str(), target.c_str()) != 0) {
        Discard(scratch);
        return ReplaceResult::Failed;
    }
    SyncFolder(FolderOf(target));
    return ReplaceResult::Done;
}

// The old file rewritten from the first byte that changes; any failure writes the old bytes back.
bool RewriteInPlace(const std::string& target, std::string_view bytes, std::string_view oldBytes,
                    const struct stat& old)
{
    Fd fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened;
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != old.st_dev || opened.st_ino != old.st_ino)
        return false;
    // A disk too full for the larger content fails here, before a byte has changed.
    if (bytes.size() > oldBytes.size() &&
        ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return false;
    const std::size_t from = static_cast<std::size_t>(
        std::mismatch(bytes.begin(), bytes.begin() + std::min(bytes.size(), oldBytes.size()),
                      oldBytes.begin())
            .first -
        bytes.begin());
    const bool written = WriteContent(fd.get(), bytes, from) &&
                         (bytes.size() >= oldBytes.size() ||
                          ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0) &&
                         Sync(fd.get());
    if (!written) {
        WriteAll(fd.get(), oldBytes.substr(from), static_cast<off_t>(from));
        // Best effort, as the write back above: there is no further way to mend a failed one.
        [[maybe_unused]] const int truncated =
            ::ftruncate(fd.get(), static_cast<off_t>(oldBytes.size()));
        Sync(fd.get());
        return false;
    }
    return fd.close();
}

bool HasAccessControlList(const std::string& target)
{
    return ::getxattr(target.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
}

} // namespace

FileContent ReadWholeFile(const QString& path)
{
    FileContent content;
    const std::string native = Native(path);
    Fd fd(::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        content.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                         : errno == ENXIO                    ? FileReadStatus::NotRegular
                                                             : FileReadStatus::Failed;
        return content;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        content.status = FileReadStatus::Failed;
        return content;
    }
    if (!S_ISREG(st.st_mode)) {
        content.status = FileReadStatus::NotRegular;
        return content;
    }
    content.bytes.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            content.bytes.clear();
            content.status = FileReadStatus::Failed;
            return content;
        }
        if (got == 0)
            break;
        content.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    content.status = FileReadStatus::Read;
    return content;
}

SaveOutcome SaveWholeFile(const QString& path, std::string_view bytes,
                          std::optional<std::string_view> oldBytes)
{
    SaveOutcome outcome;
    const std::optional<std::string> target = ResolveTarget(Native(path));
    if (!target)
        return outcome;
    const FileSizeSignalIgnored signalIgnored;

    struct stat st;
    if (::lstat(target->c_str(), &st) != 0) {
        if (errno != ENOENT)
            return outcome;
        outcome.saved = CreateNew(*target, bytes);
        outcome.route = outcome.saved ? SaveRoute::NewFile : SaveRoute::NotSaved;
        return outcome;
    }
    // A read-only file stays as it is for every saver: root's exemption from the mode bits is
    // no licence to overwrite what its owner marked read-only.
    if (!S_ISREG(st.st_mode) || !oldBytes || (st.st_mode & 0222) == 0 ||
        ::access(target->c_str(), W_OK) != 0)
        return outcome;

    if (st.st_nlink == 1 && !HasAccessControlList(*target)) {
        const ReplaceResult replaced = Replace(*target, bytes, st);
        if (replaced != ReplaceResult::CannotKeepFile) {
            outcome.saved = replaced == ReplaceResult::Done;
            outcome.route = outcome.saved ? SaveRoute::Replaced : SaveRoute::NotSaved;
            return outcome;
        }
    }
    outcome.saved = RewriteInPlace(*target, bytes, *oldBytes, st);
    outcome.route = outcome.saved ? SaveRoute::InPlace : SaveRoute::NotSaved;
    return outcome;
}

void SetSaveInterruptionForTesting(std::function<bool()> interruption)
{
    Interruption() = std::move(interruption);
}
