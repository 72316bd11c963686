// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string_view>

class IniFile;
struct DoorRecord;

// The keys of one door, in file order, as a template and the project file's door sections hold
// them. With `withPlaces`, the rooms and the door code stand between `napr` and `side`.
void WriteDoorKeys(IniFile& ini, std::string_view section, const DoorRecord& door, bool withPlaces);

// Flushes the file, or the message of its failure.
std::optional<QString> FlushOrFail(IniFile& ini);
