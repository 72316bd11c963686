// SPDX-License-Identifier: GPL-3.0-or-later
// A zone built room after room: the door code follows rooms the program changes while the rooms
// made it, and the next location starts from the one on the pages.
#include "core/TestFiles.h"
#include "files/ProjectFile.h"
#include "wizard/NextLocation.h"
#include "wizard/WizardModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// The door in as the user left it: rooms typed on page 2 (their code made by the rooms), or the
// same with a code of the user's own typed after them.
void MadeCode(WizardModel& m)
{
    m.setText(Page::Location, Field::Id, "forest_glade");
    m.userTyped(Page::DoorIn, Field::FromRoom, "road_2", WizardModel::Typing::NoCompletion);
    m.setListText(Page::DoorIn, Field::ToRoom, "forest_glade");
    m.MakeDoorCode(); // as a change of the room by the user does
}

void TypedCode(WizardModel& m)
{
    MadeCode(m);
    m.setText(Page::DoorIn, Field::DoorCode, "gate_7");
}

TEST(DoorCodeFollows, EachWayTheProgramChangesTheRooms)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("x_mill.ini"));
    const QString noCode = dir.filePath(QStringLiteral("old.ini"));
    WriteBytes(project, Crlf({"[Door]", "door_place=road_2", "door=x_mill", "kod=road_2mill"}));
    WriteBytes(noCode, Crlf({"[Door]", "door_place=road_2", "door=x_mill"}));

    struct Case {
        const char* way;
        std::function<void(WizardModel&)> start;
        std::function<void(WizardModel&)> change;
        const char* expected;
    };
    const auto carry = [](WizardModel& m) {
        m.setText(Page::Location, Field::Id, "x_mill");
        m.CarryIdentifier();
    };
    const Case cases[] = {
        {"identifier carried, code made", MadeCode, carry, "road_2x_mill"},
        {"identifier carried, code typed", TypedCode, carry, "gate_7"},
        {"identifier carried, rooms and code empty", [](WizardModel&) {}, carry, "x_mill"},
        {"room picked from code", MadeCode,
         [](WizardModel& m) { m.setListIndex(Page::DoorIn, Field::FromRoom, 0); },
         "arena_001forest_glade"},
        {"room picked from code, code typed", TypedCode,
         [](WizardModel& m) { m.setListIndex(Page::DoorIn, Field::FromRoom, 0); }, "gate_7"},
        {"project read: its own code", TypedCode,
         [&](WizardModel& m) { LoadProject(m, project); }, "road_2mill"},
        {"project read without a code: the rooms'", TypedCode,
         [&](WizardModel& m) { LoadProject(m, noCode); }, "road_2x_mill"},
        {"back from page 3: the way back's code", MadeCode,
         [](WizardModel& m) {
             m.setText(Page::DoorOut, Field::DoorCode, "back_code");
             m.setListText(Page::DoorOut, Field::ToRoom, "pond");
             m.CopyCoupledFields(Page::DoorOut, Page::DoorIn);
         },
         "back_code"},
        {"next location, code made", MadeCode, StartNextLocation, "forest_glade"},
        {"next location, code typed", TypedCode, StartNextLocation, "forest_glade"},
        {"the way back's rooms change nothing", MadeCode,
         [](WizardModel& m) { m.setListText(Page::DoorOut, Field::FromRoom, "pond"); },
         "road_2forest_glade"},
    };
    for (const Case& c : cases) {
        WizardModel m;
        c.start(m);
        c.change(m);
        EXPECT_EQ(m.doorIn().doorCode, c.expected) << c.way;
    }
}

TEST(DoorCodeFollows, ThroughToTheWayBack)
{
    WizardModel m;
    MadeCode(m);
    m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
    m.setText(Page::Location, Field::Id, "x_mill");
    m.CarryIdentifier();
    m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
    EXPECT_EQ(m.doorOut().doorCode, "road_2x_mill");
    EXPECT_EQ(m.doorOut().fromRoom.text, "x_mill");
    EXPECT_EQ(m.doorOut().toRoom.text, "road_2");
}

// What the next location keeps, and what starts anew.
TEST(NextLocation, KeepsTheZoneAndLeadsFromTheLocation)
{
    WizardModel m;
    m.setBuilderWorld({{"forest_glade", W("лесная поляна")}}, {});
    m.setResultKind(ResultKind::BothDoorsOnly);
    m.userPicked(Page::Location, Field::Zone, 3);
    m.setListIndex(Page::Location, Field::LocationType, 2);
    m.setText(Page::Location, Field::Id, "forest_glade");
    m.setText(Page::Location, Field::Nominative, W("лесная поляна"));
    m.setFlag(Page::Location, Field::AutoCases, false);
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        m.setText(door, Field::Nominative, W("калитка"));
        m.userPicked(door, Field::Material, 1);
        m.setText(door, Field::Weight, "20");
        m.setListIndex(door, Field::Side, 5);
        m.setText(door, Field::DoorCode, "road_2forest_glade");
    }
    m.setListText(Page::DoorIn, Field::FromRoom, "road_2");
    m.Generate();

    StartNextLocation(m);

    const WizardModel fresh;
    EXPECT_EQ(m.resultKind(), ResultKind::BothDoorsOnly);
    EXPECT_EQ(m.location().zone.index, 3);
    EXPECT_EQ(m.location().zone.text, fresh.listCatalogue(Page::Location, Field::Zone)[3]);
    EXPECT_EQ(m.location().locationType, 2);
    EXPECT_EQ(m.location().id, "");
    EXPECT_EQ(m.location().names.nominative, "");
    EXPECT_TRUE(m.autoCases());
    // The user's room is picked as its entry; the code is made from it alone until the new
    // identifier joins it.
    EXPECT_EQ(m.doorIn().fromRoom.text, W("forest_glade   лесная поляна"));
    EXPECT_GE(m.doorIn().fromRoom.index, 0);
    EXPECT_EQ(m.doorIn().toRoom.text, "");
    EXPECT_EQ(m.doorIn().doorCode, "forest_glade");
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        EXPECT_EQ(m.door(door).names.nominative, "");
        EXPECT_EQ(m.door(door).material, fresh.door(door).material);
        EXPECT_EQ(m.door(door).weight, "");
        EXPECT_EQ(m.door(door).side, fresh.door(door).side);
    }
    EXPECT_EQ(m.doorOut().doorCode, "");
    EXPECT_EQ(m.doorOut().fromRoom.text, "");
    EXPECT_EQ(m.commandScript(), "");
    EXPECT_TRUE(m.findings().empty());

    // The new location's identifier, carried, completes the door.
    m.setText(Page::Location, Field::Id, "x_mill");
    m.CarryIdentifier();
    EXPECT_EQ(m.doorIn().doorCode, "forest_gladex_mill");
}

TEST(NextLocation, ATypedZoneAndAnUnknownRoomStayAsTyped)
{
    WizardModel m;
    m.userTyped(Page::Location, Field::Zone, W("моя зона"), WizardModel::Typing::NoCompletion);
    m.setText(Page::Location, Field::Id, "pond 2");
    StartNextLocation(m);
    EXPECT_EQ(m.location().zone.text, W("моя зона"));
    EXPECT_EQ(m.location().zone.index, -1);
    EXPECT_EQ(m.doorIn().fromRoom.text, "pond 2");
    EXPECT_EQ(m.doorIn().doorCode, "pond");
}

} // namespace
