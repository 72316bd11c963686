// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/CommandScript.h"

#include "core/TestText.h"
#include "core/WorkedExample.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

// Readable form of a script for failure messages.
std::string Show(const Lines& lines)
{
    std::string text;
    // The brackets make blanks at either end and empty lines visible: the line "100 " shows as
    // "[100 ]" and an empty one as "[]". The conversion is needed because script lines hold
    // Windows-1251 bytes, which a UTF-8 console would garble.
    for (const std::string& line : lines)
        text += "[" + Utf8FromCp1251(line) + "]\n";
    return text;
}

// The generator over the model's records and result kind, as the model itself calls it.
GeneratedScript ScriptOf(const WizardModel& m)
{
    // Calls the generator directly instead of reading the model's stored text, so a test can
    // compare separate lines and sees changes made after the result kind was set.
    return GenerateCommandScript(m.location(), m.doorIn(), m.doorOut(), m.resultKind());
}

// Joins blocks in the order given, which must be the generator's own order: location, door in,
// door out.
Lines Concat(std::initializer_list<Lines> blocks)
{
    Lines all;
    for (const Lines& block : blocks)
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

// Given as bytes and not through W, so the expected success status does not depend on the
// conversion helper.
const std::string kOk = "\xCE\xEA"; // Cyrillic О and к
const std::string kLocationIncomplete = W("Не полностью указаны сведения о локации!");
const std::string kDoorInIncomplete = W("Не полностью указаны сведения о двери в локацию!");
const std::string kDoorOutIncomplete = W("Не полностью указаны сведения о двери из локации!");

// The message templates as a fresh door holds them.
const char* const kEntryDefault = "\\ufM0 приш\\uf[ел,ла,ло,ли] из \\ofn1.";
// The defaults are kept in readable UTF-8 and must pass through W before they reach the model or
// are compared with it. A template equal to its default writes no script line.
const char* const kExitDefault = "\\ufM0 уходит\\uf[,,,е] в \\ofn3.";
const char* const kFlyInDefault = "\\ufM0 прилетел\\uf[,а,о,и] из \\ofn1.";
const char* const kFlyOutDefault = "\\ufM0 летит\\uf[,,,е] в \\ofn3.";

const Lines& LocationBlock()
{
    // Eleven lines: the header, the id, the six case forms, the zone's key, the index of the
    // location type and a closing "7". The key "default" and the index 13 come from the start-up
    // entries, which FillLocation leaves alone.
    static const Lines lines = W({"!локсоз", "forest_hut", "хижина", "хижины", "хижине", "хижину",
                                  "хижиной", "хижине", "default", "13", "7"});
    return lines;
}

// The door of the worked example, as doorIn.
const Lines& GateBlock()
{
    return GateDoorBlock();
}

// One difference from the door block of the worked example, in readable UTF-8: the line `at`
// replaced by `lines` (by none: removed), or `lines` put before or after it.
struct Change {
    // The pointers are not owned. The tests give string literals, which outlive the block being
    // built; a pointer into a temporary string would dangle.
    enum How { Replace, Before, After } how;
    const char* at;
    std::vector<const char*> lines;
};

Change Replace(const char* at, std::vector<const char*> lines)
{
    return {Change::Replace, at, std::move(lines)};
}

Change Remove(const char* at)
{
    // A replacement by nothing: GateBlockWith erases the line and then has no lines to insert.
    return {Change::Replace, at, {}};
}

Change Before(const char* at, std::vector<const char*> lines)
{
    return {Change::Before, at, std::move(lines)};
}

Change After(const char* at, std::vector<const char*> lines)
{
    return {Change::After, at, std::move(lines)};
}

// The door block of the worked example with `changes` made in turn. A change at a line the block
// does not hold exactly once fails the test: a row must say which line it means.
Lines GateBlockWith(std::initializer_list<Change> changes)
{
    // A copy, because the example block is shared by the cases. Changes work on the result of
    // those before them, so a later one may name a line that an earlier one put in.
    Lines lines = GateBlock();
    for (const Change& c : changes) {
        const std::string at = W(c.at);
        const auto times = std::count(lines.begin(), lines.end(), at);
        if (times != 1) {
            // ADD_FAILURE marks the test as failed and lets it go on; a fatal ASSERT cannot be
            // used in a function that returns a value. The unclear change is skipped and the rest
            // are still made.
            ADD_FAILURE() << "the block holds \"" << c.at << "\" " << times << " times";
            continue;
        }
        auto pos = std::find(lines.begin(), lines.end(), at);
        // erase returns the position after the removed line, which is where the replacements
        // belong. For Before the position found is already right, and for After it moves one on,
        // possibly to the end, where inserting is still valid.
        if (c.how == Change::Replace)
            pos = lines.erase(pos);
        else if (c.how == Change::After)
            ++pos;
        // insert may reallocate, so its returned iterator has to be taken over. The step of one
        // puts the next line after this one: "1" and "2" before "+з" come out as "1", "2", "+з",
        // and without the step they would be reversed.
        for (const char* line : c.lines)
            pos = lines.insert(pos, W(line)) + 1;
    }
    return lines;
}

// A second door, as doorOut, that takes the other branch of most optional lines.
const Lines& GatesBlock()
{
    // Compared with the gate, this block has a full description, a lock, a direction and a changed
    // template, and lacks the lines for the material kind, for being open and for the side. The
    // two doors together reach both branches of those choices.
    static const Lines lines = W({
        "+с",
        "+д назв ворота, ворот, воротам, ворота, воротами, воротах",
        "+д род мно",
        "+д полн",
        "Тяжелые ворота.",
        "На петлях ржавчина.",
        "/с",
        "+д опис Ворота.",
        "+д мат неизвестный материал",
        "+д вес 500",
        "+д объ 1000",
        "+д замок отперто",
        "+д пароль сезам",
        "+д дверь_место garden_02",
        "+д дверь bridge",
        "+д дверь_код garden_02bridge",
        "+д дверь_направление",
        "+д дверь_статус привилегированный житель",
        "+д дверь_дейст fly",
        "+д дверь_выход_полет_шаблон \\ufM0 улетает в \\ofn3.",
        "+з",
    });
    return lines;
}

void SetNames(WizardModel& m, Page page, const Lines& forms)
{
    // The order must match the order of the words passed in, and there may be at most six words,
    // since the index is not checked against this array.
    const Field fields[] = {Field::Nominative, Field::Genitive,     Field::Dative,
                            Field::Accusative, Field::Instrumental, Field::Prepositional};
    // The nominative first: its change rewrites the other forms.
    for (std::size_t i = 0; i < forms.size(); ++i)
        m.setText(page, fields[i], forms[i]);
}

void FillLocation(WizardModel& m)
{
    // Supplies what a fresh location lacks to be complete. The result is the data behind
    // LocationBlock, so a value changed here must change there too.
    m.setText(Page::Location, Field::Id, "forest_hut");
    SetNames(m, Page::Location, W({"хижина", "хижины", "хижине", "хижину", "хижиной", "хижине"}));
    // Zone and type keep their start-up entries.
}

// The door of the worked example.
void FillGate(WizardModel& m, Page page)
{
    // The page is a parameter so that the same door can stand as either one, which lets a test
    // swap the two records. The values must stay in step with the worked example's block.
    SetNames(m, page, W({"калитка", "калитки", "калитке", "калитку", "калиткой", "калитке"}));
    m.setGender(page, Gender::Feminine);
    // Set after the names, because a new nominative on a door also writes its short description.
    m.setText(page, Field::ShortDescription, W("Калитка."));
    m.setListIndex(page, Field::Material, 1); // дерево
    // The kinds belong to the chosen material, so the list is refilled between the two picks:
    // index 3 means дуб only in the list for дерево.
    m.RefillMaterialKinds(page);
    m.setListIndex(page, Field::MaterialKind, 3); // дуб
    m.setText(page, Field::Weight, "20");
    m.setText(page, Field::Volume, "100");
    m.setFlag(page, Field::CanOpen, true);
    // The script takes the text before the first blank, so this padded catalogue entry is written
    // as "bridge".
    m.setListText(page, Field::FromRoom, W("bridge         мост"));
    m.setListText(page, Field::ToRoom, "garden_02");
    // Comes after the rooms, since changing a room can rewrite the code. The value is the two room
    // keys put together: "bridge" and "garden_02".
    m.setText(page, Field::DoorCode, "bridgegarden_02");
    m.setListIndex(page, Field::Side, 5); // север
    m.setListIndex(page, Field::PassStatus, 0);
    m.setListIndex(page, Field::Actions, 1);
}

void FillGates(WizardModel& m, Page page)
{
    // CanOpen is left at its start value of false, which is why GatesBlock has no line for it.
    SetNames(m, page, W({"ворота", "ворот", "воротам", "ворота", "воротами", "воротах"}));
    m.setGender(page, Gender::Plural);
    // The break splits the text into the two lines that stand between "+д полн" and "/с" in the
    // block.
    m.setText(page, Field::FullDescription, W("Тяжелые ворота.\nНа петлях ржавчина."));
    m.setText(page, Field::ShortDescription, W("Ворота."));
    // Entry 0 is the unknown material. It is written as one line with no kind line after it, so no
    // kinds are refilled or picked here.
    m.setListIndex(page, Field::Material, 0);
    m.setText(page, Field::Weight, "500");
    m.setText(page, Field::Volume, "1000");
    m.setFlag(page, Field::HasLock, true);
    m.setText(page, Field::LockPassword, W("сезам"));
    m.setListText(page, Field::FromRoom, "garden_02");
    m.setListText(page, Field::ToRoom, W("bridge         мост"));
    m.setText(page, Field::DoorCode, "garden_02bridge");
    m.setFlag(page, Field::Directional, true);
    // Entry 0 of the sides is an empty text and writes no line, unlike an index of -1, which
    // writes the keyword with an empty value.
    m.setListIndex(page, Field::Side, 0);
    m.setListIndex(page, Field::PassStatus, 2);
    m.setListIndex(page, Field::Actions, 2);
    // The other three templates keep their defaults, so this is the one template line in the
    // block.
    m.setText(page, Field::FlyOutTemplate, W("\\ufM0 улетает в \\ofn3."));
}

void FillAll(WizardModel& m)
{
    // Leaves the result kind at its start value, which covers the location and both doors; tests
    // that want less set the kind themselves.
    FillLocation(m);
    FillGate(m, Page::DoorIn);
    FillGates(m, Page::DoorOut);
}

void ExpectScript(const GeneratedScript& result, const Lines& lines, const std::string& status)
{
    // Both checks are non-fatal, so a wrong script does not hide a wrong status. The readable
    // listings are built only when the comparison fails.
    EXPECT_EQ(result.CommandScript, lines) << "got:\n"
                                           << Show(result.CommandScript) << "expected:\n"
                                           << Show(lines);
    EXPECT_EQ(result.StatusLine, status) << Utf8FromCp1251(result.StatusLine);
}

// The door block of the worked example after one change to doorIn.
struct DoorCase {
    const char* name;
    // Called while RunDoorCases is running, so a lambda may hold references to locals of the test
    // that built the table.
    std::function<void(WizardModel&)> change;
    // The whole block expected, not just the difference. It is built with the table, before the
    // first case runs, so a failure reported by GateBlockWith appears without the case's name.
    Lines expected;
};

void RunDoorCases(const std::vector<DoorCase>& cases)
{
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        WizardModel m;
        FillGate(m, Page::DoorIn);
        // The kind is set before the change, which is fine because ScriptOf runs the generator
        // again on the records as they then are.
        m.setResultKind(ResultKind::DoorInOnly);
        c.change(m);
        ExpectScript(ScriptOf(m), c.expected, kOk);
    }
}

} // namespace

TEST(GeneratorWorkedExample, DoorInOnlyLinesAndClipboardText)
{
    WizardModel m;
    FillGate(m, Page::DoorIn);
    m.setResultKind(ResultKind::DoorInOnly);

    const GeneratedScript result = ScriptOf(m);
    ExpectScript(result, GateBlock(), kOk);

    // Written out in full instead of being joined from GateBlock, so the helper block that the
    // other cases build on is itself checked against a literal text.
    const std::string expectedText =
        W("+с\r\n"
          "+д назв калитка, калитки, калитке, калитку, калиткой, калитке\r\n"
          "+д род жен\r\n"
          "+д опис Калитка.\r\n"
          "+д мат дерево\r\n"
          "+д мат дуб\r\n"
          "+д вес 20\r\n"
          "+д объ 100\r\n"
          "+д откры открыто\r\n"
          "+д дверь_место bridge\r\n"
          "+д дверь garden_02\r\n"
          "+д дверь_код bridgegarden_02\r\n"
          "+д дверь_сторона север\r\n"
          "+д дверь_статус гость\r\n"
          "+д дверь_дейст stand\r\n"
          "+з\r\n");
    EXPECT_EQ(JoinScriptLines(result.CommandScript), expectedText);
    // Choosing the kind ran the generator for the result page as well.
    EXPECT_EQ(m.commandScript(), expectedText);
    EXPECT_EQ(m.statusLine(), kOk);
}

TEST(GeneratorWorkedExample, ShortCommandsAreCyrillicBytes)
{
    WizardModel m;
    FillGates(m, Page::DoorIn);
    m.setResultKind(ResultKind::DoorInOnly);
    const Lines lines = ScriptOf(m).CommandScript;
    // Fatal on purpose: front, back and the fixed indexes below are undefined on a vector that is
    // too short.
    ASSERT_EQ(lines.size(), GatesBlock().size());
    // Bytes are spelled out because the Cyrillic с looks the same as the Latin c in a source file.
    // In Windows-1251 it is F1, while the Latin letter is 63.
    EXPECT_EQ(lines.front(), "\x2B\xF1");
    EXPECT_EQ(lines.back(), "\x2B\xE7");
    // The seventh line closes the full description: four lines come before the text's own two at
    // indexes 4 and 5.
    EXPECT_EQ(lines[6], "\x2F\xF1");
    // Three bytes are the plus sign, one Cyrillic letter and a blank, as Windows-1251 uses a
    // single byte for the letter.
    EXPECT_EQ(lines[1].substr(0, 3), "\x2B\xE4 ");
}

TEST(GeneratorRun, BlocksWrittenAndFirstIncompleteBlockReported)
{
    // Powers of two, so that blocks can be broken together: DoorIn | DoorOut is 6 and matches both
    // tests in the loop below.
    enum Broken { None = 0, Location = 1, DoorIn = 2, DoorOut = 4 };
    // The rows state one rule. Blocks the kind asks for are taken in order, the first incomplete
    // one stops the run and names the status, and the blocks before it stay in the script. With
    // door out broken, the location and door in are still written. A broken block outside the kind
    // changes nothing.
    const struct {
        const char* name;
        ResultKind kind;
        int broken;
        Lines expected;
        std::string status;
    } cases[] = {
        {"all, complete", ResultKind::LocationAndBothDoors, None,
         Concat({LocationBlock(), GateBlock(), GatesBlock()}), kOk},
        {"all, location missing",
         ResultKind::LocationAndBothDoors,
         Location,
         {},
         kLocationIncomplete},
        {"all, nothing complete",
         ResultKind::LocationAndBothDoors,
         Location | DoorIn | DoorOut,
         {},
         kLocationIncomplete},
        {"all, door in missing", ResultKind::LocationAndBothDoors, DoorIn, LocationBlock(),
         kDoorInIncomplete},
        {"all, both doors missing", ResultKind::LocationAndBothDoors, DoorIn | DoorOut,
         LocationBlock(), kDoorInIncomplete},
        {"all, door out missing", ResultKind::LocationAndBothDoors, DoorOut,
         Concat({LocationBlock(), GateBlock()}), kDoorOutIncomplete},

        {"location, complete", ResultKind::LocationOnly, None, LocationBlock(), kOk},
        {"location, doors missing", ResultKind::LocationOnly, DoorIn | DoorOut, LocationBlock(),
         kOk},
        {"location, missing", ResultKind::LocationOnly, Location, {}, kLocationIncomplete},

        {"doors, complete", ResultKind::BothDoorsOnly, None, Concat({GateBlock(), GatesBlock()}),
         kOk},
        {"doors, location missing", ResultKind::BothDoorsOnly, Location,
         Concat({GateBlock(), GatesBlock()}), kOk},
        {"doors, door in missing", ResultKind::BothDoorsOnly, DoorIn, {}, kDoorInIncomplete},
        {"doors, both missing", ResultKind::BothDoorsOnly, DoorIn | DoorOut, {}, kDoorInIncomplete},
        {"doors, door out missing", ResultKind::BothDoorsOnly, DoorOut, GateBlock(),
         kDoorOutIncomplete},

        {"door in, complete", ResultKind::DoorInOnly, None, GateBlock(), kOk},
        {"door in, others missing", ResultKind::DoorInOnly, Location | DoorOut, GateBlock(), kOk},
        {"door in, missing", ResultKind::DoorInOnly, DoorIn, {}, kDoorInIncomplete},

        {"door out, complete", ResultKind::DoorOutOnly, None, GatesBlock(), kOk},
        {"door out, others missing", ResultKind::DoorOutOnly, Location | DoorIn, GatesBlock(), kOk},
        {"door out, missing", ResultKind::DoorOutOnly, DoorOut, {}, kDoorOutIncomplete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WizardModel m;
        FillAll(m);
        // One required field is emptied for each broken block, after everything was filled, so
        // nothing set later can fill it again.
        if (c.broken & Location)
            m.setText(Page::Location, Field::Id, "");
        if (c.broken & DoorIn)
            m.setText(Page::DoorIn, Field::Weight, "");
        if (c.broken & DoorOut)
            m.setText(Page::DoorOut, Field::DoorCode, "");
        m.setResultKind(c.kind);
        ExpectScript(ScriptOf(m), c.expected, c.status);
    }
}

TEST(GeneratorRun, FreshModelReportsTheLocation)
{
    // A const model with nothing set: the start kind includes the location, whose id and names are
    // still empty, so the run stops before writing a line.
    const WizardModel m;
    ExpectScript(ScriptOf(m), {}, kLocationIncomplete);
}

TEST(GeneratorRun, FreshDoorsAreIncomplete)
{
    WizardModel m;
    m.setResultKind(ResultKind::BothDoorsOnly);
    ExpectScript(ScriptOf(m), {}, kDoorInIncomplete);
    // Changing the kind moves the report to the other door, although door in is still just as
    // incomplete.
    m.setResultKind(ResultKind::DoorOutOnly);
    ExpectScript(ScriptOf(m), {}, kDoorOutIncomplete);
}

TEST(GeneratorRun, TwoRunsGiveTheSameScript)
{
    WizardModel m;
    FillAll(m);
    // Two runs over unchanged records. Lines or a status kept from the first run would show up in
    // the second.
    const GeneratedScript first = ScriptOf(m);
    const GeneratedScript second = ScriptOf(m);
    EXPECT_EQ(first.CommandScript, second.CommandScript);
    EXPECT_EQ(first.StatusLine, second.StatusLine);
    ExpectScript(second, Concat({LocationBlock(), GateBlock(), GatesBlock()}), kOk);

    // A failed run leaves nothing behind for the next one either.
    m.setText(Page::DoorOut, Field::Weight, "");
    // The blocks before the failing door are there once, not added to those of the earlier runs.
    ExpectScript(ScriptOf(m), Concat({LocationBlock(), GateBlock()}), kDoorOutIncomplete);
    // The weight goes back to the value FillGates gives, so the script must again match GatesBlock
    // exactly.
    m.setText(Page::DoorOut, Field::Weight, "500");
    ExpectScript(ScriptOf(m), Concat({LocationBlock(), GateBlock(), GatesBlock()}), kOk);
}

TEST(GeneratorCompleteness, EveryLocationFieldIsRequired)
{
    // A text counts as missing when it is empty, and a pick list when its index is -1. Index 0 is
    // a real choice: the first location type is complete and is written as "0".
    const struct {
        const char* name;
        std::function<void(WizardModel&)> clear;
    } cases[] = {
        {"id", [](WizardModel& m) { m.setText(Page::Location, Field::Id, ""); }},
        {"nominative", [](WizardModel& m) { m.setText(Page::Location, Field::Nominative, ""); }},
        {"genitive", [](WizardModel& m) { m.setText(Page::Location, Field::Genitive, ""); }},
        {"dative", [](WizardModel& m) { m.setText(Page::Location, Field::Dative, ""); }},
        {"accusative", [](WizardModel& m) { m.setText(Page::Location, Field::Accusative, ""); }},
        {"instrumental",
         [](WizardModel& m) { m.setText(Page::Location, Field::Instrumental, ""); }},
        {"prepositional",
         [](WizardModel& m) { m.setText(Page::Location, Field::Prepositional, ""); }},
        {"zone", [](WizardModel& m) { m.setListText(Page::Location, Field::Zone, ""); }},
        {"location type",
         [](WizardModel& m) { m.setListIndex(Page::Location, Field::LocationType, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WizardModel m;
        FillAll(m);
        c.clear(m);
        // No lines at all, although both doors are complete: the location comes first, and an
        // incomplete block leaves none of its own lines behind.
        ExpectScript(ScriptOf(m), {}, kLocationIncomplete);
    }
}

TEST(GeneratorCompleteness, EveryRequiredDoorFieldIsTestedOnBothDoors)
{
    const struct {
        const char* name;
        // Takes the page so that one row empties the same field on either door. The fields left
        // out of this table are the optional ones, covered by the next test.
        std::function<void(WizardModel&, Page)> clear;
    } cases[] = {
        {"nominative", [](WizardModel& m, Page p) { m.setText(p, Field::Nominative, ""); }},
        {"genitive", [](WizardModel& m, Page p) { m.setText(p, Field::Genitive, ""); }},
        {"dative", [](WizardModel& m, Page p) { m.setText(p, Field::Dative, ""); }},
        {"accusative", [](WizardModel& m, Page p) { m.setText(p, Field::Accusative, ""); }},
        {"instrumental", [](WizardModel& m, Page p) { m.setText(p, Field::Instrumental, ""); }},
        {"prepositional", [](WizardModel& m, Page p) { m.setText(p, Field::Prepositional, ""); }},
        {"short description",
         [](WizardModel& m, Page p) { m.setText(p, Field::ShortDescription, ""); }},
        {"material", [](WizardModel& m, Page p) { m.setListIndex(p, Field::Material, -1); }},
        {"weight", [](WizardModel& m, Page p) { m.setText(p, Field::Weight, ""); }},
        {"volume", [](WizardModel& m, Page p) { m.setText(p, Field::Volume, ""); }},
        {"from room", [](WizardModel& m, Page p) { m.setListText(p, Field::FromRoom, ""); }},
        {"to room", [](WizardModel& m, Page p) { m.setListText(p, Field::ToRoom, ""); }},
        {"door code", [](WizardModel& m, Page p) { m.setText(p, Field::DoorCode, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            WizardModel m;
            FillAll(m);
            c.clear(m, Page::DoorIn);
            // Door out is complete here but is not written, because the run ends at door in.
            ExpectScript(ScriptOf(m), LocationBlock(), kDoorInIncomplete);
        }
        {
            WizardModel m;
            FillAll(m);
            c.clear(m, Page::DoorOut);
            // The same gap on door out is found later, so the gate's block is already in the
            // script.
            ExpectScript(ScriptOf(m), Concat({LocationBlock(), GateBlock()}), kDoorOutIncomplete);
        }
    }
}

TEST(GeneratorCompleteness, OptionalDoorFieldsMayAllBeEmpty)
{
    WizardModel m;
    FillGate(m, Page::DoorIn);
    m.setResultKind(ResultKind::DoorInOnly);
    // Empty optional fields fall into two groups. Gender, full description, the flags and the
    // actions drop their lines; material kind, side, status and the templates keep the keyword
    // with nothing after its blank.
    m.setGender(Page::DoorIn, Gender::None);
    m.setText(Page::DoorIn, Field::FullDescription, "");
    // The second "+д мат " line remains because the material is a known one; with material 0 it
    // would be absent.
    m.setListIndex(Page::DoorIn, Field::MaterialKind, -1);
    m.setFlag(Page::DoorIn, Field::CanOpen, false);
    m.setFlag(Page::DoorIn, Field::HasLock, false);
    m.setText(Page::DoorIn, Field::LockPassword, "");
    m.setFlag(Page::DoorIn, Field::Directional, false);
    m.setListIndex(Page::DoorIn, Field::Side, -1);
    m.setListIndex(Page::DoorIn, Field::PassStatus, -1);
    m.setListIndex(Page::DoorIn, Field::Actions, -1);
    // An emptied template differs from its default, so it is written with an empty value. Leaving
    // the default in place is what suppresses the line.
    m.setText(Page::DoorIn, Field::EntryTemplate, "");
    m.setText(Page::DoorIn, Field::ExitTemplate, "");
    m.setText(Page::DoorIn, Field::FlyInTemplate, "");
    m.setText(Page::DoorIn, Field::FlyOutTemplate, "");
    ExpectScript(ScriptOf(m),
                 W({
                     "+с",
                     "+д назв калитка, калитки, калитке, калитку, калиткой, калитке",
                     "+д опис Калитка.",
                     "+д мат дерево",
                     "+д мат ",
                     "+д вес 20",
                     "+д объ 100",
                     "+д дверь_место bridge",
                     "+д дверь garden_02",
                     "+д дверь_код bridgegarden_02",
                     "+д дверь_сторона ",
                     "+д дверь_статус ",
                     "+д дверь_вход_шаблон ",
                     "+д дверь_выход_шаблон ",
                     "+д дверь_вход_полет_шаблон ",
                     "+д дверь_выход_полет_шаблон ",
                     "+з",
                 }),
                 kOk);
}

TEST(GeneratorCompleteness, BlankFieldsAreFilledAndWrittenUnchanged)
{
    WizardModel m;
    FillAll(m);
    // Completeness asks whether a field is empty and does not trim it, so a single blank is enough
    // to pass and reaches the script as it is.
    m.setText(Page::Location, Field::Id, " ");
    m.setText(Page::Location, Field::Dative, "  ");
    // The zone counts as filled, yet its key is the text before the first blank, so an empty line
    // is written in the zone's place.
    m.setListText(Page::Location, Field::Zone, " ");
    SetNames(m, Page::DoorIn, W({" ", "  ", "калитке ", " калитку", "калиткой", "калитке"}));
    // Has to follow SetNames, whose nominative would otherwise replace this text with one of its
    // own.
    m.setText(Page::DoorIn, Field::ShortDescription, " ");
    m.setText(Page::DoorIn, Field::Weight, "   ");
    // Plain texts keep their blanks, so "100 " is written with the trailing one. Rooms are cut to
    // their key, which is why "garden_02 " below loses its blank.
    m.setText(Page::DoorIn, Field::Volume, "100 ");
    m.setText(Page::DoorIn, Field::DoorCode, " bridgegarden_02 ");
    m.setListText(Page::DoorIn, Field::FromRoom, " ");
    m.setListText(Page::DoorIn, Field::ToRoom, "garden_02 ");
    m.setResultKind(ResultKind::LocationAndBothDoors);
    ExpectScript(ScriptOf(m),
                 Concat({W({"!локсоз", " ", "хижина", "хижины", "  ", "хижину", "хижиной", "хижине",
                            "", "13", "7"}),
                         W({
                             "+с",
                             "+д назв  ,   , калитке ,  калитку, калиткой, калитке",
                             "+д род жен",
                             "+д опис  ",
                             "+д мат дерево",
                             "+д мат дуб",
                             "+д вес    ",
                             "+д объ 100 ",
                             "+д откры открыто",
                             "+д дверь_место ",
                             "+д дверь garden_02",
                             "+д дверь_код  bridgegarden_02 ",
                             "+д дверь_сторона север",
                             "+д дверь_статус гость",
                             "+д дверь_дейст stand",
                             "+з",
                         }),
                         GatesBlock()}),
                 kOk);
}

TEST(GeneratorLocation, CatalogueKeys)
{
    const struct {
        const char* name;
        std::function<void(WizardModel&)> change;
        // The expected line is the zone text up to its first space. A tab does not end the key:
        // "a\tb c" gives "a\tb".
        const char* zoneLine;
        // The location type is written as its index in decimal and not as the entry's text.
        const char* typeLine;
    } cases[] = {
        {"start-up entries", [](WizardModel&) {}, "default", "13"},
        {"typed zone without a blank is written whole",
         [](WizardModel& m) { m.setListText(Page::Location, Field::Zone, "my_zone"); }, "my_zone",
         "13"},
        {"zone beginning with a blank gives an empty key",
         [](WizardModel& m) { m.setListText(Page::Location, Field::Zone, W(" arena - арена")); },
         "", "13"},
        {"zone with quotes in its caption",
         [](WizardModel& m) {
             m.setListText(Page::Location, Field::Zone, W("Hel_Mounting - горы \"Хэлдэрмор\""));
         },
         "Hel_Mounting", "13"},
        {"a tab is no separator",
         [](WizardModel& m) { m.setListText(Page::Location, Field::Zone, "a\tb c"); }, "a\tb",
         "13"},
        {"first and last type",
         [](WizardModel& m) {
             // Index 0 must be written as "0" and not be taken for a missing choice.
             m.setListIndex(Page::Location, Field::LocationType, 0);
             m.setListText(Page::Location, Field::Zone, W("mforest - волшебный лес"));
         },
         "mforest", "0"},
        {"two-digit type",
         [](WizardModel& m) { m.setListIndex(Page::Location, Field::LocationType, 10); }, "default",
         "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WizardModel m;
        FillLocation(m);
        m.setResultKind(ResultKind::LocationOnly);
        // Applied after the location is filled, so the change replaces a start-up entry; the id
        // and the names stay the same in each row.
        c.change(m);
        ExpectScript(ScriptOf(m),
                     W({"!локсоз", "forest_hut", "хижина", "хижины", "хижине", "хижину", "хижиной",
                        "хижине", c.zoneLine, c.typeLine, "7"}),
                     kOk);
    }
}

TEST(GeneratorDoorLines, Material)
{
    // In the first row the material changes without a refill, so the gate's kind is still picked
    // in the model. The kind line has to go because of the material, not because the list is
    // empty.
    RunDoorCases({
        {"unknown material: one line, the kinds left in the list are not written",
         [](WizardModel& m) { m.setListIndex(Page::DoorIn, Field::Material, 0); },
         GateBlockWith(
             {Replace("+д мат дерево", {"+д мат неизвестный материал"}), Remove("+д мат дуб")})},
        {"material with no kind chosen",
         [](WizardModel& m) { m.setListIndex(Page::DoorIn, Field::MaterialKind, -1); },
         GateBlockWith({Replace("+д мат дуб", {"+д мат "})})},
        {"last material and kind, written as entry texts",
         [](WizardModel& m) {
             m.setListIndex(Page::DoorIn, Field::Material, 4);
             // Without the refill, index 6 would be looked up among the kinds of дерево, the
             // material the gate was filled with.
             m.RefillMaterialKinds(Page::DoorIn);
             m.setListIndex(Page::DoorIn, Field::MaterialKind, 6);
         },
         GateBlockWith({Replace("+д мат дерево", {"+д мат глина"}),
                        Replace("+д мат дуб", {"+д мат фарфор"})})},
    });
}

TEST(GeneratorDoorLines, GenderFlagsAndLock)
{
    // Unset gender and cleared flags remove their lines instead of writing an empty value. The
    // lock is one flag with two lines, "+д замок отперто" and the password, and they come straight
    // after the line for being open.
    RunDoorCases({
        {"masculine, not openable",
         [](WizardModel& m) {
             m.setGender(Page::DoorIn, Gender::Masculine);
             m.setFlag(Page::DoorIn, Field::CanOpen, false);
         },
         GateBlockWith({Replace("+д род жен", {"+д род муж"}), Remove("+д откры открыто")})},
        {"neuter, directional",
         [](WizardModel& m) {
             m.setGender(Page::DoorIn, Gender::Neuter);
             m.setFlag(Page::DoorIn, Field::Directional, true);
         },
         GateBlockWith({Replace("+д род жен", {"+д род сре"}),
                        Before("+д дверь_сторона север", {"+д дверь_направление"})})},
        {"no gender", [](WizardModel& m) { m.setGender(Page::DoorIn, Gender::None); },
         GateBlockWith({Remove("+д род жен")})},
        {"lock set with an empty password",
         [](WizardModel& m) { m.setFlag(Page::DoorIn, Field::HasLock, true); },
         GateBlockWith({After("+д откры открыто", {"+д замок отперто", "+д пароль "})})},
        {"lock set, password with blanks",
         [](WizardModel& m) {
             m.setFlag(Page::DoorIn, Field::HasLock, true);
             // The expected line has two blanks after the keyword: one is the separator and the
             // other belongs to the password.
             m.setText(Page::DoorIn, Field::LockPassword, W(" сезам "));
         },
         GateBlockWith({After("+д откры открыто", {"+д замок отперто", "+д пароль  сезам "})})},
        {"lock cleared keeps its password out of the script",
         [](WizardModel& m) {
             m.setFlag(Page::DoorIn, Field::HasLock, true);
             m.setText(Page::DoorIn, Field::LockPassword, W("сезам"));
             // The flag decides whether the password is written. The text was set while the lock
             // was on, and clearing the flag must bring back the plain gate block.
             m.setFlag(Page::DoorIn, Field::HasLock, false);
         },
         GateBlock()},
    });
}

TEST(GeneratorDoorLines, SideStatusAndActions)
{
    const auto set = [](Field field, int index) {
        // Captures by value, because the returned lambda runs after the parameters of this helper
        // are gone.
        return [field, index](WizardModel& m) { m.setListIndex(Page::DoorIn, field, index); };
    };
    // These are lines of the gate's block word for word. GateBlockWith looks for a whole line, so
    // a change in the example's side, status or actions has to be repeated here.
    const char* const side = "+д дверь_сторона север";
    const char* const status = "+д дверь_статус гость";
    const char* const walk = "+д дверь_дейст stand";
    // For the side, index 0 is an entry with empty text and writes no line, while -1 writes an
    // empty value. For the actions, 0 writes stand and fly, 1 stand, 2 fly, and both 3 and -1
    // write nothing.
    RunDoorCases({
        {"side: empty entry writes no line", set(Field::Side, 0), GateBlockWith({Remove(side)})},
        {"side: no entry writes an empty value", set(Field::Side, -1),
         GateBlockWith({Replace(side, {"+д дверь_сторона "})})},
        {"side: last entry, whole text", set(Field::Side, 10),
         GateBlockWith({Replace(side, {"+д дверь_сторона юго-запад"})})},
        {"status: entry with an inner blank", set(Field::PassStatus, 2),
         GateBlockWith({Replace(status, {"+д дверь_статус привилегированный житель"})})},
        {"status: no entry", set(Field::PassStatus, -1),
         GateBlockWith({Replace(status, {"+д дверь_статус "})})},
        {"actions: walk and fly", set(Field::Actions, 0),
         GateBlockWith({After(walk, {"+д дверь_дейст fly"})})},
        {"actions: walk only", set(Field::Actions, 1), GateBlockWith({})},
        {"actions: fly only", set(Field::Actions, 2),
         GateBlockWith({Replace(walk, {"+д дверь_дейст fly"})})},
        {"actions: nothing", set(Field::Actions, 3), GateBlockWith({Remove(walk)})},
        {"actions: no entry", set(Field::Actions, -1), GateBlockWith({Remove(walk)})},
    });
}

TEST(GeneratorDoorLines, Rooms)
{
    const auto rooms = [](const char* from, const char* to) {
        // Both replacements need the full script line, keyword included, since the arguments are
        // put into the block as they stand.
        return GateBlockWith(
            {Replace("+д дверь_место bridge", {from}), Replace("+д дверь garden_02", {to})});
    };
    // The code, which follows rooms changed from code, is kept as the gate's: only the room
    // lines are under test.
    const auto keepCode = [](WizardModel& m) {
        // Must be called after the rooms are set, or their change could replace the code again.
        m.setText(Page::DoorIn, Field::DoorCode, "bridgegarden_02");
    };
    RunDoorCases({
        {"padded catalogue entry gives its key",
         [&](WizardModel& m) {
             // The key ends at the first blank, so the padding and the caption are dropped and
             // "arena_001" is left.
             m.setListText(Page::DoorIn, Field::FromRoom, W("arena_001      арена"));
             m.setListText(Page::DoorIn, Field::ToRoom, W("ForestTempleCorridor коридор"));
             keepCode(m);
         },
         rooms("+д дверь_место arena_001", "+д дверь ForestTempleCorridor")},
        {"room beginning with a blank gives an empty key",
         [&](WizardModel& m) {
             // The text is not empty, so the door still counts as complete, but nothing stands
             // before the first blank and the keyword is written with an empty value.
             m.setListText(Page::DoorIn, Field::FromRoom, " bridge");
             m.setListText(Page::DoorIn, Field::ToRoom, W("  garden_02 сад"));
             keepCode(m);
         },
         rooms("+д дверь_место ", "+д дверь ")},
        {"typed room without a blank is written whole",
         [&](WizardModel& m) {
             m.setListText(Page::DoorIn, Field::FromRoom, W("моя_комната"));
             // A space ends the key and a tab does not, the same rule as for the zone: "a\tb" is
             // written.
             m.setListText(Page::DoorIn, Field::ToRoom, "a\tb c");
             keepCode(m);
         },
         rooms("+д дверь_место моя_комната", "+д дверь a\tb")},
    });
}

TEST(GeneratorDoorLines, MessageTemplates)
{
    const auto setTemplate = [](Field field, std::string text) {
        // The text is copied into the lambda, since the parameter is destroyed when the helper
        // returns and the case runs later.
        return [field, text](WizardModel& m) { m.setText(Page::DoorIn, field, text); };
    };
    // The template lines stand last in the block.
    const auto ending = [](std::vector<const char*> lines) {
        // Puts the lines just before the closing "+з", which the gate's block holds once.
        return GateBlockWith({Before("+з", std::move(lines))});
    };
    RunDoorCases({
        {"defaults typed again write nothing",
         [](WizardModel& m) {
             // Moves the template away from its default first. Typing the default again must still
             // suppress the line, so what counts is the present text and not whether the field was
             // touched.
             m.setText(Page::DoorIn, Field::EntryTemplate, "x");
             m.setText(Page::DoorIn, Field::EntryTemplate, W(kEntryDefault));
             m.setText(Page::DoorIn, Field::ExitTemplate, W(kExitDefault));
             m.setText(Page::DoorIn, Field::FlyInTemplate, W(kFlyInDefault));
             m.setText(Page::DoorIn, Field::FlyOutTemplate, W(kFlyOutDefault));
         },
         GateBlock()},
        {"entry with a trailing blank", setTemplate(Field::EntryTemplate, W(kEntryDefault) + " "),
         ending({"+д дверь_вход_шаблон \\ufM0 приш\\uf[ел,ла,ло,ли] из \\ofn1. "})},
        {"entry emptied", setTemplate(Field::EntryTemplate, ""), ending({"+д дверь_вход_шаблон "})},
        {"exit differs only in letter case",
         setTemplate(Field::ExitTemplate, W("\\ufm0 уходит\\uf[,,,е] в \\ofn3.")),
         ending({"+д дверь_выход_шаблон \\ufm0 уходит\\uf[,,,е] в \\ofn3."})},
        {"fly-in with a leading blank",
         setTemplate(Field::FlyInTemplate, W(" ") + W(kFlyInDefault)),
         ending({"+д дверь_вход_полет_шаблон  \\ufM0 прилетел\\uf[,а,о,и] из \\ofn1."})},
        {"all four changed, in field order",
         [](WizardModel& m) {
             // Set in the reverse of the expected order, so lines written in the order of the
             // changes would fail.
             m.setText(Page::DoorIn, Field::FlyOutTemplate, W("4"));
             m.setText(Page::DoorIn, Field::FlyInTemplate, W("3"));
             m.setText(Page::DoorIn, Field::ExitTemplate, W("2"));
             m.setText(Page::DoorIn, Field::EntryTemplate, W("1"));
         },
         ending({"+д дверь_вход_шаблон 1", "+д дверь_выход_шаблон 2",
                 "+д дверь_вход_полет_шаблон 3", "+д дверь_выход_полет_шаблон 4"})},
    });
}

TEST(GeneratorDoorLines, FullDescription)
{
    const auto describe = [](const char* text) {
        // Just the pointer is captured and W converts it when the case runs, which works because
        // the rows pass string literals.
        return [text](WizardModel& m) { m.setText(Page::DoorIn, Field::FullDescription, W(text)); };
    };
    // The description stands between the gender and the short description.
    const auto described = [](std::vector<const char*> lines) {
        // Anchored at the gender line, so the expected position holds only while the gate keeps
        // its gender.
        return GateBlockWith({After("+д род жен", std::move(lines))});
    };
    // An empty text writes no description block, while a single break writes one empty line
    // between "+д полн" and "/с". Text is not escaped or trimmed: "  отступ \n\n+з\n" gives three
    // lines, the last of them "+з", and the final break adds no fourth.
    RunDoorCases({
        {"absent", describe(""), GateBlock()},
        {"one empty line", describe("\n"), described({"+д полн", "", "/с"})},
        {"two lines", describe("Старая калитка.\nОна скрипит."),
         described({"+д полн", "Старая калитка.", "Она скрипит.", "/с"})},
        {"blanks and empty lines kept, final break ends the last line",
         describe("  отступ \n\n+з\n"), described({"+д полн", "  отступ ", "", "+з", "/с"})},
        {"CR LF breaks", describe("раз\r\nдва\r\n"), described({"+д полн", "раз", "два", "/с"})},
    });
}

TEST(GeneratorDoorLines, EachDoorIsReadFromItsOwnRecord)
{
    WizardModel m;
    // The two doors trade places. A generator that read one record for both, or tied the gate to
    // door in, would give the blocks in the wrong order here.
    FillGates(m, Page::DoorIn);
    FillGate(m, Page::DoorOut);
    m.setResultKind(ResultKind::BothDoorsOnly);
    ExpectScript(ScriptOf(m), Concat({GatesBlock(), GateBlock()}), kOk);
    m.setResultKind(ResultKind::DoorOutOnly);
    // With door out alone the gate must come from the second record, although door in is complete
    // and holds the other door.
    ExpectScript(ScriptOf(m), GateBlock(), kOk);
}

TEST(CommandScriptText, JoinPutsCrLfAfterEveryLine)
{
    // The break ends a line and does not separate two. No lines give an empty text, one empty line
    // gives a single CR LF, and the last line has its break too.
    const struct {
        Lines lines;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"a"}, "a\r\n"},
        {{"a", "", "b "}, "a\r\n\r\nb \r\n"},
        {W({"+с", "+з"}), W("+с\r\n+з\r\n")},
    };
    for (const auto& c : cases) {
        // Names the case by its lines in brackets, as the rows have no name of their own.
        SCOPED_TRACE(Show(c.lines));
        EXPECT_EQ(JoinScriptLines(c.lines), c.text);
    }
}

TEST(CommandScriptText, TextLinesSplitsOnAnyBreak)
{
    // A break ends a line, so "a\n" is one line and "\n\n" is two empty ones. CR followed by LF
    // counts as one break, and a CR or LF by itself as one too: in "a\r\r\nb" the first CR ends
    // "a", the pair ends an empty line, and "b" remains.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"\n\r", {"", ""}}, // LF then CR is two breaks, not one
        {"a\r\r\nb", {"a", "", "b"}},
        {" a \t", {" a \t"}},
        {W("строка\nещё"), W({"строка", "ещё"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8FromCp1251(c.text));
        // Blanks and tabs at the ends of a line must come through untouched, as the script writes
        // description lines exactly as typed.
        EXPECT_EQ(TextLines(c.text), c.lines);
    }
}
