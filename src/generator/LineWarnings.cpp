// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/LineWarnings.h"

#include "generator/RequiredFields.h"
#include "model/EntryKey.h"

namespace
{

// The order matters: CheckLocationName reports only the first form that fails.
constexpr Field kNameForms[] = {Field::Nominative, Field::Genitive,     Field::Dative,
                                Field::Accusative, Field::Instrumental, Field::Prepositional};

void CheckLocationName(std::vector<Finding>& findings, const LocationRecord& location)
{
    // The game ends its sentences after the name itself: "…поляна.." otherwise.
    for (Field form : kNameForms) {
        const std::string& name = *location.names.form(form);
        // The empty test must come first, since back() on an empty string is undefined.
        if (!name.empty() && name.back() == '.') {
            findings.push_back({FindingKind::NameEndsWithStop, Page::Location, form});
            break; // one name, one warning
        }
    }
}

void CheckMaterial(std::vector<Finding>& findings, Page page, const DoorRecord& door)
{
    // The material "неизвестно" (0) has no kinds and writes no kind line.
    if (door.material > 0 && door.materialKindText().empty())
        findings.push_back({FindingKind::MaterialWithoutKind, page, Field::MaterialKind});
}

// The expected code is the from-room's key followed directly by the to-room's. With keys 12 and 34
// it is 1234; 3412 or "12 34" gives the warning.
void CheckDoorCode(std::vector<Finding>& findings, const DoorRecord& doorIn)
{
    if (doorIn.doorCode != EntryKey(doorIn.fromRoom.text) + EntryKey(doorIn.toRoom.text))
        findings.push_back({FindingKind::CodeNotFromRooms, Page::DoorIn, Field::DoorCode});
}

} // namespace

// CheckInput calls this only once no required field is missing, and the findings are appended
// after those already there. The door code is compared with its rooms for the way in only; the way
// back gets just the material check.
void CheckLines(std::vector<Finding>& findings, const LocationRecord& location,
                const DoorRecord& doorIn, const DoorRecord& doorOut, ResultKind kind)
{
    if (WritesBlock(kind, Page::Location))
        CheckLocationName(findings, location);
    if (WritesBlock(kind, Page::DoorIn)) {
        CheckMaterial(findings, Page::DoorIn, doorIn);
        CheckDoorCode(findings, doorIn);
    }
    if (WritesBlock(kind, Page::DoorOut))
        CheckMaterial(findings, Page::DoorOut, doorOut);
}
