// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Records.h"
#include "model/ResultKind.h"

#include <string>
#include <vector>

struct GeneratedScript {
    std::vector<std::string> CommandScript; // lines, none holding a line break
    std::string StatusLine;                 // "Ок", or the first incomplete block's message
};

// The builder commands for the chosen result kind. Reads the records, changes nothing, never fails.
GeneratedScript GenerateCommandScript(const LocationRecord& location, const DoorRecord& doorIn,
                                      const DoorRecord& doorOut, ResultKind kind);

// The lines as the command box and the clipboard carry them: CR LF after each line.
std::string JoinScriptLines(const std::vector<std::string>& lines);

// The lines of a multi-line field's text (lines joined by "\n", "\r\n" or "\r"); a final line
// break ends the last line rather than starting an empty one, so "" has no lines and "\n" one.
std::vector<std::string> TextLines(const std::string& text);

// Whether a status line is that of a complete run ("Ок") rather than an incomplete-data message.
bool IsCompleteStatus(const std::string& statusLine);
