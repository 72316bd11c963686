// SPDX-License-Identifier: GPL-3.0-or-later
// The warnings of a complete run on lines the game takes amiss and on what the builder's other
// projects already use: each with a fixture that triggers it and its neighbour that does not.
#include "core/TestText.h"
#include "generator/InputCheck.h"
#include "generator/ProjectWarnings.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// These are positions in the lists. The kind index is meaningful only with the wood list in place,
// so it must be set after wood has been picked.
constexpr int kWood = 1, kUnknownMaterial = 0, kOak = 3;

// A complete location and passage with nothing to report: the way back is the way in reversed,
// the code made from the rooms, every material with its kind.
void FillZoneRoom(WizardModel& m)
{
    m.setText(Page::Location, Field::Id, "x_mill");
    m.setText(Page::Location, Field::Nominative, W("мельница"));
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        m.setText(door, Field::Nominative, W("калитка"));
        m.setGender(door, Gender::Feminine); // the noun's own: no gender warning
        // A user's pick and not an index set from code: only the pick refills the kind list.
        // Without that list the next line would choose no kind, and the fixture itself would be
        // reported.
        m.userPicked(door, Field::Material, kWood);
        m.setListIndex(door, Field::MaterialKind, kOak);
        m.setText(door, Field::Weight, "20");
        m.setText(door, Field::Volume, "100");
        // Both doors carry the code of the way in, "forest_glade" + "x_mill". The way back keeps
        // it although its own rooms stand the other way round.
        m.setText(door, Field::DoorCode, "forest_gladex_mill");
    }
    // The room is written here with its name and on the way back without it; the two still count
    // as the same room, since its first word identifies it.
    m.setListText(Page::DoorIn, Field::FromRoom, W("forest_glade   лесная поляна"));
    m.setListText(Page::DoorIn, Field::ToRoom, "x_mill");
    m.setListText(Page::DoorOut, Field::FromRoom, "x_mill");
    m.setListText(Page::DoorOut, Field::ToRoom, "forest_glade");
}

struct Case {
    const char* name;
    // Applied to a model already filled by FillZoneRoom, so a row states only what differs from
    // the complete passage.
    std::function<void(WizardModel&)> change;
    std::vector<Finding> expected; // on top of nothing: the fixture alone finds nothing
};

// The builder's own rooms are merged with the catalogue before the check, which makes
// "forest_glade" a known room.
const std::vector<UserRoom> kUserRooms = {{"forest_glade", W("лесная поляна")}};

std::vector<Finding> FindingsOf(const WizardModel& m, const std::vector<SavedProject>& others)
{
    // The input check fills the vector and the project check then adds to the same one. Expected
    // lists have to follow that order.
    std::vector<Finding> findings =
        CheckInput(m.location(), m.doorIn(), m.doorOut(), m.resultKind());
    CheckAgainstProjects(findings, m.location(), m.doorIn(), m.doorOut(), m.resultKind(),
                         MergeRoomLists(RoomCatalogue(), kUserRooms), others);
    return findings;
}

TEST(ZoneWarnings, EachLineWarningAndItsNeighbour)
{
    const std::vector<Case> cases = {
        {"nothing changed", [](WizardModel&) {}, {}},
        {"a material without kind", [](WizardModel& m) {
             for (Page door : {Page::DoorIn, Page::DoorOut})
                 m.setListIndex(door, Field::MaterialKind, -1);
         }, {{FindingKind::MaterialWithoutKind, Page::DoorIn, Field::MaterialKind},
             {FindingKind::MaterialWithoutKind, Page::DoorOut, Field::MaterialKind}}},
        {"the unknown material has no kind to miss", [](WizardModel& m) {
             for (Page door : {Page::DoorIn, Page::DoorOut})
                 m.userPicked(door, Field::Material, kUnknownMaterial);
         }, {}},
        {"a location name ending with a full stop", [](WizardModel& m) {
             // The new nominative sets the other case forms again as well, yet the finding is
             // expected once, on the nominative.
             m.setText(Page::Location, Field::Nominative, W("мельница."));
         }, {{FindingKind::NameEndsWithStop, Page::Location, Field::Nominative}}},
        {"a case form ending with a full stop", [](WizardModel& m) {
             // Setting one form directly leaves the nominative and the others alone, so the
             // finding must name exactly this form.
             m.setText(Page::Location, Field::Prepositional, W("мельнице."));
         }, {{FindingKind::NameEndsWithStop, Page::Location, Field::Prepositional}}},
        {"a full stop inside the name", [](WizardModel& m) {
             // Only a stop at the very end counts; the one after "ст" is followed by more text.
             m.setText(Page::Location, Field::Nominative, W("ст. мельница"));
         }, {}},
        {"a door name with a full stop is the door's own", [](WizardModel& m) {
             for (Page door : {Page::DoorIn, Page::DoorOut})
                 m.setText(door, Field::Nominative, W("калитка."));
         }, {}},
        {"a code typed by the user", [](WizardModel& m) {
             // The rooms would give "forest_gladex_mill". Both doors hold the same foreign code,
             // and it is reported once, on the way in.
             for (Page door : {Page::DoorIn, Page::DoorOut})
                 m.setText(door, Field::DoorCode, "road_2forest_glade");
         }, {{FindingKind::CodeNotFromRooms, Page::DoorIn, Field::DoorCode}}},
        {"the way back carries the way in's code, not its rooms'", [](WizardModel& m) {
             // This is the code made from the door's own rooms in their own order, "x_mill" +
             // "forest_glade". It differs from the way in's and is accepted too.
             m.setText(Page::DoorOut, Field::DoorCode, "x_millforest_glade");
         }, {}},
        {"a room known to nobody", [](WizardModel& m) {
             // Both ends of the passage and both codes change together, "forest_gald" + "x_mill",
             // so that neither the way back nor the code adds a finding. The unknown room is told
             // once, on the way in, with its text in the finding.
             m.setListText(Page::DoorIn, Field::FromRoom, "forest_gald");
             m.setListText(Page::DoorOut, Field::ToRoom, "forest_gald");
             m.setText(Page::DoorIn, Field::DoorCode, "forest_galdx_mill");
             m.setText(Page::DoorOut, Field::DoorCode, "forest_galdx_mill");
         }, {{FindingKind::UnknownRoom, Page::DoorIn, Field::FromRoom, "forest_gald"}}},
        {"a catalogue room", [](WizardModel& m) {
             m.setListText(Page::DoorIn, Field::FromRoom, "bridge");
             m.setListText(Page::DoorOut, Field::ToRoom, W("bridge         мост"));
             m.setText(Page::DoorIn, Field::DoorCode, "bridgex_mill");
             m.setText(Page::DoorOut, Field::DoorCode, "bridgex_mill");
         }, {}},
        {"only the way back written", [](WizardModel& m) {
             // With the way back alone written, the three changes below touch only the way in and
             // the location. Each concerns a part that is not written, so none may be reported.
             m.setResultKind(ResultKind::DoorOutOnly);
             m.setListIndex(Page::DoorIn, Field::MaterialKind, -1);
             m.setText(Page::DoorIn, Field::DoorCode, "typed");
             m.setText(Page::Location, Field::Nominative, W("мельница."));
         }, {}},
    };
    for (const Case& c : cases) {
        // A new model for every case keeps one row's change from leaking into the next.
        WizardModel m;
        FillZoneRoom(m);
        c.change(m);
        EXPECT_EQ(FindingsOf(m, {}), c.expected) << c.name;
    }
}

TEST(ZoneWarnings, WhatAnotherProjectUsesIsNamed)
{
    // A project is given by its file name, its location's identifier and its door codes. This one
    // shares a room with the fixture, but neither its identifier nor its code equals the
    // fixture's.
    const SavedProject glade{"forest_glade.ini", "forest_glade", {"road_2forest_glade"}};
    // The code stands twice, as in a project whose two doors carry the same one; the expected list
    // still has a single finding for it.
    const SavedProject mill{W("мельница.ini"), "x_mill", {"forest_gladex_mill", "forest_gladex_mill"}};
    // Its code begins with "x_mill" without being equal to anything in the fixture: whole
    // identifiers and whole codes are compared, not parts of them.
    const SavedProject other{"pond.ini", "pond", {"x_millpond"}};
    {
        WizardModel m;
        FillZoneRoom(m);
        EXPECT_EQ(FindingsOf(m, {glade, other}), std::vector<Finding>{}) << "nothing shared";
        const std::vector<Finding> expected = {
            {FindingKind::IdTaken, Page::Location, Field::Id, W("мельница.ini")},
            {FindingKind::CodeTaken, Page::DoorIn, Field::DoorCode, W("мельница.ini")},
        };
        EXPECT_EQ(FindingsOf(m, {glade, mill}), expected) << "the way back's code told once";
    }
    {
        WizardModel m;
        FillZoneRoom(m);
        // Once the way back has a code of its own, it is compared on its own, and the finding
        // names that door and not the way in.
        m.setText(Page::DoorOut, Field::DoorCode, "x_millpond");
        const std::vector<Finding> expected = {
            {FindingKind::CodeTaken, Page::DoorOut, Field::DoorCode, "pond.ini"},
        };
        EXPECT_EQ(FindingsOf(m, {other}), expected) << "a way back of its own code";
    }
    {
        WizardModel m;
        FillZoneRoom(m);
        // The other project still holds the same door code; with no door written, only the
        // identifier is left to clash.
        m.setResultKind(ResultKind::LocationOnly);
        const std::vector<Finding> expected = {
            {FindingKind::IdTaken, Page::Location, Field::Id, W("мельница.ini")}};
        EXPECT_EQ(FindingsOf(m, {mill}), expected) << "no door written, no code compared";
    }
}

// Warnings belong to complete runs: an incomplete one lists what is missing, and nothing else.
TEST(ZoneWarnings, TheModelAddsThemToCompleteRunsOnly)
{
    WizardModel m;
    // The rooms and projects are handed over before the generation whose findings are read. This
    // project takes the fixture's identifier and brings no codes, so just one clash can come from
    // it.
    m.setBuilderWorld(kUserRooms, {{"glade.ini", "x_mill", {}}});
    FillZoneRoom(m);
    m.setText(Page::Location, Field::Nominative, W("мельница."));
    m.Generate();
    const std::vector<Finding> expected = {
        {FindingKind::NameEndsWithStop, Page::Location, Field::Nominative},
        {FindingKind::IdTaken, Page::Location, Field::Id, "glade.ini"},
    };
    // The model gives the same order as the two checks called by hand: what the input shows by
    // itself first, then the clash with another project.
    EXPECT_EQ(m.findings(), expected);
    const std::string script = m.commandScript();
    // Without other projects the clash is gone, so this generation has different findings from the
    // same input; the script must still be equal.
    m.setBuilderWorld(kUserRooms, {});
    m.Generate();
    EXPECT_EQ(m.commandScript(), script) << "warnings change nothing in the script";

    // One missing weight makes the run incomplete. The name still ends with a full stop, yet that
    // warning must give way to the missing field.
    m.setText(Page::DoorIn, Field::Weight, "");
    m.Generate();
    EXPECT_EQ(m.findings(),
              std::vector<Finding>({{FindingKind::Missing, Page::DoorIn, Field::Weight}}));
}

} // namespace
