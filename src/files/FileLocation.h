// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Descriptor.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <sys/types.h>

// Where a file lies: its folder, held open, and its own name in it. A path is resolved once, as
// the system resolves it (links, links reached through linked folders, a link to a file that does
// not exist yet), before the file is read; the read and the save both go through that folder and
// never follow a link at the name itself, so a link planted after the read cannot steer the save.
//
// Since the path is resolved here and not by the system, the system's guard for shared folders is
// applied here too, for every saver and whatever the system is set to: in a sticky folder that
// everyone may write to (/tmp), a link is followed only when it belongs to the saver or to the
// folder's owner; any other link there refuses the path (FileErrc::ForeignLink).
struct FileLocation {
    Descriptor folder;      // a path descriptor (O_PATH) of the folder
    std::string name;       // one name in it: no slash, no "." or ".."
    std::string folderPath; // the folder's real path, for messages
};

// Which file was read: the save writes this very file, or none.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// What a save needs from its read: where the file lies, and which file was there (nothing when the
// name was free, so that a file appearing meanwhile is never written over).
struct SaveTarget {
    std::shared_ptr<const FileLocation> location;
    std::optional<FileIdentity> identity;
};

// The folder and name the system reaches for `path`; nothing, with `error` set, when a folder on
// the way is missing, the links loop, or a link on the way is another user's in a shared folder.
std::shared_ptr<const FileLocation> Locate(const std::string& path, std::error_code& error);
