// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileLocation.h"

#include "files/FileError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr int kMaxLinks = 40; // as the system allows

// A folder reached so far: held open, with its real path.
struct Folder {
    Descriptor fd;
    std::string path;
};

bool OpenFolder(Folder& at, const char* path, std::error_code& error)
{
    at.fd.reset(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at.fd.valid()) {
        error = LastSystemError();
        return false;
    }
    return true;
}

bool StartAtRoot(Folder& at, std::error_code& error)
{
    at.path = "/";
    return OpenFolder(at, "/", error);
}

bool StartAtWorkingFolder(Folder& at, std::error_code& error)
{
    // The working folder's real path, as getcwd gives it; into a PATH_MAX buffer, which the
    // fortified C library checks (the package's hardening rests on such checked calls).
    char cwd[PATH_MAX];
    at.path = ::realpath(".", cwd) ? cwd : ".";
    return OpenFolder(at, ".", error);
}

// The system's rule for shared folders: in a sticky folder anyone may write to, a link is
// followed only when the follower or the folder's owner made it.
bool MayFollow(int folder, const struct stat& link)
{
    struct stat st;
    if (::fstat(folder, &st) != 0)
        return false;
    if ((st.st_mode & S_ISVTX) == 0 || (st.st_mode & S_IWOTH) == 0)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// The link `name` in the folder `at`: its target, when it may be followed.
bool FollowLink(const Folder& at, const std::string& name, const struct stat& st, int& links,
                std::string& target, std::error_code& error)
{
    if (!MayFollow(at.fd.get(), st)) {
        error = make_error_code(FileErrc::ForeignLink);
        return false;
    }
    if (++links > kMaxLinks) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return false;
    }
    target.assign(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(at.fd.get(), name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        error = length < 0 ? LastSystemError()
                           : std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return false;
    }
    target.resize(static_cast<std::size_t>(length));
    return true;
}

// Walks the folders of `path` from `at`, one name at a time as the system does, following links
// by the rule above; `at` ends at the last folder.
bool Walk(Folder& at, std::string_view path, int& links, std::error_code& error)
{
    if (!path.empty() && path.front() == '/' && !StartAtRoot(at, error))
        return false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            Descriptor parent(::openat(at.fd.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!parent.valid()) {
                error = LastSystemError();
                return false;
            }
            at.fd = std::move(parent);
            const std::size_t last = at.path.find_last_of('/');
            at.path = last == 0 || last == std::string::npos ? "/" : at.path.substr(0, last);
            continue;
        }
        struct stat st;
        if (::fstatat(at.fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            error = LastSystemError();
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            std::string target;
            if (!FollowLink(at, name, st, links, target, error) || !Walk(at, target, links, error))
                return false;
            continue;
        }
        Descriptor next(
            ::openat(at.fd.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            error = LastSystemError();
            return false;
        }
        at.fd = std::move(next);
        at.path = at.path == "/" ? "/" + name : at.path + "/" + name;
    }
    return true;
}

} // namespace

// The folders are walked up to the last name; a link at that name is read and its target taken
// from the folder the link lies in, up to a name that is no link, or that does not exist yet.
std::shared_ptr<const FileLocation> Locate(const std::string& path, std::error_code& error)
{
    Folder at;
    if (!StartAtWorkingFolder(at, error))
        return nullptr;
    std::string current = path;
    int links = 0;
    for (;;) {
        const std::size_t slash = current.find_last_of('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : current.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
        if (!Walk(at, folder, links, error))
            return nullptr;
        if (name.empty() || name == "." || name == "..") {
            // A folder spelled as one.
            if (Walk(at, name, links, error))
                error = make_error_code(FileErrc::NotRegularFile);
            return nullptr;
        }
        struct stat st;
        const bool found = ::fstatat(at.fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!found && errno != ENOENT) {
            error = LastSystemError();
            return nullptr;
        }
        if (!found || !S_ISLNK(st.st_mode)) {
            auto location = std::make_shared<FileLocation>();
            location->folder = std::move(at.fd);
            location->name = name;
            location->folderPath = std::move(at.path);
            return location;
        }
        if (!FollowLink(at, name, st, links, current, error))
            return nullptr;
    }
}
