// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CaseForms.h"
#include "model/Gender.h"

#include <string>

// An editable list holds its text, and the index of the entry last picked (-1 after typing or
// after its text was set from code).
struct EditableList {
    std::string text;
    int index = -1;
};

// The start-up texts of the four message templates; the generator writes a template line only
// when the field differs from its default.
struct DefaultMessageTemplates {
    static const std::string& entry();
    static const std::string& exit();
    static const std::string& flyIn();
    static const std::string& flyOut();
};

struct LocationRecord {
    std::string id;
    CaseForms names;
    EditableList zone;
    int locationType = -1; // index in LocationTypeCatalogue

    std::string locationTypeText() const;
};

struct DoorRecord {
    DoorRecord();

    int templateChoice = 0;
    CaseForms names;
    Gender gender = Gender::Masculine;
    std::string fullDescription; // lines joined by "\n"
    std::string shortDescription;
    int material = -1;        // index in MaterialCatalogue
    int materialKindList = 0; // which kind list the kind field offers: 1..8, 0 for no entries
    int materialKind = -1;    // index in that list
    std::string weight;
    std::string volume;
    bool canOpen = false;
    bool hasLock = false;
    std::string lockPassword;
    bool lockPasswordEnabled = false;
    EditableList fromRoom;
    EditableList toRoom;
    std::string doorCode;
    bool directional = false;
    int side = -1;
    int passStatus = -1;
    int actions = -1;
    std::string entryTemplate;
    std::string exitTemplate;
    std::string flyInTemplate;
    std::string flyOutTemplate;

    // The text a pick-only list shows: its entry, or empty for none.
    std::string materialText() const;
    std::string materialKindText() const;
    std::string sideText() const;
    std::string passStatusText() const;
    std::string actionsText() const;
};

// Member by member, every member: a record equal to another gives the same script and file.
bool operator==(const EditableList& a, const EditableList& b);
bool operator==(const LocationRecord& a, const LocationRecord& b);
bool operator==(const DoorRecord& a, const DoorRecord& b);
inline bool operator!=(const EditableList& a, const EditableList& b)
{
    return !(a == b);
}
inline bool operator!=(const LocationRecord& a, const LocationRecord& b)
{
    return !(a == b);
}
inline bool operator!=(const DoorRecord& a, const DoorRecord& b)
{
    return !(a == b);
}
