// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

namespace
{

using ListsTest = WindowTest;

TEST_F(ListsTest, TypedZoneCompletesToTheFirstEntryWithTheRestSelected)
{
    replaceText("ComboBox1", U("arv"));
    QComboBox* zone = combo("ComboBox1");
    EXPECT_EQ(bytes("ComboBox1"), W("arvest - город Арвест"));
    EXPECT_EQ(zone->lineEdit()->selectedText(), U("est - город Арвест"));
    EXPECT_EQ(zone->lineEdit()->selectionStart(), 3);
    EXPECT_EQ(zone->currentIndex(), 3);

    // Backspace takes the selected rest away and completes nothing again.
    key(Qt::Key_Backspace);
    EXPECT_EQ(bytes("ComboBox1"), "arv");
    EXPECT_FALSE(zone->lineEdit()->hasSelectedText());

    // Typing on: a text that begins no entry stands as typed.
    typeText(U("x y"));
    EXPECT_EQ(bytes("ComboBox1"), "arvx y");

    typeInto("Edit1", U("id"));
    typeInto("Edit2", U("окно"));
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
        typeText(U(step[0]));
        EXPECT_EQ(bytes("ComboBox1"), W(step[1]));
    }
}

TEST_F(ListsTest, EnterInAnEditableListAddsNoEntry)
{
    replaceText("ComboBox1", U("my_zone"));
    key(Qt::Key_Return); // "Далее >"
    EXPECT_EQ(combo("ComboBox1")->count(), 24);
    EXPECT_EQ(combo("ComboBox1")->findText(U("my_zone")), -1);
    EXPECT_EQ(bytes("ComboBox1"), "my_zone");
    EXPECT_EQ(pages()->currentIndex(), 1);

    const int rooms = combo("ComboBox6")->count();
    typeInto("ComboBox6", U("yard"));
    key(Qt::Key_Return);
    EXPECT_EQ(combo("ComboBox6")->count(), rooms);
    EXPECT_EQ(combo("ComboBox6")->findText(U("yard")), -1);
    EXPECT_EQ(bytes("ComboBox6"), "yard");
}

TEST_F(ListsTest, PickOnlyListTypeAheadMakesOnePrefixUntilAPause)
{
    showPage(1);
    focus("ComboBox8");
    typeText(U("вн")); // one prefix: "вн", not "в" then "н"
    EXPECT_EQ(bytes("ComboBox8"), W("вниз"));
    QTest::qWait(600);
    typeText(U("з")); // a new prefix after the pause
    EXPECT_EQ(bytes("ComboBox8"), W("запад"));
    typeText(U("ю")); // "зю" begins no side: the pick stays
    EXPECT_EQ(bytes("ComboBox8"), W("запад"));

    showPage(0);
    focus("ComboBox2");
    typeText(U("12"));
    EXPECT_EQ(bytes("ComboBox2"), W("12 - в воздухе"));
}

TEST_F(ListsTest, TypeAheadCountsAsAPick)
{
    showPage(1);
    focus("ComboBox4");
    typeText(U("м")); // минерал, the first material that begins so
    EXPECT_EQ(bytes("ComboBox4"), W("минерал"));
    ASSERT_EQ(combo("ComboBox5")->count(), 15);
    EXPECT_EQ(combo("ComboBox5")->itemText(0), U("неизвестный камень"));
    typeText(U("е"));
    EXPECT_EQ(bytes("ComboBox4"), W("металл"));
    EXPECT_EQ(combo("ComboBox5")->itemText(0), U("алюминий"));
    EXPECT_EQ(combo("ComboBox5")->currentIndex(), -1);
}

TEST_F(ListsTest, PickingAMaterialRefillsItsKindsOnItsOwnDoor)
{
    showPage(1);
    pickByMouse(combo("ComboBox4"), 1);
    EXPECT_EQ(combo("ComboBox5")->count(), 14);
    EXPECT_EQ(combo("ComboBox5")->itemText(3), U("дуб"));
    EXPECT_EQ(combo("ComboBox13")->count(), 0);
    pickByMouse(combo("ComboBox5"), 3);
    EXPECT_EQ(bytes("ComboBox5"), W("дуб"));

    showPage(2);
    pickByKeyboard(combo("ComboBox12"), 3);
    EXPECT_EQ(combo("ComboBox13")->itemText(2), U("железо"));
    EXPECT_EQ(bytes("ComboBox5"), W("дуб"));
    EXPECT_EQ(pages()->currentIndex(), 2); // Enter in the open list only picked
}

TEST_F(ListsTest, DoorCodeFollowsTypedAndPickedRooms)
{
    typeInto("Edit1", U("garden_02"));
    click("Button1");
    QComboBox* from = combo("ComboBox6");

    typeInto("ComboBox6", U("bri")); // completed to the bridge entry
    EXPECT_EQ(bytes("ComboBox6"), W("bridge         мост"));
    EXPECT_EQ(bytes("Edit18"), "bridgegarden_02");

    key(Qt::Key_Backspace); // the selected rest goes; the code follows at once
    EXPECT_EQ(bytes("Edit18"), "brigarden_02");

    const int arena = from->findText(U("arena_001      арена"));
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
    replaceText("ComboBox7", U("my room"));
    EXPECT_EQ(bytes("Edit18"), "arena_001my");
    replaceText("ComboBox7", U("garden"));
    EXPECT_EQ(bytes("ComboBox7"), W("garden1        сад"));
    EXPECT_EQ(bytes("Edit18"), "arena_001garden1");

    // A room that begins with a blank gives nothing.
    replaceText("ComboBox6", U(" x"));
    EXPECT_EQ(bytes("Edit18"), "garden1");
}

TEST_F(ListsTest, PickingWhileTheOtherRoomIsEmptyGivesThatRoomsKeyAlone)
{
    showPage(1);
    pickByMouse(combo("ComboBox6"), combo("ComboBox6")->findText(U("bridge         мост")));
    EXPECT_EQ(bytes("Edit18"), "bridge");
}

TEST_F(ListsTest, DoorOutRoomsLeaveItsCodeAlone)
{
    showPage(2);
    typeInto("ComboBox14", U("bri"));
    EXPECT_EQ(bytes("ComboBox14"), W("bridge         мост")); // completed all the same
    pickByMouse(combo("ComboBox15"), 0);
    typeInto("ComboBox15", U("x"));
    EXPECT_EQ(bytes("Edit33"), "");
    EXPECT_EQ(bytes("Edit18"), "");
}

} // namespace
