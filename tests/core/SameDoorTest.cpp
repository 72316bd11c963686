// SPDX-License-Identifier: GPL-3.0-or-later
// The same door on both sides: the door itself carried onto the other page.
#include "TestText.h"

#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kWood = 1, kMetal = 3;

// A door whose forms and short description are not what its name would make, so that a reaction
// running after the copy would show.
void FillOwnDoor(WizardModel& m, Page door)
{
    m.setGender(door, Gender::Feminine);
    m.setText(door, Field::Nominative, W("решётка"));
    m.setText(door, Field::Genitive, W("решётки (род.)"));
    m.setText(door, Field::Dative, W("решётке!"));
    m.setText(door, Field::Accusative, W("решётку "));
    m.setText(door, Field::Instrumental, W(" решёткой"));
    m.setText(door, Field::Prepositional, W("о решётке"));
    m.setText(door, Field::ShortDescription, W("Ржавая решётка."));
    m.setText(door, Field::FullDescription, W("Первая строка\n\n  третья = [x]; "));
    m.userPicked(door, Field::Material, kMetal);
    m.setListIndex(door, Field::MaterialKind, 2);
    m.setText(door, Field::Weight, " 40");
    m.setText(door, Field::Volume, "300 ");
}

void ExpectSameDoor(const DoorRecord& got, const DoorRecord& want)
{
    EXPECT_EQ(got.gender, want.gender);
    EXPECT_EQ(got.names.nominative, want.names.nominative);
    EXPECT_EQ(got.names.genitive, want.names.genitive);
    EXPECT_EQ(got.names.dative, want.names.dative);
    EXPECT_EQ(got.names.accusative, want.names.accusative);
    EXPECT_EQ(got.names.instrumental, want.names.instrumental);
    EXPECT_EQ(got.names.prepositional, want.names.prepositional);
    EXPECT_EQ(got.shortDescription, want.shortDescription);
    EXPECT_EQ(got.fullDescription, want.fullDescription);
    EXPECT_EQ(got.materialText(), want.materialText());
    EXPECT_EQ(got.materialKindText(), want.materialKindText());
    EXPECT_EQ(got.weight, want.weight);
    EXPECT_EQ(got.volume, want.volume);
}

} // namespace

TEST(SameDoor, CarriesTheDoorWithNoReactionOverwritingIt)
{
    for (bool autoCases : {true, false}) {
        SCOPED_TRACE(autoCases);
        WizardModel m;
        m.setFlag(Page::Location, Field::AutoCases, autoCases);
        FillOwnDoor(m, Page::DoorIn);
        // The target holds another door, with another material and kind list.
        m.setText(Page::DoorOut, Field::Nominative, W("люк"));
        m.userPicked(Page::DoorOut, Field::Material, kWood);
        m.setListIndex(Page::DoorOut, Field::MaterialKind, 5);
        m.setText(Page::DoorOut, Field::EntryTemplate, "own");
        m.setListText(Page::DoorOut, Field::FromRoom, "yard");

        m.CopyDoorItself(Page::DoorIn, Page::DoorOut);
        ExpectSameDoor(m.doorOut(), m.doorIn());
        // What the same door does not carry stays the page's own.
        EXPECT_EQ(m.doorOut().entryTemplate, "own");
        EXPECT_EQ(m.doorOut().fromRoom.text, "yard");
        EXPECT_EQ(m.doorOut().materialKindList, kMetal);
    }
}

TEST(SameDoor, EmptyValuesAreCarriedToo)
{
    WizardModel m;
    FillOwnDoor(m, Page::DoorOut);
    m.CopyDoorItself(Page::DoorIn, Page::DoorOut); // a fresh door in
    ExpectSameDoor(m.doorOut(), m.doorIn());
    EXPECT_EQ(m.doorOut().material, -1);
}
