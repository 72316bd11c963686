// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"

#include <QString>
#include <optional>

class IniFile;
class WizardModel;

// Writes the location (section Room) and both doors (Door, Door2) into the file at `path`.
// Beside the keys a door template has, it keeps what they cannot hold, so that everything typed
// comes back: a zone typed by hand (zona_text), a lock without a password (zamok), the full
// descriptions (full, one key per line), texts with blanks or quotes at their ends (in double
// quotes) and texts longer than a read returns (in pieces). A value that comes back as it is
// anyway is written as it is; what the file no longer needs goes (see SectionKeys.h). The keys
// are the rows of the file key table (FileKeyTable.h).
// Returns the failure's message without its closing period, or nothing on success.
std::optional<FileError> SaveProject(const WizardModel& model, const QString& path);

// Opens a project saved by SaveProject: every field goes back to its start-up value, then the
// location page is filled from Room, the door pages from Door and Door2, key by key through the
// model's entry points, in an order where no reaction can overwrite a value read from the file.
// A file that does not exist, is no regular file, cannot be read or holds none of the three
// sections changes nothing. A list value that is no integer stops the load at that key, keeping
// what was read before. Returns the message without its closing period, or nothing.
std::optional<QString> LoadProject(WizardModel& model, const QString& path);
// The same from a file already read (a dropped file is read once).
std::optional<QString> LoadProject(WizardModel& model, const IniFile& ini);

// Why LoadProject would refuse the file before changing anything, or nothing when it would not.
std::optional<QString> ProjectFileProblem(const IniFile& ini);

// What a file offered to the window (dropped on it) holds.
enum class KelvaroFileKind {
    Project,      // section Room or Door2
    DoorTemplate, // section Door and neither of the others
    Other,        // none of them, or no readable regular file
};
KelvaroFileKind KindOfFile(const QString& path);
KelvaroFileKind KindOfFile(const IniFile& ini);

// Whether the file holds a door template rather than a project: a section Door but no section
// Room. A project saved into it would turn the template into a project.
bool HoldsDoorTemplate(const QString& path);
