// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"
#include "model/Records.h"
#include "model/ResultKind.h"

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
};

struct Finding {
    FindingKind kind;
    Page page;   // the page of the field
    Field field; // the field to look at

    bool operator==(const Finding& other) const
    {
        return kind == other.kind && page == other.page && field == other.field;
    }
};

// The findings for the blocks the result kind writes. With an incomplete block: the missing
// fields of every block asked for, page by page in page order, and nothing else. With every
// block complete: the warnings, which never change the script or the status.
std::vector<Finding> CheckInput(const LocationRecord& location, const DoorRecord& doorIn,
                                const DoorRecord& doorOut, ResultKind kind);
