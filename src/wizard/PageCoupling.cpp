// SPDX-License-Identifier: GPL-3.0-or-later
// The coupling of the pages: what one page carries onto another.
#include "wizard/WizardModel.h"

#include "model/Catalogues.h"
#include "model/EntryKey.h"

void WizardModel::MakeDoorCode()
{
    // A picked room gives its entry's key, even where the user typed its first letters otherwise.
    const auto key = [](const EditableList& room) {
        return EntryKey(room.index >= 0 ? EntryText(RoomCatalogue(), room.index) : room.text);
    };
    setText(Page::DoorIn, Field::DoorCode, key(doorIn_.fromRoom) + key(doorIn_.toRoom));
}

void WizardModel::CarryIdentifier()
{
    // As typed: no key taken, and setting a room from code does not rebuild the door code.
    setListText(Page::DoorIn, Field::ToRoom, location_.id);
    setListText(Page::DoorOut, Field::FromRoom, location_.id);
}

void WizardModel::CopyCoupledFields(Page source, Page target)
{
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
