// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Descriptor.h"
#include "files/FileLocation.h"
#include "files/SaveCalls.h"

#include <QString>

#include <string>
#include <system_error>

// The files a save writes beside the file it saves: scratch files for the new content and the
// backup of an in-place rewrite.

// A scratch file's name for the file `name`: ".NAME.kelvaro-N", or ".kelvaro-N" where the long
// form would pass the length limit of a name.
std::string ScratchName(const std::string& name, unsigned long number);

// The backup of an in-place rewrite: ".NAME.kelvaro-backup"; where that would not fit, the start
// of the name and a hash of all of it (".NAME-START~HASH.kelvaro-backup"), one name per file.
std::string BackupName(const std::string& name);
// Where the backup of the file a save writes to goes (beside the link's target, not the link);
// empty when the path leads nowhere.
QString BackupPathOf(const SaveTarget& target);

// A new, named scratch file beside the file, held under an advisory lock while it exists, so that
// a later save tells a live one from one a killed save left behind.
struct NamedScratch {
    Descriptor fd;
    std::string name;
};
std::error_code CreateNamedScratch(const SaveCalls& calls, const FileLocation& at, mode_t mode,
                                   NamedScratch& scratch);

// Gives an unnamed file (O_TMPFILE) the name `name` in the folder, through /proc where there is
// one, else through the descriptor itself (which the system allows to some savers only).
int LinkUnnamed(const SaveCalls& calls, int fd, const FileLocation& at, const std::string& name);

// Removes the scratch files that killed saves of this file left, and a second name of `file` (the
// file being saved, locked by this save) that a killed save did not unlink; a scratch file another
// save still holds is left alone, as is anything not the saver's own.
void RemoveLeftovers(const FileLocation& at, const FileIdentity* file = nullptr);
