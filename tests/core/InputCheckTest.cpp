// SPDX-License-Identifier: GPL-3.0-or-later
// What a generation tells the builder beside the script: the fields that make a block incomplete,
// and, for a complete run, what is complete but suspicious.
#include "generator/InputCheck.h"
#include "core/TestText.h"
#include "generator/CommandScript.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Written as two escaped bytes, one per letter, so the comparison with the status line is byte for
// byte and doesn't depend on how this source file is encoded.
const std::string kOk = "\xCE\xEA"; // Cyrillic О and к

// These are positions in the pick lists, and each belongs to one list only: kMetal, kOak and kEast
// are all 3 and still mean different things. Position 0 is a real entry; having no pick is -1.
constexpr int kWood = 1, kMetal = 3;
constexpr int kOak = 3;
constexpr int kNorth = 5, kSouth = 8, kEast = 3, kEmptySide = 0;

// A complete location and a passage whose way back is the way in reversed: nothing to report.
void FillPassage(WizardModel& m)
{
    // Only part of the required fields is set here. The other case forms, the zone, the location
    // type and the doors' short description are expected to be filled by the model itself, since
    // the tests require them and still expect no finding after this call.
    m.setText(Page::Location, Field::Id, "square_01");
    m.setText(Page::Location, Field::Nominative, W("площадь"));
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        m.setText(door, Field::Nominative, W("калитка"));
        m.setGender(door, Gender::Feminine);
        // The material goes before its kind, because the kind is a position within the list of
        // that material.
        m.userPicked(door, Field::Material, kWood);
        m.setListIndex(door, Field::MaterialKind, kOak);
        m.setText(door, Field::Weight, "20");
        m.setText(door, Field::Volume, "100");
        // Both doors carry the same code; it is a required field on each of them.
        m.setText(door, Field::DoorCode, "bridgesquare_01");
    }
    // The list text is a key, padding and a title. Only the key, "bridge", has to match the other
    // door, so the width of the padding doesn't matter.
    m.setListText(Page::DoorIn, Field::FromRoom, W("bridge         мост"));
    m.setListText(Page::DoorIn, Field::ToRoom, "square_01");
    m.setListIndex(Page::DoorIn, Field::Side, kNorth);
    // The way in runs from bridge to square_01 on the north side, so the way back runs from
    // square_01 to bridge on the south side. Changing one of these values on one door alone brings
    // up a warning.
    m.setListText(Page::DoorOut, Field::FromRoom, "square_01");
    m.setListText(Page::DoorOut, Field::ToRoom, "bridge"); // typed: the key is what counts
    m.setListIndex(Page::DoorOut, Field::Side, kSouth);
}

std::vector<Finding> FindingsOf(const WizardModel& m)
{
    // Calls the check directly on the model's blocks, so a test can read the findings after any
    // change without running Generate() first.
    return CheckInput(m.location(), m.doorIn(), m.doorOut(), m.resultKind());
}

std::string StatusOf(const WizardModel& m)
{
    // Takes the same four inputs as the check, which lets a test compare the findings and the
    // status for one and the same state of the model.
    return GenerateCommandScript(m.location(), m.doorIn(), m.doorOut(), m.resultKind()).StatusLine;
}

// The required fields of each block and how each is emptied, written out from the blocks'
// definition rather than taken from the code under test.
struct Required {
    Field field;
    // The page is passed at call time because one door entry serves both door pages.
    std::function<void(WizardModel&, Page)> empty;
};

// The three ways a required field is emptied: a text, an editable list's text, a pick of none.
Required Text(Field field)
{
    // The field is captured by value: the lambda is kept in a static list and outlives this call's
    // parameter.
    return {field, [field](WizardModel& m, Page p) { m.setText(p, field, ""); }};
}

Required ListText(Field field)
{
    return {field, [field](WizardModel& m, Page p) { m.setListText(p, field, ""); }};
}

Required NoPick(Field field)
{
    // -1 takes the pick away. Position 0 would not do, as it counts as a filled field.
    return {field, [field](WizardModel& m, Page p) { m.setListIndex(p, field, -1); }};
}

const std::vector<Required>& LocationRequired()
{
    // The order matters: it is the order in which the findings are expected when the whole block
    // is empty.
    static const std::vector<Required> fields = {
        Text(Field::Id),
        Text(Field::Nominative),
        Text(Field::Genitive),
        Text(Field::Dative),
        Text(Field::Accusative),
        Text(Field::Instrumental),
        Text(Field::Prepositional),
        ListText(Field::Zone),
        NoPick(Field::LocationType),
    };
    return fields;
}

const std::vector<Required>& DoorRequired()
{
    // Side, material kind and lock password are left out on purpose of the list: an empty one of
    // these doesn't make a door incomplete. Here too the order is the expected order of the
    // findings.
    static const std::vector<Required> fields = {
        Text(Field::Nominative),       Text(Field::Genitive),     Text(Field::Dative),
        Text(Field::Accusative),       Text(Field::Instrumental), Text(Field::Prepositional),
        Text(Field::ShortDescription), NoPick(Field::Material),   Text(Field::Weight),
        Text(Field::Volume),           ListText(Field::FromRoom), ListText(Field::ToRoom),
        Text(Field::DoorCode),
    };
    return fields;
}

const std::vector<Required>& RequiredOf(Page block)
{
    return block == Page::Location ? LocationRequired() : DoorRequired();
}

const char* NameOf(Page page)
{
    return page == Page::Location ? "location" : page == Page::DoorIn ? "door in" : "door out";
}

} // namespace

TEST(MissingFields, EachRequiredFieldEmptyAloneIsListedAloneOnItsPage)
{
    for (Page block : {Page::Location, Page::DoorIn, Page::DoorOut}) {
        for (const Required& r : RequiredOf(block)) {
            SCOPED_TRACE(std::string(NameOf(block)) + ", field " +
                         std::to_string(static_cast<int>(r.field)));
            WizardModel m;
            FillPassage(m);
            // Guards the fixture: if the filled passage already had a finding, the checks below
            // would say nothing about the emptied field, so the test stops here.
            ASSERT_TRUE(FindingsOf(m).empty());
            // Emptying one field must not empty another. Clearing the nominative, for example, has
            // to leave the five other case forms in place, or more than one finding would appear.
            r.empty(m, block);
            // Emptying a door's room or material also makes the two doors differ, yet only the
            // missing field may be listed, because warnings wait until the run is complete.
            EXPECT_EQ(FindingsOf(m),
                      (std::vector<Finding>{{FindingKind::Missing, block, r.field}}));
            EXPECT_NE(StatusOf(m), kOk); // the list and the status agree
        }
    }
}

TEST(MissingFields, AllFieldsOfABlockEmptyAreListedInPageOrder)
{
    for (Page block : {Page::Location, Page::DoorIn, Page::DoorOut}) {
        SCOPED_TRACE(NameOf(block));
        WizardModel m;
        FillPassage(m);
        std::vector<Finding> expected;
        for (const Required& r : RequiredOf(block)) {
            r.empty(m, block);
            // Expected findings are gathered in the order of the list, and comparing vectors
            // checks that order as well as the content.
            expected.push_back({FindingKind::Missing, block, r.field});
        }
        EXPECT_EQ(FindingsOf(m), expected);
    }
}

TEST(MissingFields, EveryBlockTheKindAsksForIsCoveredAndNoOther)
{
    WizardModel m;
    FillPassage(m);
    // Gaps are put into all three blocks at once, and then only the result kind changes. A block
    // that is not asked for must keep its gaps to itself.
    m.setText(Page::Location, Field::Id, "");
    m.setText(Page::DoorIn, Field::Weight, "");
    m.setText(Page::DoorOut, Field::Volume, "");
    m.setText(Page::DoorOut, Field::DoorCode, "");
    const Finding id{FindingKind::Missing, Page::Location, Field::Id};
    const Finding weight{FindingKind::Missing, Page::DoorIn, Field::Weight};
    const Finding volume{FindingKind::Missing, Page::DoorOut, Field::Volume};
    const Finding code{FindingKind::Missing, Page::DoorOut, Field::DoorCode};
    const struct {
        ResultKind kind;
        std::vector<Finding> expected;
    } cases[] = {
        {ResultKind::LocationAndBothDoors, {id, weight, volume, code}},
        {ResultKind::LocationOnly, {id}},
        {ResultKind::BothDoorsOnly, {weight, volume, code}},
        {ResultKind::DoorInOnly, {weight}},
        {ResultKind::DoorOutOnly, {volume, code}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        m.setResultKind(c.kind);
        EXPECT_EQ(FindingsOf(m), c.expected);
    }
}

TEST(MissingFields, BlanksFillAFieldAndAnEmptyListTextDoesNot)
{
    WizardModel m;
    FillPassage(m);
    // A single blank counts as content, so the text is not trimmed before the test for emptiness.
    // The weight now also differs from the other door's "20", which is no warning.
    m.setText(Page::DoorIn, Field::Weight, " ");
    m.setListText(Page::Location, Field::Zone, " ");
    EXPECT_TRUE(FindingsOf(m).empty());
    // Position 0 is not the same as no pick, so nothing is missing. The other door is still wood,
    // position 1, which leaves one warning about the material.
    m.setListIndex(Page::DoorIn, Field::Material, 0); // "неизвестный материал" is an entry
    EXPECT_EQ(FindingsOf(m).size(), 1u);              // only the material differs now
    EXPECT_EQ(FindingsOf(m).front().kind, FindingKind::MaterialDiffers);
}

TEST(MissingFields, TheModelsGenerationAnnouncesWhatItFound)
{
    WizardModel m;
    int announced = 0;
    // Connected before the passage is filled, so a count of 1 after the first Generate() also
    // shows that the setters announce nothing by themselves.
    QObject::connect(&m, &WizardModel::findingsChanged, [&announced] { ++announced; });
    FillPassage(m);
    m.setText(Page::DoorOut, Field::Weight, "");
    m.Generate();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(m.findings(),
              (std::vector<Finding>{{FindingKind::Missing, Page::DoorOut, Field::Weight}}));
    m.setText(Page::DoorOut, Field::Weight, "20");
    m.Generate();
    // The signal is expected again when the list becomes empty, so that a listener can drop the
    // findings it showed before.
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(m.findings().empty());
    EXPECT_EQ(m.statusLine(), kOk);
}

TEST(Warnings, EachTriggersOnItsFixtureAndNotOnItsNeighbour)
{
    using Change = std::function<void(WizardModel&)>;
    // Each case is applied to a fresh, clean passage. Cases that expect nothing sit beside those
    // that trigger, to fix the border of each warning: a lock needs a password, but a password
    // without a lock is fine. Differences between the doors are reported on the door out, even
    // when the door in was changed.
    const struct {
        const char* name;
        Change change;
        std::vector<Finding> expected;
    } cases[] = {
        {"lock without password, door in",
         [](WizardModel& m) { m.setFlag(Page::DoorIn, Field::HasLock, true); },
         {{FindingKind::LockWithoutPassword, Page::DoorIn, Field::LockPassword}}},
        {"lock without password, door out",
         [](WizardModel& m) { m.setFlag(Page::DoorOut, Field::HasLock, true); },
         {{FindingKind::LockWithoutPassword, Page::DoorOut, Field::LockPassword}}},
        {"lock with a password",
         [](WizardModel& m) {
             m.setFlag(Page::DoorIn, Field::HasLock, true);
             m.setText(Page::DoorIn, Field::LockPassword, "x");
         },
         {}},
        {"a password without the lock",
         [](WizardModel& m) { m.setText(Page::DoorIn, Field::LockPassword, "x"); },
         {}},
        {"both north",
         [](WizardModel& m) { m.setListIndex(Page::DoorOut, Field::Side, kNorth); },
         {{FindingKind::SideNotOpposite, Page::DoorOut, Field::Side}}},
        {"way back not the reverse",
         [](WizardModel& m) { m.setListIndex(Page::DoorOut, Field::Side, kEast); },
         {{FindingKind::SideNotOpposite, Page::DoorOut, Field::Side}}},
        {"way in without a side, way back with one",
         [](WizardModel& m) { m.setListIndex(Page::DoorIn, Field::Side, kEmptySide); },
         {{FindingKind::SideNotOpposite, Page::DoorOut, Field::Side}}},
        {"no side on either",
         [](WizardModel& m) {
             m.setListIndex(Page::DoorIn, Field::Side, kEmptySide);
             m.setListIndex(Page::DoorOut, Field::Side, kEmptySide);
         },
         {}},
        {"another name",
         [](WizardModel& m) { m.setText(Page::DoorOut, Field::Nominative, W("люк")); },
         {{FindingKind::NameDiffers, Page::DoorOut, Field::Nominative}}},
        {"one other case form",
         [](WizardModel& m) { m.setText(Page::DoorOut, Field::Dative, W("калитку")); },
         {{FindingKind::NameDiffers, Page::DoorOut, Field::Dative}}},
        {"another material",
         [](WizardModel& m) {
             // The kind positions now differ too, 3 against 0, but only the material is expected:
             // kinds are compared only within the same material.
             m.userPicked(Page::DoorOut, Field::Material, kMetal);
             m.setListIndex(Page::DoorOut, Field::MaterialKind, 0); // not without a kind
         },
         {{FindingKind::MaterialDiffers, Page::DoorOut, Field::Material}}},
        {"another kind of the same material",
         [](WizardModel& m) { m.setListIndex(Page::DoorOut, Field::MaterialKind, 0); },
         {{FindingKind::MaterialDiffers, Page::DoorOut, Field::MaterialKind}}},
        {"way back leaves from another room",
         [](WizardModel& m) { m.setListText(Page::DoorOut, Field::FromRoom, "yard"); },
         {{FindingKind::RoomNotExchanged, Page::DoorOut, Field::FromRoom}}},
        {"way back leads to the same room",
         [](WizardModel& m) { m.setListText(Page::DoorOut, Field::ToRoom, "square_01"); },
         {{FindingKind::RoomNotExchanged, Page::DoorOut, Field::ToRoom}}},
        {"rooms not exchanged but equal",
         [](WizardModel& m) {
             // The way back repeats the way in, bridge to square_01, so both of its rooms are
             // wrong and each gets its own finding.
             m.setListText(Page::DoorOut, Field::FromRoom, W("bridge мост"));
             m.setListText(Page::DoorOut, Field::ToRoom, "square_01");
         },
         {{FindingKind::RoomNotExchanged, Page::DoorOut, Field::FromRoom},
          {FindingKind::RoomNotExchanged, Page::DoorOut, Field::ToRoom}}},
        {"a room picked on one page and typed as its key on the other",
         [](WizardModel& m) { m.setListText(Page::DoorOut, Field::ToRoom, W("bridge  мост")); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WizardModel m;
        FillPassage(m);
        c.change(m);
        EXPECT_EQ(FindingsOf(m), c.expected);
        EXPECT_EQ(StatusOf(m), kOk); // a warning never makes a run incomplete
    }
}

TEST(Warnings, ComeInTheOrderOfThePagesAndOnlyForBlocksWritten)
{
    WizardModel m;
    FillPassage(m);
    // From here on the passage collects one case of every warning, with the lock warning on both
    // doors, to show their order together.
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    m.setFlag(Page::DoorOut, Field::HasLock, true);
    m.setListIndex(Page::DoorOut, Field::Side, kNorth);
    m.setText(Page::DoorOut, Field::Nominative, W("люк"));
    m.userPicked(Page::DoorOut, Field::Material, kMetal);
    m.setListIndex(Page::DoorOut, Field::MaterialKind, 0); // not without a kind
    m.setListText(Page::DoorOut, Field::FromRoom, "yard");
    const Finding lockIn{FindingKind::LockWithoutPassword, Page::DoorIn, Field::LockPassword};
    const Finding lockOut{FindingKind::LockWithoutPassword, Page::DoorOut, Field::LockPassword};
    // Both lock warnings come first, door in before door out, followed by the comparisons of the
    // two doors: side, name, material, rooms.
    EXPECT_EQ(FindingsOf(m), (std::vector<Finding>{
                                 lockIn,
                                 lockOut,
                                 {FindingKind::SideNotOpposite, Page::DoorOut, Field::Side},
                                 {FindingKind::NameDiffers, Page::DoorOut, Field::Nominative},
                                 {FindingKind::MaterialDiffers, Page::DoorOut, Field::Material},
                                 {FindingKind::RoomNotExchanged, Page::DoorOut, Field::FromRoom}}));
    // The passage is judged only when both door blocks are written.
    m.setResultKind(ResultKind::DoorInOnly);
    // The lock concerns one door alone, so it stays when only that door is written; the four
    // comparisons need the other door and drop out.
    EXPECT_EQ(FindingsOf(m), (std::vector<Finding>{lockIn}));
    m.setResultKind(ResultKind::DoorOutOnly);
    EXPECT_EQ(FindingsOf(m), (std::vector<Finding>{lockOut}));
    m.setResultKind(ResultKind::LocationOnly);
    EXPECT_TRUE(FindingsOf(m).empty());
    // An incomplete run lists what is missing, no warning.
    m.setResultKind(ResultKind::BothDoorsOnly);
    // All six warnings still apply to the model at this point, and one empty volume is enough to
    // hold them back.
    m.setText(Page::DoorIn, Field::Volume, "");
    EXPECT_EQ(FindingsOf(m),
              (std::vector<Finding>{{FindingKind::Missing, Page::DoorIn, Field::Volume}}));
}
