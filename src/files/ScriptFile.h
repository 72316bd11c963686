// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"

#include <QString>

#include <optional>
#include <string_view>

// The command script kept as a file, to hand in or to send from a game client: Windows-1251
// bytes with CR LF after every line, as the clipboard carries them.

enum class ScriptWrite {
    Replace, // the file holds exactly the script afterwards
    Append,  // every byte the file held stays; the script follows its last line
};

// Writes `script` into the file at `path` through the whole-file save the projects use, so that a
// failure leaves the file as it was. Appending to a last line without its line end first ends it
// with CR LF. Appending to UTF-8 or UTF-16 text is refused, since the file would then mix two
// encodings and no game client shows both; replacing such a file is allowed.
std::optional<FileError> SaveScript(const QString& path, std::string_view script, ScriptWrite how);

// Whether `bytes` read as text are UTF-8 or UTF-16 rather than Windows-1251: marked as either, or
// valid UTF-8 that spells a Cyrillic letter. Plain ASCII is Windows-1251 as well.
bool IsUnicodeText(std::string_view bytes);
