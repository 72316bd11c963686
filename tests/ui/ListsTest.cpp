// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

namespace
{

using ListsTest = WindowTest;

TEST_F(ListsTest, TypedZoneCompletesToTheFirstEntryWithTheRestSelected)
{
    replaceText("ComboBox1", QText("arv"));
    QComboBox* zone = combo("ComboBox1");
    EXPECT_EQ(bytes("ComboBox1"), W("arvest - город Арвест"));
    EXPECT_EQ(zone->lineEdit()->selectedText(), QText("est - город Арвест"));
    EXPECT_EQ(zone->lineEdit()->selectionStart(), 3);
    EXPECT_EQ(zone->currentIndex(), 3);

    // Backspace takes the selected rest away and completes nothing again.
    key(Qt::Key_Backspace);
    EXPECT_EQ(bytes("ComboBox1"), "arv");
    EXPECT_FALSE(zone->lineEdit()->hasSelectedText());

    // Typing on: a text that begins no entry stands as typed.
    typeText(QText("x y"));
    EXPECT_EQ(bytes("ComboBox1"), "arvx y");

    typeInto("Edit1", QText("id"));
    typeInto("Edit2", QText("окно"));
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(scriptLines().at(8), "arvx"); // the key: up to the first blank
}

TEST_F(ListsTest, CompletionFollowsEveryTypedCharacter)
{
    focus("ComboBox1");
    QTest::keyClick(combo("ComboBox1"), Qt::Key_A, Qt::ControlModifier);
    const char* const steps[][2] = {
        {"a", "arena - арена"},
        {"r", "arena - арена"},
        {"v", "arvest - город Арвест"},
        {"e", "arvest - город Арвест"},
        {"s", "arvest - город Арвест"},
        {"t", "arvest - город Арвест"},
        {"_", "arvest_north - северная окрестность Арвеста"},
        {"w", "arvest_west - западная окрестность Арвеста"},
        {"x", "arvest_wx"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step[0]);
        typeText(QText(step[0]));
        EXPECT_EQ(bytes("ComboBox1"), W(step[1]));
    }
}

TEST_F(ListsTest, EnterInAnEditableListAddsNoEntry)
{
    replaceText("ComboBox1", QText("my_zone"));
    key(Qt::Key_Return); // "Далее >"
    EXPECT_EQ(combo("ComboBox1")->count(), 24);
    EXPECT_EQ(combo("ComboBox1")->findText(QText("my_zone")), -1);
    EXPECT_EQ(bytes("ComboBox1"), "my_zone");
    EXPECT_EQ(pages()->currentIndex(), 1);

    const int rooms = combo("ComboBox6")->count();
    typeInto("ComboBox6", QText("yard"));
    key(Qt::Key_Return);
    EXPECT_EQ(combo("ComboBox6")->count(), rooms);
    EXPECT_EQ(combo("ComboBox6")->findText(QText("yard")), -1);
    EXPECT_EQ(bytes("ComboBox6"), "yard");
}

TEST_F(ListsTest, PickOnlyListTypeAheadMakesOnePrefixUntilAPause)
{
    showPage(1);
    focus("ComboBox8");
    typeText(QText("вн")); // one prefix: "вн", not "в" then "н"
    EXPECT_EQ(bytes("ComboBox8"), W("вниз"));
    QTest::qWait(600);
    typeText(QText("з")); // a new prefix after the pause
    EXPECT_EQ(bytes("ComboBox8"), W("запад"));
    typeText(QText("ю")); // "зю" begins no side: the pick stays
    EXPECT_EQ(bytes("ComboBox8"), W("запад"));

    showPage(0);
    focus("ComboBox2");
    typeText(QText("12"));
    EXPECT_EQ(bytes("ComboBox2"), W("12 - в воздухе"));
}

TEST_F(ListsTest, TypeAheadCountsAsAPick)
{
    showPage(1);
    focus("ComboBox4");
    typeText(QText("м")); // минерал, the first material that begins so
    EXPECT_EQ(bytes("ComboBox4"), W("минерал"));
    ASSERT_EQ(combo("ComboBox5")->count(), 15);
    EXPECT_EQ(combo("ComboBox5")->itemText(0), QText("неизвестный камень"));
    typeText(QText("е"));
    EXPECT_EQ(bytes("ComboBox4"), W("металл"));
    EXPECT_EQ(combo("ComboBox5")->itemText(0), QText("алюминий"));
    EXPECT_EQ(combo("ComboBox5")->currentIndex(), -1);
}

TEST_F(ListsTest, PickingAMaterialRefillsItsKindsOnItsOwnDoor)
{
    showPage(1);
    pickByMouse(combo("ComboBox4"), 1);
    EXPECT_EQ(combo("ComboBox5")->count(), 14);
    EXPECT_EQ(combo("ComboBox5")->itemText(3), QText("дуб"));
    EXPECT_EQ(combo("ComboBox13")->count(), 0);
    pickByMouse(combo("ComboBox5"), 3);
    EXPECT_EQ(bytes("ComboBox5"), W("дуб"));

    showPage(2);
    pickByKeyboard(combo("ComboBox12"), 3);
    EXPECT_EQ(combo("ComboBox13")->itemText(2), QText("железо"));
    EXPECT_EQ(bytes("ComboBox5"), W("дуб"));
    EXPECT_EQ(pages()->currentIndex(), 2); // Enter in the open list only picked
}

TEST_F(ListsTest, DoorCodeFollowsTypedAndPickedRooms)
{
    typeInto("Edit1", QText("garden_02"));
    click("Button1");
    QComboBox* from = combo("ComboBox6");

    typeInto("ComboBox6", QText("bri")); // completed to the bridge entry
    EXPECT_EQ(bytes("ComboBox6"), W("bridge         мост"));
    EXPECT_EQ(bytes("Edit18"), "bridgegarden_02");

    key(Qt::Key_Backspace); // the selected rest goes; the code follows at once
    EXPECT_EQ(bytes("Edit18"), "brigarden_02");

    const int arena = from->findText(QText("arena_001      арена"));
    ASSERT_GE(arena, 0);
    pickByMouse(from, arena);
    EXPECT_EQ(bytes("ComboBox6"), W("arena_001      арена"));
    EXPECT_EQ(bytes("Edit18"), "arena_001garden_02");

    focus(from);
    key(Qt::Key_Down); // the next room, picked by the arrow key
    EXPECT_EQ(bytes("ComboBox6"), W("arena_002      арена"));
    EXPECT_EQ(bytes("Edit18"), "arena_002garden_02");

    pickByKeyboard(from, arena);
    EXPECT_EQ(bytes("Edit18"), "arena_001garden_02");

    // "Куда" takes part the same way; a typed room with a blank gives its first word.
    replaceText("ComboBox7", QText("my room"));
    EXPECT_EQ(bytes("Edit18"), "arena_001my");
    replaceText("ComboBox7", QText("garden"));
    EXPECT_EQ(bytes("ComboBox7"), W("garden1        сад"));
    EXPECT_EQ(bytes("Edit18"), "arena_001garden1");

    // A room that begins with a blank gives nothing.
    replaceText("ComboBox6", QText(" x"));
    EXPECT_EQ(bytes("Edit18"), "garden1");
}

TEST_F(ListsTest, PickingWhileTheOtherRoomIsEmptyGivesThatRoomsKeyAlone)
{
    showPage(1);
    pickByMouse(combo("ComboBox6"), combo("ComboBox6")->findText(QText("bridge         мост")));
    EXPECT_EQ(bytes("Edit18"), "bridge");
}

TEST_F(ListsTest, DoorOutRoomsLeaveItsCodeAlone)
{
    showPage(2);
    typeInto("ComboBox14", QText("bri"));
    EXPECT_EQ(bytes("ComboBox14"), W("bridge         мост")); // completed all the same
    pickByMouse(combo("ComboBox15"), 0);
    typeInto("ComboBox15", QText("x"));
    EXPECT_EQ(bytes("Edit33"), "");
    EXPECT_EQ(bytes("Edit18"), "");
}

// The door code set by hand on page 3 and carried back by "< Назад", with the source room a whole
// entry that is not the list's current one: the state in which leaving the list used to pick.
class LeavingListsTest : public WindowTest
{
protected:
    void carryCustomCodeBack()
    {
        showPage(1);
        QComboBox* from = combo("ComboBox6");
        pickByMouse(from, from->findText(QText("arena_001      арена")));
        typeInto("ComboBox7", QText("myroom"));
        ASSERT_EQ(bytes("Edit18"), "arena_001myroom");
        click("Button2");
        replaceText("Edit33", QText("custom"));
        click("Button4");
        ASSERT_EQ(pages()->currentIndex(), 1);
        ASSERT_EQ(bytes("Edit18"), "custom");
        ASSERT_EQ(bytes("ComboBox6"), W("arena_001      арена"));
    }
};

TEST_F(LeavingListsTest, TabThroughARoomListLeavesTheDoorCode)
{
    carryCustomCodeBack();
    focus("ComboBox6");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox7"));
    key(Qt::Key_Tab);
    EXPECT_EQ(bytes("Edit18"), "custom");
    EXPECT_EQ(bytes("ComboBox6"), W("arena_001      арена"));
}

TEST_F(LeavingListsTest, AnotherWindowTakingTheFocusLeavesTheDoorCode)
{
    carryCustomCodeBack();
    focus("ComboBox6");
    visitAnotherWindow();
    EXPECT_EQ(bytes("Edit18"), "custom");
    click("Edit1"); // and the focus moves on within the window
    EXPECT_EQ(bytes("Edit18"), "custom");
}

// While typing, the box shows the letters as typed and the rest of the entry; the field, and so
// the door code, the script and the box once left, hold the entry's own letters.
TEST_F(ListsTest, ACompletedListShowsTheTypedLettersWhileTypingAndHoldsTheEntry)
{
    struct Row {
        int page;
        const char* list;
        const char* typed;
        const char* whileTyping;
        const char* entry;
        const char* doorCode; // of the door in, after typing
    };
    const Row rows[] = {
        {0, "ComboBox1", "ARV", "ARVest - город Арвест", "arvest - город Арвест", ""},
        {1, "ComboBox6", "BRI", "BRIdge         мост", "bridge         мост", "bridge"},
        {1, "ComboBox7", "BRI", "BRIdge         мост", "bridge         мост", "bridgebridge"},
        {2, "ComboBox14", "BRI", "BRIdge         мост", "bridge         мост", "bridgebridge"},
        {2, "ComboBox15", "BRI", "BRIdge         мост", "bridge         мост", "bridgebridge"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        showPage(row.page);
        replaceText(row.list, QText(row.typed));
        QLineEdit* line = combo(row.list)->lineEdit();
        EXPECT_EQ(bytes(row.list), W(row.whileTyping));
        EXPECT_EQ(line->selectionStart(), 3);
        EXPECT_EQ(line->selectedText(), QText(row.whileTyping).mid(3));
        EXPECT_EQ(bytes("Edit18"), row.doorCode); // the pick's key, whatever the letters
        key(Qt::Key_Tab);                         // leaving shows the entry itself
        EXPECT_NE(focusName(), QString::fromLatin1(row.list));
        EXPECT_EQ(bytes(row.list), W(row.entry));
        EXPECT_EQ(combo(row.list)->currentIndex(), combo(row.list)->findText(QText(row.entry)));
    }

    // Typing on after a completion: the next letter replaces the selected rest and completes
    // again, still in the typed letters; a pause in another window changes nothing of it.
    showPage(1);
    replaceText("ComboBox6", QText("ar"));
    EXPECT_EQ(bytes("ComboBox6"), W("arena_001      арена"));
    typeText(QText("EnA_002"));
    EXPECT_EQ(bytes("ComboBox6"), W("arEnA_002      арена"));
    EXPECT_EQ(bytes("Edit18"), "arena_002bridge");
    click("Edit8"); // leaving by the mouse
    EXPECT_EQ(bytes("ComboBox6"), W("arena_002      арена"));

    // The script takes the zone's key from the entry.
    typeInto("Edit1", QText("id"));
    typeInto("Edit2", QText("окно"));
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(scriptLines().at(8), "arvest");
}

TEST_F(ListsTest, LettersThatStopBeginningAnEntryStandAsTyped)
{
    fillDoorOut();
    replaceText("ComboBox14", QText("from x")); // "f" alone begins ForestTempleCorridor
    EXPECT_EQ(bytes("ComboBox14"), "from x");
    showPage(3);
    click("RadioButton13");
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(Holds(blocks[0], W("+д дверь_место from")));
}

TEST_F(ListsTest, WheelOverAListWithoutTheFocusChangesNothing)
{
    showPage(1);
    typeInto("Edit8", QText("калитка"));
    const char* lists[] = {"ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6",
                           "ComboBox7", "ComboBox8", "ComboBox9", "ComboBox10"};
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        const int index = combo(list)->currentIndex();
        const QString text = combo(list)->currentText();
        wheel(list, -1);
        wheel(list, 1);
        wheel(list, -1);
        EXPECT_EQ(combo(list)->currentIndex(), index);
        EXPECT_EQ(combo(list)->currentText(), text);
        EXPECT_EQ(focusName(), QStringLiteral("Edit8"));
    }
    EXPECT_EQ(bytes("Edit8"), W("калитка"));
    EXPECT_EQ(bytes("Edit14"), W("Калитка."));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // The same on the other pages' lists.
    showPage(0);
    focus("Edit1");
    wheel("ComboBox1", -1);
    wheel("ComboBox2", -1);
    EXPECT_EQ(bytes("ComboBox1"), W("default - неизвестно"));
    EXPECT_EQ(bytes("ComboBox2"), W("13 - освещенное помещение"));
}

TEST_F(ListsTest, WheelOverTheFocusedListPicksAsAKeyboardStepDoes)
{
    showPage(1);
    focus("ComboBox8");
    wheel("ComboBox8", -1);
    EXPECT_EQ(bytes("ComboBox8"), W("вверх"));
    focus("ComboBox4");
    wheel("ComboBox4", -1);
    wheel("ComboBox4", -1); // a pick: the kinds follow the material
    EXPECT_EQ(bytes("ComboBox4"), W("дерево"));
    EXPECT_EQ(combo("ComboBox5")->count(), 14);
}

} // namespace
