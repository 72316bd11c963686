// SPDX-License-Identifier: GPL-3.0-or-later
// A zone built location after location: the next-location command, the user's rooms in the room
// lists, and the warnings of a run, each leading to its field.
#include "WindowFixture.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace
{

// Shared steps for the zone tests, on top of the window fixture: saving through the file dialog,
// pressing the next-location shortcut and reading a file back as raw bytes. GoogleTest builds a
// new fixture for each test, so what one test saves in its scratch folder is not there for the
// next.
class ZoneTest : public WindowTest
{
protected:
    // "Сохранить проект" on the result page, into `name` in the scratch folder.
    void saveAs(const char* name)
    {
        // The path has to be queued before the click, because the dialog asks for it while the
        // click is being handled. A failed ASSERT leaves only this helper; the calling test runs
        // on.
        showPage(3);
        dialogs.answers << dir.filePath(QString::fromLatin1(name));
        click("Button9");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    }
    void nextLocationByKeys()
    {
        // Qt matches a shortcut only in the active window, so the form is activated before the key
        // press.
        activate();
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    }
    std::string fileBytes(const QString& path) const
    {
        // A file that can't be opened gives "<missing>" and an empty one gives "", so a test can
        // tell the two apart.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    QTemporaryDir dir;
};

TEST_F(ZoneTest, TheNextLocationKeepsTheZoneAndLeadsFromThisOne)
{
    showPage(0);
    typeInto("Edit1", QText("forest_glade"));
    typeInto("Edit2", QText("лесная поляна"));
    pickByKeyboard(combo("ComboBox1"), 3);
    pickByKeyboard(combo("ComboBox2"), 2);
    // Zone and type are remembered as picked, so the later checks don't depend on the wording of
    // the lists.
    const std::string zone = bytes("ComboBox1");
    const std::string type = bytes("ComboBox2");
    click("Button1");
    typeInto("Edit8", QText("калитка"));
    typeInto("ComboBox6", QText("road_2"));
    click("Button2");
    generate();
    click("RadioButton11"); // both doors only
    saveAs("forest_glade.ini");

    click("Button12");

    EXPECT_EQ(dialogs.unsavedAsked, 0) << "saved: nothing to ask";
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(bytes("Edit1"), "");
    EXPECT_EQ(bytes("Edit2"), "");
    EXPECT_EQ(bytes("ComboBox1"), zone);
    EXPECT_EQ(bytes("ComboBox2"), type);
    EXPECT_TRUE(check("CheckBox7")->isChecked());
    EXPECT_TRUE(radio("RadioButton11")->isChecked());
    EXPECT_EQ(script(), "");
    EXPECT_EQ(bytes("ComboBox6"), W("forest_glade   лесная поляна"));
    EXPECT_EQ(bytes("ComboBox7"), "");
    // The door code is the "from" identifier followed directly by the "to" identifier. With no
    // "to" room yet, only the first half stands.
    EXPECT_EQ(bytes("Edit18"), "forest_glade");
    EXPECT_EQ(bytes("Edit8"), "");
    EXPECT_EQ(bytes("ComboBox14"), "");
    EXPECT_EQ(bytes("Edit33"), "");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro"));

    // The new identifier, carried by "Далее >", completes the door code.
    typeInto("Edit1", QText("x_mill"));
    click("Button1");
    EXPECT_EQ(bytes("ComboBox7"), "x_mill");
    EXPECT_EQ(bytes("Edit18"), "forest_gladex_mill");
}

TEST_F(ZoneTest, UnsavedEditsAreAskedAboutFirst)
{
    typeInto("Edit1", QText("forest_glade"));
    // The answers are used up in order: Cancel for the shortcut, Discard for Button12 further
    // down.
    dialogs.unsavedAnswers = {Dialogs::UnsavedEdits::Cancel, Dialogs::UnsavedEdits::Discard};
    nextLocationByKeys();
    EXPECT_EQ(dialogs.unsavedAsked, 1);
    EXPECT_EQ(bytes("Edit1"), "forest_glade") << "cancelled: everything stays";
    EXPECT_EQ(bytes("ComboBox6"), "");

    // Starting from the last page makes the return to page 0 visible.
    showPage(3);
    click("Button12");
    EXPECT_EQ(dialogs.unsavedAsked, 2);
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(bytes("Edit1"), "");
    EXPECT_EQ(bytes("ComboBox6"), "forest_glade") << "not saved: the identifier as typed";
    EXPECT_EQ(bytes("Edit18"), "forest_glade");
    EXPECT_EQ(fileBytes(UserRoomFilePath()), "<missing>") << "discarded: no room learnt";
}

// Three locations, each saved, each joined to the one before: the rooms Kelvaro learns.
TEST_F(ZoneTest, AZoneOfThreeLocationsFillsTheUsersRoomFile)
{
    const char* const ids[] = {"forest_glade", "x_mill", "x_pond"};
    const char* const names[] = {"лесная поляна", "мельница", "мельничный пруд"};
    for (int i = 0; i < 3; ++i) {
        // The first location has no predecessor, so its "from" room is typed by hand; the later
        // ones get theirs from the location before.
        if (i > 0)
            nextLocationByKeys();
        showPage(0);
        typeInto("Edit1", QText(ids[i]));
        typeInto("Edit2", QText(names[i]));
        click("Button1");
        if (i == 0)
            typeInto("ComboBox6", QText("road_2"));
        click("Button2");
        generate();
        saveAs((std::string(ids[i]) + ".ini").c_str());
    }
    EXPECT_EQ(dialogs.unsavedAsked, 0);
    // The identifier is padded to 15 columns before the name: "forest_glade" takes 3 spaces,
    // "x_mill" takes 9.
    EXPECT_EQ(fileBytes(UserRoomFilePath()), W("forest_glade   лесная поляна\n"
                                               "x_mill         мельница\n"
                                               "x_pond         мельничный пруд\n"));
    // The third location's door in leads from the second.
    EXPECT_EQ(bytes("ComboBox6"), W("x_mill         мельница"));
    // Both doors between the two rooms carry one code, x_mill + x_pond, although the door out
    // leads the other way.
    EXPECT_EQ(bytes("Edit18"), "x_millx_pond");
    EXPECT_EQ(bytes("ComboBox15"), W("x_mill         мельница"));
    EXPECT_EQ(bytes("Edit33"), "x_millx_pond");
}

TEST_F(ZoneTest, AUsersRoomCompletesInFromRoom)
{
    typeInto("Edit1", QText("forest_glade"));
    typeInto("Edit2", QText("лесная поляна"));
    saveAs("glade.ini");
    activate();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    showPage(1);
    // The completed text is read from the line edit while the field is still being edited; typing
    // in Edit8 then moves the focus away, and the choice must survive that.
    typeInto("ComboBox6", QText("fore"));
    EXPECT_EQ(ToCp1251(combo("ComboBox6")->lineEdit()->text()), W("forest_glade   лесная поляна"));
    typeInto("Edit8", QText("калитка")); // leaving the list
    EXPECT_EQ(bytes("ComboBox6"), W("forest_glade   лесная поляна"));
    EXPECT_EQ(bytes("Edit18"), "forest_glade");
    // It stands in the list in the catalogue's order.
    const int at = combo("ComboBox6")->findText(QText("forest_glade   лесная поляна"));
    // findText gives -1 for a missing entry, and 0 would leave no neighbour above to compare with.
    // If the entry were last, itemText(at + 1) would be empty and the second comparison would
    // fail.
    ASSERT_GT(at, 0);
    EXPECT_LT(combo("ComboBox6")->itemText(at - 1).compare(QText("forest_glade"), Qt::CaseInsensitive), 0);
    EXPECT_GT(combo("ComboBox6")->itemText(at + 1).compare(QText("forest_glade"), Qt::CaseInsensitive), 0);
}

// One run that triggers every new warning; each line leads to its field.
TEST_F(ZoneTest, EveryNewWarningInOneRunAndTheWayToItsField)
{
    // Fills a location and both its doors. The two calls differ only in the name, so the
    // identifier and the door code repeat, and the full stop appears only in the second.
    const auto fill = [this](const char* name) {
        fillLocation();
        replaceText("Edit2", QText(name));
        fillDoorIn(); // wood without a kind, rooms bridge and yard
        click("RadioButton2"); // "калитка" is feminine: no gender warning here
        // Replaces the code built from bridge and yard, which gives the mismatch warning; using
        // gate_7 in both projects gives the duplicate one.
        replaceText("Edit18", QText("gate_7"));
        click("Button2");
        typeInto("Edit23", QText("калитка"));
        click("RadioButton6");
        pickByKeyboard(combo("ComboBox12"), 1);
        typeInto("Edit30", QText("20"));
        typeInto("Edit31", QText("100"));
    };
    // This project must be on disk before the second is generated, as the "already in project"
    // warnings name square.ini.
    fill("площадь");
    saveAs("square.ini");
    activate();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    fill("площадь.");
    generate();

    EXPECT_EQ(status(), "\xCE\xEA");
    EXPECT_EQ(listLines(),
              W({"Локация: Именит. падеж (Это что?) кончается точкой",
                 "Дверь в локацию: Материал без вида: строка «+д мат» будет пустой",
                 "Дверь в локацию: Код двери не собран из комнат «Откуда» и «Куда»",
                 "Дверь из локации: Материал без вида: строка «+д мат» будет пустой",
                 "Локация: Идентификатор уже есть в проекте square.ini",
                 "Дверь в локацию: Код двери уже есть в проекте square.ini",
                 "Дверь в локацию: Куда: комнаты «yard» нет ни в списке, ни среди ваших локаций"}));
    // Row numbers follow the order of the expected list above, so a warning added or moved there
    // shifts them. Rows 2 and 5 share Edit18, since both concern the door code.
    const std::pair<int, const char*> ways[] = {
        {0, "Edit2"}, {1, "ComboBox5"}, {2, "Edit18"}, {3, "ComboBox13"},
        {4, "Edit1"}, {5, "Edit18"},    {6, "ComboBox7"},
    };
    // Each click takes the focus to a field, so the result page is shown again before the next
    // row.
    for (const auto& [row, field] : ways) {
        showPage(3);
        clickItem(row);
        EXPECT_EQ(focusName(), QString::fromLatin1(field)) << row;
    }
}

} // namespace
