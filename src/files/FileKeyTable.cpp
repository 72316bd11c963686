// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileKeyTable.h"

#include <array>
#include <iterator>

namespace
{

using S = KeySection;
using F = Field;
using V = ValueForm;
using In = KeyFiles;

constexpr FileKeyRow kRows[] = {
    // The location. Here the last three forms stand in page order, unlike in a door.
    {S::Room, "id", F::Id, V::Text, In::Project},
    {S::Room, "name0", F::Nominative, V::Text, In::Project},
    {S::Room, "name1", F::Genitive, V::Text, In::Project},
    {S::Room, "name2", F::Dative, V::Text, In::Project},
    {S::Room, "name3", F::Prepositional, V::Text, In::Project},
    {S::Room, "name4", F::Accusative, V::Text, In::Project},
    {S::Room, "name5", F::Instrumental, V::Text, In::Project},
    {S::Room, "zona", F::Zone, V::EntryIndex, In::Project},
    {S::Room, "type", F::LocationType, V::EntryIndex, In::Project},
    {S::Room, "zona_text", F::Zone, V::TypedZone, In::ProjectAddition},

    // A door. The nominative comes first: its reaction derives the forms and the short
    // description, which the file's own keys then replace. The material comes before its kind,
    // so the kind is an entry of the list the material offers.
    {S::Door, "name0", F::Nominative, V::Text, In::TemplateAndProject},
    {S::Door, "name1", F::Genitive, V::Text, In::TemplateAndProject},
    {S::Door, "name2", F::Dative, V::Text, In::TemplateAndProject},
    {S::Door, "name3", F::Accusative, V::Text, In::TemplateAndProject},
    {S::Door, "name4", F::Instrumental, V::Text, In::TemplateAndProject},
    {S::Door, "name5", F::Prepositional, V::Text, In::TemplateAndProject},
    {S::Door, "sex", F::Gender, V::Gender, In::TemplateAndProject},
    {S::Door, "desc", F::ShortDescription, V::Text, In::TemplateAndProject},
    {S::Door, "mat1", F::Material, V::EntryIndex, In::TemplateAndProject},
    {S::Door, "mat2", F::MaterialKind, V::EntryIndex, In::TemplateAndProject},
    {S::Door, "weight", F::Weight, V::Text, In::TemplateAndProject},
    {S::Door, "volume", F::Volume, V::Text, In::TemplateAndProject},
    {S::Door, "open", F::CanOpen, V::Flag, In::TemplateAndProject},
    {S::Door, "password", F::HasLock, V::Password, In::TemplateAndProject},
    {S::Door, "napr", F::Directional, V::Flag, In::TemplateAndProject},
    // Rooms set from code make no door code, and the saved code comes after them anyway.
    {S::Door, "door_place", F::FromRoom, V::Text, In::Project},
    {S::Door, "door", F::ToRoom, V::Text, In::Project},
    {S::Door, "kod", F::DoorCode, V::Text, In::Project},
    {S::Door, "side", F::Side, V::EntryIndex, In::TemplateAndProject},
    {S::Door, "status", F::PassStatus, V::EntryIndex, In::TemplateAndProject},
    {S::Door, "deistv", F::Actions, V::EntryIndex, In::TemplateAndProject},
    {S::Door, "tpl1", F::EntryTemplate, V::Text, In::TemplateAndProject},
    {S::Door, "tpl2", F::ExitTemplate, V::Text, In::TemplateAndProject},
    {S::Door, "tpl3", F::FlyInTemplate, V::Text, In::TemplateAndProject},
    {S::Door, "tpl4", F::FlyOutTemplate, V::Text, In::TemplateAndProject},
    // Read together with `password`, which it completes.
    {S::Door, "zamok", F::HasLock, V::NoPassword, In::ProjectAddition},
    {S::Door, "full", F::FullDescription, V::Lines, In::ProjectAddition},
};

// A section's rows stand together, so each is one range.
constexpr bool SectionsTogether()
{
    for (std::size_t i = 1; i + 1 < std::size(kRows); ++i) {
        if (kRows[i].section != kRows[i - 1].section && kRows[i + 1].section != kRows[i].section)
            return false;
    }
    return kRows[0].section == S::Room && kRows[std::size(kRows) - 1].section == S::Door;
}
static_assert(SectionsTogether(), "the rows of a section stand together, Room first");

constexpr std::size_t FirstDoorRow()
{
    std::size_t i = 0;
    while (kRows[i].section != S::Door)
        ++i;
    return i;
}

} // namespace

FileKeyRows FileKeysOf(KeySection section)
{
    constexpr std::size_t door = FirstDoorRow();
    if (section == S::Room)
        return {kRows, kRows + door};
    return {kRows + door, kRows + std::size(kRows)};
}

const FileKeyRow* FileKeyOfForm(KeySection section, ValueForm form)
{
    for (const FileKeyRow& row : FileKeysOf(section)) {
        if (row.form == form)
            return &row;
    }
    return nullptr;
}

bool Carries(FileKind kind, const FileKeyRow& row)
{
    return kind == FileKind::Project || row.files == KeyFiles::TemplateAndProject;
}
