// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/RequiredFields.h"

#include "model/FieldTable.h"

namespace
{

const std::vector<Field> kLocationFields = {
    Field::Id,           Field::Nominative,   Field::Genitive,      Field::Dative,
    Field::Accusative,   Field::Instrumental, Field::Prepositional, Field::Zone,
    Field::LocationType,
};

const std::vector<Field> kDoorFields = {
    Field::Nominative,   Field::Genitive,      Field::Dative,           Field::Accusative,
    Field::Instrumental, Field::Prepositional, Field::ShortDescription, Field::Material,
    Field::Weight,       Field::Volume,        Field::FromRoom,         Field::ToRoom,
    Field::DoorCode,
};

// What the field shows, as far as being empty goes: texts and editable lists by their text.
template <class Record> bool TextFilled(const Record& record, Field field)
{
    if (const std::string* text = FieldValue<std::string>(record, field))
        return !text->empty();
    if (const EditableList* list = FieldValue<EditableList>(record, field))
        return !list->text.empty();
    return false;
}

template <class Record> std::vector<Field> Missing(const Record& record, Page block)
{
    std::vector<Field> missing;
    for (Field field : RequiredFields(block)) {
        if (!RequiredFieldFilled(record, field))
            missing.push_back(field);
    }
    return missing;
}

} // namespace

bool WritesBlock(ResultKind kind, Page block)
{
    switch (kind) {
    case ResultKind::LocationAndBothDoors:
        return block != Page::Result;
    case ResultKind::LocationOnly:
        return block == Page::Location;
    case ResultKind::BothDoorsOnly:
        return IsDoor(block);
    case ResultKind::DoorInOnly:
        return block == Page::DoorIn;
    case ResultKind::DoorOutOnly:
        return block == Page::DoorOut;
    }
    return false;
}

const std::vector<Field>& RequiredFields(Page block)
{
    static const std::vector<Field> none;
    if (block == Page::Location)
        return kLocationFields;
    return IsDoor(block) ? kDoorFields : none;
}

bool RequiredFieldFilled(const LocationRecord& location, Field field)
{
    if (field == Field::LocationType)
        return !location.locationTypeText().empty();
    return TextFilled(location, field);
}

bool RequiredFieldFilled(const DoorRecord& door, Field field)
{
    if (field == Field::Material)
        return !door.materialText().empty();
    return TextFilled(door, field);
}

std::vector<Field> MissingFields(const LocationRecord& location)
{
    return Missing(location, Page::Location);
}

std::vector<Field> MissingFields(const DoorRecord& door)
{
    return Missing(door, Page::DoorIn);
}
