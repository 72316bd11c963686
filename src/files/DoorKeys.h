// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "model/Fields.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class IniFile;
class WizardModel;

// How a key's value stands in the file.
enum class KeyForm {
    Text,       // as the field holds it; for an editable list, the text its box shows
    EntryIndex, // a list's entry index in decimal, "-1" for none
    Flag,       // "1" or "0"
    Gender,     // "0" to "3"; a door without a gender has no line
    Password,   // a locked door's password; an unlocked door's is empty
};

// One key of a section and the field of the page it holds.
struct FileKey {
    const char* key;
    Field field;
    KeyForm form;
    bool projectOnly = false; // the door's places, which templates do not hold
};

// A section's keys in file order: the order of writing, and of reading, where it decides which
// value wins over the reactions a field sets off.
class FileKeys
{
public:
    template <std::size_t N>
    constexpr FileKeys(const FileKey (&keys)[N]) : begin_(keys), end_(keys + N)
    {
    }
    const FileKey* begin() const { return begin_; }
    const FileKey* end() const { return end_; }

private:
    const FileKey* begin_;
    const FileKey* end_;
};

// Writes `keys` of the page into `section`, in order; with `withProjectKeys` false, the keys only
// a project holds are left out. With them (a project), a text that an INI read would not give
// back as it is (blanks at either end, enclosed in quotes) is written in double quotes, which the
// read takes off again; every other value is written as it is.
void WriteKeys(IniFile& ini, std::string_view section, const WizardModel& model, Page page,
               FileKeys keys, bool withProjectKeys = true);

// The keys of one door, in file order, as a template and the project file's door sections hold
// them. With `withPlaces`, the rooms and the door code stand between `napr` and `side`.
void WriteDoorKeys(IniFile& ini, std::string_view section, const WizardModel& model, Page door,
                   bool withPlaces);

// The value as a project writes it: in double quotes when an INI read would otherwise lose its
// blanks at either end or its enclosing quotes; as it is otherwise. A single-line value only.
std::string ExactValue(std::string value);

// A multi-line text under `key` of `section`, one value per key, so that any INI reader and any
// line editor sees each line alone: `key` holds the number of pieces, `key`1 .. `key`N the
// pieces in order, each an exact value (ExactValue). A piece is one line of the text; a line
// longer than an INI read returns goes over several pieces, and `key`_join lists (comma
// separated) the numbers of the pieces that go on the line before them instead of starting a
// new one. Line breaks come back as "\n". Written only when the text is not empty or the section
// already holds `key`, so a file without such a text is written as before.
void WriteTextLines(IniFile& ini, std::string_view section, std::string_view key,
                    const std::string& text);
// The text WriteTextLines wrote, or nothing when the section does not hold `key`.
std::optional<std::string> ReadTextLines(const IniFile& ini, std::string_view section,
                                         std::string_view key);

// Whether the section holds `key` at all.
bool HoldsKey(const IniFile& ini, std::string_view section, std::string_view key);

// Flushes the file, or the message of its failure ("Unable to write to" and the path) with its
// cause.
std::optional<FileError> FlushOrFail(IniFile& ini);

// A path as the error messages name it: absolute, with the system's separators.
QString ShownPath(const QString& path);

// Reads keys of one section into one page through the model's entry points. A missing text or
// list key leaves the field as it is (a text longer than a value can be included) and runs
// nothing; a present one is applied at once, before the next key is read: the order of the calls decides
// which value wins over the reactions a field sets off.
class PageKeyReader
{
public:
    PageKeyReader(const IniFile& ini, std::string_view section, WizardModel& model, Page page);

    // A key of the form Text, EntryIndex or Flag. false, with `error` set, when the value of a
    // list key is no integer. A list whose change refills another (the material) is followed by
    // that refill, which setting a list from code does not run.
    bool read(const FileKey& key);

    void text(const char* key, Field field);
    // A list key holds an entry index. false, with `error` set, when the value is no integer.
    bool list(const char* key, Field field);
    // Ticked exactly when the value is "1"; a missing key reads as "0".
    void flag(const char* key, Field field);
    // The raw value, or `defaultValue` when the key is missing.
    std::string value(const char* key, std::string_view defaultValue) const;

    std::optional<QString> error;

private:
    const IniFile& ini_;
    std::string section_;
    WizardModel& model_;
    Page page_;
};

// How a door's keys are read: a template ticks the lock when `password` is "1" and never touches
// the password's text, and reads a missing `sex` as masculine; a project file holds the password of
// a locked door and no `sex` line for a door without a gender, so it reads them as written, and it
// holds the rooms and the door code too. A project also holds what the template keys cannot:
// `zamok`=1 for a door locked with an empty password, and the full description (`full`, see
// WriteTextLines), written by WriteDoorProjectKeys.
enum class DoorKeyForm { Template, Project };

// The keys a project holds for a door beside the template's: the lock of a door locked with an
// empty password, and the full description. Each is written only when it holds something the
// other keys cannot, or when the section has it already (so an old value never outlives a save).
void WriteDoorProjectKeys(IniFile& ini, std::string_view section, const WizardModel& model,
                          Page door);

// Reads the door keys of `section` into the door page, in file order. Stops at a list key whose
// value is no integer and returns the message; what was read before stays.
std::optional<QString> ReadDoorKeys(const IniFile& ini, std::string_view section,
                                    WizardModel& model, Page door, DoorKeyForm form);

// Reads `keys` (of the forms Text, EntryIndex and Flag) into the page, in order. Stops at a list
// key whose value is no integer and returns the message; what was read before stays.
std::optional<QString> ReadKeys(const IniFile& ini, std::string_view section, WizardModel& model,
                                Page page, FileKeys keys);

// Whether the section holds at least one of the door keys (places included).
bool HoldsDoorKeys(const IniFile& ini, std::string_view section);

// Whether the section holds at least one of `keys`; a section with none of them counts as absent.
bool HoldsAnyKey(const IniFile& ini, std::string_view section, FileKeys keys);
