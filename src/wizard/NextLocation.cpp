// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/NextLocation.h"

#include "wizard/WizardModel.h"

// Copies the location before the reset wipes it, then puts its zone and type back and makes its
// identifier the room the door in comes from. The door code is made last because it is built from
// the rooms as they then stand.
void StartNextLocation(WizardModel& model)
{
    const LocationRecord previous = model.location();
    model.reset();
    model.clearResult();
    // A zone typed by hand stays typed, a picked one picked.
    if (previous.zone.index >= 0)
        model.setListIndex(Page::Location, Field::Zone, previous.zone.index);
    else
        model.setListText(Page::Location, Field::Zone, previous.zone.text);
    model.setListIndex(Page::Location, Field::LocationType, previous.locationType);
    const int known = FindRoomByKey(model.roomList(), previous.id);
    if (known >= 0)
        model.setListIndex(Page::DoorIn, Field::FromRoom, known);
    else
        model.setListText(Page::DoorIn, Field::FromRoom, previous.id);
    model.MakeDoorCode();
}
