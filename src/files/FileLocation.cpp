// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileLocation.h"

#include "files/FileError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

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

} // namespace

// Each link at the name is read and its target taken relative to the real folder the link lies
// in (not to the folder as spelled, which may itself be a link), up to a name that is no link, or
// that does not exist yet.
std::shared_ptr<const FileLocation> Locate(const std::string& path, std::error_code& error)
{
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        const std::size_t slash = current.find_last_of('/');
        std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : current.substr(0, slash);
        std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") {
            // A folder spelled as one: its parent holds it under its real name.
            const std::optional<std::string> real = RealPath(current);
            if (!real) {
                error = LastSystemError();
                return nullptr;
            }
            if (*real == "/") {
                error = make_error_code(FileErrc::NotRegularFile);
                return nullptr;
            }
            const std::size_t last = real->find_last_of('/');
            folder = last == 0 ? "/" : real->substr(0, last);
            name = real->substr(last + 1);
        }
        const std::optional<std::string> realFolder = RealPath(folder);
        if (!realFolder) {
            error = LastSystemError();
            return nullptr;
        }
        auto location = std::make_shared<FileLocation>();
        location->folder.reset(
            ::open(realFolder->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!location->folder.valid()) {
            error = LastSystemError();
            return nullptr;
        }
        location->name = name;
        struct stat st;
        if (::fstatat(location->folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                return location;
            error = LastSystemError();
            return nullptr;
        }
        if (!S_ISLNK(st.st_mode))
            return location;
        std::string link(PATH_MAX, '\0');
        const ssize_t length =
            ::readlinkat(location->folder.get(), name.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return nullptr;
        }
        link.resize(static_cast<std::size_t>(length));
        current = link.front() == '/' ? link : Join(*realFolder, link);
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return nullptr;
}
