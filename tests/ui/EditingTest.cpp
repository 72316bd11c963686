// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "core/WorkedExample.h"

#include <QClipboard>
#include <iterator>

namespace
{

using EditingTest = WindowTest;

// The expected lines stand in script order, and other tests index into such a block: the gender at
// [2], the short description at [3]. The door code is the two rooms joined, bridge + yard giving
// bridgeyard. The genitive "калиткы" is the form derived from the name, left uncorrected here. No
// message template line appears, since fillDoorIn leaves the templates as they start.
const std::vector<std::string>& DoorInBlock()
{
    // The block of fillDoorIn's door.
    static const std::vector<std::string> lines = W({
        "+с",
        "+д назв калитка, калиткы, калитке, калитку, калиткой, калитке",
        "+д род муж",
        "+д опис Калитка.",
        "+д мат дерево",
        "+д мат ",
        "+д вес 20",
        "+д объ 100",
        "+д дверь_место bridge",
        "+д дверь yard",
        "+д дверь_код bridgeyard",
        "+д дверь_статус гость",
        "+д дверь_дейст stand",
        "+д дверь_дейст fly",
        "+з",
    });
    return lines;
}

// Rooms, names, material, weight and volume differ from DoorInBlock, so a value that lands on the
// wrong door breaks the comparison. The gender, pass status and action lines are the same in both
// blocks and cannot show such a mix-up.
const std::vector<std::string>& DoorOutBlock()
{
    // The block of fillDoorOut's door.
    static const std::vector<std::string> lines = W({
        "+с",
        "+д назв люк, люка, люку, люк, люком, люке",
        "+д род муж",
        "+д опис Люк.",
        "+д мат металл",
        "+д мат ",
        "+д вес 7",
        "+д объ 9",
        "+д дверь_место yard",
        "+д дверь zoo",
        "+д дверь_код yardzoo",
        "+д дверь_статус гость",
        "+д дверь_дейст stand",
        "+д дверь_дейст fly",
        "+з",
    });
    return lines;
}

// Follows one door from typing to script. The location gets an identifier but no name, and the end
// of the test relies on that gap.
TEST_F(EditingTest, WorkedDoorExampleTypedAndPickedThroughTheWindow)
{
    typeInto("Edit1", QText("garden_02"));
    click("Button1"); // carries the identifier into the door's "Куда"

    typeInto("Edit8", QText("калитка"));
    // The correction comes after the nominative is typed, because typing in Edit8 derives the
    // other forms and would overwrite a genitive entered earlier.
    replaceText("Edit9", QText("калитки")); // the builder corrects the derived genitive
    click("RadioButton2");
    EXPECT_EQ(bytes("Edit14"), W("Калитка."));
    pickByMouse(combo("ComboBox4"), 1);    // дерево
    pickByKeyboard(combo("ComboBox5"), 3); // дуб
    typeInto("Edit15", QText("20"));
    typeInto("Edit16", QText("100"));
    click("CheckBox1");
    // A room entry holds the code, padding and a description. The lookup needs that full text,
    // while the door code below takes just "bridge" from it and joins it to the identifier carried
    // over by Button1: bridge + garden_02.
    const int bridge = combo("ComboBox6")->findText(QText("bridge         мост"));
    ASSERT_GE(bridge, 0);
    pickByMouse(combo("ComboBox6"), bridge);
    EXPECT_EQ(bytes("Edit18"), "bridgegarden_02");
    focus("ComboBox8");
    typeText(QText("с")); // север, the first side that begins so
    focus("ComboBox10");
    key(Qt::Key_Down); // только идти
    EXPECT_EQ(bytes("ComboBox10"), W("только идти"));

    // The result kind chosen at start includes the location, which still lacks its name, so the
    // script stays empty even though the door in is complete.
    click("Button2");
    click("Button5");
    EXPECT_EQ(status(), W("Не полностью указаны сведения о локации!"));
    EXPECT_EQ(script(), "");

    // This kind asks for the door in alone, so the unfinished location no longer stands in the way
    // and the same input now gives a script.
    click("RadioButton12");
    EXPECT_EQ(status(), W("Ок"));
    EXPECT_EQ(script(), Joined(GateDoorBlock()));
}

// Both doors and the location are filled once, then each kind is clicked in turn. Comparing the
// whole script shows that a new kind replaces the previous text instead of adding to it.
TEST_F(EditingTest, EachResultKindWritesItsBlocks)
{
    fillLocation();
    fillDoorIn();
    fillDoorOut();
    showPage(3);
    // The location is eleven lines: the command, the identifier at [1], six forms of the name at
    // [2] to [7], the zone at [8] and two further values. Other tests use these positions.
    const std::string location =
        Joined(W({"!локсоз", "square_01", "площадь", "площади", "площади", "площадь", "площадью",
                  "площади", "default", "13", "7"}));
    const std::string in = Joined(DoorInBlock());
    const std::string out = Joined(DoorOutBlock());
    struct Kind {
        const char* button;
        std::string script;
    };
    // RadioButton9 is chosen at start, so it comes last to be a change.
    const Kind kinds[] = {
        {"RadioButton10", location}, {"RadioButton11", in + out},           {"RadioButton12", in},
        {"RadioButton13", out},      {"RadioButton9", location + in + out},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.button);
        click(k.button);
        EXPECT_EQ(script(), k.script);
        EXPECT_EQ(status(), W("Ок"));
    }
}

// Each pass gives the doors mirrored choices: for i = 1 the door in takes "жен" and the door out
// takes 3 - 1 = 2, "сре". With four buttons i never equals 3 - i, so the two genders always
// differ.
TEST_F(EditingTest, GenderButtonsWriteTheirLinesOnTheirOwnDoor)
{
    fillDoorIn();
    fillDoorOut();
    showPage(3);
    click("RadioButton11");
    const char* const in[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};
    const char* const out[] = {"RadioButton5", "RadioButton6", "RadioButton7", "RadioButton8"};
    const char* const lines[] = {"+д род муж", "+д род жен", "+д род сре", "+д род мно"};
    // The two doors take different genders, so a button bound to the wrong door shows.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        showPage(1);
        click(in[i]);
        showPage(2);
        click(out[3 - i]);
        // All eight buttons are looked at, not just the two clicked. This shows that each page
        // keeps exactly one button down and that a click on one page leaves the other page's
        // choice alone.
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(radio(in[j])->isChecked(), j == i) << in[j];
            EXPECT_EQ(radio(out[j])->isChecked(), j == 3 - i) << out[j];
        }
        generate();
        const auto blocks = doorBlocks();
        ASSERT_EQ(blocks.size(), 2u);
        // The gender follows the "+с" line and the names, hence index 2. The size assertion above
        // ends the test before a missing block could be indexed.
        EXPECT_EQ(blocks[0][2], W(lines[i]));
        EXPECT_EQ(blocks[1][2], W(lines[3 - i]));
    }
}

// Each box is ticked, checked and unticked again before the next one, so every pass starts from
// the plain blocks and a line found in the script can be traced to one box.
TEST_F(EditingTest, CheckBoxesWriteTheirLinesOnTheirOwnDoor)
{
    fillDoorIn();
    fillDoorOut();
    showPage(3);
    click("RadioButton11");
    struct Box {
        const char* box;
        int page;
        std::size_t door; // 0 door in, 1 door out
        // A lock adds two lines. The password line ends in a blank because no password has been
        // typed.
        std::vector<std::string> lines;
    };
    const Box boxes[] = {
        {"CheckBox1", 1, 0, W({"+д откры открыто"})},
        {"CheckBox2", 1, 0, W({"+д замок отперто", "+д пароль "})},
        {"CheckBox3", 1, 0, W({"+д дверь_направление"})},
        {"CheckBox4", 2, 1, W({"+д откры открыто"})},
        {"CheckBox5", 2, 1, W({"+д замок отперто", "+д пароль "})},
        {"CheckBox6", 2, 1, W({"+д дверь_направление"})},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.box);
        showPage(b.page);
        click(b.box);
        generate();
        auto blocks = doorBlocks();
        ASSERT_EQ(blocks.size(), 2u);
        for (const std::string& line : b.lines) {
            EXPECT_TRUE(Holds(blocks[b.door], line)) << Utf8FromCp1251(line);
            // With two doors, 1 - door is the index of the other block, which must not have gained
            // the line.
            EXPECT_FALSE(Holds(blocks[1 - b.door], line)) << Utf8FromCp1251(line);
        }
        showPage(b.page);
        click(b.box);
        generate();
        blocks = doorBlocks();
        // Comparing whole blocks after the second click proves that unticking takes out every line
        // the box added and disturbs nothing else.
        EXPECT_EQ(blocks[0], DoorInBlock());
        EXPECT_EQ(blocks[1], DoorOutBlock());
    }
}

TEST_F(EditingTest, AutoCasesBoxDecidesWhetherTypedNamesFillTheirForms)
{
    click("CheckBox7"); // off
    typeInto("Edit1", QText("square_01"));
    typeInto("Edit2", QText("площадь"));
    // Typing still reaches the field itself; just the derived forms stay empty. That leaves the
    // location incomplete, which is why RadioButton10 gives no script further down.
    EXPECT_EQ(bytes("Edit3"), "");
    showPage(1);
    typeInto("Edit8", QText("люк"));
    EXPECT_EQ(bytes("Edit9"), "");
    EXPECT_EQ(bytes("Edit14"), W("Люк.")); // the short description follows in any case
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), W("Не полностью указаны сведения о локации!"));

    showPage(0);
    click("CheckBox7"); // on: recomputes nothing by itself
    EXPECT_EQ(bytes("Edit3"), "");
    // The forms are derived when the name is edited, so the last letter is deleted and typed
    // again. The name ends as it was, "площадь", but the edit makes the forms appear.
    click("Edit2");
    QTest::keyClick(edit("Edit2"), Qt::Key_End);
    key(Qt::Key_Backspace);
    typeText(QText("ь"));
    generate();
    EXPECT_EQ(status(), W("Ок"));
    // Nothing but the identifier and the name was typed here, so "default", 13 and 7 are the
    // values the window starts with.
    EXPECT_EQ(scriptLines(), W({"!локсоз", "square_01", "площадь", "площади", "площади", "площадь",
                                "площадью", "площади", "default", "13", "7"}));
}

TEST_F(EditingTest, LockBoxEnablesThePasswordAndKeepsItsText)
{
    const char* const pairs[][2] = {{"CheckBox2", "Edit17"}, {"CheckBox5", "Edit32"}};
    int page = 1;
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        // The pairs are listed in page order: the first lies on page 1, and the increment leads to
        // page 2 for the second. A new pair has to keep to this order.
        showPage(page++);
        QLineEdit* password = edit(pair[1]);
        click(pair[0]);
        EXPECT_TRUE(password->isEnabled());
        typeInto(pair[1], QText("секрет"));
        // The box goes on, off and on again. The text is compared while the field is disabled and
        // again once it is enabled, so clearing it at either step would show.
        click(pair[0]);
        EXPECT_FALSE(password->isEnabled());
        EXPECT_EQ(bytes(pair[1]), W("секрет"));
        click(pair[0]);
        EXPECT_TRUE(password->isEnabled());
        EXPECT_EQ(bytes(pair[1]), W("секрет"));
    }
    // The space bar ticks a focused box as well.
    showPage(1);
    focus("CheckBox2");
    // The loop left CheckBox2 ticked after its three clicks, so the space bar unticks it and the
    // password field must become disabled.
    key(Qt::Key_Space);
    EXPECT_FALSE(edit("Edit17")->isEnabled());
}

TEST_F(EditingTest, PasswordOfATickedLockReachesTheScript)
{
    fillDoorIn();
    click("CheckBox2");
    typeInto("Edit17", QText("тайна"));
    showPage(3);
    click("RadioButton12");
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(Holds(blocks[0], W("+д пароль тайна")));
}

TEST_F(EditingTest, PastedLinesStopAtTheFirstLineBreakInSingleLineFields)
{
    const char* const fields[] = {"Edit1", "Edit8", "Edit19", "ComboBox1", "ComboBox6"};
    // Runs parallel to the fields array: entry i is the page that holds field i, and the page has
    // to be shown before the field can be clicked.
    const int pageOf[] = {0, 1, 1, 0, 1};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(fields[i]);
        showPage(pageOf[i]);
        QApplication::clipboard()->setText(QText("первая\nвторая"));
        click(fields[i]);
        // Selecting everything first makes the paste replace what the field starts with, such as
        // the zone or a message template. Otherwise the old text would remain around the pasted
        // word.
        QTest::keyClick(get(fields[i]), Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(bytes(fields[i]), W("первая"));
    }

    typeInto("Edit2", QText("площадь"));
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(status(), W("Ок"));
    const auto lines = scriptLines();
    // Eleven is the length of a location without stray breaks. A line break kept in the identifier
    // or the zone would add a line and shift the ones after it.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[1], W("первая"));
    EXPECT_EQ(lines[8], W("первая"));
}

TEST_F(EditingTest, CharactersOutsideTheCodePageShowAsQuestionMarks)
{
    fillLocation();
    replaceText("Edit1", QText("a中b"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("a?b"));
    fillDoorIn();
    click("Memo2");
    typeText(QText("ж中"));
    EXPECT_EQ(memo("Memo2")->toPlainText(), QText("ж?"));
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(scriptLines().at(1), "a?b");
    click("RadioButton12");
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    // A full description takes an opening line, its text and a closing "/с", placed right after
    // the gender, so a one-line text fills indexes 3 to 5.
    EXPECT_EQ(blocks[0].at(3), W("+д полн"));
    EXPECT_EQ(blocks[0].at(4), W("ж?"));
    EXPECT_EQ(blocks[0].at(5), W("/с"));
}

// Swapping a character for "?" must not move the caret. If it jumped to the start, the letters
// typed next would land before "ж?" instead of after it.
TEST_F(EditingTest, AQuestionMarkInADescriptionLeavesTheCaretAfterIt)
{
    fillDoorIn();
    click("Memo2");
    typeText(QText("ж中"));
    EXPECT_EQ(memo("Memo2")->textCursor().position(), 2);
    typeText(QText("ab"));
    EXPECT_EQ(RawText(memo("Memo2")), QText("ж?ab"));
    // A text the field holds already: "?" typed over with a character it stands for.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    // The caret goes from 4 back to 2, then Shift selects the "?" at position 1. The typed
    // character turns into "?" again, so the text ends unchanged while the caret must still come
    // to rest at 2.
    key(Qt::Key_Left, Qt::ShiftModifier);
    typeText(QText("中"));
    EXPECT_EQ(RawText(memo("Memo2")), QText("ж?ab"));
    EXPECT_EQ(memo("Memo2")->textCursor().position(), 2);
}

TEST_F(EditingTest, CharactersOutsideTheCodePageShowAsQuestionMarksInListsAndTheCommandBox)
{
    replaceText("ComboBox1", QText("зона中"));
    EXPECT_EQ(combo("ComboBox1")->currentText(), QText("зона?"));
    typeInto("Edit1", QText("id"));
    typeInto("Edit2", QText("окно"));
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(scriptLines().at(8), W("зона?"));

    // The command box shows what the clipboard will carry.
    click("Memo1");
    // Ctrl+End puts the caret behind the generated script, so that the typed characters are the
    // last two, which is what the right(2) comparisons look at.
    QTest::keyClick(memo("Memo1"), Qt::Key_End, Qt::ControlModifier);
    typeText(QText("ж中"));
    EXPECT_EQ(memo("Memo1")->toPlainText().right(2), QText("ж?"));
    click("Button8");
    EXPECT_EQ(QApplication::clipboard()->text().right(2), QText("ж?"));
}

TEST_F(EditingTest, GenderClearedByCodeShowsNoButtonUntilTheUserPicks)
{
    fillDoorIn();
    // As a preset that names no valid gender leaves the group.
    form->model().setGender(Page::DoorIn, Gender::None);
    for (const char* b : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
        EXPECT_FALSE(radio(b)->isChecked()) << b;
    showPage(3);
    click("RadioButton12");
    auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    // Without a gender line the rest of the block moves up by one, which brings the short
    // description to index 2.
    EXPECT_EQ(blocks[0][2], W("+д опис Калитка.")); // no gender line

    showPage(1);
    // Two clicks in a row show that the group is exclusive again after having been cleared: the
    // second button must release the first.
    click("RadioButton1");
    EXPECT_TRUE(radio("RadioButton1")->isChecked());
    click("RadioButton2");
    EXPECT_FALSE(radio("RadioButton1")->isChecked());
    EXPECT_TRUE(radio("RadioButton2")->isChecked());
    generate();
    blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0][2], W("+д род жен"));
}

TEST_F(EditingTest, FieldsWrittenByCodeShowAtOnceWithTheirReactions)
{
    // Writes to the model behind the open window, with no key or click. A text set this way
    // derives the forms and the short description just as typing does.
    form->model().setText(Page::DoorOut, Field::Nominative, W("дверь"));
    EXPECT_EQ(bytes("Edit23"), W("дверь"));
    EXPECT_EQ(bytes("Edit24"), W("двери"));
    EXPECT_EQ(bytes("Edit27"), W("дверью"));
    EXPECT_EQ(bytes("Edit29"), W("Дверь."));
    form->model().setFlag(Page::DoorOut, Field::HasLock, true);
    EXPECT_TRUE(check("CheckBox5")->isChecked());
    EXPECT_TRUE(edit("Edit32")->isEnabled());
    // A list index behaves differently from the text and the flag above: the box shows the new
    // material, but the list of kinds is filled by the change handler, which is called by hand
    // below.
    form->model().setListIndex(Page::DoorOut, Field::Material, 5);
    EXPECT_EQ(bytes("ComboBox12"), W("стекло"));
    EXPECT_EQ(combo("ComboBox13")->count(), 0); // no reaction until the handler is called
    form->ComboBox12Change();
    EXPECT_GT(combo("ComboBox13")->count(), 0);
}

TEST_F(EditingTest, FullDescriptionLinesStandBeforeTheShortDescription)
{
    fillDoorOut();
    click("Memo3");
    typeText(QText("Старая"));
    key(Qt::Key_Return);
    // The second Return leaves an empty line inside the description, and it must reach the script
    // as an empty line rather than be dropped.
    key(Qt::Key_Return);
    typeText(QText("дверь"));
    showPage(3);
    click("RadioButton13");
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    // Five lines, from "+д полн" to "/с", come between the gender and the short description, which
    // moves from index 3 to index 8. The first eight lines are therefore everything before it.
    const std::vector<std::string> head(blocks[0].begin(), blocks[0].begin() + 8);
    EXPECT_EQ(head, W({"+с", "+д назв люк, люка, люку, люк, люком, люке", "+д род муж", "+д полн",
                       "Старая", "", "дверь", "/с"}));
    EXPECT_EQ(blocks[0][8], W("+д опис Люк."));
}

TEST_F(EditingTest, ChangedMessageTemplateIsWritten)
{
    fillDoorIn();
    typeInto("Edit20", QText(" ")); // one added trailing blank counts as a change
    showPage(3);
    click("RadioButton12");
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    // The changed template is the last line before the closing "+з", hence size - 2. The typed
    // blank is kept at its end.
    EXPECT_EQ(blocks[0][blocks[0].size() - 2],
              W("+д дверь_выход_шаблон \\ufM0 уходит\\uf[,,,е] в \\ofn3. "));
}

} // namespace
