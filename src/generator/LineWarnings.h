// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/InputCheck.h"

// Warnings on complete blocks whose lines the game takes amiss: a material with kinds but none
// chosen, a location name ending with a full stop, a door code the door's rooms did not make.
// Added to `findings` for the blocks `kind` writes.
void CheckLines(std::vector<Finding>& findings, const LocationRecord& location,
                const DoorRecord& doorIn, const DoorRecord& doorOut, ResultKind kind);
