// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/InputCheck.h"

// A warning that needs what the declension knows of nouns, which the generator does not: a door
// whose "Род" is not the gender its name shows ("ворота" with "Муж." writes "+д род муж"). For
// each door the result kind writes, after a complete run only; the script stays as it is. Each
// warning goes after the findings of its own page and those before it.
void AddNameGenderWarnings(std::vector<Finding>& findings, const DoorRecord& doorIn,
                           const DoorRecord& doorOut, ResultKind kind);
