// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <system_error>
#include <type_traits>

// Reasons of the program's own why a file is not read or saved, beside the system's errno values
// (std::generic_category), which carry the rest: no space left, permission denied, and so on.
enum class FileErrc {
    ChangedMeanwhile = 1, // the file no longer holds what was read, or another file took its name
    ReadOnlyFile,         // its mode has no write bit
    NotRegularFile,       // a folder, pipe, device or socket
    TooLarge,             // larger than any template or project could be; never read
    NotDecodable,         // marked UTF-16, but its bytes are no UTF-16
    BackupInTheWay,       // the copy of an interrupted rewrite still lies beside the file
    RestoreFailed,        // a rewrite failed and the old bytes could not be put back
    ForeignLink,          // a link another user made in a shared sticky folder is on the way
    BackupNameTaken,      // something not Kelvaro's own lies where the backup goes
};

const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileErrc code);

template <> struct std::is_error_code_enum<FileErrc> : std::true_type {
};

// The system's error of the last call, as an error code.
std::error_code LastSystemError();

// A failed load or save as the window reports it: the message (without its closing period) and
// the cause behind it, empty when there is none to tell.
struct FileError {
    QString message;
    std::error_code cause;
    QString backup; // the backup of an interrupted rewrite, where one is left beside the file

    // Call sites that show the message alone.
    operator QString() const { return message; }
};
