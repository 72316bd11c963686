// SPDX-License-Identifier: GPL-3.0-or-later
// The coupling of the pages: what one page carries onto another.
#include "wizard/WizardModel.h"

#include "model/Catalogues.h"
#include "model/EntryKey.h"

void WizardModel::MakeDoorCode()
{
    const Change change(*this);
    // A picked room gives its entry's key, even where the user typed its first letters otherwise.
    const auto key = [](const EditableList& room) {
        return EntryKey(room.index >= 0 ? EntryText(RoomCatalogue(), room.index) : room.text);
    };
    setText(Page::DoorIn, Field::DoorCode, key(state_.doorIn.fromRoom) + key(state_.doorIn.toRoom));
}

void WizardModel::CarryIdentifier()
{
    const Change change(*this);
    // As typed: no key taken, and setting a room from code does not rebuild the door code.
    setListText(Page::DoorIn, Field::ToRoom, state_.location.id);
    setListText(Page::DoorOut, Field::FromRoom, state_.location.id);
}

void WizardModel::CopyCoupledFields(Page source, Page target)
{
    const Change change(*this);
    const DoorRecord from = door(source); // a copy: the target's reactions must not move it
    if (from.side > 0 && from.side < static_cast<int>(OppositeSide.size()))
        setListIndex(target, Field::Side, OppositeSide[static_cast<std::size_t>(from.side)]);
    setFlag(target, Field::CanOpen, from.canOpen);
    setFlag(target, Field::HasLock, from.hasLock);
    setText(target, Field::LockPassword, from.lockPassword);
    // The rooms change places, so the target leads back the way the source came.
    if (source == Page::DoorIn) {
        setListText(target, Field::ToRoom, from.fromRoom.text);
        setListText(target, Field::FromRoom, from.toRoom.text);
    } else {
        setListText(target, Field::FromRoom, from.toRoom.text);
        setListText(target, Field::ToRoom, from.fromRoom.text);
    }
    setText(target, Field::DoorCode, from.doorCode); // carried, not rebuilt
    setFlag(target, Field::Directional, from.directional);
    setListIndex(target, Field::PassStatus, from.passStatus);
    setListIndex(target, Field::Actions, from.actions);
}

void WizardModel::CopyDoorItself(Page source, Page target)
{
    const Change change(*this);
    const DoorRecord from = door(source); // a copy: the target's reactions must not move it
    // The gender first, should its choice ever fill the forms; then the nominative, whose
    // reaction derives the other forms and the short description, which are copied after it.
    setGender(target, from.gender);
    setText(target, Field::Nominative, from.names.nominative);
    for (Field form : {Field::Genitive, Field::Dative, Field::Accusative, Field::Instrumental,
                       Field::Prepositional})
        setText(target, form, *from.names.form(form));
    setText(target, Field::ShortDescription, from.shortDescription);
    setText(target, Field::FullDescription, from.fullDescription);
    // A list set from code refills nothing, so the kinds are refilled here before the kind is set.
    setListIndex(target, Field::Material, from.material);
    RefillMaterialKinds(target);
    setListIndex(target, Field::MaterialKind, from.materialKind);
    setText(target, Field::Weight, from.weight);
    setText(target, Field::Volume, from.volume);
}
