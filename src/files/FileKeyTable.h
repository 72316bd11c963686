// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"

#include <cstddef>

// One row per key of the program's files, in file order: which sections and files carry it, the
// field it holds and the form its value takes. Writers and readers of door templates and project
// files go through this table; adding a key is one row.

// The sections a key stands in.
enum class KeySection {
    Room, // the project's location
    Door, // a door: the template's Door, the project's Door and Door2
};

// Which files carry a key.
enum class KeyFiles {
    TemplateAndProject,
    Project,         // a project's own keys of the earlier form (the door's places)
    ProjectAddition, // added beside the earlier form: written only where it holds something
};

// How a value stands in the file. Every text is written as typed; in a project, one an INI read
// would not give back as typed (blanks at either end, enclosed in quotes) goes in double quotes.
// A text longer than an INI read returns goes on in keys of its own (see SectionKeys.h).
enum class ValueForm {
    Text,       // a text field; for an editable list, the text its box shows
    EntryIndex, // a list's entry index in decimal, "-1" for none
    Flag,       // "1" or "0"
    Gender,     // "0" to "3"; no gender, no line
    Password,   // the password of a locked door; an unlocked door's is empty
    Lines,      // a multi-line text: the count of pieces, then one key per piece
    TypedZone,  // the zone's text, only while it is no entry (then `zona` is -1)
    NoPassword, // "1" for a lock ticked with an empty password, which `password` cannot tell
};

struct FileKeyRow {
    KeySection section;
    const char* key;
    Field field;
    ValueForm form;
    KeyFiles files;
};

// The rows of one section, in file order: the order of writing, and of reading, where it decides
// which value wins over the reactions a field sets off.
class FileKeyRows
{
public:
    constexpr FileKeyRows(const FileKeyRow* begin, const FileKeyRow* end)
        : begin_(begin), end_(end)
    {
    }
    const FileKeyRow* begin() const { return begin_; }
    const FileKeyRow* end() const { return end_; }

private:
    const FileKeyRow* begin_;
    const FileKeyRow* end_;
};

FileKeyRows FileKeysOf(KeySection section);

// The row of `form` in the section (the first, when several); nullptr for none.
const FileKeyRow* FileKeyOfForm(KeySection section, ValueForm form);

// Whether a file of that kind carries the key.
enum class FileKind { DoorTemplate, Project };
bool Carries(FileKind kind, const FileKeyRow& row);
