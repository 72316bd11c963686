// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/NameGenderCheck.h"

#include "generator/RequiredFields.h"
#include "nameforms/Declension.h"

#include <algorithm>

// Compares the gender set for each door with the one its nominative shows and adds a warning where
// the two clash. One missing field among the findings ends the check before any door is looked at.
// A door with no gender, or a name that shows none, gives no warning.
void AddNameGenderWarnings(std::vector<Finding>& findings, const DoorRecord& doorIn,
                           const DoorRecord& doorOut, ResultKind kind)
{
    const auto missing = [](const Finding& f) { return f.kind == FindingKind::Missing; };
    if (std::any_of(findings.begin(), findings.end(), missing))
        return;
    for (Page page : {Page::DoorIn, Page::DoorOut}) {
        const DoorRecord& door = page == Page::DoorIn ? doorIn : doorOut;
        if (!WritesBlock(kind, page) || door.gender == Gender::None)
            continue;
        const Gender shown = GenderShownByName(door.names.nominative);
        if (shown == Gender::None || shown == door.gender)
            continue;
        // The first finding of a later page, or the end when there is none. Inserting before it
        // keeps the list in page order, provided it came in that order.
        const auto after = std::find_if(findings.begin(), findings.end(), [page](const Finding& f) {
            return static_cast<int>(f.page) > static_cast<int>(page);
        });
        findings.insert(after, {FindingKind::GenderContradictsName, page, Field::Gender});
    }
}
