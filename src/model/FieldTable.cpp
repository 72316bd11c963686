// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FieldTable.h"

#include <array>

namespace
{

using K = FieldKind;
using P = FieldPages;
using R = Reaction;
using L = LocationRecord;
using D = DoorRecord;
using N = CaseForms;

constexpr std::monostate kOwn{}; // held by the wizard itself, in no record

constexpr std::array<FieldInfo, kFieldCount> kFields = {{
    {Field::Id, K::Text, P::Location, R::None, &L::id, nullptr},
    {Field::Nominative, K::Text, P::LocationAndDoors, R::NameForms, &N::nominative, nullptr},
    {Field::Genitive, K::Text, P::LocationAndDoors, R::None, &N::genitive, nullptr},
    {Field::Dative, K::Text, P::LocationAndDoors, R::None, &N::dative, nullptr},
    {Field::Accusative, K::Text, P::LocationAndDoors, R::None, &N::accusative, nullptr},
    {Field::Instrumental, K::Text, P::LocationAndDoors, R::None, &N::instrumental, nullptr},
    {Field::Prepositional, K::Text, P::LocationAndDoors, R::None, &N::prepositional, nullptr},
    {Field::Zone, K::EditableList, P::Location, R::None, &L::zone, &ZoneCatalogue},
    {Field::LocationType, K::PickList, P::Location, R::None, &L::locationType,
     &LocationTypeCatalogue},
    {Field::AutoCases, K::Flag, P::Location, R::None, kOwn, nullptr},
    {Field::TemplateChoice, K::PickList, P::Doors, R::DoorTemplate, &D::templateChoice,
     &TemplateCatalogue},
    {Field::Gender, K::OneOf, P::Doors, R::CaseFormsByGender, &D::gender, nullptr},
    {Field::FullDescription, K::Lines, P::Doors, R::None, &D::fullDescription, nullptr},
    {Field::ShortDescription, K::Text, P::Doors, R::None, &D::shortDescription, nullptr},
    {Field::Material, K::PickList, P::Doors, R::MaterialKinds, &D::material, &MaterialCatalogue},
    {Field::MaterialKind, K::PickList, P::Doors, R::None, &D::materialKind, nullptr},
    {Field::Weight, K::Text, P::Doors, R::None, &D::weight, nullptr},
    {Field::Volume, K::Text, P::Doors, R::None, &D::volume, nullptr},
    {Field::CanOpen, K::Flag, P::Doors, R::None, &D::canOpen, nullptr},
    {Field::HasLock, K::Flag, P::Doors, R::LockPassword, &D::hasLock, nullptr},
    {Field::LockPassword, K::Text, P::Doors, R::None, &D::lockPassword, nullptr},
    {Field::FromRoom, K::EditableList, P::Doors, R::DoorCode, &D::fromRoom, &RoomCatalogue},
    {Field::ToRoom, K::EditableList, P::Doors, R::DoorCode, &D::toRoom, &RoomCatalogue},
    {Field::DoorCode, K::Text, P::Doors, R::None, &D::doorCode, nullptr},
    {Field::Directional, K::Flag, P::Doors, R::None, &D::directional, nullptr},
    {Field::Side, K::PickList, P::Doors, R::None, &D::side, &SideCatalogue},
    {Field::PassStatus, K::PickList, P::Doors, R::None, &D::passStatus, &PassStatusCatalogue},
    {Field::Actions, K::PickList, P::Doors, R::None, &D::actions, &ActionCatalogue},
    {Field::EntryTemplate, K::Text, P::Doors, R::None, &D::entryTemplate, nullptr},
    {Field::ExitTemplate, K::Text, P::Doors, R::None, &D::exitTemplate, nullptr},
    {Field::FlyInTemplate, K::Text, P::Doors, R::None, &D::flyInTemplate, nullptr},
    {Field::FlyOutTemplate, K::Text, P::Doors, R::None, &D::flyOutTemplate, nullptr},
    {Field::ResultKind, K::OneOf, P::Result, R::Generate, kOwn, nullptr},
    {Field::CommandScript, K::Output, P::Result, R::None, kOwn, nullptr},
    {Field::StatusLine, K::Output, P::Result, R::None, kOwn, nullptr},
}};

// FieldInfoOf looks a row up by the field's number.
constexpr bool InFieldOrder()
{
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (static_cast<std::size_t>(kFields[i].field) != i)
            return false;
    }
    return true;
}
static_assert(InFieldOrder(), "the rows must follow the order of Field");

} // namespace

const FieldInfo& FieldInfoOf(Field field)
{
    return kFields[static_cast<std::size_t>(field)];
}

const FieldInfo* FieldTableBegin()
{
    return kFields.data();
}

const FieldInfo* FieldTableEnd()
{
    return kFields.data() + kFields.size();
}

bool StandsOn(const FieldInfo& info, Page page)
{
    switch (info.pages) {
    case FieldPages::Location:
        return page == Page::Location;
    case FieldPages::Doors:
        return IsDoor(page);
    case FieldPages::LocationAndDoors:
        return page == Page::Location || IsDoor(page);
    case FieldPages::Result:
        return page == Page::Result;
    }
    return false;
}
