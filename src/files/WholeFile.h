// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileLocation.h"
#include "files/SaveCalls.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Whole-file reads and saves for the program's small INI files, on a POSIX file system.

enum class FileReadStatus {
    Read,       // a regular file, read whole
    Missing,    // nothing there (a dangling link included)
    NotRegular, // a folder, pipe, device or socket: never opened for reading, never read
    Failed,     // there, but it could not be read (`cause` says why), or larger than the cap
};

// No template or project comes near this; a larger file is not read at all, so that a huge or
// sparse file cannot take the memory.
constexpr std::int64_t kMaxFileSize = std::int64_t{64} << 20;

struct FileContent {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    std::error_code cause; // why it was not read
    SaveTarget target;     // where a save of what was read goes
};

// Reads the file at `path`. Opening never blocks (a pipe without a writer) and nothing but a
// regular file of at most kMaxFileSize bytes is read.
FileContent ReadWholeFile(const QString& path);

// Reads the file at `path` for reading only (a preset): the system resolves the path, and no
// identity for a save is taken, so `target` stays empty. Otherwise as ReadWholeFile.
FileContent ReadFileOnly(const QString& path);

// The bytes of the regular file at `path`, read as ReadWholeFile reads; nothing when it is missing
// or cannot be read.
std::optional<std::string> ReadBytesIfAny(const QString& path);

// Makes the file that was read (`target`) hold exactly `bytes`, or leaves it as it was; the
// error says why not. After a save, `target` names the file saved, for the next save. `oldBytes` is what the file held when it was read (nothing when the name
// was free).
//
// Only the file read is written: the same file (device and inode), reached through the folder
// resolved for the read, never through a link at its name; a name free at the read is filled
// only while it is still free. A file that no longer holds `oldBytes` is refused as changed by
// another program. Refused too: anything but a regular file, and a file whose mode has no write
// bit, whoever saves (root included).
//
// The save tries its ways in turn and takes the first one this file system and saver allow:
// - a new file is written unnamed, then linked to its name; else under a scratch name, then
//   renamed without replacing; else under its own name;
// - an existing file with one name and no access list is replaced by a new file with its owner,
//   group, mode and extended attributes (written unnamed, else under a scratch name);
// - else it is rewritten in place under an advisory lock, its old bytes kept in a synced backup
//   beside it until the new ones are synced; a failure writes the old bytes back.
// A failed write or sync fails the save. While saving, SIGXFSZ is ignored, so a file-size limit
// fails the save instead of ending the program.
std::error_code SaveWholeFile(SaveTarget& target, std::string_view bytes,
                              std::optional<std::string_view> oldBytes,
                              const SaveCalls& calls = SaveCalls::System());

// Reads the small user file at `path` (nothing when missing), hands its bytes to `rewrite` and
// saves what it gives back; the folder is made when missing. Bytes given back unchanged write
// nothing. The error says why the file is unchanged: a file there that is no regular file is
// refused as an invalid argument.
std::error_code RewriteWholeFile(const QString& path,
                                 const std::function<std::string(const std::string&)>& rewrite);
