// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestText.h"

#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

namespace
{

// Checks how door values pass between the two door pages of a WizardModel and how the location's
// identifier reaches both of them. A test fills one page, calls CopyCoupledFields with the source
// first and the target second, then reads the target's record; the identifier moves when
// CarryIdentifier is called. Sides turn to their opposite and the two rooms change places on the
// way, while the door code is copied unchanged. The side lookup returns -2 for a name the
// catalogue lacks, which keeps a misspelt name apart from -1, used below for no side.
int SideIndex(const char* utf8)
{
    const Catalogue& sides = SideCatalogue();
    for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
        if (sides[static_cast<std::size_t>(i)] == W(utf8))
            return i;
    }
    return -2;
}

} // namespace

TEST(PageCoupling, SidesTurnToTheirOppositeBothWays)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"вверх", "вниз"},
        {"восток", "запад"},
        {"север", "юг"},
        {"северо-восток", "юго-запад"},
        {"северо-запад", "юго-восток"},
    };
    for (const auto& [one, other] : pairs) {
        // Both orders of a pair are run, so five pairs give ten passes, each with a fresh model.
        for (const auto& [from, to] : {std::pair(one, other), std::pair(other, one)}) {
            WizardModel m;
            m.setListIndex(Page::DoorIn, Field::Side, SideIndex(from));
            m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
            EXPECT_EQ(m.doorOut().sideText(), W(to)) << from;
            // The side set above is cleared first, otherwise the backward check would pass on the
            // old value. For "вверх", DoorOut receives "вниз", DoorIn goes blank, and the copy
            // back gives "вверх" again.
            m.setListIndex(Page::DoorIn, Field::Side, 0);
            m.CopyCoupledFields(Page::DoorOut, Page::DoorIn);
            EXPECT_EQ(m.doorIn().sideText(), W(from)) << from;
        }
    }
}

TEST(PageCoupling, NoSideLeavesTheTargetsSide)
{
    for (int none : {0, -1}) {
        WizardModel m;
        m.setListIndex(Page::DoorOut, Field::Side, SideIndex("юг"));
        m.setListIndex(Page::DoorIn, Field::Side, none);
        m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
        EXPECT_EQ(m.doorOut().sideText(), W("юг")) << none;
    }
}

TEST(PageCoupling, CarriesTheCoupledFieldsWithTheRoomsExchanged)
{
    WizardModel m;
    m.setText(Page::Location, Field::Id, "myroom");
    m.CarryIdentifier();
    // CarryIdentifier has already put "myroom" into DoorIn's ToRoom, so this pick completes the
    // code: "arena_001", the part before the blanks, followed by "myroom".
    m.userPicked(Page::DoorIn, Field::FromRoom, 0);
    ASSERT_EQ(m.doorIn().fromRoom.text, W("arena_001      арена"));
    EXPECT_EQ(m.doorIn().doorCode, "arena_001myroom");
    m.setFlag(Page::DoorIn, Field::CanOpen, true);
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    m.setText(Page::DoorIn, Field::LockPassword, "pw");
    m.setFlag(Page::DoorIn, Field::Directional, true);
    m.setListIndex(Page::DoorIn, Field::PassStatus, 3);
    m.setListIndex(Page::DoorIn, Field::Actions, 2);
    // Fields that stay on their own page.
    m.setText(Page::DoorOut, Field::Nominative, W("люк"));
    m.setText(Page::DoorOut, Field::Weight, "5");
    m.setGender(Page::DoorOut, Gender::Plural);
    m.userPicked(Page::DoorOut, Field::Material, 2);

    m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
    const DoorRecord& out = m.doorOut();
    EXPECT_EQ(out.fromRoom.text, "myroom");
    EXPECT_EQ(out.toRoom.text, W("arena_001      арена"));
    EXPECT_EQ(out.doorCode, "arena_001myroom"); // copied, not rebuilt from exchanged rooms
    EXPECT_TRUE(out.canOpen);
    EXPECT_TRUE(out.hasLock);
    EXPECT_TRUE(out.lockPasswordEnabled);
    EXPECT_EQ(out.lockPassword, "pw");
    EXPECT_TRUE(out.directional);
    EXPECT_EQ(out.passStatusText(), W("строитель"));
    EXPECT_EQ(out.actionsText(), W("только лететь"));
    EXPECT_EQ(out.names.nominative, W("люк"));
    EXPECT_EQ(out.weight, "5");
    EXPECT_EQ(out.gender, Gender::Plural);
    EXPECT_EQ(out.materialText(), W("минерал"));
    EXPECT_EQ(out.entryTemplate, m.doorIn().entryTemplate);
}

TEST(PageCoupling, TheBackwardCopyRestoresTheDoorIn)
{
    WizardModel m;
    m.setListText(Page::DoorOut, Field::FromRoom, "inside");
    m.setListText(Page::DoorOut, Field::ToRoom, "outside");
    // This code does not follow from the two rooms, so finding it on DoorIn shows a copy and not a
    // rebuild.
    m.setText(Page::DoorOut, Field::DoorCode, "typed");
    m.setText(Page::DoorOut, Field::LockPassword, "kept even when unlocked");
    // DoorIn starts locked while DoorOut is not, so the copy has to clear the lock. The password
    // text still travels.
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    m.CopyCoupledFields(Page::DoorOut, Page::DoorIn);
    EXPECT_EQ(m.doorIn().fromRoom.text, "outside");
    EXPECT_EQ(m.doorIn().toRoom.text, "inside");
    EXPECT_EQ(m.doorIn().doorCode, "typed");
    EXPECT_FALSE(m.doorIn().hasLock);
    EXPECT_FALSE(m.doorIn().lockPasswordEnabled);
    EXPECT_EQ(m.doorIn().lockPassword, "kept even when unlocked");
}

TEST(PageCoupling, TheIdentifierIsCarriedAsTyped)
{
    WizardModel m;
    // Picking an entry first gives the box an index, which the carried text must then reset to -1.
    m.userPicked(Page::DoorIn, Field::ToRoom, 5);
    m.setText(Page::Location, Field::Id, " arena x");
    m.CarryIdentifier();
    EXPECT_EQ(m.doorIn().toRoom.text, " arena x"); // never completed, never keyed
    EXPECT_EQ(m.doorIn().toRoom.index, -1);
    EXPECT_EQ(m.doorOut().fromRoom.text, " arena x");

    m.setText(Page::Location, Field::Id, "");
    m.CarryIdentifier();
    EXPECT_EQ(m.doorIn().toRoom.text, "");
    EXPECT_EQ(m.doorOut().fromRoom.text, "");
}
