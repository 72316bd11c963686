// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/InputCheck.h"

#include "generator/LineWarnings.h"
#include "generator/RequiredFields.h"
#include "model/Catalogues.h"
#include "model/EntryKey.h"

namespace
{

void AddMissing(std::vector<Finding>& findings, Page page, const std::vector<Field>& fields)
{
    for (Field field : fields)
        findings.push_back({FindingKind::Missing, page, field});
}

void CheckLock(std::vector<Finding>& findings, Page page, const DoorRecord& door)
{
    // The script then writes "+д пароль " with nothing after it.
    if (door.hasLock && door.lockPassword.empty())
        findings.push_back({FindingKind::LockWithoutPassword, page, Field::LockPassword});
}

// Checks of the way back against the way in, when both blocks are written.
void CheckPassage(std::vector<Finding>& findings, const DoorRecord& in, const DoorRecord& out)
{
    // The empty entry turns into itself; no entry chosen has no reverse but itself.
    const bool hasOpposite = in.side >= 0 && in.side < static_cast<int>(OppositeSide.size());
    const int expectedSide =
        hasOpposite ? OppositeSide[static_cast<std::size_t>(in.side)] : in.side;
    if (out.side != expectedSide && !(in.side < 0 && out.side == 0))
        findings.push_back({FindingKind::SideNotOpposite, Page::DoorOut, Field::Side});

    for (Field form : {Field::Nominative, Field::Genitive, Field::Dative, Field::Accusative,
                       Field::Instrumental, Field::Prepositional}) {
        if (*in.names.form(form) != *out.names.form(form)) {
            findings.push_back({FindingKind::NameDiffers, Page::DoorOut, form});
            break; // one name, one warning
        }
    }

    if (in.materialText() != out.materialText())
        findings.push_back({FindingKind::MaterialDiffers, Page::DoorOut, Field::Material});
    else if (in.material != 0 && in.materialKindText() != out.materialKindText())
        findings.push_back({FindingKind::MaterialDiffers, Page::DoorOut, Field::MaterialKind});

    // The game sees the rooms' keys, so a room picked on one page and typed on the other agrees.
    if (EntryKey(out.fromRoom.text) != EntryKey(in.toRoom.text))
        findings.push_back({FindingKind::RoomNotExchanged, Page::DoorOut, Field::FromRoom});
    if (EntryKey(out.toRoom.text) != EntryKey(in.fromRoom.text))
        findings.push_back({FindingKind::RoomNotExchanged, Page::DoorOut, Field::ToRoom});
}

} // namespace

std::vector<Finding> CheckInput(const LocationRecord& location, const DoorRecord& doorIn,
                                const DoorRecord& doorOut, ResultKind kind)
{
    std::vector<Finding> findings;
    if (WritesBlock(kind, Page::Location))
        AddMissing(findings, Page::Location, MissingFields(location));
    if (WritesBlock(kind, Page::DoorIn))
        AddMissing(findings, Page::DoorIn, MissingFields(doorIn));
    if (WritesBlock(kind, Page::DoorOut))
        AddMissing(findings, Page::DoorOut, MissingFields(doorOut));
    if (!findings.empty())
        return findings;

    if (WritesBlock(kind, Page::DoorIn))
        CheckLock(findings, Page::DoorIn, doorIn);
    if (WritesBlock(kind, Page::DoorOut))
        CheckLock(findings, Page::DoorOut, doorOut);
    if (WritesBlock(kind, Page::DoorIn) && WritesBlock(kind, Page::DoorOut))
        CheckPassage(findings, doorIn, doorOut);
    CheckLines(findings, location, doorIn, doorOut, kind);
    return findings;
}
