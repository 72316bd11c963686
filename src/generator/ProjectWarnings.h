// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/InputCheck.h"
#include "model/Catalogues.h"
#include "model/SavedProjects.h"

// Warnings from the builder's other saved projects and known rooms, for the blocks `kind` writes:
// an identifier or a door code another project already has (the first such project named), and a
// room key that `rooms` (the catalogue with the user's rooms) lacks. The location's own
// identifier is a room being made, never unknown.
void CheckAgainstProjects(std::vector<Finding>& findings, const LocationRecord& location,
                          const DoorRecord& doorIn, const DoorRecord& doorOut, ResultKind kind,
                          const Catalogue& rooms, const std::vector<SavedProject>& otherProjects);
