// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"

#include <QString>
#include <optional>

class IniFile;

// What the saves of templates and projects share: the end of the save and the path its message
// names. The keys themselves are written and read by SectionKeys, by the file key table.

// Flushes the file, or the message of its failure ("Unable to write to" and the path) with its
// cause.
std::optional<FileError> FlushOrFail(IniFile& ini);

// The message of a failed save of `path` ("Unable to write to" and the path) with its cause, and
// the backup named where the cause is about it (`backupPath`: where the save keeps old bytes).
FileError SaveFailed(const QString& path, std::error_code cause, const QString& backupPath);

// A path as the error messages name it: absolute, with the system's separators.
QString ShownPath(const QString& path);
