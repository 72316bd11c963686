// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/WizardState.h"

#include <cassert>

// Builds the wizard's starting input, and reads and compares its fields by page and name. Reads go
// through value<T>(), which gives nullptr where the page lacks the field or the field holds
// another type; text() then returns an empty string, while flag() and listIndex() assert.
// SameField() builds on these readers. Nothing here runs a reaction or announces a change.
WizardState WizardState::StartUp()
{
    // The window's first picks, made after its controls hold their form values.
    WizardState state;
    // The zone keeps its text beside its pick, so both are set from entry 0 and agree.
    state.location.zone = {EntryText(ZoneCatalogue(), 0), 0};
    state.location.locationType = 13;
    for (DoorRecord* door : {&state.doorIn, &state.doorOut}) {
        door->side = 0;
        door->passStatus = 0;
        door->actions = 0;
    }
    return state;
}

const DoorRecord& WizardState::door(Page page) const
{
    // The choice below tests only for DoorIn, so the caller must pass a door page: another page
    // would be taken for doorOut.
    assert(IsDoor(page));
    return page == Page::DoorIn ? doorIn : doorOut;
}

DoorRecord& WizardState::door(Page page)
{
    assert(IsDoor(page));
    return page == Page::DoorIn ? doorIn : doorOut;
}

const Catalogue& WizardState::listCatalogue(Page page, Field field) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const Catalogue none;
    // These entries depend on the door's own state, which the field table's catalogue function,
    // called without arguments, cannot see.
    if (field == Field::MaterialKind)
        return MaterialKindList(door(page).materialKindList);
    const FieldInfo& info = FieldInfoOf(field);
    return info.catalogue ? info.catalogue() : none;
}

std::string WizardState::text(Page page, Field field) const
{
    switch (FieldInfoOf(field).kind) {
    case FieldKind::Text:
    case FieldKind::Lines:
        if (const std::string* text = value<std::string>(page, field))
            return *text;
        break;
    case FieldKind::EditableList:
        if (const EditableList* list = value<EditableList>(page, field))
            return list->text;
        break;
    case FieldKind::PickList:
        // A pick list stores only its index, so the text comes from the entries offered now: index
        // 2 of the material kinds reads differently once materialKindList changes.
        if (const int* index = value<int>(page, field))
            return EntryText(listCatalogue(page, field), *index);
        break;
    case FieldKind::Output:
    case FieldKind::Flag:
    case FieldKind::OneOf:
        break;
    }
    return {};
}

bool WizardState::flag(Page page, Field field) const
{
    const bool* on = value<bool>(page, field);
    assert(on && "not a flag");
    return on && *on;
}

int WizardState::listIndex(Page page, Field field) const
{
    if (const int* index = value<int>(page, field))
        return *index;
    if (const EditableList* list = value<EditableList>(page, field))
        return list->index;
    assert(false && "not a list field");
    return -1;
}

bool operator==(const WizardState& a, const WizardState& b)
{
    return a.location == b.location && a.doorIn == b.doorIn && a.doorOut == b.doorOut &&
           a.autoCases == b.autoCases && a.declineByRules == b.declineByRules &&
           a.resultKind == b.resultKind;
}

bool SameField(const WizardState& a, const WizardState& b, Page page, Field field)
{
    const FieldInfo& info = FieldInfoOf(field);
    // A field the page doesn't have counts as equal. Returning here also keeps the dereferences
    // below from meeting the nullptr that value() gives for such a field.
    if (!StandsOn(info, page))
        return true;
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Lines:
        return *a.value<std::string>(page, field) == *b.value<std::string>(page, field);
    case FieldKind::PickList:
    case FieldKind::EditableList:
        // Equal indexes are not enough: two doors may offer different material kinds under the
        // same index.
        return a.text(page, field) == b.text(page, field) &&
               a.listIndex(page, field) == b.listIndex(page, field);
    case FieldKind::Flag:
        return a.flag(page, field) == b.flag(page, field);
    case FieldKind::OneOf:
        return field == Field::Gender ? a.door(page).gender == b.door(page).gender
                                      : a.resultKind == b.resultKind;
    case FieldKind::Output:
        break;
    }
    return true;
}
