// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"
#include "model/Records.h"
#include "model/ResultKind.h"

#include <vector>

// The generator's rule of which fields a block needs: the script and the list of what is missing
// both read it here, so the two can never disagree. A block is named by the page it comes from.

// Whether the result kind writes the block of `block` (Page::Location, DoorIn or DoorOut).
bool WritesBlock(ResultKind kind, Page block);

// The fields the block needs filled, in the order they stand on their page.
const std::vector<Field>& RequiredFields(Page block);

// A field counts as filled when its text has at least one character (a text of blanks is
// filled); a list counts by the text it shows, so a pick-only list by a chosen entry.
bool RequiredFieldFilled(const LocationRecord& location, Field field);
bool RequiredFieldFilled(const DoorRecord& door, Field field);

// The required fields of the block that are empty, in page order; none for a complete block.
std::vector<Field> MissingFields(const LocationRecord& location);
std::vector<Field> MissingFields(const DoorRecord& door);
