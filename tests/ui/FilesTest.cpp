// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "files/DoorTemplates.h"
#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

// The controls of one door page, in the order of the door's fields.
struct DoorControls {
    const char* names[6]; // nominative .. prepositional
    // The position in this array is the number of the Gender value it stands for, which
    // expectPageShows relies on when it compares the buttons.
    const char* genders[4];
    const char* shortDescription;
    const char* material;
    const char* materialKind;
    const char* weight;
    const char* volume;
    const char* canOpen;
    const char* hasLock;
    const char* lockPassword;
    const char* fromRoom;
    const char* toRoom;
    const char* doorCode;
    const char* directional;
    const char* side;
    const char* passStatus;
    const char* actions;
    // Entry, exit, fly in, fly out: the same order as the array of template pointers in
    // expectPageShows.
    const char* messages[4];
};

// The values are matched to the struct by position, and nearly all are plain strings, so two
// swapped names would still compile and the wrong control would be compared. The preset list
// ComboBox3 and the full description Memo2 are left out, as they are not compared with the record.
const DoorControls kDoorIn = {
    {"Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"},
    {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"},
    "Edit14",
    "ComboBox4",
    "ComboBox5",
    "Edit15",
    "Edit16",
    "CheckBox1",
    "CheckBox2",
    "Edit17",
    "ComboBox6",
    "ComboBox7",
    "Edit18",
    "CheckBox3",
    "ComboBox8",
    "ComboBox9",
    "ComboBox10",
    {"Edit19", "Edit20", "Edit21", "Edit22"},
};

// Holds the same kinds of control as kDoorIn in the same order, so one comparison serves both
// pages. The preset list ComboBox11 and Memo3 are left out here too.
const DoorControls kDoorOut = {
    {"Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28"},
    {"RadioButton5", "RadioButton6", "RadioButton7", "RadioButton8"},
    "Edit29",
    "ComboBox12",
    "ComboBox13",
    "Edit30",
    "Edit31",
    "CheckBox4",
    "CheckBox5",
    "Edit32",
    "ComboBox14",
    "ComboBox15",
    "Edit33",
    "CheckBox6",
    "ComboBox16",
    "ComboBox17",
    "ComboBox18",
    {"Edit34", "Edit35", "Edit36", "Edit37"},
};

// Entry i is the form shown by names[i] in DoorControls, so both orders have to change together.
const Field kNameFields[] = {Field::Nominative, Field::Genitive,     Field::Dative,
                             Field::Accusative, Field::Instrumental, Field::Prepositional};

// This is the folder of the running test program, so the preset files have to lie in the template
// folder that belongs to it.
QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString PresetPath(int index)
{
    return QDir(TemplateFolder(ProgramFolder()))
        .filePath(QString::fromLatin1(TemplateFileName(index)));
}

// A file's lines as bytes, line ends removed.
std::vector<std::string> FileLines(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list, the same as an empty file. Callers
    // therefore check the number of lines before they index into the result.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> lines;
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece. The carriage returns are cut
    // off one by one, so files with either kind of line end compare alike.
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line.toStdString());
    }
    // Drops the empty piece that follows a final line end. Just one is removed, so a real blank
    // line at the end of the file is kept.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Tests compare the window with two independent sources: Preset loads the file into a separate
// model, and PresetName reads the name straight from the file's bytes, so a loader that misreads
// the name in both places is still noticed.
class FilesTest : public WindowTest
{
protected:
    // Every field of the page shows what the door record holds.
    void expectPageShows(const DoorControls& c, const DoorRecord& d)
    {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(bytes(c.names[i]), *d.names.form(kNameFields[i])) << c.names[i];
        // With gender 2 the third button has to be checked and the other three not, so the loop
        // tests the whole group and not just the chosen button.
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(radio(c.genders[g])->isChecked(), static_cast<int>(d.gender) == g)
                << c.genders[g];
        EXPECT_EQ(bytes(c.shortDescription), d.shortDescription);
        EXPECT_EQ(combo(c.material)->currentIndex(), d.material);
        // The length of the list is compared as well as the index, because the same index could
        // also exist in the list of another material.
        EXPECT_EQ(combo(c.materialKind)->count(),
                  static_cast<int>(MaterialKindList(d.materialKindList).size()));
        EXPECT_EQ(combo(c.materialKind)->currentIndex(), d.materialKind);
        EXPECT_EQ(bytes(c.weight), d.weight);
        EXPECT_EQ(bytes(c.volume), d.volume);
        EXPECT_EQ(check(c.canOpen)->isChecked(), d.canOpen);
        EXPECT_EQ(check(c.hasLock)->isChecked(), d.hasLock);
        // The password field follows the lock: its text is compared in any case, but it can be
        // edited just while the record has a lock.
        EXPECT_EQ(edit(c.lockPassword)->isEnabled(), d.hasLock);
        EXPECT_EQ(bytes(c.lockPassword), d.lockPassword);
        // Rooms are compared by text rather than by index, since a room may be typed by hand and
        // then matches no entry.
        EXPECT_EQ(bytes(c.fromRoom), d.fromRoom.text);
        EXPECT_EQ(bytes(c.toRoom), d.toRoom.text);
        EXPECT_EQ(bytes(c.doorCode), d.doorCode);
        EXPECT_EQ(check(c.directional)->isChecked(), d.directional);
        EXPECT_EQ(combo(c.side)->currentIndex(), d.side);
        EXPECT_EQ(combo(c.passStatus)->currentIndex(), d.passStatus);
        EXPECT_EQ(combo(c.actions)->currentIndex(), d.actions);
        const std::string* messages[] = {&d.entryTemplate, &d.exitTemplate, &d.flyInTemplate,
                                         &d.flyOutTemplate};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bytes(c.messages[i]), *messages[i]) << c.messages[i];
    }

    // What the preset makes of a door of a fresh window.
    static WizardModel Preset(Page door, int index)
    {
        // Starts from a new model, as each test starts from a new window. Whatever the preset
        // leaves alone has the same starting value on both sides.
        WizardModel model;
        const auto error = LoadDoorTemplate(model, door, index, ProgramFolder());
        EXPECT_FALSE(error.has_value());
        return model;
    }

    // The preset file's own nominative, read from its bytes.
    static std::string PresetName(int index)
    {
        for (const std::string& line : FileLines(PresetPath(index))) {
            // A match at position 0 means the line begins with the six characters of "name0=", and
            // the name is what follows them. A file without such a line gives an empty string.
            if (line.rfind("name0=", 0) == 0)
                return line.substr(6);
        }
        return {};
    }

    // Each test gets its own empty folder, which is deleted together with the fixture. Tests that
    // write check isValid first, because creating it can fail.
    QTemporaryDir folder;
};

TEST_F(FilesTest, PresetPickedByMouseFillsTheDoorInPageOnly)
{
    ASSERT_TRUE(QFileInfo(PresetPath(2)).isFile()) << PresetPath(2).toStdString();
    const WizardModel preset = Preset(Page::DoorIn, 2);
    // An empty name would mean that the preset loaded nothing, and the page comparison below could
    // then pass without proving much.
    ASSERT_FALSE(preset.doorIn().names.nominative.empty());

    showPage(1);
    pickByMouse(combo("ComboBox3"), 2);
    EXPECT_EQ(bytes("ComboBox3"), W("Дверь"));
    EXPECT_EQ(bytes("Edit8"), PresetName(2));
    expectPageShows(kDoorIn, preset.doorIn());
    // A newly made model supplies the starting values, so this shows that the other door's page
    // was not touched.
    expectPageShows(kDoorOut, WizardModel().doorOut());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Mirrors the mouse test with another preset, the other door and the keyboard, so between them
// both pages and both ways of picking are covered.
TEST_F(FilesTest, PresetPickedByKeyboardFillsTheDoorOutPageOnly)
{
    ASSERT_TRUE(QFileInfo(PresetPath(3)).isFile()) << PresetPath(3).toStdString();
    const WizardModel preset = Preset(Page::DoorOut, 3);
    ASSERT_FALSE(preset.doorOut().names.nominative.empty());

    showPage(2);
    pickByKeyboard(combo("ComboBox11"), 3);
    // The keys used for picking must act on the list alone and not turn the page.
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(bytes("ComboBox11"), W("Север"));
    EXPECT_EQ(bytes("Edit23"), PresetName(3));
    expectPageShows(kDoorOut, preset.doorOut());
    expectPageShows(kDoorIn, WizardModel().doorIn());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(FilesTest, PresetPickedByTypeAheadLoadsAsWell)
{
    ASSERT_TRUE(QFileInfo(PresetPath(4)).isFile()) << PresetPath(4).toStdString();
    showPage(1);
    focus("ComboBox3");
    typeText(QText("ю")); // "Юг": letter case ignored
    // Type-ahead has to do more than move the selection: the preset at the new index must also be
    // loaded, which the page comparison checks next.
    EXPECT_EQ(combo("ComboBox3")->currentIndex(), 4);
    expectPageShows(kDoorIn, Preset(Page::DoorIn, 4).doorIn());
}

TEST_F(FilesTest, EveryPresetLoadsOnBothPages)
{
    for (int index = 1; index <= 6; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(QFileInfo(PresetPath(index)).isFile()) << PresetPath(index).toStdString();
        // Each preset gets a new window, so values left by the previous one cannot hide a field
        // that this preset fails to set. The macro ends the test if opening fails, since a fatal
        // failure inside a helper returns from that helper alone.
        ASSERT_NO_FATAL_FAILURE(openWindow());
        showPage(1);
        pickByKeyboard(combo("ComboBox3"), index);
        showPage(2);
        pickByKeyboard(combo("ComboBox11"), index);
        expectPageShows(kDoorIn, Preset(Page::DoorIn, index).doorIn());
        expectPageShows(kDoorOut, Preset(Page::DoorOut, index).doorOut());
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(FilesTest, PresetKeepsRoomsCodeAndFullDescription)
{
    showPage(1);
    typeInto("ComboBox6", QText("yard"));
    typeInto("ComboBox7", QText("zoo"));
    click("Memo2");
    typeText(QText("описание"));
    click("CheckBox2");
    typeInto("Edit17", QText("ключ"));
    pickByMouse(combo("ComboBox3"), 2);
    EXPECT_EQ(bytes("ComboBox6"), "yard");
    EXPECT_EQ(bytes("ComboBox7"), "zoo");
    // The code is derived from the two rooms, yard + zoo, so it has to survive the preset along
    // with them.
    EXPECT_EQ(bytes("Edit18"), "yardzoo");
    EXPECT_EQ(bytes("Memo2"), W("описание"));
    EXPECT_EQ(bytes("Edit17"), W("ключ")); // only its enabled state follows the preset
    // The preset decides whether the door has a lock, so the field is compared with the box rather
    // than with a fixed value.
    EXPECT_EQ(edit("Edit17")->isEnabled(), check("CheckBox2")->isChecked());
}

TEST_F(FilesTest, EmptyTemplateEntryChangesNothing)
{
    showPage(1);
    pickByMouse(combo("ComboBox3"), 2);
    // The changed weight makes a silent reload visible: had picking the empty entry loaded preset
    // 2 again or cleared the page, the 7 would be gone.
    replaceText("Edit15", QText("7"));
    const std::string name = bytes("Edit8");
    pickByMouse(combo("ComboBox3"), 0);
    EXPECT_EQ(bytes("ComboBox3"), "");
    EXPECT_EQ(bytes("Edit8"), name);
    EXPECT_EQ(bytes("Edit15"), "7");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(FilesTest, SaveButtonWritesTheDoorInPageToTheChosenFile)
{
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("door.ini"));
    // Queues the answer for the next file dialog. It has to be in place before the button is
    // clicked, because the click opens the dialog and uses the answer.
    dialogs.answers << path;
    showPage(1);
    typeInto("Edit8", QText("люк"));
    click("RadioButton4");
    showPage(2);
    typeInto("Edit23", QText("дверь")); // the door out is not what "Сохр." saves
    showPage(1);
    click("Button10");
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    const auto lines = FileLines(path);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "[Door]");
    EXPECT_EQ(lines[1], W("name0=люк"));
    // The number counts from zero, so RadioButton4, the fourth gender, is written as 3.
    EXPECT_EQ(lines[7], "sex=3");
    EXPECT_TRUE(Holds(lines, W("desc=Люк.")));
    EXPECT_EQ(pages()->currentIndex(), 1);
}

TEST_F(FilesTest, CancelledSaveDialogWritesNothing)
{
    ASSERT_TRUE(folder.isValid());
    // A null string stands for a cancelled dialog, and one is queued for each of the two buttons.
    dialogs.answers << QString() << QString();
    showPage(1);
    click("Button10");
    showPage(3);
    click("Button9");
    // Without this count the empty folder would prove little, since a button that opened no dialog
    // would leave it empty too.
    EXPECT_EQ(dialogs.asked, 2);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The door in is never filled here, yet its section is still written: unlike a script, a project
// can be saved while parts of it are incomplete.
TEST_F(FilesTest, SaveProjectWritesRoomThenBothDoors)
{
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("project.ini"));
    dialogs.answers << path;
    fillLocation();
    replaceText("ComboBox1", QText("arv")); // completed: the entry counts as picked
    showPage(2);
    typeInto("Edit23", QText("люк"));
    showPage(3);
    click("Button9");
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    const auto lines = FileLines(path);
    std::vector<std::string> sections;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '[')
            sections.push_back(line);
    }
    // Comparing the full list checks the order and also that no section is missing, repeated or
    // added.
    EXPECT_EQ(sections, (std::vector<std::string>{"[Room]", "[Door]", "[Door2]"}));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "id=square_01");
    EXPECT_TRUE(Holds(lines, W("name0=люк")));
    EXPECT_TRUE(Holds(lines, "zona=3"));
    EXPECT_EQ(script(), ""); // saving needs no script and makes none

    // A zone typed by hand is no entry: the file holds no index for it.
    dialogs.answers << path;
    showPage(0);
    replaceText("ComboBox1", QText("my_zone"));
    showPage(3);
    click("Button9");
    // The second save goes to the same path, so the new content must have replaced "zona=3". The
    // value -1 is what Qt uses for a list with no entry selected.
    EXPECT_TRUE(Holds(FileLines(path), "zona=-1"));
}

TEST_F(FilesTest, FileThatCannotBeWrittenShowsTheErrorBox)
{
    ASSERT_TRUE(folder.isValid());
    // A regular file where a folder should be: nothing can be written below it.
    const QString blocker = folder.filePath(QStringLiteral("afile"));
    {
        // The inner scope closes the file before the saves begin, leaving an ordinary empty file
        // on disk.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString path = blocker + QStringLiteral("/x.ini");
    // The message shows the absolute path with the platform's own separators, so the expected text
    // is built the same way and fits on Windows as well as elsewhere.
    const QString expected = QStringLiteral("Unable to write to %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    struct Save {
        int page;
        const char* button;
    };
    for (const Save& save : {Save{1, "Button10"}, Save{3, "Button9"}}) {
        SCOPED_TRACE(save.button);
        // Errors from the previous pass are cleared, so the comparison with a one-element list
        // means exactly one box for each failed save.
        dialogs.errors.clear();
        dialogs.answers << path;
        showPage(save.page);
        click(save.button);
        EXPECT_EQ(dialogs.errors, QStringList{expected});
        EXPECT_TRUE(form->isVisible());
    }
}

// A room completed from letters typed in another case is the entry itself; a room that completes
// nothing keeps the user's letters.
TEST_F(FilesTest, ProjectFileHoldsCompletedRoomsAsTheEntryAndOtherRoomsAsTyped)
{
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("project.ini"));
    dialogs.answers << path;
    showPage(1);
    // The letters are the start of the entry "bridge         мост" apart from their case, so
    // completion applies. "Myroom" starts no entry and keeps its capital letter.
    replaceText("ComboBox6", QText("BRI"));
    replaceText("ComboBox7", QText("Myroom"));
    showPage(3);
    click("Button9");
    const auto lines = FileLines(path);
    // The room is saved as the whole entry, padding and description included, while the code below
    // uses just its first word: bridge + Myroom gives bridgeMyroom.
    EXPECT_TRUE(Holds(lines, W("door_place=bridge         мост")));
    EXPECT_TRUE(Holds(lines, "door=Myroom"));
    EXPECT_TRUE(Holds(lines, "kod=bridgeMyroom"));
}

} // namespace
