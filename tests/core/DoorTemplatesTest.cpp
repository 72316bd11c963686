// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorTemplates.h"

#include "core/TestFiles.h"
#include "files/IniFile.h"
#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

// ----------------------------------------------------------------------------------------------
// Helpers

// A template file: the section Door with the given key lines.
std::string DoorFile(std::initializer_list<const char*> utf8Lines)
{
    // The section header is plain ASCII and is joined as it stands, while the key lines go through
    // Crlf. The result ends with CR LF, so a test can append further raw lines to it, as the
    // password line is appended in the round-trip test.
    return "[Door]\r\n" + Crlf(utf8Lines);
}

// Windows-1251 bytes from the model as UTF-8, to compare with readable literals.
std::string AsUtf8(const std::string& cp1251)
{
    return Utf8FromCp1251(cp1251);
}

// Spells a flag the way the template files do, so that flags can sit in the same string vectors as
// the texts and a mismatch prints as readable values.
std::string Flag(bool on)
{
    return on ? "1" : "0";
}

// Turns the gender into a word so that a failed comparison prints "plural" and not a bare number.
// The switch has no default branch; the "?" after it is reached only by a value outside the five
// enumerators listed here.
std::string GenderName(Gender gender)
{
    switch (gender) {
    case Gender::None:
        return "none";
    case Gender::Masculine:
        return "masculine";
    case Gender::Feminine:
        return "feminine";
    case Gender::Neuter:
        return "neuter";
    case Gender::Plural:
        return "plural";
    }
    return "?";
}

// The fields of the 22 template keys, in key order, as readable UTF-8 (list fields as the texts
// their lists show, `password` as the state of the lock).
std::vector<std::string> TemplateFields(const DoorRecord& d)
{
    // The order is part of the contract, because tests patch single positions: 6 is the gender, 12
    // canOpen, 13 hasLock and 14 directional. A field inserted in the middle shifts these and the
    // positions that Everything appends. List fields go in as texts, so an index that points into
    // the wrong list shows up as a wrong word.
    return {AsUtf8(d.names.nominative),
            AsUtf8(d.names.genitive),
            AsUtf8(d.names.dative),
            AsUtf8(d.names.accusative),
            AsUtf8(d.names.instrumental),
            AsUtf8(d.names.prepositional),
            GenderName(d.gender),
            AsUtf8(d.shortDescription),
            AsUtf8(d.materialText()),
            AsUtf8(d.materialKindText()),
            AsUtf8(d.weight),
            AsUtf8(d.volume),
            Flag(d.canOpen),
            Flag(d.hasLock),
            Flag(d.directional),
            AsUtf8(d.sideText()),
            AsUtf8(d.passStatusText()),
            AsUtf8(d.actionsText()),
            AsUtf8(d.entryTemplate),
            AsUtf8(d.exitTemplate),
            AsUtf8(d.flyInTemplate),
            AsUtf8(d.flyOutTemplate)};
}
// Position of hasLock in TemplateFields, counted from zero: six name forms (0 to 5), gender 6,
// short description 7, material 8, its kind 9, weight 10, volume 11, canOpen 12, hasLock 13.
constexpr std::size_t kHasLockField = 13;

// Every field of a door page, for "nothing changed".
std::vector<std::string> Everything(const DoorRecord& d)
{
    // Starts with the 22 template fields at 0 to 21 and appends 15 more from 22 on, so
    // lockPasswordEnabled lands on 28. The raw list indexes are appended although the texts are
    // there already: side -1 (nothing chosen) and side 0 (the empty entry) both read as "", and
    // only the number tells them apart.
    std::vector<std::string> all = TemplateFields(d);
    for (const std::string& more :
         {std::to_string(d.templateChoice), AsUtf8(d.fullDescription), std::to_string(d.material),
          std::to_string(d.materialKindList), std::to_string(d.materialKind),
          AsUtf8(d.lockPassword), Flag(d.lockPasswordEnabled), AsUtf8(d.fromRoom.text),
          std::to_string(d.fromRoom.index), AsUtf8(d.toRoom.text), std::to_string(d.toRoom.index),
          AsUtf8(d.doorCode), std::to_string(d.side), std::to_string(d.passStatus),
          std::to_string(d.actions)})
        all.push_back(more);
    return all;
}

// Counts the model's notifications: a load that changes nothing announces nothing.
struct Recorder {
    // The connection captures this object's address, so a Recorder must stay in place and must
    // outlive the last signal it may receive. Declare it after the model and after the setup
    // steps; otherwise the setup's own notifications are counted too.
    explicit Recorder(WizardModel& model)
    {
        // Both arguments of the signal are ignored: a test asks only whether anything at all was
        // announced, not which field it was.
        QObject::connect(&model, &WizardModel::fieldChanged, [this](Page, Field) { ++count; });
    }
    int count = 0;
};

// A door page with a value of its own in every field a template holds, and in the fields it
// does not hold.
void FillEveryField(WizardModel& m, Page p)
{
    // The nominative has to come first. Setting it derives the other five forms and rebuilds the
    // short description, so values written before it would be overwritten by the derived ones and
    // the page would no longer hold the texts given here.
    m.setText(p, Field::Nominative, W("калитка"));
    m.setText(p, Field::Genitive, W("калитки"));
    m.setText(p, Field::Dative, W("калитке"));
    m.setText(p, Field::Accusative, W("калитку"));
    m.setText(p, Field::Instrumental, W("калиткой"));
    m.setText(p, Field::Prepositional, W("о калитке"));
    // Plural is chosen because a file without a sex key loads as masculine; a gender that was lost
    // on the way cannot pass for one that was kept.
    m.setGender(p, Gender::Plural);
    m.setText(p, Field::ShortDescription, W("Резная калитка."));
    // The material goes before its kind, because picking a material refills the list of kinds and
    // drops the chosen one. Index 2 means iron only in the list that belongs to material 3.
    // HasLock and LockPassword are left alone here, since the tests that need them choose their
    // own values.
    m.userPicked(p, Field::Material, 3);       // металл
    m.setListIndex(p, Field::MaterialKind, 2); // железо
    m.setText(p, Field::Weight, "15");
    m.setText(p, Field::Volume, "30");
    m.setFlag(p, Field::CanOpen, true);
    m.setFlag(p, Field::Directional, true);
    m.setListIndex(p, Field::Side, 6);       // северо-восток
    m.setListIndex(p, Field::PassStatus, 4); // бог
    m.setListIndex(p, Field::Actions, 3);    // ничего
    m.setText(p, Field::EntryTemplate, W("\\ufM0 вош\\uf[ел,ла,ло,ли]."));
    m.setText(p, Field::ExitTemplate, W("\\ufM0 выш\\uf[ел,ла,ло,ли]."));
    m.setText(p, Field::FlyInTemplate, W("\\ufM0 влетел\\uf[,а,о,и]."));
    m.setText(p, Field::FlyOutTemplate, W("\\ufM0 вылетел\\uf[,а,о,и]."));
    // Fields a template never touches.
    m.setText(p, Field::FullDescription, W("Старая калитка.\nСкрипит."));
    // These values differ from anything in the template files, so a load or save that wrongly
    // reached the room fields would show up in Everything.
    m.setListText(p, Field::FromRoom, "garden1");
    m.setListText(p, Field::ToRoom, "garden2-veg");
    m.setText(p, Field::DoorCode, "garden1garden2-veg");
}

// Adds one shortcut to the program folder fixture: write a file's bytes and load them in a single
// step. The result is passed through unchanged, std::nullopt for success and the error message
// otherwise, so each test asserts on it directly.
class DoorTemplateTest : public ProgramFolderTest
{
protected:
    // Writes `bytes` as North.ini (entry 3 of the template list) and loads it into `page`.
    std::optional<QString> load(WizardModel& m, Page page, const std::string& bytes)
    {
        // The file is replaced on each call, so a loop over rows can call load again and again
        // within one test and the last bytes written are the ones read. The name and the entry
        // number 3 belong together; change one and the other has to follow.
        WriteBytes(preset("North.ini"), bytes);
        return LoadDoorTemplate(m, page, 3, program());
    }
};

} // namespace

// ----------------------------------------------------------------------------------------------
// Saving and loading back

TEST_F(DoorTemplateTest, EveryKeyRoundTripsAndTheLockFollowsItsPassword)
{
    // The lock has no key of its own in the file: its state travels in the value of `password`.
    // That is why saving and reloading are not symmetrical, and why a row states both what is
    // written and whether the reload ticks the lock.
    struct Row {
        bool hasLock;
        const char* password;
        const char* written; // the value of `password` in the file
        bool reloadsTicked;
    };
    const Row rows[] = {
        {true, "1", "1", true},            // the one password that ticks "Замок" again
        {true, "secret", "secret", false}, // any other password reloads unticked
        {false, "secret", "", false},      // unticked: the empty value, the text stays unsaved
    };
    // From the second row on, Door.ini already exists with the values of the row before. The same
    // byte comparison therefore covers both creating a template and replacing the values in one,
    // without lines being doubled or moved.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.password) + (row.hasLock ? " locked" : " unlocked"));
        WizardModel m;
        FillEveryField(m, Page::DoorIn);
        m.setFlag(Page::DoorIn, Field::HasLock, row.hasLock);
        m.setText(Page::DoorIn, Field::LockPassword, row.password);
        // Door.ini is entry 2 of the template list, which is the index the reload below uses.
        ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, preset("Door.ini")), std::nullopt);

        // The file is compared as raw bytes, which fixes the key order, the line ends and the
        // encoding at once. Lists are stored as numbers and not as texts: plural becomes sex=3,
        // metal mat1=3, iron mat2=2 and the north-east side=6.
        EXPECT_EQ(
            ReadBytes(preset("Door.ini")),
            DoorFile({"name0=калитка", "name1=калитки", "name2=калитке", "name3=калитку",
                      "name4=калиткой", "name5=о калитке", "sex=3", "desc=Резная калитка.",
                      "mat1=3", "mat2=2", "weight=15", "volume=30", "open=1"}) +
                "password=" + row.written + "\r\n" +
                Crlf({"napr=1", "side=6", "status=4", "deistv=3",
                      R"(tpl1=\ufM0 вош\uf[ел,ла,ло,ли].)", R"(tpl2=\ufM0 выш\uf[ел,ла,ло,ли].)",
                      R"(tpl3=\ufM0 влетел\uf[,а,о,и].)", R"(tpl4=\ufM0 вылетел\uf[,а,о,и].)"}));

        WizardModel reloaded;
        ASSERT_EQ(LoadDoorTemplate(reloaded, Page::DoorIn, 2, program()), std::nullopt);
        // The saved page is the expectation for everything except the lock. With the password
        // "secret" the saved page has the lock ticked, the file holds password=secret, and the
        // reloaded page has it unticked, so this one position is replaced from the row.
        std::vector<std::string> expected = TemplateFields(m.doorIn());
        expected[kHasLockField] = Flag(row.reloadsTicked);
        EXPECT_EQ(TemplateFields(reloaded.doorIn()), expected);
        EXPECT_EQ(reloaded.doorIn().lockPasswordEnabled, row.reloadsTicked);
        EXPECT_EQ(reloaded.doorIn().lockPassword, ""); // the password's text is never loaded
    }
}

TEST_F(DoorTemplateTest, ANewTemplateAfterStartUpHasTheKeysInTableOrderWithCrLf)
{
    // Nothing is set on the model, so the file shows the start-up values. The target does not
    // exist beforehand either, which means the key order comes from the writer itself and not from
    // lines that were already there.
    const WizardModel m;
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, pathOf("new.ini")), std::nullopt);
    EXPECT_EQ(ReadBytes(pathOf("new.ini")), Crlf(StartUpDoorLines("[Door]", false)));
}

TEST_F(DoorTemplateTest, SavingWithNoGenderWritesNoSexLineAndReloadsMasculine)
{
    // A page without a gender has no number to store, so the whole line is left out. On loading, a
    // missing sex key reads as "0", which is masculine. The state "no gender" is therefore lost in
    // a round trip.
    WizardModel m;
    m.setGender(Page::DoorIn, Gender::None);
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, preset("North.ini")), std::nullopt);
    const std::string bytes = ReadBytes(preset("North.ini"));
    EXPECT_EQ(bytes.find("sex"), std::string::npos) << bytes;
    // name5 and desc must be direct neighbours: the sex line that normally stands between them is
    // gone, and no empty line is left in its place.
    EXPECT_NE(bytes.find("\r\nname5=\r\ndesc=\r\n"), std::string::npos) << bytes;

    WizardModel reloaded;
    // The target starts as feminine so that masculine can only be the result of the load and not a
    // value that was there before.
    reloaded.setGender(Page::DoorIn, Gender::Feminine);
    ASSERT_EQ(LoadDoorTemplate(reloaded, Page::DoorIn, 3, program()), std::nullopt);
    EXPECT_EQ(reloaded.doorIn().gender, Gender::Masculine);
}

TEST_F(DoorTemplateTest, NoMaterialSavesMinusOneAndReloadsKeepingTheKindList)
{
    // A model on which no material was chosen writes -1 for both mat1 and mat2, and the load
    // accepts -1 as "no entry" rather than as an error.
    const WizardModel blank;
    ASSERT_EQ(SaveDoorTemplate(blank, Page::DoorIn, preset("North.ini")), std::nullopt);
    WizardModel m;
    // The target page starts with a material and a kind chosen. Loading mat1=-1 clears the
    // material but has no list of its own to offer, so the list of material 1 stays in place. The
    // kind goes only because the file says mat2=-1 as well.
    m.userPicked(Page::DoorIn, Field::Material, 1);       // дерево
    m.setListIndex(Page::DoorIn, Field::MaterialKind, 3); // дуб
    ASSERT_EQ(LoadDoorTemplate(m, Page::DoorIn, 3, program()), std::nullopt);
    EXPECT_EQ(m.doorIn().material, -1);
    EXPECT_EQ(m.doorIn().materialKindList, 1); // the woods stay offered
    EXPECT_EQ(m.doorIn().materialKind, -1);    // mat2=-1 from the file picks none
}

TEST_F(DoorTemplateTest, ATemplateSavedFromDoorInLoadsIntoDoorOutTheSameWay)
{
    WizardModel m;
    FillEveryField(m, Page::DoorIn);
    // The password has to be "1" here, since it is the one value that ticks the lock again on
    // loading. With another password the two pages would differ in hasLock and the field
    // comparison below would fail.
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    m.setText(Page::DoorIn, Field::LockPassword, "1");
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, preset("North.ini")), std::nullopt);

    // These fields have no key in a template. They are filled with values that differ from those
    // on the other page, so a load that copied or cleared them would be noticed.
    m.setText(Page::DoorOut, Field::FullDescription, W("Выход."));
    m.setListText(Page::DoorOut, Field::FromRoom, "hall");
    m.setListText(Page::DoorOut, Field::ToRoom, "cellar");
    m.setText(Page::DoorOut, Field::DoorCode, "hallcellar");
    m.setText(Page::DoorOut, Field::LockPassword, "kept");
    m.setListIndex(Page::DoorOut, Field::TemplateChoice, 3);
    // Taken after the save and before the load, so that it detects a load into DoorOut that
    // reaches over to DoorIn.
    const std::vector<std::string> doorInBefore = Everything(m.doorIn());

    ASSERT_EQ(LoadDoorTemplate(m, Page::DoorOut, 3, program()), std::nullopt);
    EXPECT_EQ(TemplateFields(m.doorOut()), TemplateFields(m.doorIn()));
    EXPECT_TRUE(m.doorOut().lockPasswordEnabled);
    EXPECT_EQ(Everything(m.doorIn()), doorInBefore); // the other page is untouched
    const DoorRecord& out = m.doorOut();
    EXPECT_EQ(out.fullDescription, W("Выход."));
    EXPECT_EQ(out.fromRoom.text, "hall");
    EXPECT_EQ(out.toRoom.text, "cellar");
    EXPECT_EQ(out.doorCode, "hallcellar");
    EXPECT_EQ(out.lockPassword, "kept");
    EXPECT_EQ(out.templateChoice, 3);
}

// ----------------------------------------------------------------------------------------------
// The order of loading: the nominative first, its reaction, then the file's own keys

TEST_F(DoorTemplateTest, TheNominativeLoadsFirstAndTheFilesKeysWin)
{
    // `before` prepares the page and `file` is then loaded over it. The expected forms show which
    // of three sources wins for each field: the file's own key, the form derived from the
    // nominative, or what the page held already.
    struct Row {
        const char* name;
        std::function<void(WizardModel&)> before;
        std::string file;
        std::vector<std::string> forms; // six forms, then the short description (UTF-8)
    };
    // Returns a setup step that types one nominative. The lambda keeps the bare pointer, which is
    // fine for string literals because they live as long as the program; a pointer into a
    // temporary string would dangle by the time the row runs.
    const auto typed = [](const char* name) {
        return [name](WizardModel& m) { m.setText(Page::DoorIn, Field::Nominative, W(name)); };
    };
    // The reaction to name0 runs only when the nominative really changes to a non-empty text. With
    // name0=дверь on an empty page the genitive is derived as "двери", and a later name1=дверцы
    // replaces it. If the file's keys were applied before the reaction, the derived form would
    // overwrite them.
    const Row rows[] = {
        {"name0 alone derives the forms and the description",
         [](WizardModel&) {},
         DoorFile({"name0=дверь"}),
         {"дверь", "двери", "двери", "дверь", "дверью", "двери", "Дверь."}},
        {"name1 in the file wins over the derived genitive",
         [](WizardModel&) {},
         DoorFile({"name0=дверь", "name1=дверцы"}),
         {"дверь", "дверцы", "двери", "дверь", "дверью", "двери", "Дверь."}},
        {"desc in the file wins over the rebuilt description",
         [](WizardModel&) {},
         DoorFile({"name0=дверь", "desc=Тяжелая дверь."}),
         {"дверь", "двери", "двери", "дверь", "дверью", "двери", "Тяжелая дверь."}},
        {"the current nominative derives nothing",
         [](WizardModel& m) {
             // The genitive with the exclamation mark and the odd description could not come from
             // the derivation. If the load ran the reaction for an unchanged nominative, they
             // would turn back into "люка" and "Люк.".
             m.setText(Page::DoorIn, Field::Nominative, W("люк"));
             m.setText(Page::DoorIn, Field::Genitive, W("люка!"));
             m.setText(Page::DoorIn, Field::ShortDescription, W("Крышка."));
         },
         DoorFile({"name0=люк"}),
         {"люк", "люка!", "люку", "люк", "люком", "люке", "Крышка."}},
        {"an empty name0 empties the nominative only",
         typed("люк"),
         DoorFile({"name0="}),
         {"", "люка", "люку", "люк", "люком", "люке", "Люк."}},
        {"autoCases off: the description only",
         [](WizardModel& m) { m.setFlag(Page::Location, Field::AutoCases, false); },
         DoorFile({"name0=дверь"}),
         {"дверь", "", "", "", "", "", "Дверь."}},
    };
    // Each row gets a new model, because the forms and the AutoCases setting left over from one
    // row would change what the next one derives.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WizardModel m;
        row.before(m);
        ASSERT_EQ(load(m, Page::DoorIn, row.file), std::nullopt);
        const DoorRecord& d = m.doorIn();
        EXPECT_EQ(std::vector<std::string>(
                      {AsUtf8(d.names.nominative), AsUtf8(d.names.genitive), AsUtf8(d.names.dative),
                       AsUtf8(d.names.accusative), AsUtf8(d.names.instrumental),
                       AsUtf8(d.names.prepositional), AsUtf8(d.shortDescription)}),
                  row.forms);
    }
}

// ----------------------------------------------------------------------------------------------
// Gender, flags and lock

TEST_F(DoorTemplateTest, SexMatchesExactlyAndAMissingKeyIsMasculine)
{
    struct Row {
        std::string file;
        Gender expected;
    };
    // The value is compared as text and not as a number, so "01" is no match although it equals 1.
    // An empty value and a missing key differ: the first matches no gender and gives None, the
    // second falls back to "0" and gives masculine.
    const Row rows[] = {
        {DoorFile({"sex=0"}), Gender::Masculine},    {DoorFile({"sex=1"}), Gender::Feminine},
        {DoorFile({"sex=2"}), Gender::Neuter},       {DoorFile({"sex=3"}), Gender::Plural},
        {DoorFile({"sex="}), Gender::None},          {DoorFile({"sex=4"}), Gender::None},
        {DoorFile({"sex=01"}), Gender::None},        {DoorFile({"sex=-1"}), Gender::None},
        {DoorFile({"weight=1"}), Gender::Masculine}, // no sex key reads as "0"
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        WizardModel m;
        // The page starts with a gender other than the expected one: plural as a rule, neuter
        // where plural is expected. A load that left the gender alone would fail in every row.
        m.setGender(Page::DoorIn, Gender::Plural == row.expected ? Gender::Neuter : Gender::Plural);
        ASSERT_EQ(load(m, Page::DoorIn, row.file), std::nullopt);
        EXPECT_EQ(GenderName(m.doorIn().gender), GenderName(row.expected));
    }
}

TEST_F(DoorTemplateTest, OpenAndNaprAreTickedExactlyByOne)
{
    struct Row {
        const char* line; // nullptr: the key is missing
        bool ticked;
    };
    // Unlike the list keys, these two are not parsed as integers: "yes" and an empty value raise
    // no error and simply mean unticked. The row " 1" is ticked because the blank is gone before
    // the comparison takes place.
    const Row rows[] = {{"1", true},     {"01", false},
                        {"yes", false},  {"", false},
                        {"0", false},    {" 1", true} /* blanks around a value are dropped */,
                        {nullptr, false}};
    for (const auto& [key, field] :
         {std::pair("open", Field::CanOpen), std::pair("napr", Field::Directional)}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(key) + "=" + (row.line ? row.line : "<missing>"));
            WizardModel m;
            // The flag starts in the opposite state, so the rows for a missing key prove that the
            // load actively unticks it and does not just leave it as it was.
            m.setFlag(Page::DoorIn, field, !row.ticked);
            const std::string file = row.line
                                         ? "[Door]\r\n" + std::string(key) + "=" + row.line + "\r\n"
                                         : DoorFile({"weight=1"});
            ASSERT_EQ(load(m, Page::DoorIn, file), std::nullopt);
            EXPECT_EQ(m.flag(Page::DoorIn, field), row.ticked);
        }
    }
}

TEST_F(DoorTemplateTest, PasswordOneTicksTheLockAndTheTextStays)
{
    struct Row {
        const char* value; // nullptr: the key is missing
        bool ticked;
    };
    const Row rows[] = {{"1", true}, {"01", false}, {"secret", false},
                        {"", false}, {"0", false},  {nullptr, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "<missing>");
        WizardModel m;
        // The text typed on the page must outlive the load in both directions. The file's value
        // decides only about the tick, even when it is a real password such as "secret".
        m.setText(Page::DoorIn, Field::LockPassword, "typed");
        m.setFlag(Page::DoorIn, Field::HasLock, !row.ticked);
        // Checks the setup before the load: ticking or unticking the lock carries the password
        // field's enabled state with it. Without this the later check on lockPasswordEnabled could
        // pass merely because the state never moved.
        ASSERT_EQ(m.doorIn().lockPasswordEnabled, !row.ticked);
        const std::string file = row.value ? "[Door]\r\npassword=" + std::string(row.value) + "\r\n"
                                           : DoorFile({"weight=1"});
        ASSERT_EQ(load(m, Page::DoorIn, file), std::nullopt);
        EXPECT_EQ(m.doorIn().hasLock, row.ticked);
        EXPECT_EQ(m.doorIn().lockPasswordEnabled, row.ticked);
        EXPECT_EQ(m.doorIn().lockPassword, "typed");
    }
}

// ----------------------------------------------------------------------------------------------
// List keys

TEST_F(DoorTemplateTest, MaterialThreeKindTwoIsIronFromTheRefilledList)
{
    WizardModel m;
    // The page starts on material 1 with kind 3 chosen. mat2=2 has to be looked up in the list
    // that mat1=3 has just refilled; read against the old list, the same index would name a kind
    // of wood.
    m.userPicked(Page::DoorIn, Field::Material, 1);
    m.setListIndex(Page::DoorIn, Field::MaterialKind, 3);
    ASSERT_EQ(load(m, Page::DoorIn, DoorFile({"mat1=3", "mat2=2"})), std::nullopt);
    EXPECT_EQ(AsUtf8(m.doorIn().materialText()), "металл");
    EXPECT_EQ(AsUtf8(m.doorIn().materialKindText()), "железо");

    // Without mat2 the refilled list keeps no kind chosen; the same material refills too.
    ASSERT_EQ(load(m, Page::DoorIn, DoorFile({"mat1=3"})), std::nullopt);
    // The load applies mat1=3 although material 3 is chosen already, and the refill runs again.
    // The iron picked by the first load is dropped, because this file has no mat2 to choose it
    // once more.
    EXPECT_EQ(m.doorIn().materialKindList, 3);
    EXPECT_EQ(m.doorIn().materialKind, -1);
    // Material 0 has no kinds: the list and its pick stay.
    m.setListIndex(Page::DoorIn, Field::MaterialKind, 4);
    ASSERT_EQ(load(m, Page::DoorIn, DoorFile({"mat1=0"})), std::nullopt);
    EXPECT_EQ(AsUtf8(m.doorIn().materialText()), "неизвестный материал");
    // Kind 4 was picked from the metal list, which material 0 does not replace. The page therefore
    // shows the unknown material next to a kind of metal.
    EXPECT_EQ(AsUtf8(m.doorIn().materialKindText()), "медь");
}

TEST_F(DoorTemplateTest, AnEmptyMat1StopsTheLoadAfterTheDescription)
{
    WizardModel m;
    m.userPicked(Page::DoorIn, Field::Material, 1);       // дерево
    m.setListIndex(Page::DoorIn, Field::MaterialKind, 3); // дуб
    // Weight and side get values that differ from the file's weight=9 and side=8. If the load went
    // on past the error, those two fields would give it away.
    m.setText(Page::DoorIn, Field::Weight, "5");
    m.setListIndex(Page::DoorIn, Field::Side, 5);
    const std::optional<QString> error = load(
        m, Page::DoorIn,
        DoorFile({"name0=окно", "sex=2", "desc=Окошко.", "mat1=", "mat2=1", "weight=9", "open=1",
                  "password=1", "napr=1", "side=8", "status=2", "deistv=1", "tpl1=x"}));
    // An empty value is not the same as a missing key. A missing list key is skipped, while an
    // empty one is handed to the integer conversion, which rejects it; the message therefore
    // quotes an empty text.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->toStdString(), "'' is not a valid integer value");

    // A failed load is not rolled back. The name with its derived forms, the gender and the
    // description come from the file, since they are applied before mat1. From the material on the
    // page keeps its own values: wood and oak, weight 5, north, and the start-up values where
    // nothing was set.
    const DoorRecord& d = m.doorIn();
    EXPECT_EQ(TemplateFields(d),
              std::vector<std::string>({"окно",
                                        "окна",
                                        "окну",
                                        "окно",
                                        "окном",
                                        "окне",
                                        "neuter",
                                        "Окошко.",
                                        "дерево",
                                        "дуб",
                                        "5",
                                        "",
                                        "0",
                                        "0",
                                        "0",
                                        "север",
                                        "гость",
                                        "идти и лететь",
                                        AsUtf8(DefaultMessageTemplates::entry()),
                                        AsUtf8(DefaultMessageTemplates::exit()),
                                        AsUtf8(DefaultMessageTemplates::flyIn()),
                                        AsUtf8(DefaultMessageTemplates::flyOut())}));
}

TEST_F(DoorTemplateTest, AValueThatIsNoIntegerStopsAtItsKey)
{
    struct Row {
        std::string file;
        std::string message;
        std::vector<std::string> side_status_actions_tpl1; // what the page holds afterwards
    };
    // The start-up entry template is what the page shows as long as tpl1 has not been reached.
    // Every row's file ends with tpl1=x, so an "x" here would mean that the load continued after
    // the bad value.
    const std::string tpl1 = AsUtf8(DefaultMessageTemplates::entry());
    // In the third row the load sets side 8 and status 1 and then stops at deistv. The message
    // quotes '2 3' without the leading blank, because the value was trimmed before the conversion,
    // while the blank inside stays and makes it no integer. The action keeps its start-up entry.
    const Row rows[] = {
        {DoorFile({"mat1=2", "mat2=abc", "side=8", "tpl1=x"}),
         "'abc' is not a valid integer value",
         {"", "гость", "идти и лететь", tpl1}},
        {DoorFile({"side=8", "status=1.0", "deistv=2", "tpl1=x"}),
         "'1.0' is not a valid integer value",
         {"юг", "гость", "идти и лететь", tpl1}},
        {DoorFile({"side=8", "status=1", "deistv= 2 3", "tpl1=x"}),
         "'2 3' is not a valid integer value",
         {"юг", "житель", "идти и лететь", tpl1}},
        {DoorFile({"side=north", "status=1", "tpl1=x"}),
         "'north' is not a valid integer value",
         {"", "гость", "идти и лететь", tpl1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // A new model for each row, since a load that fails part of the way leaves its changes
        // behind and these would leak into the next row's expectation.
        WizardModel m;
        const std::optional<QString> error = load(m, Page::DoorIn, row.file);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->toStdString(), row.message);
        const DoorRecord& d = m.doorIn();
        EXPECT_EQ(std::vector<std::string>({AsUtf8(d.sideText()), AsUtf8(d.passStatusText()),
                                            AsUtf8(d.actionsText()), AsUtf8(d.entryTemplate)}),
                  row.side_status_actions_tpl1);
    }
}

TEST_F(DoorTemplateTest, ASideThatNamesNoEntryLeavesNoneAndTheLoadGoesOn)
{
    // All three values are proper integers, so none of them is an error as in the test above. They
    // only lie outside the list, which leaves the side without a chosen entry.
    for (const char* side : {"side=42", "side=-1", "side=11"}) {
        SCOPED_TRACE(side);
        WizardModel m;
        m.setListIndex(Page::DoorIn, Field::Side, 5);
        ASSERT_EQ(load(m, Page::DoorIn, DoorFile({side, "status=2", "deistv=3", "tpl1=x"})),
                  std::nullopt);
        // The number is checked next to the text because an empty text alone proves little: entry
        // 0 of the side list is empty too. Side 5 was chosen before the load, so -1 shows that the
        // old choice was dropped.
        EXPECT_EQ(m.doorIn().side, -1);
        EXPECT_EQ(m.doorIn().sideText(), "");
        EXPECT_EQ(AsUtf8(m.doorIn().passStatusText()), "привилегированный житель");
        EXPECT_EQ(AsUtf8(m.doorIn().actionsText()), "ничего");
        EXPECT_EQ(m.doorIn().entryTemplate, "x");
    }
}

TEST_F(DoorTemplateTest, ListValuesInTheOtherIntegerFormsLoad)
{
    // List values may carry a plus or minus sign or one of the prefixes $, 0x and X. Each number
    // here is a single digit below ten, so the test shows that these forms are accepted but not in
    // which base they are read. For example, side=0x5 selects entry 5, north.
    WizardModel m;
    ASSERT_EQ(load(m, Page::DoorIn,
                   DoorFile({"mat1=$3", "mat2= +2", "side=0x5", "status=X1", "deistv=-0"})),
              std::nullopt);
    EXPECT_EQ(AsUtf8(m.doorIn().materialText()), "металл");
    EXPECT_EQ(AsUtf8(m.doorIn().materialKindText()), "железо");
    EXPECT_EQ(AsUtf8(m.doorIn().sideText()), "север");
    EXPECT_EQ(AsUtf8(m.doorIn().passStatusText()), "житель");
    EXPECT_EQ(AsUtf8(m.doorIn().actionsText()), "идти и лететь");
}

// ----------------------------------------------------------------------------------------------
// Files without the keys, and no file at all

TEST_F(DoorTemplateTest, AFileWithoutSectionDoorSetsOnlyTheGenderAndFlags)
{
    // None of these has a section named exactly Door. The foreign sections hold real template keys
    // on purpose: a reader that ignored section names, or matched [Door2] by its beginning, would
    // take over their names and sex=2.
    const std::string files[] = {
        "",
        "\r\n\r\n",
        Crlf({"[Room]", "name0=зал", "sex=2", "open=1", "mat1=5"}),
        Crlf({"name0=нигде", "sex=2"}), // keys before any section belong to none
        Crlf({"[Door2]", "name0=дверь", "sex=2"}),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        WizardModel m;
        FillEveryField(m, Page::DoorIn);
        // A chosen kind is needed to see whether the material's refill runs, as the refill would
        // reset it to -1.
        m.userPicked(Page::DoorIn, Field::Material, 1);
        m.setListIndex(Page::DoorIn, Field::MaterialKind, 3);
        m.setFlag(Page::DoorIn, Field::HasLock, true);
        m.setText(Page::DoorIn, Field::LockPassword, "typed");
        // The snapshot is taken with the gender plural and all three flags ticked, so each of the
        // positions patched below really changes during the load.
        std::vector<std::string> expected = Everything(m.doorIn());

        ASSERT_EQ(load(m, Page::DoorIn, file), std::nullopt);
        // Masculine and the three flags unticked; the missing lists keep their entries and the
        // material's refill does not run (the kind stays chosen).
        expected[6] = "masculine";
        // A missing flag key counts as unticked, whereas a missing text or list key leaves the
        // field alone. The positions follow TemplateFields up to 21 and the additions of
        // Everything from 22 on, so a new field in either function means correcting these numbers.
        expected[12] = "0";  // canOpen
        expected[13] = "0";  // hasLock
        expected[14] = "0";  // directional
        expected[28] = "0";  // lockPasswordEnabled
        EXPECT_EQ(Everything(m.doorIn()), expected);
        EXPECT_EQ(m.doorIn().lockPassword, "typed");
    }
}

// A missing key leaves its field as it is, even one longer than a file value can be (2047 bytes),
// and runs no reaction: the nominative's would derive the other forms anew.
TEST_F(DoorTemplateTest, AMissingKeyLeavesALongFieldAndRunsNothing)
{
    WizardModel m;
    const std::string longName = std::string(3000, '\xE4'); // "д" x 3000
    // The nominative is set before the genitive, because typing it derives the forms and would
    // replace a genitive entered earlier.
    m.setText(Page::DoorIn, Field::Nominative, longName);
    m.setText(Page::DoorIn, Field::Genitive, W("своя форма"));
    m.setText(Page::DoorIn, Field::EntryTemplate, std::string(2500, 'x'));
    ASSERT_EQ(load(m, Page::DoorIn, DoorFile({"desc=новое"})), std::nullopt);
    // If missing keys were read with the field's present value as a fallback that passes through
    // the reader, these 3000 bytes would come back cut to 2047. The genitive below checks the
    // second half of the rule: no derivation ran, so the form typed by hand is still there.
    EXPECT_EQ(m.doorIn().names.nominative, longName);
    EXPECT_EQ(m.doorIn().names.genitive, W("своя форма"));
    EXPECT_EQ(m.doorIn().entryTemplate, std::string(2500, 'x'));
    EXPECT_EQ(m.doorIn().shortDescription, W("новое"));
}

TEST_F(DoorTemplateTest, EntryZeroAMissingFileOrAFolderChangesNothing)
{
    struct Row {
        const char* name;
        int index;
        std::function<void()> prepare;
    };
    // The rows share one program folder and run in this order, each building on what the earlier
    // ones left. North.ini has to be missing before it is made a folder, and the row that removes
    // the template folder has to be last. That row uses entry 1, since the House.ini from the
    // first row would otherwise be there to load.
    const Row rows[] = {
        {"entry 0", 0, [this] { WriteBytes(preset("House.ini"), DoorFile({"name0=дом"})); }},
        {"North.ini missing", 3, [] {}},
        {"North.ini is a folder", 3, [this] { ASSERT_TRUE(QDir().mkpath(preset("North.ini"))); }},
        {"no such entry", 7, [] {}},
        {"no entry", -1, [] {}},
        {"no template folder", 1,
         [this] { ASSERT_TRUE(QDir(TemplateFolder(program())).removeRecursively()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An ASSERT inside one of these lambdas leaves only the lambda and not the test, so the
        // row still runs on after a failed preparation, with the failure recorded.
        row.prepare();
        WizardModel m;
        FillEveryField(m, Page::DoorIn);
        const std::vector<std::string> doorIn = Everything(m.doorIn());
        const std::vector<std::string> doorOut = Everything(m.doorOut());
        // Connected only now, after the page has been filled, so that the count covers the load
        // alone.
        Recorder recorder(m);
        // A file that cannot be found is no error here: the result is std::nullopt, just as after
        // a successful load. The caller cannot tell the two apart from the return value, which is
        // why the page and the signals are examined as well.
        EXPECT_EQ(LoadDoorTemplate(m, Page::DoorIn, row.index, program()), std::nullopt);
        EXPECT_EQ(recorder.count, 0);
        EXPECT_EQ(Everything(m.doorIn()), doorIn);
        EXPECT_EQ(Everything(m.doorOut()), doorOut);
    }
}

TEST_F(DoorTemplateTest, TheEntriesNameTheirFiles)
{
    // The files stand in list order, but the list counts from 1 because entry 0 names no file.
    // Entry 3 is therefore files[2], North.ini.
    const char* const files[] = {"House.ini", "Door.ini", "North.ini",
                                 "South.ini", "West.ini", "East.ini"};
    // All six files are written before the first one is loaded, each with its own number as the
    // volume. An entry that opened the wrong file then shows that file's number instead of an
    // empty field, which makes a mix-up easy to trace.
    for (int index = 1; index <= 6; ++index) {
        WriteBytes(preset(files[index - 1]),
                   DoorFile({"weight=1"}) + "volume=" + std::to_string(index) + "\r\n");
    }
    for (int index = 1; index <= 6; ++index) {
        WizardModel m;
        ASSERT_EQ(LoadDoorTemplate(m, Page::DoorOut, index, program()), std::nullopt);
        EXPECT_EQ(m.doorOut().volume, std::to_string(index));
        EXPECT_EQ(m.doorIn().volume, ""); // the other page is not touched
    }
}

// ----------------------------------------------------------------------------------------------
// Files written by others

TEST_F(DoorTemplateTest, AHandWrittenTemplateLoads)
{
    WizardModel m;
    // Gathers the liberties people take in such files: LF line ends, comments with and without an
    // indent, other letter case in section and key names, blanks or tabs around names and values,
    // and single or double quotes around a value. None of these may end up in the fields.
    const std::string file = W("; a door written by hand\n"
                               "[ DOOR ]\n"
                               "NAME0 = люк\n"
                               "Name1= \"люка\"\n"
                               "; name2 is left to the derivation\n"
                               "  ; an indented comment\n"
                               "SEX = 1\n"
                               "Desc='Крышка люка.'\n"
                               "MAT1 =  8\n"
                               "mat2\t=\t2\n"
                               "Open = 1\n"
                               "SIDE = 1\n"
                               "TPL2 = \\ufM0 спускается\\uf[,,,ю]т в \\ofn3.\n");
    ASSERT_EQ(load(m, Page::DoorIn, file), std::nullopt);
    // name1 arrives without its quotes. The dative has no key and is derived from name0 as "люку".
    // Weight, volume and the other missing texts keep their start-up values, and the missing
    // password and napr leave their flags unticked.
    EXPECT_EQ(TemplateFields(m.doorIn()),
              std::vector<std::string>({"люк",
                                        "люка",
                                        "люку",
                                        "люк",
                                        "люком",
                                        "люке",
                                        "feminine",
                                        "Крышка люка.",
                                        "разное",
                                        "кость",
                                        "",
                                        "",
                                        "1",
                                        "0",
                                        "0",
                                        "вверх",
                                        "гость",
                                        "идти и лететь",
                                        AsUtf8(DefaultMessageTemplates::entry()),
                                        "\\ufM0 спускается\\uf[,,,ю]т в \\ofn3.",
                                        AsUtf8(DefaultMessageTemplates::flyIn()),
                                        AsUtf8(DefaultMessageTemplates::flyOut())}));
}

TEST_F(DoorTemplateTest, AValueOf3000CharactersLoadsAsItsFirst2047)
{
    // Ten different letters repeat, so a value that was cut at the wrong place or shifted would
    // not match. W gives one byte per letter, which is what allows picking a letter by its index.
    // The last byte kept is number 2046 counted from zero, and 2046 % 10 is 6, the letter ж.
    std::string value;
    for (int i = 0; i < 3000; ++i)
        value += W("абвгдежзий")[static_cast<std::size_t>(i % 10)];
    WizardModel m;
    // Two keys carry the long value. The second one must still be found and read from its own
    // beginning, so the 953 bytes cut off the first may not be taken for a further line.
    ASSERT_EQ(load(m, Page::DoorIn, "[Door]\r\ndesc=" + value + "\r\ntpl4=" + value + "\r\n"),
              std::nullopt);
    EXPECT_EQ(m.doorIn().shortDescription, value.substr(0, 2047));
    EXPECT_EQ(m.doorIn().flyOutTemplate, value.substr(0, 2047));
}

// ----------------------------------------------------------------------------------------------
// Saving into an existing file

TEST_F(DoorTemplateTest, SavingADoorOverAProjectKeepsEverythingButItsKeys)
{
    // The project's other sections use the same key names as a template. Room has name0 to name5,
    // and Door2 has the whole set, so a save that searched for a key without regard to its section
    // would damage them.
    const std::string room = Crlf({"[Room]", "id=hall", "name0=зал", "name1=зала", "name2=залу",
                                   "name3=зале", "name4=зал", "name5=залом", "zona=2", "type=0"});
    const std::string door2 = Crlf({"[Door2]",
                                    "name0=арка",
                                    "name1=аркы",
                                    "name2=арке",
                                    "name3=арку",
                                    "name4=аркой",
                                    "name5=арке",
                                    "sex=1",
                                    "desc=Арка.",
                                    "mat1=2",
                                    "mat2=4",
                                    "weight=7",
                                    "volume=8",
                                    "open=0",
                                    "password=",
                                    "napr=0",
                                    "door_place=hall",
                                    "door=arena_001      арена",
                                    "kod=arena_001hall",
                                    "side=8",
                                    "status=0",
                                    "deistv=0",
                                    kStartUpTpl1,
                                    kStartUpTpl2,
                                    kStartUpTpl3,
                                    kStartUpTpl4});
    // Door stands between the two other sections, so text both before and after it has to survive.
    // The three keys door_place, door and kod in it belong to a project's door and are not among
    // the 22 template keys.
    const std::string before = room +
                               Crlf({"[Door]",
                                     "name0=арка",
                                     "name1=аркы",
                                     "name2=арке",
                                     "name3=арку",
                                     "name4=аркой",
                                     "name5=арке",
                                     "sex=3",
                                     "desc=Арка.",
                                     "mat1=2",
                                     "mat2=4",
                                     "weight=7",
                                     "volume=8",
                                     "open=1",
                                     "password=1",
                                     "napr=1",
                                     "door_place=arena_001      арена",
                                     "door=hall",
                                     "kod=arena_001hall",
                                     "side=5",
                                     "status=1",
                                     "deistv=2",
                                     kStartUpTpl1,
                                     kStartUpTpl2,
                                     kStartUpTpl3,
                                     kStartUpTpl4}) +
                               door2;
    WriteBytes(pathOf("project.ini"), before);

    WizardModel m;
    m.setText(Page::DoorIn, Field::Nominative, W("люк"));
    m.setGender(Page::DoorIn, Gender::None); // no gender: the old sex line stays
    // The page now holds a room and a code that differ from those in the file. Should the save
    // write more than the template's keys, "cellar" and "cellarhall" would turn up in the result.
    m.setListText(Page::DoorIn, Field::FromRoom, "cellar");
    m.setText(Page::DoorIn, Field::DoorCode, "cellarhall");
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, pathOf("project.ini")), std::nullopt);

    // Each template key is replaced in its own line, also where the page has nothing to offer:
    // weight=7 becomes an empty value and mat1=2 becomes -1. The one exception is sex, which keeps
    // the old 3 because a page without a gender writes no such line.
    EXPECT_EQ(ReadBytes(pathOf("project.ini")), room +
                                                    Crlf({"[Door]",
                                                          "name0=люк",
                                                          "name1=люка",
                                                          "name2=люку",
                                                          "name3=люк",
                                                          "name4=люком",
                                                          "name5=люке",
                                                          "sex=3",
                                                          "desc=Люк.",
                                                          "mat1=-1",
                                                          "mat2=-1",
                                                          "weight=",
                                                          "volume=",
                                                          "open=0",
                                                          "password=",
                                                          "napr=0",
                                                          "door_place=arena_001      арена",
                                                          "door=hall",
                                                          "kod=arena_001hall",
                                                          "side=0",
                                                          "status=0",
                                                          "deistv=0",
                                                          kStartUpTpl1,
                                                          kStartUpTpl2,
                                                          kStartUpTpl3,
                                                          kStartUpTpl4}) +
                                                    door2);
}

TEST_F(DoorTemplateTest, SavingAddsMissingKeysAtTheEndOfDoorAndKeepsOtherLines)
{
    // An older template: some keys missing, others in another order, a comment, LF line ends.
    WriteBytes(pathOf("old.ini"), W("; my door\n[door]\nsex=1\nNAME0=старая\nextra=keep me\n"
                                    "\n[Other]\nx=1\n"));
    WizardModel m;
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    // The gender matches the file's sex=1, so that line comes out unchanged and the test can watch
    // its position: it stays in front of the name, unlike in a newly written template.
    m.setGender(Page::DoorIn, Gender::Feminine);
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, pathOf("old.ini")), std::nullopt);
    // Two of the 22 keys exist already, and the file's own spelling NAME0 is kept while its value
    // changes. The other 20 go in after the last line of the section that has content, in front of
    // the blank line that separates it from [Other]. They take over the file's LF line ends.
    EXPECT_EQ(ReadBytes(pathOf("old.ini")),
              W("; my door\n[door]\nsex=1\nNAME0=дверь\nextra=keep me\n"
                "name1=двери\nname2=двери\nname3=дверь\nname4=дверью\nname5=двери\n"
                "desc=Дверь.\nmat1=-1\nmat2=-1\nweight=\nvolume=\nopen=0\npassword=\nnapr=0\n"
                "side=0\nstatus=0\ndeistv=0\n") +
                  W(kStartUpTpl1) + "\n" + W(kStartUpTpl2) + "\n" + W(kStartUpTpl3) + "\n" +
                  W(kStartUpTpl4) + "\n" + "\n[Other]\nx=1\n");
}

// ----------------------------------------------------------------------------------------------
// Failed writes

TEST_F(DoorTemplateTest, AFileThatCannotBeWrittenGivesTheMessageAndStaysAsItWas)
{
    // Tests run as root, so permissions stop nothing: a path below a regular file cannot exist.
    WriteBytes(pathOf("afile"), "not a folder\r\n");
    const QString below = pathOf("afile/sub.ini");
    const WizardModel m;
    const std::optional<QString> error = SaveDoorTemplate(m, Page::DoorIn, below);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(below));
    // The regular file that blocks the path must keep its content; a save that tried to clear the
    // way for the missing folder would destroy it.
    EXPECT_EQ(ReadBytes(pathOf("afile")), "not a folder\r\n");

    // A folder is no file either.
    const std::optional<QString> folderError =
        SaveDoorTemplate(m, Page::DoorIn, TemplateFolder(program()));
    ASSERT_TRUE(folderError.has_value());
    EXPECT_EQ(*folderError, QStringLiteral("Unable to write to ") +
                                QDir::toNativeSeparators(TemplateFolder(program())));
    // The save may not delete or replace the folder in order to put a file in its place.
    EXPECT_TRUE(QFileInfo(TemplateFolder(program())).isDir());
}

TEST_F(DoorTemplateTest, TheMessageNamesTheFullPathOfARelativeOne)
{
    WriteBytes(pathOf("afile"), "x");
    // The current directory belongs to the whole process and not to this test. It is remembered
    // here and set back before the assertions on the result, because an ASSERT that fails ends the
    // test at once and would leave the following tests running in the wrong folder.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(program()));
    const WizardModel m;
    const std::optional<QString> error =
        SaveDoorTemplate(m, Page::DoorIn, QStringLiteral("afile/sub.ini"));
    QDir::setCurrent(current);
    ASSERT_TRUE(error.has_value());
    // The expected path is built from the program folder, so the message has to resolve the
    // relative name against the directory that was current during the save.
    EXPECT_EQ(*error, QStringLiteral("Unable to write to ") +
                          QDir::toNativeSeparators(QDir(program()).filePath("afile/sub.ini")));
}

TEST_F(DoorTemplateTest, AFailureMidSaveLeavesTheOldFileByteIdentical)
{
    // With its line ends this text is 45 bytes long: 8 for the header, 14, 7 and 8 for the keys
    // and 8 for the comment. Half of that, 22 bytes, is the size limit used below, far less than a
    // template with all its fields filled needs.
    const std::string before = DoorFile({"name0=старая", "sex=2", "side=5"}) + "; tail\r\n";
    WriteBytes(preset("North.ini"), before);
    // The list of names is compared after the failure, so a helper file that the save created and
    // left lying in the folder would be noticed.
    const QStringList entriesBefore = QDir(TemplateFolder(program())).entryList(QDir::Files);
    WizardModel m;
    FillEveryField(m, Page::DoorIn);
    // Declared outside the lambda, which fills it by reference, so that the checks run after the
    // size limit no longer applies.
    std::optional<QString> error;
    // The disk takes part of the new content, then no more.
    ASSERT_TRUE(WithFileSizeLimit(before.size() / 2, [&] {
        error = SaveDoorTemplate(m, Page::DoorIn, preset("North.ini"));
    }));

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QStringLiteral("Unable to write to ") +
                          QDir::toNativeSeparators(preset("North.ini")));
    // The old content has to be complete to the last byte. Writing straight into the existing file
    // would have cut it to the part that fitted under the limit.
    EXPECT_EQ(ReadBytes(preset("North.ini")), before);
    EXPECT_EQ(QDir(TemplateFolder(program())).entryList(QDir::Files), entriesBefore);

    // A failed save into a new file leaves no file behind.
    ASSERT_TRUE(WithFileSizeLimit(before.size() / 2, [&] {
        EXPECT_TRUE(SaveDoorTemplate(m, Page::DoorIn, preset("South.ini")).has_value());
    }));
    EXPECT_FALSE(QFileInfo::exists(preset("South.ini")));
}

// ----------------------------------------------------------------------------------------------
// The six presets that ship beside the program

namespace
{

// The presets lie in Standart_Templates beside the program: the build copies them beside every
// executable in its bin folder, and those copies are the ones tested. A build without the window
// does not copy them; it tests the repository's own folder, found from this source file.
QString PresetFolder()
{
    // Returns the folder that contains the template folder, not the template folder itself,
    // because this is what LoadDoorTemplate and TemplateFolder take as the program. /proc/self/exe
    // is the Linux link to the running executable, and canonicalPath resolves it and gives the
    // directory.
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString repository = QFileInfo(QString::fromUtf8(__FILE__))
                                   .dir()
                                   .absoluteFilePath(QStringLiteral("../../templates"));
    // The copies beside the executable are tried first, and the repository's folder serves only if
    // they are missing. House.ini stands for the whole set in this check; the other five are not
    // looked at here, so a missing one fails later in the test that loads it.
    for (const QString& program : {bin, repository}) {
        if (QFileInfo(QDir(TemplateFolder(program)).filePath(QStringLiteral("House.ini"))).isFile())
            return program;
    }
    // An empty result means that neither place has the presets. Callers have to check for it
    // before they build a path from it.
    return QString();
}

bool IsCyrillicName(const QString& text)
{
    // The loop below would accept an empty text without having looked at a single letter, so it is
    // refused up front: a name form that failed to load must not pass.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // The range runs from А to я in Unicode. The small ё lies outside it at 0x0451 and is let
        // in separately, as are the blank and the hyphen for names of several words. Latin letters
        // that merely look Cyrillic are refused.
        const bool cyrillic = c.unicode() >= 0x0410 && c.unicode() <= 0x044F;
        if (!cyrillic && c != QChar(0x0451) && c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

TEST(PresetTemplates, EachLoadsWithItsSideAndARussianName)
{
    // This test uses no fixture, since it only reads the presets and needs no folder of its own to
    // write into.
    const QString program = PresetFolder();
    ASSERT_FALSE(program.isEmpty()) << "no Standart_Templates with House.ini found";
    struct Row {
        int index;
        const char* file;
        const char* side;
    };
    const Row rows[] = {{1, "House.ini", ""},      {2, "Door.ini", ""},
                        {3, "North.ini", "север"}, {4, "South.ini", "юг"},
                        {5, "West.ini", "запад"},  {6, "East.ini", "восток"}};
    const char* const keys[] = {"name0", "name1",    "name2", "name3", "name4",  "name5",
                                "sex",   "desc",     "mat1",  "mat2",  "weight", "volume",
                                "open",  "password", "napr",  "side",  "status", "deistv",
                                "tpl1",  "tpl2",     "tpl3",  "tpl4"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The form: [Door] and the 22 keys in order, Windows-1251, every line ended by CR LF.
        const std::string bytes =
            ReadBytes(QDir(TemplateFolder(program)).filePath(QString::fromLatin1(row.file)));
        // Split by hand at each CR LF. A remainder without one fails the assertion, which also
        // stops the loop from adding to npos. After a well-formed last line pos equals the size
        // and the loop ends, so no empty line is added and the count is the header plus 22 keys,
        // 23.
        std::vector<std::string> lines;
        for (std::size_t pos = 0; pos < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", pos);
            ASSERT_NE(end, std::string::npos) << "a last line without CR LF";
            lines.push_back(bytes.substr(pos, end - pos));
            pos = end + 2;
        }
        ASSERT_EQ(lines.size(), 23u);
        EXPECT_EQ(lines[0], "[Door]");
        for (std::size_t k = 0; k < 22; ++k) {
            EXPECT_EQ(lines[k + 1].substr(0, lines[k + 1].find('=')), keys[k]);
            // The split took out the complete CR LF pairs. A single CR or LF still inside a line
            // would mean mixed line ends.
            EXPECT_EQ(lines[k + 1].find_first_of("\r\n"), std::string::npos);
        }

        // Each preset is loaded into both door pages, because the entries are the same for the two
        // and neither may depend on which page asks.
        for (Page page : {Page::DoorIn, Page::DoorOut}) {
            WizardModel m;
            ASSERT_EQ(LoadDoorTemplate(m, page, row.index, program), std::nullopt);
            const DoorRecord& d = m.door(page);
            EXPECT_EQ(AsUtf8(d.sideText()), row.side);
            if (!*row.side) {
                EXPECT_EQ(d.side, 0); // the empty entry: a door on no side
            }
            // None would mean that the sex value matches no gender, and -1 that mat1 names no
            // entry. Neither stops a load with an error, so both are checked on the page.
            EXPECT_NE(d.gender, Gender::None);
            EXPECT_NE(d.material, -1);
            for (const std::string* form :
                 {&d.names.nominative, &d.names.genitive, &d.names.dative, &d.names.accusative,
                  &d.names.instrumental, &d.names.prepositional})
                EXPECT_TRUE(IsCyrillicName(FromCp1251(*form))) << AsUtf8(*form);
            // This has to be an ASSERT: calling back() on an empty string in the next line is
            // undefined behaviour.
            ASSERT_FALSE(d.shortDescription.empty());
            EXPECT_EQ(d.shortDescription.back(), '.');
            EXPECT_FALSE(d.weight.empty());
            EXPECT_FALSE(d.volume.empty());
            EXPECT_EQ(d.entryTemplate, DefaultMessageTemplates::entry());
        }
    }
}

TEST(PresetTemplates, ThePassagesTurnIntoTheirOppositeOnTheDoorOutPage)
{
    const QString program = PresetFolder();
    ASSERT_FALSE(program.isEmpty());
    const std::pair<int, const char*> rows[] = {
        {3, "юг"}, {4, "север"}, {5, "восток"}, {6, "запад"}};
    for (const auto& [index, opposite] : rows) {
        WizardModel m;
        ASSERT_EQ(LoadDoorTemplate(m, Page::DoorIn, index, program), std::nullopt);
        // The side was loaded for the way in, and copying it to the other page turns it round.
        // North.ini puts the north on DoorIn, and DoorOut then shows the south. The source page
        // comes first and the target second.
        m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
        EXPECT_EQ(AsUtf8(m.doorOut().sideText()), opposite) << index;
    }
}

// Templates nobody meant to write: each loads to a defined result, never a crash.
TEST_F(DoorTemplateTest, OddFilesLoadWhatTheirDoorSectionHolds)
{
    // Repeatable noise, the same on each run. The factor 7919 is odd, so any 256 consecutive steps
    // give every byte value exactly once, NUL, CR, LF and the brackets included; 4096 bytes are 16
    // such rounds.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
    // Filler lines in another section, added until 10 MiB are reached. Each key is named after the
    // length so far, so no name occurs twice. The reader has to get past all of it to find the
    // Door section at the end.
    std::string tenMegabytes = "[Filler]\r\n";
    while (tenMegabytes.size() < 10 * 1024 * 1024)
        tenMegabytes += "key" + std::to_string(tenMegabytes.size()) + "=value\r\n";

    // Strings that contain a NUL are built with an explicit length, as the constructor for plain
    // literals would stop at the NUL. In the row with the NUL inside a value that is 8 bytes for
    // the header line, 6 for "name0=", 3 for the value and 2 for CR LF, 19 together.
    struct Case {
        const char* what;
        std::string bytes;
        std::string nominative; // what the page holds afterwards
        Gender gender;
    } cases[] = {
        {"10 MB before the section", tenMegabytes + DoorFile({"name0=люк", "sex=3"}), W("люк"),
         Gender::Plural},
        {"binary garbage, then the section", garbage + "\r\n" + DoorFile({"name0=люк"}), W("люк"),
         Gender::Masculine},
        {"only binary garbage", garbage, W("старое"), Gender::Masculine},
        {"no final line end", "[Door]\r\nname0=" + W("люк") + "\r\nsex=1", W("люк"),
         Gender::Feminine},
        {"a NUL inside a value", std::string("[Door]\r\nname0=a\0b\r\n", 19),
         std::string("a\0b", 3), Gender::Masculine},
        {"a NUL in a name line", std::string("[Door]\r\nna\0me0=x\r\nname0=y\r\n", 26), "y",
         Gender::Masculine},
    };
    for (const Case& c : cases) {
        WizardModel m;
        // An old name on the page shows whether name0 was found at all. Garbage without a Door
        // section leaves it standing, while the gender still becomes masculine as with any file
        // that has no sex key.
        m.setText(Page::DoorIn, Field::Nominative, W("старое"));
        // An EXPECT and not an ASSERT, so a row that fails does not keep the remaining odd files
        // from being tried.
        EXPECT_EQ(load(m, Page::DoorIn, c.bytes), std::nullopt) << c.what;
        EXPECT_EQ(m.doorIn().names.nominative, c.nominative) << c.what;
        EXPECT_EQ(m.doorIn().gender, c.gender) << c.what;
    }
}
