// SPDX-License-Identifier: GPL-3.0-or-later
// The coupling of the pages: what one page carries onto another.
#include "wizard/WizardModel.h"

#include "model/Catalogues.h"
#include "model/EntryKey.h"

#include <algorithm>

std::string WizardModel::roomsDoorCode() const
{
    // A picked room gives its entry's key, even where the user typed its first letters otherwise.
    const auto key = [this](const EditableList& room) {
        return EntryKey(room.index >= 0 ? EntryText(roomList_, room.index) : room.text);
    };
    return key(state_.doorIn.fromRoom) + key(state_.doorIn.toRoom);
}

void WizardModel::MakeDoorCode()
{
    const Change change(*this);
    setText(Page::DoorIn, Field::DoorCode, roomsDoorCode());
}

bool WizardModel::codeFollowsRooms(Page page, Field field) const
{
    // Rooms the program changes (the identifier carried, a project read, a next location) take a
    // code they made along; a code the user typed stays, and the run warns of it.
    return page == Page::DoorIn && (field == Field::FromRoom || field == Field::ToRoom) &&
           state_.doorIn.doorCode == roomsDoorCode();
}

void WizardModel::setBuilderWorld(const std::vector<UserRoom>& rooms,
                                  std::vector<SavedProject> otherProjects)
{
    otherProjects_ = std::move(otherProjects);
    Catalogue merged = MergeRoomLists(RoomCatalogue(), rooms);
    if (merged == roomList_)
        return;
    roomList_ = std::move(merged);
    // The lists' texts stay; a picked room is found again at its place in the new list.
    for (EditableList* room : {&state_.doorIn.fromRoom, &state_.doorIn.toRoom,
                               &state_.doorOut.fromRoom, &state_.doorOut.toRoom}) {
        if (room->index < 0)
            continue;
        const auto found = std::find(roomList_.begin(), roomList_.end(), room->text);
        room->index = found == roomList_.end() ? -1 : static_cast<int>(found - roomList_.begin());
    }
    Q_EMIT roomListChanged();
}

void WizardModel::CarryIdentifier()
{
    const Change change(*this);
    // As typed: no key taken. The door code follows only while the rooms made it.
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
