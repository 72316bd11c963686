// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WholeFile.h"

#include "files/Descriptor.h"
#include "files/FileError.h"
#include "files/SaveRoutes.h"
#include "files/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <initializer_list>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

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
    // A copy would put the old signal action back a second time, perhaps while another guard still
    // relies on the ignored one.
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_ = {};
};

bool SameFile(const struct stat& st, const FileIdentity& identity)
{
    // Inode numbers are unique only within one file system, so the device has to match as well.
    return st.st_dev == identity.device && st.st_ino == identity.inode;
}

// Another save of the file (another window, another Kelvaro) finishes first; one that holds the
// lock for long makes this one fail rather than hang.
bool Lock(int fd)
{
    // 100 tries with 20 ms between them wait about two seconds. flock is advisory: it holds back
    // only savers that take the same lock.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The caller turns errno into its error, and the sleep may have changed it, so the reason is
    // set here.
    errno = EBUSY;
    return false;
}

// Whether the open file holds exactly `expected`; a read error says so, and is no change.
bool Holds(int fd, std::string_view expected, std::error_code& error)
{
    // Asking for one byte more than expected exposes a file that has grown: for 10 expected bytes,
    // an eleventh makes the comparison fail.
    const std::string held = ReadUpTo(fd, expected.size() + 1, error);
    return !error && held == expected;
}

using Route = RouteResult (*)(const SaveJob&);

// The first route that can work here decides.
std::error_code FirstAvailable(std::initializer_list<Route> routes, const SaveJob& job)
{
    std::error_code cause;
    // A route that neither saved nor failed outright passes the job to the next one. If none is
    // left, the last route's cause is returned.
    for (const Route route : routes) {
        const RouteResult result = route(job);
        if (result.outcome == RouteOutcome::Saved)
            return {};
        cause = result.cause;
        if (result.outcome == RouteOutcome::Failed)
            return cause;
    }
    return cause;
}

std::error_code Changed()
{
    return make_error_code(FileErrc::ChangedMeanwhile);
}

} // namespace

namespace
{

// Reads the file opened as `fd` (invalid: the open failed, errno says why) into `content`.
void ReadOpened(const Descriptor& fd, FileContent& content, bool forSave)
{
    if (!fd.valid()) {
        content.cause = LastSystemError();
        // ENXIO is what opening a socket gives, so it counts as not regular rather than as a
        // failed read.
        content.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                         : errno == ENXIO                    ? FileReadStatus::NotRegular
                                          : FileReadStatus::Failed;
        return;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        content.cause = LastSystemError();
        content.status = FileReadStatus::Failed;
        return;
    }
    // Taken from the descriptor, not the name, so it identifies the very file whose bytes are read
    // below, even if the name is given to another file meanwhile.
    if (forSave)
        content.target.identity = FileIdentity{st.st_dev, st.st_ino};
    if (!S_ISREG(st.st_mode)) {
        content.cause = make_error_code(FileErrc::NotRegularFile);
        content.status = FileReadStatus::NotRegular;
        return;
    }
    // Checked before the reserve below, so that a huge file does not cost its size in memory
    // first.
    if (st.st_size > kMaxFileSize) {
        content.cause = make_error_code(FileErrc::TooLarge);
        content.status = FileReadStatus::Failed;
        return;
    }
    content.bytes.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            content.cause = LastSystemError();
            // Drops the part already read, so that a failed read does not leave a truncated text
            // that looks like content.
            content.bytes.clear();
            content.status = FileReadStatus::Failed;
            return;
        }
        if (got == 0)
            break;
        content.bytes.append(buffer, static_cast<std::size_t>(got));
        // st_size was only a snapshot, so the limit is applied again to the bytes that really
        // arrived.
        if (static_cast<std::int64_t>(content.bytes.size()) > kMaxFileSize) {
            // It grew while read.
            content.cause = make_error_code(FileErrc::TooLarge);
            content.bytes.clear();
            content.status = FileReadStatus::Failed;
            return;
        }
    }
    content.status = FileReadStatus::Read;
}

} // namespace

FileContent ReadWholeFile(const QString& path)
{
    FileContent content;
    const QByteArray native = QFile::encodeName(path);
    std::error_code located;
    content.target.location =
        Locate(std::string(native.constData(), static_cast<std::size_t>(native.size())), located);
    if (!content.target.location) {
        content.cause = located;
        content.status = located == std::errc::no_such_file_or_directory ||
                                 located == std::errc::not_a_directory
                             ? FileReadStatus::Missing
                         : located == FileErrc::NotRegularFile ? FileReadStatus::NotRegular
                                                               : FileReadStatus::Failed;
        return content;
    }
    const FileLocation& at = *content.target.location;
    // O_NONBLOCK keeps a pipe without a writer from hanging the open, and O_NOFOLLOW refuses a
    // symbolic link in the last place. Opening relative to the folder's descriptor keeps to that
    // folder even if it is renamed.
    const Descriptor fd(::openat(at.folder.get(), at.name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    ReadOpened(fd, content, true);
    return content;
}

// Follows symbolic links and leaves the target without location or identity, so SaveWholeFile
// refuses a target from here.
FileContent ReadFileOnly(const QString& path)
{
    FileContent content;
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    ReadOpened(fd, content, false);
    return content;
}

namespace
{

// The file saved, for the next save of the same content.
std::error_code Saved(SaveTarget& target, std::error_code error)
{
    struct stat st;
    // A save may have put a new file, with a new inode, under the name. Without this update the
    // next save through the same target would report a change that was its own.
    if (!error && ::fstatat(target.location->folder.get(), target.location->name.c_str(), &st,
                            AT_SYMLINK_NOFOLLOW) == 0)
        target.identity = FileIdentity{st.st_dev, st.st_ino};
    return error;
}

} // namespace

std::error_code SaveWholeFile(SaveTarget& target, std::string_view bytes,
                              std::optional<std::string_view> oldBytes, const SaveCalls& calls)
{
    if (!target.location)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    const FileLocation& at = *target.location;
    const FileSizeSignalIgnored signalIgnored;
    SaveJob job{calls, at, bytes, -1, {}, {}};

    // No identity means that no file was there when the target was read, so only the routes that
    // create one are tried.
    if (!target.identity) {
        RemoveLeftovers(at);
        return Saved(target, FirstAvailable({CreateUnnamed, CreateFromScratch, CreateDirectly}, job));
    }
    // A file was there, but without its old bytes nobody can tell whether it still holds them, so
    // it is left alone.
    if (!oldBytes)
        return Changed();

    struct stat st;
    if (::fstatat(at.folder.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Changed() : LastSystemError();
    // An early check by name, before opening; it is repeated under the lock, since the file can
    // still be exchanged until then.
    if (S_ISLNK(st.st_mode) || !SameFile(st, *target.identity))
        return Changed();
    if (!S_ISREG(st.st_mode))
        return make_error_code(FileErrc::NotRegularFile);
    // A read-only file stays as it is for every saver: root's exemption from the mode bits is no
    // licence to overwrite what its owner marked read-only.
    if ((st.st_mode & 0222) == 0)
        return make_error_code(FileErrc::ReadOnlyFile);

    Descriptor file(calls.openat(at.folder.get(), at.name.c_str(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    // ENOENT or ELOOP here means that the name vanished or became a symbolic link after the check
    // above, which is a change and not a system failure.
    if (!file.valid())
        return errno == ENOENT || errno == ELOOP ? Changed() : LastSystemError();
    if (!Lock(file.get()))
        return LastSystemError();
    // Under the lock: the name still leads to the file read, and it still holds what was read.
    struct stat opened;
    std::error_code unread;
    // While this save waited for the lock, another may have put a new file under the name; the
    // descriptor would then still lead to the old one. So both descriptor and name are compared,
    // and the contents last. A read error is returned as itself, not as a change.
    if (::fstat(file.get(), &opened) != 0 || !SameFile(opened, *target.identity) ||
        ::fstatat(at.folder.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(st, *target.identity) || !Holds(file.get(), *oldBytes, unread))
        return unread ? unread : Changed();

    RemoveLeftovers(at, &*target.identity);
    job.file = file.get();
    job.old = opened;
    job.oldBytes = *oldBytes;
    return Saved(target, FirstAvailable({ReplaceUnnamed, ReplaceFromScratch, RewriteInPlace}, job));
}

std::optional<std::string> ReadBytesIfAny(const QString& path)
{
    FileContent content = ReadWholeFile(path);
    if (content.status != FileReadStatus::Read)
        return std::nullopt;
    return std::move(content.bytes);
}

std::error_code RewriteWholeFile(const QString& path,
                                 const std::function<std::string(const std::string&)>& rewrite)
{
    // The result is not checked: if the folder cannot be made, the read or the save below returns
    // the error.
    QDir().mkpath(QFileInfo(path).path());
    FileContent file = ReadWholeFile(path);
    if (file.status == FileReadStatus::Failed)
        return file.cause;
    if (file.status == FileReadStatus::NotRegular)
        return std::make_error_code(std::errc::invalid_argument);
    // For a missing file `rewrite` gets an empty string; if it returns an empty one too, no file
    // is created.
    const std::string out = rewrite(file.bytes);
    if (out == file.bytes)
        return {};
    const bool existed = file.status == FileReadStatus::Read;
    // A missing file is passed as nullopt, not as empty bytes, in step with its target, which has
    // no identity.
    return SaveWholeFile(file.target, out,
                         existed ? std::optional<std::string_view>(file.bytes) : std::nullopt);
}
