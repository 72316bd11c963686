// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestText.h"

#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{

// Records the notifications of a model, so a test sees which reactions ran.
struct Recorder {
    // The lambda holds this recorder's address and nothing here cuts the connection, so the
    // recorder must stay where it was built, and the model must announce no field once the
    // recorder is gone. A copy would receive nothing: the model keeps writing to the original.
    explicit Recorder(WizardModel& model)
    {
        QObject::connect(&model, &WizardModel::fieldChanged,
                         [this](Page page, Field field) { seen.emplace_back(page, field); });
    }
    int count(Page page, Field field) const
    {
        // Each match adds a bool, so a pair that fits counts 1 and one that differs in page or
        // field counts 0.
        int n = 0;
        for (const auto& [p, f] : seen)
            n += p == page && f == field;
        return n;
    }
    // In order of arrival with repeats kept, so a test can compare the whole sequence or clear it
    // to watch a single later call.
    std::vector<std::pair<Page, Field>> seen;
};

constexpr Page kDoors[] = {Page::DoorIn, Page::DoorOut};

} // namespace

TEST(WizardModelStartUp, HoldsTheWindowsFirstValues)
{
    WizardModel m;
    // An editable list holds a text and an index side by side; at the start both name the same
    // entry, number 0.
    EXPECT_EQ(m.location().zone.text, W("default - неизвестно"));
    EXPECT_EQ(m.location().zone.index, 0);
    EXPECT_EQ(m.location().locationTypeText(), W("13 - освещенное помещение"));
    EXPECT_TRUE(m.autoCases());
    EXPECT_EQ(m.resultKind(), ResultKind::LocationAndBothDoors);
    EXPECT_EQ(m.commandScript(), "");
    EXPECT_EQ(m.statusLine(), "Ok"); // Latin letters until the first generation
    for (Page page : kDoors) {
        const DoorRecord& d = m.door(page);
        EXPECT_EQ(d.templateChoice, 0);
        EXPECT_EQ(d.gender, Gender::Masculine);
        // Side starts on entry 0, whose text is empty, while material starts at -1, which is no
        // entry at all. The two kinds of "nothing" are kept apart.
        EXPECT_EQ(d.side, 0);
        EXPECT_EQ(d.sideText(), "");
        EXPECT_EQ(d.passStatusText(), W("гость"));
        EXPECT_EQ(d.actionsText(), W("идти и лететь"));
        EXPECT_EQ(d.material, -1);
        EXPECT_EQ(d.materialKindList, 0);
        EXPECT_EQ(d.materialKind, -1);
        EXPECT_FALSE(d.hasLock);
        EXPECT_FALSE(d.lockPasswordEnabled);
        EXPECT_EQ(d.entryTemplate, W("\\ufM0 приш\\uf[ел,ла,ло,ли] из \\ofn1."));
        EXPECT_EQ(d.exitTemplate, W("\\ufM0 уходит\\uf[,,,е] в \\ofn3."));
        EXPECT_EQ(d.flyInTemplate, W("\\ufM0 прилетел\\uf[,а,о,и] из \\ofn1."));
        EXPECT_EQ(d.flyOutTemplate, W("\\ufM0 летит\\uf[,,,е] в \\ofn3."));
        // The sizes count one byte for each character, Cyrillic included. The entry template has 6
        // up to the first space, 4 for the verb's stem, 16 for the bracketed endings with their
        // prefix, 4 for the preposition and its spaces, and 6 for the last mark and full stop: 36.
        // UTF-8 text would come out longer.
        EXPECT_EQ(d.entryTemplate.size(), 36u);
        EXPECT_EQ(d.exitTemplate.size(), 30u);
        EXPECT_EQ(d.flyInTemplate.size(), 35u);
        EXPECT_EQ(d.flyOutTemplate.size(), 29u);
    }
}

TEST(WizardModelRules, ATextReactsOnlyWhenItChanges)
{
    WizardModel m;
    Recorder r(m);
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    // The short description is the name with its first letter raised and a full stop added:
    // "дверь" gives "Дверь.".
    EXPECT_EQ(m.doorIn().shortDescription, W("Дверь."));
    EXPECT_EQ(m.doorIn().names.instrumental, W("дверью"));

    // Both values were derived from the name a moment ago. Replacing them by hand makes a second
    // run of the reaction visible, since it would write "Дверь." and the derived genitive over
    // them.
    m.setText(Page::DoorIn, Field::ShortDescription, W("Своя."));
    m.setText(Page::DoorIn, Field::Genitive, W("своя"));
    r.seen.clear();
    m.setText(Page::DoorIn, Field::Nominative, W("дверь")); // the same text: nothing runs
    EXPECT_TRUE(r.seen.empty());
    EXPECT_EQ(m.doorIn().shortDescription, W("Своя."));
    EXPECT_EQ(m.doorIn().names.genitive, W("своя"));
}

TEST(WizardModelRules, ANominativeReactionSetsTheOtherFieldsAndAnnouncesEach)
{
    WizardModel m;
    Recorder r(m);
    m.setText(Page::DoorOut, Field::Nominative, W("арка"));
    // The name itself is announced first, then the five forms in case order, then the short
    // description.
    const std::vector<std::pair<Page, Field>> expected = {
        {Page::DoorOut, Field::Nominative},      {Page::DoorOut, Field::Genitive},
        {Page::DoorOut, Field::Dative},          {Page::DoorOut, Field::Accusative},
        {Page::DoorOut, Field::Instrumental},    {Page::DoorOut, Field::Prepositional},
        {Page::DoorOut, Field::ShortDescription}};
    // Whole sequences are compared, so a missing, doubled or reordered announcement fails, and so
    // does one from the other door.
    EXPECT_EQ(r.seen, expected);
    EXPECT_EQ(m.doorIn().shortDescription, ""); // each door reacts on its own page only
}

TEST(WizardModelRules, AutoCasesOffLeavesTheFormsButNotTheShortDescription)
{
    WizardModel m;
    // The flag is set on the location page but governs the doors too, as the empty genitive of the
    // door shows below.
    m.setFlag(Page::Location, Field::AutoCases, false);
    m.setText(Page::Location, Field::Nominative, W("окно"));
    EXPECT_EQ(m.location().names.genitive, "");
    m.setText(Page::DoorIn, Field::Nominative, W("люк"));
    EXPECT_EQ(m.doorIn().names.genitive, "");
    // The short description is made straight from the nominative and needs no case form, so the
    // flag does not hold it back.
    EXPECT_EQ(m.doorIn().shortDescription, W("Люк."));

    m.setFlag(Page::Location, Field::AutoCases, true); // recomputes nothing by itself
    EXPECT_EQ(m.location().names.genitive, "");
    // The name has to differ from "окно" for its reaction to run at all; now that the flag is on
    // again, the forms are filled from the new text.
    m.setText(Page::Location, Field::Nominative, W("окна"));
    EXPECT_EQ(m.location().names.instrumental, W("окной"));
}

TEST(WizardModelRules, DeletingTheNameLeavesFormsAndShortDescription)
{
    WizardModel m;
    for (Page page : {Page::Location, Page::DoorIn}) {
        m.setText(page, Field::Nominative, W("стена"));
        // An empty name is a change, yet nothing is derived from it: the forms and the short
        // description made from "стена" stay instead of being emptied.
        m.setText(page, Field::Nominative, "");
        EXPECT_EQ(m.text(page, Field::Genitive), W("стены"));
    }
    EXPECT_EQ(m.doorIn().shortDescription, W("Стена."));
}

TEST(WizardModelRules, AListSetFromCodeRunsNothingAUserPickDoes)
{
    WizardModel m;
    Recorder r(m);
    // Code that sets several fields in turn relies on this: the index is stored, but the kind list
    // is not refilled and no kind is announced.
    m.setListIndex(Page::DoorIn, Field::Material, 1);
    EXPECT_EQ(m.doorIn().materialKindList, 0);
    EXPECT_EQ(r.count(Page::DoorIn, Field::MaterialKind), 0);

    m.userPicked(Page::DoorIn, Field::Material, 1); // the same entry picked again still reacts
    // The kind list takes the number of the picked material, here 1, and the catalogue offered for
    // the kind changes with it.
    EXPECT_EQ(m.doorIn().materialKindList, 1);
    EXPECT_EQ(m.listCatalogue(Page::DoorIn, Field::MaterialKind).size(), 14u);
    // A refill drops the chosen kind, because an index into the old list would name something else
    // in the new one.
    EXPECT_EQ(m.doorIn().materialKind, -1);
    EXPECT_EQ(m.doorIn().materialKindText(), "");
}

TEST(WizardModelRules, MaterialRefillFollowsTheMaterialOfItsOwnDoor)
{
    WizardModel m;
    m.userPicked(Page::DoorIn, Field::Material, 1);
    // Index 3 means "дуб" only while list 1 is in place, so the material has to be picked before
    // its kind.
    m.userPicked(Page::DoorIn, Field::MaterialKind, 3);
    EXPECT_EQ(m.doorIn().materialKindText(), W("дуб"));

    m.userPicked(Page::DoorIn, Field::Material, 0); // unknown material: kinds stay
    EXPECT_EQ(m.doorIn().materialKindText(), W("дуб"));

    // The other door gets list 5 of its own; the pick and the list of the first door are
    // untouched.
    m.userPicked(Page::DoorOut, Field::Material, 5);
    EXPECT_EQ(m.doorIn().materialKindText(), W("дуб"));
    EXPECT_EQ(m.doorOut().materialKindList, 5);

    // Material 3 has a list of its own, so the earlier pick at index 3 must not survive as the
    // fourth metal: the kind falls back to -1.
    m.userPicked(Page::DoorIn, Field::Material, 3);
    EXPECT_EQ(m.listCatalogue(Page::DoorIn, Field::MaterialKind).front(), W("алюминий"));
    EXPECT_EQ(m.doorIn().materialKind, -1);

    m.setListIndex(Page::DoorIn, Field::Material, -1); // none: RefillMaterialKinds keeps
    // Called directly, since setting the index from code does not refill. With material -1 there
    // is no list to switch to, and list 3 stays.
    m.RefillMaterialKinds(Page::DoorIn);
    EXPECT_EQ(m.doorIn().materialKindList, 3);
}

TEST(WizardModelRules, AListIndexThatNamesNoEntryChoosesNone)
{
    WizardModel m;
    for (int bad : {11, 42, -1, -7}) {
        // A valid entry is put back in each round. Without it, the -1 left by the round before
        // would let a call that ignores its bad index pass.
        m.setListIndex(Page::DoorIn, Field::Side, 5);
        m.setListIndex(Page::DoorIn, Field::Side, bad);
        EXPECT_EQ(m.doorIn().side, -1) << bad;
    }
    // Index 0 is refused here although it names an entry in a filled list: what counts is the list
    // in place at the moment of the call.
    m.setListIndex(Page::DoorIn, Field::MaterialKind, 0); // no kind list yet
    EXPECT_EQ(m.doorIn().materialKind, -1);
}

TEST(WizardModelRules, TheLockEnablesThePasswordAndKeepsItsText)
{
    WizardModel m;
    Recorder r(m);
    // The text can be set while the password field is still disabled; the flag governs only
    // whether it is enabled.
    m.setText(Page::DoorOut, Field::LockPassword, "s3cret");
    m.setFlag(Page::DoorOut, Field::HasLock, true);
    EXPECT_TRUE(m.doorOut().lockPasswordEnabled);
    EXPECT_FALSE(m.doorIn().lockPasswordEnabled);
    m.setFlag(Page::DoorOut, Field::HasLock, false);
    EXPECT_FALSE(m.doorOut().lockPasswordEnabled);
    // Taking the lock away disables the field without emptying it, so ticking the lock again
    // brings the user's password back.
    EXPECT_EQ(m.doorOut().lockPassword, "s3cret");
    r.seen.clear();
    m.setFlag(Page::DoorOut, Field::HasLock, false); // no change, no reaction
    EXPECT_TRUE(r.seen.empty());
}

TEST(WizardModelRules, GenderAnnouncesOnlyANewChoice)
{
    WizardModel m;
    Recorder r(m);
    // Masculine is what a new model already holds, so setting it is no change and stays silent.
    m.setGender(Page::DoorIn, Gender::Masculine);
    EXPECT_TRUE(r.seen.empty());
    m.setGender(Page::DoorIn, Gender::None);
    EXPECT_EQ(m.doorIn().gender, Gender::None);
    EXPECT_EQ(r.count(Page::DoorIn, Field::Gender), 1);
}

TEST(WizardModelRules, AnotherResultKindGeneratesTheSameOneDoesNot)
{
    WizardModel m;
    Recorder r(m);
    // This is the kind a new model starts with. The status staying at the Latin "Ok" shows as well
    // that no generation ran.
    m.setResultKind(ResultKind::LocationAndBothDoors);
    EXPECT_EQ(r.count(Page::Result, Field::CommandScript), 0);
    EXPECT_EQ(m.statusLine(), "Ok");

    m.setResultKind(ResultKind::DoorOutOnly);
    // Choosing another kind generates at once, without a call to Generate. The door out is still
    // empty, hence the status on the next line.
    EXPECT_EQ(r.count(Page::Result, Field::CommandScript), 1);
    EXPECT_EQ(m.statusLine(), W("Не полностью указаны сведения о двери из локации!"));

    m.Generate(); // the page-3 button generates whatever the kind
    // The second generation is announced although neither the kind nor the input moved since the
    // first.
    EXPECT_EQ(r.count(Page::Result, Field::CommandScript), 2);
}

TEST(WizardModelRules, SingleLineFieldsKeepOnlyTheirFirstLine)
{
    WizardModel m;
    // The cut comes at the first line break of whatever sort: "\r\n" here, then a lone "\n" and a
    // lone "\r" below. Neither the break nor what follows is kept.
    m.setText(Page::Location, Field::Id, "hall\r\nsecond");
    EXPECT_EQ(m.location().id, "hall");
    m.setText(Page::DoorIn, Field::Weight, "20\n30");
    EXPECT_EQ(m.doorIn().weight, "20");
    m.setListText(Page::DoorIn, Field::FromRoom, "bridge\rx");
    EXPECT_EQ(m.doorIn().fromRoom.text, "bridge");
    // Typing goes through the same cut as text set from code. "zz" begins no zone, so completion
    // leaves it as it is.
    m.userTyped(Page::Location, Field::Zone, "zz\nyy");
    EXPECT_EQ(m.location().zone.text, "zz");
    // The full description is the multi-line field of this test and keeps its break.
    m.setText(Page::DoorIn, Field::FullDescription, "one\ntwo");
    EXPECT_EQ(m.doorIn().fullDescription, "one\ntwo");
}

TEST(WizardModelTyping, AnEditableListCompletesToTheFirstEntryThatBeginsSo)
{
    WizardModel m;
    // The return value is the index of the entry completed to. "arv" begins entries 3 and 4 alike,
    // and the first of them wins.
    EXPECT_EQ(m.userTyped(Page::Location, Field::Zone, "arv"), 3);
    EXPECT_EQ(m.location().zone.text, W("arvest - город Арвест"));
    EXPECT_EQ(m.location().zone.index, 3);

    // Letter case is ignored in the match. The longer text no longer begins entry 3, so entry 4 is
    // chosen.
    EXPECT_EQ(m.userTyped(Page::Location, Field::Zone, "ARVEST_N"), 4);
    // The field holds the entry's own letters, not the typed ones.
    EXPECT_EQ(m.location().zone.text, W("arvest_north - северная окрестность Арвеста"));
    EXPECT_EQ(m.location().zone.index, 4);

    // A text that begins no entry stands exactly as typed and drops the pick.
    EXPECT_EQ(m.userTyped(Page::Location, Field::Zone, "myzone"), -1);
    EXPECT_EQ(m.location().zone.text, "myzone");
    EXPECT_EQ(m.location().zone.index, -1);

    // After Backspace the window types without completion.
    EXPECT_EQ(m.userTyped(Page::Location, Field::Zone, "arv", WizardModel::Typing::NoCompletion),
              -1);
    // The same three letters completed to entry 3 above; without completion they stand as typed
    // and no entry is picked.
    EXPECT_EQ(m.location().zone.text, "arv");
}

TEST(WizardModelTyping, DoorInRoomsMakeTheDoorCodeDoorOutRoomsDoNot)
{
    WizardModel m;
    m.setText(Page::Location, Field::Id, "myroom");
    // The location's identifier becomes the room the way in leads to. With the other room still
    // empty, the code is "" + "myroom".
    m.CarryIdentifier();
    // Carried from code, the room takes along the code the rooms made (empty ones, here).
    EXPECT_EQ(m.doorIn().doorCode, "myroom");

    const int arena = m.userTyped(Page::DoorIn, Field::FromRoom, "arena_001");
    // The lines below need a completed entry, so the test stops here if "arena_001" found none.
    ASSERT_GE(arena, 0);
    EXPECT_EQ(m.doorIn().fromRoom.text, W("arena_001      арена"));
    // Only the first word of each room goes into the code, so the name after the spaces is left
    // out: "arena_001" + "myroom".
    EXPECT_EQ(m.doorIn().doorCode, "arena_001myroom");

    m.userTyped(Page::DoorIn, Field::ToRoom, "zz top", WizardModel::Typing::NoCompletion);
    EXPECT_EQ(m.doorIn().doorCode, "arena_001zz");
    // A leading space leaves the first word empty, so this room adds nothing and the code is the
    // other room alone.
    m.userTyped(Page::DoorIn, Field::ToRoom, " lead", WizardModel::Typing::NoCompletion);
    EXPECT_EQ(m.doorIn().doorCode, "arena_001");

    // One room is typed and the other picked, to cover both ways a user can fill them; neither
    // makes a code on this door.
    m.userTyped(Page::DoorOut, Field::FromRoom, "bridge");
    m.userPicked(Page::DoorOut, Field::ToRoom, 0);
    EXPECT_EQ(m.doorOut().doorCode, "");
}

TEST(WizardModelTyping, ACompletionReactsOnlyWhenTheEntryChanges)
{
    WizardModel m;
    m.userTyped(Page::DoorIn, Field::FromRoom, "ba");
    EXPECT_EQ(m.doorIn().doorCode, "bath1");
    // A code typed by hand serves as a marker: if the rooms' reaction ran again, it would be
    // overwritten with "bath1".
    m.setText(Page::DoorIn, Field::DoorCode, "mine");
    m.userTyped(Page::DoorIn, Field::FromRoom, "bat"); // still "bath1": no new pick
    EXPECT_EQ(m.doorIn().doorCode, "mine");
    // Another entry is a new pick, and the code is made afresh from it even though the user had
    // typed one.
    m.userTyped(Page::DoorIn, Field::FromRoom, "bath2");
    EXPECT_EQ(m.doorIn().doorCode, "bath2");
}

// --- The result page's marks --------------------------------------------------------------------

namespace
{

// A location the generator writes whole.
void FillLocation(WizardModel& m)
{
    m.setText(Page::Location, Field::Id, "hall");
    // With automatic cases on, as in a new model, setting the nominative also fills the other
    // forms.
    m.setText(Page::Location, Field::Nominative, W("зал"));
}

struct StateCounter {
    explicit StateCounter(WizardModel& model)
    {
        // Counting starts at the connection, so changes of the marks during a test's preparation
        // are left out.
        QObject::connect(&model, &WizardModel::resultStateChanged, [this] { ++changes; });
    }
    int changes = 0;
};

} // namespace

TEST(WizardModelResult, AnInputChangeMarksTheScriptOutOfDateUntilTheNextGeneration)
{
    WizardModel m;
    m.setResultKind(ResultKind::LocationOnly); // generates: the location is still incomplete
    FillLocation(m);
    m.Generate();
    const std::string script = m.commandScript();
    ASSERT_EQ(m.statusLine(), W("Ок"));
    EXPECT_FALSE(m.scriptOutOfDate());
    EXPECT_FALSE(m.scriptPartial());

    StateCounter counter(m);
    m.setText(Page::Location, Field::Nominative, W("зала")); // the reaction changes the forms too
    EXPECT_TRUE(m.scriptOutOfDate());
    EXPECT_EQ(counter.changes, 1) << "announced once, when the mark appears";
    EXPECT_EQ(m.commandScript(), script) << "the script itself waits for a generation";
    EXPECT_EQ(m.statusLine(), W("Ок"));

    // Every form back as generated: the script follows the pages again.
    m.setText(Page::Location, Field::Nominative, W("зал"));
    // The mark comes from comparing values and not from a record of edits: retyping the old name
    // derives the old forms, and the pages match the generated script again.
    EXPECT_FALSE(m.scriptOutOfDate());
    EXPECT_EQ(counter.changes, 2);

    // A picked list, a flag-driven field, a door field the kind does not use.
    m.userPicked(Page::Location, Field::LocationType, 2);
    EXPECT_TRUE(m.scriptOutOfDate());
    m.Generate();
    EXPECT_FALSE(m.scriptOutOfDate());
    m.setText(Page::DoorIn, Field::Weight, "5");
    m.setFlag(Page::DoorOut, Field::HasLock, true);
    EXPECT_FALSE(m.scriptOutOfDate()) << "the location alone uses no door";
    // The two door edits above now count as input of this generation, so no mark is left over from
    // them.
    m.setResultKind(ResultKind::DoorInOnly); // generates for the new kind
    EXPECT_FALSE(m.scriptOutOfDate());
    ASSERT_EQ(m.statusLine(), W("Не полностью указаны сведения о двери в локацию!"));
    // The door in is used by this kind, yet it stays incomplete after both edits. A new generation
    // would give the same script and status, so there is nothing to mark.
    m.setText(Page::DoorIn, Field::Weight, "6");
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    EXPECT_FALSE(m.scriptOutOfDate()) << "still incomplete: the same status, the same script";
}

TEST(WizardModelResult, AStatusOfIncompleteDataMarksThePartialScript)
{
    WizardModel m;
    EXPECT_FALSE(m.scriptPartial()) << "nothing generated yet";
    // The starting kind needs the location and both doors; the location is the first of them to be
    // reported as incomplete.
    m.Generate();
    EXPECT_EQ(m.statusLine(), W("Не полностью указаны сведения о локации!"));
    EXPECT_TRUE(m.scriptPartial());
    FillLocation(m);
    m.Generate();
    EXPECT_EQ(m.statusLine(), W("Не полностью указаны сведения о двери в локацию!"));
    // A partial script is more than an empty one: the finished location is already written while
    // the door in is still missing.
    EXPECT_NE(m.commandScript(), "");
    EXPECT_TRUE(m.scriptPartial());
    // The new kind generates at once and needs only the location, which is complete, so the
    // partial mark goes without another call.
    m.setResultKind(ResultKind::LocationOnly);
    EXPECT_FALSE(m.scriptPartial());
}

TEST(WizardModelResult, ClearingTheResultGivesTheStartUpResultAndNoMarks)
{
    WizardModel m;
    FillLocation(m);
    m.Generate();
    m.setText(Page::Location, Field::Id, "other");
    ASSERT_TRUE(m.scriptOutOfDate());
    ASSERT_TRUE(m.scriptPartial());
    // This generates too. It is done before the recorder is made, so the counts below hold only
    // what clearing the result announces.
    m.setResultKind(ResultKind::BothDoorsOnly);

    Recorder seen(m);
    m.clearResult();
    EXPECT_EQ(m.commandScript(), "");
    // The Latin "Ok" of a new model, not the Cyrillic one that a complete generation writes.
    EXPECT_EQ(m.statusLine(), "Ok");
    EXPECT_FALSE(m.scriptOutOfDate());
    EXPECT_FALSE(m.scriptPartial());
    EXPECT_EQ(m.resultKind(), ResultKind::BothDoorsOnly) << "the kind is the user's choice";
    EXPECT_EQ(seen.count(Page::Result, Field::CommandScript), 1);
    EXPECT_EQ(seen.count(Page::Result, Field::StatusLine), 1);

    // No script on show: nothing to go out of date.
    m.setText(Page::Location, Field::Id, "third");
    EXPECT_FALSE(m.scriptOutOfDate());
    m.reset();
    EXPECT_FALSE(m.scriptOutOfDate());
}

TEST(WizardModelResult, AnEmptyCopyIsNotedInTheStatusLineUntilACopyOrAGeneration)
{
    WizardModel m;
    const std::string nothing = W("Нечего копировать: поле команд пусто!");
    m.NoteEmptyCopy();
    EXPECT_EQ(m.statusLine(), nothing);
    m.NoteCopied();
    // Taking the note away brings back the status that stood under it, here the starting one;
    // further down it is the generation's.
    EXPECT_EQ(m.statusLine(), "Ok");

    FillLocation(m);
    m.setResultKind(ResultKind::LocationOnly);
    m.NoteEmptyCopy();
    EXPECT_EQ(m.statusLine(), nothing);
    EXPECT_FALSE(m.scriptOutOfDate()) << "a note is no change of the script";
    m.NoteCopied();
    EXPECT_EQ(m.statusLine(), W("Ок"));
    m.NoteEmptyCopy();
    m.Generate();
    EXPECT_EQ(m.statusLine(), W("Ок"));
}

// What a copy or a save did stays on the status line until the input changes or a generation
// runs; the note of an empty copy is no such note and outlives an input change, as before.
TEST(WizardModelResult, ADoneNoteLastsUntilTheNextChangeOrGeneration)
{
    WizardModel m;
    FillLocation(m);
    m.setResultKind(ResultKind::LocationOnly);
    const std::string copied = W("Скопировано: 11 строк");
    // Each row gives a way to end a note and the status that must show afterwards. The first edits
    // a door, which a location alone does not use: the note ends with the input change even where
    // the script would stay the same.
    const struct {
        const char* what;
        std::function<void()> end;
        std::string status; // then shown
    } ends[] = {
        {"an input change", [&m] { m.setText(Page::DoorIn, Field::Weight, "7"); }, W("Ок")},
        {"a generation", [&m] { m.Generate(); }, W("Ок")},
        {"a result cleared", [&m] { m.clearResult(); }, "Ok"},
    };
    for (const auto& [what, end, status] : ends) {
        // Every round starts from a fresh generation, so what one row's action leaves behind does
        // not decide the next row's result.
        m.Generate();
        m.NoteDone(copied);
        EXPECT_EQ(m.statusLine(), copied) << what;
        // A second note replaces the first and does not stack on it: once it ends, the
        // generation's status must return and not the earlier note.
        m.NoteDone(W("Скрипт сохранён: a.txt"));
        EXPECT_EQ(m.statusLine(), W("Скрипт сохранён: a.txt")) << what;
        end();
        EXPECT_EQ(m.statusLine(), status) << what;
    }

    m.Generate();
    m.NoteEmptyCopy();
    // The loop left "7" in this field, so "8" is a real change; setting an equal text would prove
    // nothing.
    m.setText(Page::DoorIn, Field::Weight, "8");
    EXPECT_EQ(m.statusLine(), W("Нечего копировать: поле команд пусто!"));
}
