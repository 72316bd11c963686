// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScratchFile.h"

#include "files/FileError.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Shared by the functions that make names and the one that recognises them; changed in one place
// only, leftovers would no longer be found.
const std::string kScratchMark = ".kelvaro-";

// Only digits may follow the mark, so a name ending in "backup" never matches and RemoveLeftovers
// keeps the backups. The short form does not tell whose file it was, so it matches for any `name`.
bool IsScratchOf(const std::string& entry, const std::string& name)
{
    const std::string longPrefix = "." + name + kScratchMark;
    for (const std::string& prefix : {longPrefix, kScratchMark}) {
        if (entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

} // namespace

std::string ScratchName(const std::string& name, unsigned long number)
{
    const std::string suffix = kScratchMark + std::to_string(number);
    const std::string full = "." + name + suffix;
    // ScratchName("a.ini", 7) is ".a.ini.kelvaro-7". The limit counts bytes, not characters.
    return full.size() <= NAME_MAX ? full : suffix;
}

std::string BackupName(const std::string& name)
{
    const std::string suffix = kScratchMark + "backup";
    const std::string full = "." + name + suffix;
    if (full.size() <= NAME_MAX)
        return full;
    // A short form of the name, cut where no character is split, and a hash of the whole name.
    const std::string hash =
        QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Sha256)
            .toHex()
            .left(16)
            .toStdString();
    // The two ones are the dot and the tilde. With a NAME_MAX of 255, a 16-character hash and the
    // 15-character suffix, 222 bytes of the name remain and the result fits exactly.
    std::size_t keep = NAME_MAX - 1 - 1 - hash.size() - suffix.size();
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back until it
    // falls before a character's first byte.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + name.substr(0, keep) + "~" + hash + suffix;
}

QString BackupPathOf(const SaveTarget& target)
{
    if (!target.location)
        return {};
    const FileLocation& at = *target.location;
    // For the root folder the separator added below is the whole prefix, which gives "/name" and
    // not "//name".
    const std::string folder = at.folderPath == "/" ? std::string() : at.folderPath;
    return QFile::decodeName(QByteArray::fromStdString(folder + "/" + BackupName(at.name)));
}

// Fills `scratch` only on success. The caller then has to rename or unlink the name, as closing
// the descriptor does not remove it.
std::error_code CreateNamedScratch(const SaveCalls& calls, const FileLocation& at, mode_t mode,
                                   NamedScratch& scratch)
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ScratchName(at.name, random());
        // O_EXCL makes a taken name fail with EEXIST instead of opening somebody's file; that
        // error alone leads to another try with a new number.
        const int fd = calls.openat(at.folder.get(), name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            scratch.fd.reset(fd);
            scratch.name = name;
            ::flock(fd, LOCK_EX | LOCK_NB);
            return {};
        }
        if (errno != EEXIST)
            return LastSystemError();
    }
    return std::make_error_code(std::errc::file_exists);
}

// Returns 0, or -1 with errno from the last linkat, which ReplaceUnnamed reads to choose between
// another name and giving up.
int LinkUnnamed(const SaveCalls& calls, int fd, const FileLocation& at, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is a symbolic link, and the flag makes linkat follow it to the open file
    // instead of linking the entry itself.
    if (calls.linkat(AT_FDCWD, self.c_str(), at.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    // No /proc (a container): the descriptor itself, for a saver allowed to.
    return calls.linkat(fd, "", at.folder.get(), name.c_str(), AT_EMPTY_PATH);
}

void RemoveLeftovers(const FileLocation& at, const FileIdentity* file)
{
    // Opened anew because closedir closes the descriptor it was given, and `at.folder` must stay
    // usable for the calls below.
    const int listing = ::openat(at.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* folder = ::fdopendir(listing);
    if (!folder) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (!IsScratchOf(name, at.name))
            continue;
        // O_NONBLOCK keeps a pipe with a matching name from stalling the save, and O_NOFOLLOW
        // refuses a symbolic link. The checks below look at the opened file, not at the name.
        const Descriptor fd(::openat(at.folder.get(), name.c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st;
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // The saved file is already locked through another descriptor, so trying flock on its
        // second name would fail as if a live save held it. Comparing device and inode finds that
        // case first; unlinking the extra name leaves the file under its own.
        const bool secondName = file && st.st_dev == file->device && st.st_ino == file->inode;
        // A live save holds its scratch file locked; the lock ends with the process.
        if (!secondName && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(at.folder.get(), name.c_str(), 0);
    }
    ::closedir(folder);
}
