// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"
#include "model/Records.h"
#include "model/ResultKind.h"

#include <string>
#include <vector>

// What a run of the generator found to tell the builder, field by field: the empty fields that
// make a block incomplete, or, when every block is complete, what is complete but suspicious.
enum class FindingKind {
    Missing,             // a required field is empty
    LockWithoutPassword, // the lock is ticked and the password is empty
    SideNotOpposite,     // the way back's side is not the reverse of the way in's
    NameDiffers,         // a case form of the way back differs from the way in's
    MaterialDiffers,     // the way back's material or its kind differs from the way in's
    RoomNotExchanged,    // a room of the way back is not the way in's other room
    // The door's gender is not the one its name shows; found by the wizard, which knows the
    // declension (AddNameGenderWarnings).
    GenderContradictsName,
    // Lines wrong for the game, and what the builder's other projects show (LineWarnings.h,
    // ProjectWarnings.h).
    MaterialWithoutKind, // a material with kinds, none chosen: "+д мат " with nothing after it
    NameEndsWithStop,    // a location name that ends with a full stop
    CodeNotFromRooms,    // the door code is not the one its two rooms make
    IdTaken,             // another saved project has this identifier (detail: its file)
    CodeTaken,           // another saved project has this door code (detail: its file)
    UnknownRoom,         // a room key neither the catalogue nor the user's rooms know (detail)
};

struct Finding {
    FindingKind kind;
    Page page;   // the page of the field
    Field field; // the field to look at
    std::string detail = {}; // what some warnings name: a project file, a room key

    bool operator==(const Finding& other) const
    {
        return kind == other.kind && page == other.page && field == other.field &&
               detail == other.detail;
    }
};

// The findings for the blocks the result kind writes. With an incomplete block: the missing
// fields of every block asked for, page by page in page order, and nothing else. With every
// block complete: the warnings, which never change the script or the status.
std::vector<Finding> CheckInput(const LocationRecord& location, const DoorRecord& doorIn,
                                const DoorRecord& doorOut, ResultKind kind);
