// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileKeyTable.h"
#include "model/Fields.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class IniFile;
class WizardModel;

// The keys of one section of a door template or a project, written from a page and read into it,
// row by row of the file key table.
//
// Writing: a key of the earlier form is always written; a key added beside it (ProjectAddition)
// only where it holds something; a save removes what it no longer needs (pieces beyond the
// count, an empty `full_join`, a `zamok` or `zona_text` that no longer applies, and in a
// project the `sex` of a door without a gender). Keys the table does not name stay as they are.
// A text longer than an INI read returns (IniFile::MaxValueLength) is cut into pieces: the key
// holds the first, `key_2`, `key_3`, ... the rest, each in double quotes where the read would
// lose its ends; a reader of the earlier form sees the key's first piece.
//
// Reading: through the model's entry points, key by key in table order, so a field's reaction
// runs as for the user and the file's later keys win over it. A missing key leaves its field as
// it is and runs nothing. A list value that is no integer stops the read at that key with the
// message "'…' is not a valid integer value"; what was read before stays.
void WriteSectionKeys(IniFile& ini, std::string_view section, KeySection keys, FileKind kind,
                      const WizardModel& model, Page page);
std::optional<QString> ReadSectionKeys(const IniFile& ini, std::string_view section,
                                       KeySection keys, FileKind kind, WizardModel& model,
                                       Page page);

// Whether the section holds at least one key of the earlier form of `keys`; a section with none
// counts as absent.
bool HoldsSectionKeys(const IniFile& ini, std::string_view section, KeySection keys);

// Whether the section holds `key` at all.
bool HoldsKey(const IniFile& ini, std::string_view section, std::string_view key);

// The value as a project writes it: in double quotes when an INI read would otherwise lose its
// blanks at either end or its enclosing quotes; as it is otherwise. A single-line value only.
std::string ExactValue(std::string value);

// A single-line text under `key`, in pieces when it is longer than a read returns (see above);
// `exact`: each value as ExactValue gives it. Pieces an earlier save left beyond the new ones go.
void WriteLongText(IniFile& ini, std::string_view section, std::string_view key,
                   const std::string& text, bool exact);
// The text WriteLongText wrote, or nothing when the section does not hold `key`.
std::optional<std::string> ReadLongText(const IniFile& ini, std::string_view section,
                                        std::string_view key);
// Removes `key` and its pieces.
void RemoveLongText(IniFile& ini, std::string_view section, std::string_view key);

// A multi-line text under `key`, one value per key, so that any INI reader and any line editor
// sees each line alone: `key` holds the number of pieces, `key`1 .. `key`N the pieces in order,
// each an exact value. A piece is one line of the text; a line longer than 1024 bytes goes over
// several pieces, and `key`_join lists (comma separated) the numbers of the pieces that go on the
// line before them instead of starting a new one. Line breaks come back as "\n". An empty text
// removes the key, its pieces and its join list.
void WriteTextLines(IniFile& ini, std::string_view section, std::string_view key,
                    const std::string& text);
// The text WriteTextLines wrote, or nothing when the section does not hold `key`.
std::optional<std::string> ReadTextLines(const IniFile& ini, std::string_view section,
                                         std::string_view key);
