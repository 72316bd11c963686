// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and saves for the program's small INI files, on a POSIX file system.

enum class FileReadStatus {
    Read,       // a regular file, read whole
    Missing,    // nothing there (a dangling link or a missing folder included)
    NotRegular, // a folder, pipe, device or socket: never opened for reading, never read
    Failed,     // there, but it could not be read
};

struct FileContent {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// Reads the file at `path`. Opening never blocks (a pipe without a writer) and nothing but a
// regular file is read, so a device such as /dev/zero cannot fill the memory.
FileContent ReadWholeFile(const QString& path);

// How a save reached the disk.
enum class SaveRoute {
    NotSaved,
    NewFile,  // a file that did not exist: written unnamed, then given its name
    Replaced, // a new file with the old one's owner, group and mode renamed over it
    InPlace,  // the old file rewritten; on a failure its old bytes are written back
};

struct SaveOutcome {
    bool saved = false;
    SaveRoute route = SaveRoute::NotSaved;
};

// Makes the file at `path` hold exactly `bytes`, or leaves it as it was.
//
// The path is resolved as the system resolves it (links, and links reached through linked
// folders), so the file saved is the file a read of `path` opens; links stay links. `oldBytes` is
// what the file held when it was read, or nothing when it did not exist then: a file that has
// appeared since is not written over, since its content was never seen.
//
// Refused: anything but a regular file; a file whose mode has no write bit, whoever saves (root
// included); a file the saver may not write. The mode, owner and group of a saved file stay.
// An existing file is replaced atomically when the replacement can keep its owner, group, mode
// and links: one link, no access control list, and the saver may give the new file that owner and
// group. Otherwise it is rewritten in place, and any failure puts the old bytes back. A failed
// write, fsync or close fails the save. While saving, SIGXFSZ is ignored, so a file-size limit
// fails the save instead of ending the program.
SaveOutcome SaveWholeFile(const QString& path, std::string_view bytes,
                          std::optional<std::string_view> oldBytes);

// Test seam, never set by the program: called once the first half of the new bytes has gone
// out; returning false fails the save there, as a full disk would.
void SetSaveInterruptionForTesting(std::function<bool()> interruption);
