// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProjectFile.h"

#include "core/TestFiles.h"
#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The lines of one section of a CR LF file, as UTF-8, without the header.
std::vector<std::string> SectionLines(const std::string& bytes, const std::string& name)
{
    std::vector<std::string> lines;
    // Set at each header and kept until the next one. Lines before the first header are passed
    // over, and a section that is missing gives an empty list.
    bool inside = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(pos, end - pos);
        // Steps over the CR LF. After a last line without one it lands beyond the size, which ends
        // the loop.
        pos = end + 2;
        if (!line.empty() && line[0] == '[') {
            // The whole header is compared, brackets included, so asking for "Door" does not also
            // collect the lines of "[Door2]".
            inside = line == "[" + name + "]";
            continue;
        }
        if (inside)
            lines.push_back(Utf8FromCp1251(line));
    }
    return lines;
}

// Whether `lines` hold exactly `line`.
bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines) {
        if (l == line)
            return true;
    }
    return false;
}

// The Room section a model without edits is saved with, header first. The order counts, since
// tests join these lines with the door sections and compare the result with the file byte for
// byte.
const std::vector<const char*> kStartUpRoom = {"[Room]", "id=",    "name0=", "name1=", "name2=",
                                               "name3=", "name4=", "name5=", "zona=0", "type=13"};

// Takes the full entry text, including the run of blanks between the identifier and the name. A
// text that is not in the catalogue gives -2, which differs from the -1 of a box with no entry
// chosen.
int RoomIndex(const char* utf8)
{
    const Catalogue& rooms = RoomCatalogue();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i] == W(utf8))
            return static_cast<int>(i);
    }
    return -2;
}

using ProjectFileTest = ProgramFolderTest;

} // namespace

TEST_F(ProjectFileTest, ANewProjectAfterStartUpHoldsTheStartUpValues)
{
    const WizardModel m;
    std::vector<const char*> lines = kStartUpRoom;
    for (const char* header : {"[Door]", "[Door2]"}) {
        // With true the list includes door_place, door and kod; with false it leaves them out, as
        // the template test further down relies on.
        const std::vector<const char*> door = StartUpDoorLines(header, true);
        lines.insert(lines.end(), door.begin(), door.end());
    }
    // Comparing all bytes also fixes the order of sections and keys and the CR LF line ends, and
    // rules out extra keys such as zamok or full for untouched values.
    EXPECT_EQ(saved(m), Crlf(lines));
}

// Room stores prepositional, accusative and instrumental as name3, name4 and name5, while Door
// stores accusative, instrumental and prepositional there. Using one order for both would put
// forms in the wrong fields when a project is opened.
TEST_F(ProjectFileTest, TheLastThreeCaseKeysDifferBetweenRoomAndDoor)
{
    WizardModel m;
    m.setText(Page::Location, Field::Id, "hall");
    m.setText(Page::Location, Field::Nominative, W("зал"));
    // The forms typed here carry a preposition, so they differ from the nominative and from each
    // other and a swapped key shows up. Genitive and dative are left to what the model fills in
    // from the nominative.
    m.setText(Page::Location, Field::Accusative, W("в зал"));
    m.setText(Page::Location, Field::Instrumental, W("над залом"));
    m.setText(Page::Location, Field::Prepositional, W("о зале"));
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    m.setText(Page::DoorIn, Field::Accusative, W("на дверь"));
    m.setText(Page::DoorIn, Field::Instrumental, W("за дверью"));
    m.setText(Page::DoorIn, Field::Prepositional, W("о двери"));
    const std::string bytes = saved(m);

    EXPECT_EQ(SectionLines(bytes, "Room"),
              std::vector<std::string>({"id=hall", "name0=зал", "name1=зала", "name2=залу",
                                        "name3=о зале", "name4=в зал", "name5=над залом", "zona=0",
                                        "type=13"}));
    const std::vector<std::string> door = SectionLines(bytes, "Door");
    // Fatal on purpose: the ranges below reach six lines into the section and would run past the
    // end of a shorter one.
    ASSERT_GE(door.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(door.begin(), door.begin() + 6),
              std::vector<std::string>({"name0=дверь", "name1=двери", "name2=двери",
                                        "name3=на дверь", "name4=за дверью", "name5=о двери"}));
}

TEST_F(ProjectFileTest, RoomsAreWrittenAsTheirBoxesShowThem)
{
    WizardModel m;
    m.setText(Page::Location, Field::Id, "hall");
    m.CarryIdentifier();
    // The identifier must be carried before this pick, as the code is made from both rooms:
    // "arena_001" and "hall".
    m.userPicked(Page::DoorIn, Field::FromRoom, RoomIndex("arena_001      арена"));
    ASSERT_EQ(m.doorIn().doorCode, "arena_001hall");
    m.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
    const std::string bytes = saved(m);

    const std::vector<std::string> door = SectionLines(bytes, "Door");
    // The room is written with its whole box text, blanks and name included, while kod holds just
    // the identifier part of it.
    EXPECT_TRUE(Holds(door, "door_place=arena_001      арена"));
    EXPECT_TRUE(Holds(door, "door=hall"));
    EXPECT_TRUE(Holds(door, "kod=arena_001hall"));
    const std::vector<std::string> door2 = SectionLines(bytes, "Door2");
    EXPECT_TRUE(Holds(door2, "door_place=hall"));
    EXPECT_TRUE(Holds(door2, "door=arena_001      арена"));
    // The rooms are exchanged in Door2, but the code keeps the order it had in Door.
    EXPECT_TRUE(Holds(door2, "kod=arena_001hall"));
}

TEST_F(ProjectFileTest, TheZoneIsWrittenAsAnEntryIndexOnly)
{
    // Each row makes one edit on a fresh model and names the Room line it must lead to. The
    // lambdas capture nothing, which lets them convert to the plain function pointer in edit. A
    // row that needs outside data would require another type there.
    struct Row {
        const char* name;
        void (*edit)(WizardModel&);
        const char* line;
    };
    const Row rows[] = {
        {"typed by hand",
         [](WizardModel& m) {
             // Without NoCompletion the typed text may turn into an entry, as in the next row,
             // where "arv" ends up as entry 3.
             m.userTyped(Page::Location, Field::Zone, "my_zone", WizardModel::Typing::NoCompletion);
         },
         "zona=-1"},
        {"typed and completed",
         [](WizardModel& m) { m.userTyped(Page::Location, Field::Zone, "arv"); }, "zona=3"},
        {"picked", [](WizardModel& m) { m.userPicked(Page::Location, Field::Zone, 22); },
         "zona=22"},
        {"an entry's text set from code",
         [](WizardModel& m) { m.setListText(Page::Location, Field::Zone, W("arena - арена")); },
         "zona=-1"},
        {"no location type",
         [](WizardModel& m) { m.setListIndex(Page::Location, Field::LocationType, -1); },
         "type=-1"},
    };
    // A zone gets an index when it is picked or completed. Text set through setListText stays at
    // -1 even if it reads exactly like an entry. The last row checks the location type instead,
    // where having none is written as -1 too.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WizardModel m;
        row.edit(m);
        EXPECT_TRUE(Holds(SectionLines(saved(m), "Room"), row.line));
    }
}

TEST_F(ProjectFileTest, EachDoorSectionHoldsItsOwnPageIncludingThePassword)
{
    WizardModel m;
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    m.setText(Page::DoorIn, Field::LockPassword, "in-secret");
    m.setFlag(Page::DoorOut, Field::HasLock, true);
    m.setText(Page::DoorOut, Field::LockPassword, "out-secret");
    m.userPicked(Page::DoorOut, Field::Material, 5);
    m.setListIndex(Page::DoorOut, Field::MaterialKind, 4);
    m.setListIndex(Page::DoorOut, Field::Side, 8);
    m.setFlag(Page::DoorOut, Field::Directional, true);
    std::string bytes = saved(m);
    EXPECT_TRUE(Holds(SectionLines(bytes, "Door"), "password=in-secret"));
    // Material and side were changed on DoorOut, so Door must still show the start-up values, -1
    // and 0.
    EXPECT_TRUE(Holds(SectionLines(bytes, "Door"), "mat1=-1"));
    EXPECT_TRUE(Holds(SectionLines(bytes, "Door"), "side=0"));
    const std::vector<std::string> door2 = SectionLines(bytes, "Door2");
    EXPECT_TRUE(Holds(door2, "password=out-secret"));
    EXPECT_TRUE(Holds(door2, "mat1=5"));
    EXPECT_TRUE(Holds(door2, "mat2=4"));
    EXPECT_TRUE(Holds(door2, "side=8"));
    EXPECT_TRUE(Holds(door2, "napr=1"));

    // Unlocked, a page's password text is not written.
    m.setFlag(Page::DoorOut, Field::HasLock, false);
    bytes = saved(m);
    EXPECT_TRUE(Holds(SectionLines(bytes, "Door"), "password=in-secret"));
    // The text is held back because a filled password without a zamok key would be read as a
    // locked door.
    EXPECT_TRUE(Holds(SectionLines(bytes, "Door2"), "password="));
}

TEST_F(ProjectFileTest, NoGenderOnAPageWritesNoSexLineThereAndRemovesAnOldOne)
{
    WizardModel m;
    m.setGender(Page::DoorOut, Gender::None);
    m.setGender(Page::DoorIn, Gender::Plural);
    std::vector<const char*> lines = kStartUpRoom;
    std::vector<const char*> door = StartUpDoorLines("[Door]", true);
    // Index 0 is the header and 1 to 6 are the case forms, which puts the sex line at 7. The erase
    // and insert on the other door's list count on the same position, so a change to the order of
    // StartUpDoorLines has to be followed here.
    door[7] = "sex=3";
    std::vector<const char*> door2 = StartUpDoorLines("[Door2]", true);
    door2.erase(door2.begin() + 7);
    lines.insert(lines.end(), door.begin(), door.end());
    lines.insert(lines.end(), door2.begin(), door2.end());
    EXPECT_EQ(saved(m), Crlf(lines));

    // Over a file whose Door2 holds a sex line, that line goes: opened again, the door has no
    // gender, as saved.
    const std::string expected = Crlf(lines);
    // Puts a sex line back in its usual place, so that the file to be saved over differs from the
    // expected one by this line alone.
    door2.insert(door2.begin() + 7, "sex=2");
    lines = kStartUpRoom;
    lines.insert(lines.end(), door.begin(), door.end());
    lines.insert(lines.end(), door2.begin(), door2.end());
    WriteBytes(pathOf("old.ini"), Crlf(lines));
    ASSERT_EQ(SaveProject(m, pathOf("old.ini")), std::nullopt);
    // The save has to remove the line and not just skip writing it. Left in place, sex=2 would
    // give the door a gender again at the next load.
    EXPECT_EQ(ReadBytes(pathOf("old.ini")), expected);
    WizardModel opened;
    ASSERT_EQ(LoadProject(opened, pathOf("old.ini")), std::nullopt);
    // A fresh model opened from this file gets no gender from it, so the missing line stands for
    // Gender::None.
    EXPECT_EQ(opened.doorOut().gender, Gender::None);
}

TEST_F(ProjectFileTest, SavingOverAProjectReplacesValuesInPlaceAndAddsOnlyMissingKeys)
{
    // An earlier project: Door without its sex line, other values, and a comment.
    WriteBytes(pathOf("old.ini"), Crlf({"; saved yesterday",
                                        "[Room]",
                                        "id=old",
                                        "name0=старый зал",
                                        "name1=",
                                        "name2=",
                                        "name3=",
                                        "name4=",
                                        "name5=",
                                        "zona=3",
                                        "type=2",
                                        "[Door]",
                                        "name0=арка",
                                        "name1=",
                                        "name2=",
                                        "name3=",
                                        "name4=",
                                        "name5=",
                                        "desc=",
                                        "mat1=2",
                                        "mat2=-1",
                                        "weight=",
                                        "volume=",
                                        "open=1",
                                        "password=",
                                        "napr=0",
                                        "door_place=",
                                        "door=",
                                        "kod=",
                                        "side=0",
                                        "status=0",
                                        "deistv=0",
                                        kStartUpTpl1,
                                        kStartUpTpl2,
                                        kStartUpTpl3,
                                        kStartUpTpl4}) +
                                      Crlf(StartUpDoorLines("[Door2]", true)));
    // Apart from the identifier and the gender this model is as it starts, so old values give way
    // to start-up ones: "старый зал" becomes empty, zona goes from 3 to 0 and type from 2 to 13.
    WizardModel m;
    m.setText(Page::Location, Field::Id, "new");
    m.setGender(Page::DoorIn, Gender::Feminine);
    // The comment line above the first section has to survive, and each key already in the file
    // keeps its place.
    std::vector<const char*> lines = {"; saved yesterday",
                                      "[Room]",
                                      "id=new",
                                      "name0=",
                                      "name1=",
                                      "name2=",
                                      "name3=",
                                      "name4=",
                                      "name5=",
                                      "zona=0",
                                      "type=13"};
    std::vector<const char*> door = StartUpDoorLines("[Door]", true);
    door.erase(door.begin() + 7); // sex
    // The sex line normally stands right after name5. As the old file lacks it, it goes behind
    // tpl4, the last line of Door, and does not move into the usual order.
    door.push_back("sex=1");      // added at the end of its section
    const std::vector<const char*> door2 = StartUpDoorLines("[Door2]", true);
    lines.insert(lines.end(), door.begin(), door.end());
    lines.insert(lines.end(), door2.begin(), door2.end());
    ASSERT_EQ(SaveProject(m, pathOf("old.ini")), std::nullopt);
    EXPECT_EQ(ReadBytes(pathOf("old.ini")), Crlf(lines));
}

TEST_F(ProjectFileTest, SavingOverATemplateAddsThePlacesToDoorAndTheOtherSectionsAtTheEnd)
{
    // A template has a Door section alone, without door_place, door and kod, so the save has to
    // add both keys and whole sections.
    WriteBytes(pathOf("North.ini"), Crlf({"[Door]",
                                          "name0=проход на север",
                                          "name1=прохода на север",
                                          "name2=проходу на север",
                                          "name3=проход на север",
                                          "name4=проходом на север",
                                          "name5=проходе на север",
                                          "sex=0",
                                          "desc=Проход на север.",
                                          "mat1=0",
                                          "mat2=-1",
                                          "weight=0",
                                          "volume=0",
                                          "open=0",
                                          "password=",
                                          "napr=0",
                                          "side=5",
                                          "status=0",
                                          "deistv=0",
                                          kStartUpTpl1,
                                          kStartUpTpl2,
                                          kStartUpTpl3,
                                          kStartUpTpl4}));
    const WizardModel m;
    ASSERT_EQ(SaveProject(m, pathOf("North.ini")), std::nullopt);
    // Sections that the file lacks are appended, which gives Door, Room, Door2 here instead of the
    // usual Room, Door, Door2. The template's own values are replaced as well, since the model
    // saved over it has no edits.
    EXPECT_EQ(ReadBytes(pathOf("North.ini")),
              // The template's keys in place, the places added at the end of Door.
              Crlf(StartUpDoorLines("[Door]", false)) + Crlf({"door_place=", "door=", "kod="}) +
                  Crlf(kStartUpRoom) + Crlf(StartUpDoorLines("[Door2]", true)));
}

TEST_F(ProjectFileTest, AProjectSavedUnderATemplateNameLoadsAsATemplate)
{
    WizardModel m;
    m.setText(Page::Location, Field::Id, "hall");
    m.setText(Page::Location, Field::Nominative, W("зал"));
    m.setText(Page::DoorIn, Field::Nominative, W("решетка"));
    m.setGender(Page::DoorIn, Gender::Feminine);
    m.userPicked(Page::DoorIn, Field::Material, 3);
    m.setListIndex(Page::DoorIn, Field::MaterialKind, 9);
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    m.setText(Page::DoorIn, Field::LockPassword, "1");
    m.setListIndex(Page::DoorIn, Field::Side, 1);
    // Together with the pick below this fills both rooms and the code of DoorIn. Without them the
    // later checks for empty places would prove nothing.
    m.CarryIdentifier();
    m.userPicked(Page::DoorIn, Field::FromRoom, RoomIndex("start          нексус"));
    // Gives Door2 a name, so that the check of DoorOut at the end can tell whether that section
    // was read.
    m.setText(Page::DoorOut, Field::Nominative, W("люк"));
    const QString north = QDir(TemplateFolder(program())).filePath(QStringLiteral("North.ini"));
    ASSERT_EQ(SaveProject(m, north), std::nullopt);

    WizardModel loaded;
    // Template 3 is the one stored as North.ini, so this reads the project saved just above.
    ASSERT_EQ(LoadDoorTemplate(loaded, Page::DoorIn, 3, program()), std::nullopt);
    const DoorRecord& d = loaded.doorIn();
    EXPECT_EQ(d.names.nominative, W("решетка"));
    // Not set by hand: the model formed it from the nominative, the project stored it as name4,
    // and the template loader reads it from the same key.
    EXPECT_EQ(d.names.instrumental, W("решеткой"));
    EXPECT_EQ(d.gender, Gender::Feminine);
    EXPECT_EQ(Utf8FromCp1251(d.materialKindText()), "чугун");
    EXPECT_TRUE(d.hasLock);
    EXPECT_EQ(Utf8FromCp1251(d.sideText()), "вверх");
    // The loader passes over door_place, door and kod, and over Room and Door2.
    EXPECT_EQ(d.fromRoom.text, "");
    EXPECT_EQ(d.toRoom.text, "");
    EXPECT_EQ(d.doorCode, "");
    EXPECT_EQ(loaded.location().id, "");
    EXPECT_EQ(loaded.doorOut().names.nominative, "");
}

TEST_F(ProjectFileTest, AFileThatCannotBeWrittenGivesTheMessageAndStaysAsItWas)
{
    // A plain file stands where the path below needs a folder, so sub.ini cannot be created.
    WriteBytes(pathOf("afile"), "plain\n");
    const QString below = pathOf("afile/sub.ini");
    const WizardModel m;
    const std::optional<QString> error = SaveProject(m, below);
    // Fatal, because the next check reads through the optional, which is not allowed when it is
    // empty.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(below));
    EXPECT_EQ(ReadBytes(pathOf("afile")), "plain\n");
    EXPECT_FALSE(QFileInfo::exists(below));
}

TEST_F(ProjectFileTest, AFailureMidSaveLeavesTheOldFileByteIdentical)
{
    // These lines take 8 + 8 + 8 + 14 = 38 bytes with their line ends, so the limit below is 19.
    // The new project is far longer than that, and the write breaks off part of the way.
    const std::string before = Crlf({"[Room]", "id=old", "[Door]", "name0=старая"});
    WriteBytes(pathOf("old.ini"), before);
    WizardModel m;
    m.setText(Page::Location, Field::Id, "new");
    // Declared outside the lambda so that the result can be checked after the size limit is no
    // longer in force.
    std::optional<QString> error;
    // The disk takes part of the new content, then no more.
    ASSERT_TRUE(WithFileSizeLimit(before.size() / 2, [&] { error = SaveProject(m, pathOf("old.ini")); }));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error,
              QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(pathOf("old.ini")));
    // The new content must not go straight over the old file: a write that stops halfway would
    // then have destroyed the earlier project.
    EXPECT_EQ(ReadBytes(pathOf("old.ini")), before);
    // Nothing else may stay in the folder, so a partly written file made along the way has to be
    // gone after the failure.
    EXPECT_EQ(QDir(program()).entryList(QDir::Files), QStringList({QStringLiteral("old.ini")}));
}
