// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QClipboard>
#include <iterator>

namespace
{

using NavigationTest = WindowTest;

// One press of a page button. Pages count from 0, and the object name in `button` doubles as the
// trace label, so a failing row names itself.
struct Move {
    int from;
    const char* button;
    int to;
    const char* focusAfter; // the first control of the new page in tab order
};

// Both directions between neighbouring pages are listed, and a page expects the same first control
// from either side: page 1 gives ComboBox3 whether reached by Button1 from page 0 or by Button4
// from page 2.
const Move kMoves[] = {
    {0, "Button1", 1, "ComboBox3"}, {1, "Button3", 0, "Edit1"}, {1, "Button2", 2, "ComboBox11"},
    {2, "Button4", 1, "ComboBox3"}, {2, "Button5", 3, "Memo1"}, {3, "Button6", 2, "ComboBox11"},
};

// Every row sets its own start page with showPage, so no row depends on where the one before it
// ended.
TEST_F(NavigationTest, ButtonsMoveAndPutTheFocusOnTheNewPagesFirstControl)
{
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.button);
        showPage(m.from);
        click(m.button); // the click gives the button the focus, on the page being left
        EXPECT_EQ(pages()->currentIndex(), m.to);
        EXPECT_EQ(focusName(), QString::fromLatin1(m.focusAfter));
    }
}

// Each door page is left with the focus on a control that is not its first (Edit15, Edit30,
// Edit16). A window that restored the last focused control would report one of those names instead
// of the first in tab order.
TEST_F(NavigationTest, PageShownAgainFocusesItsFirstControlNotTheLastFocused)
{
    showPage(1);
    click("Edit15");
    click("Button2");
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox11"));
    click("Edit30");
    click("Button4");
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox3"));

    // By the tabs as well: the focus was on the page being left.
    click("Edit16");
    clickTab(2);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox11"));
    clickTab(1);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox3"));
    clickTab(0);
    EXPECT_EQ(focusName(), QStringLiteral("Edit1"));
}

// The counterpart of the two Next tests: the same kinds of fields are filled, but the pages change
// by their tabs. The values set differ from the start-up ones, so anything copied by mistake would
// show in the checks.
TEST_F(NavigationTest, TabClicksNeitherCarryNorCopyNorGenerate)
{
    typeInto("Edit1", QText("yard_01"));
    clickTab(1);
    // Button1 would have put "yard_01" here.
    EXPECT_EQ(bytes("ComboBox7"), "");

    // Everything the copy would carry, set on the door-in page.
    pickByKeyboard(combo("ComboBox8"), 5); // север
    click("CheckBox1");
    // This tick has to come before the typing into Edit17, which is disabled while CheckBox2 is
    // clear.
    click("CheckBox2");
    typeInto("Edit17", QText("ключ"));
    typeInto("ComboBox6", QText("yard"));
    click("CheckBox3");
    pickByKeyboard(combo("ComboBox9"), 2);
    pickByKeyboard(combo("ComboBox10"), 3);

    clickTab(2);
    // Index 0 is the start-up row. A copy would have turned север round and selected юг.
    EXPECT_EQ(combo("ComboBox16")->currentIndex(), 0);
    for (const char* flag : {"CheckBox4", "CheckBox5", "CheckBox6"})
        EXPECT_FALSE(check(flag)->isChecked()) << flag;
    EXPECT_EQ(bytes("Edit32"), "");
    // Still disabled, so the handler that follows the lock's tick has not run for this door
    // either.
    EXPECT_FALSE(edit("Edit32")->isEnabled());
    EXPECT_EQ(bytes("ComboBox14"), "");
    EXPECT_EQ(bytes("ComboBox15"), "");
    EXPECT_EQ(bytes("Edit33"), "");
    EXPECT_EQ(combo("ComboBox17")->currentIndex(), 0);
    EXPECT_EQ(combo("ComboBox18")->currentIndex(), 0);

    // Nor back: a change on page 3 stays there when page 2 is shown by its tab.
    pickByKeyboard(combo("ComboBox16"), 4); // запад
    clickTab(1);
    // Button4 would have written восток here, the opposite of запад.
    EXPECT_EQ(bytes("ComboBox8"), W("север"));

    clickTab(3);
    // An empty script and an untouched status line show that arriving by the tab starts no
    // generation, unlike Button5.
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), "Ok");
}

// Button1 writes the identifier into one room box of each door, ComboBox7 and ComboBox14, and
// leaves the other two, ComboBox6 and ComboBox15, alone. With ComboBox6 empty, the code in Edit18
// is the carried identifier by itself.
TEST_F(NavigationTest, NextOnLocationPageCarriesTheIdentifierAsTyped)
{
    // "arena" begins room entries, but a carried identifier is never completed.
    typeInto("Edit1", QText("arena"));
    click("Button1");
    EXPECT_EQ(bytes("ComboBox7"), "arena");
    // No list row is selected, only text is set. A completion would have replaced "arena" with a
    // whole entry such as "arena_001      арена".
    EXPECT_EQ(combo("ComboBox7")->currentIndex(), -1);
    EXPECT_EQ(bytes("ComboBox14"), "arena");
    EXPECT_EQ(bytes("ComboBox6"), "");
    EXPECT_EQ(bytes("ComboBox15"), "");
    EXPECT_EQ(bytes("Edit18"), "arena"); // the code the rooms made follows them

    // Again after a change, over a picked room.
    typeInto("ComboBox7", QText("x"));
    // The typed "x" makes ComboBox7 differ from Edit1, so the next carry has to overwrite
    // something. The way back by Button3 brings nothing with it.
    click("Button3");
    // typeInto adds to the text already there: "arena" and "_2" give "arena_2". Had the "x" come
    // back with Button3, the result would differ.
    typeInto("Edit1", QText("_2"));
    click("Button1");
    EXPECT_EQ(bytes("ComboBox7"), "arena_2");
    EXPECT_EQ(bytes("ComboBox14"), "arena_2");
    EXPECT_EQ(bytes("Edit18"), "arena_2"); // made by the rooms, so rebuilt with them

    // An empty identifier empties both rooms.
    click("Button3");
    // Empty text is carried like other text and clears the rooms. A side behaves otherwise: an
    // empty one leaves the other door as it was, see EmptySideLeavesTheOtherDoorsSide.
    edit("Edit1")->selectAll();
    key(Qt::Key_Delete);
    click("Button1");
    EXPECT_EQ(bytes("ComboBox7"), "");
    EXPECT_EQ(bytes("ComboBox14"), "");
}

// Button2 mirrors one door onto the other: the side becomes its opposite and the rooms change
// places (ComboBox6 to ComboBox15, ComboBox7 to ComboBox14), while the flags, password, code and
// the last two selections go over unchanged.
TEST_F(NavigationTest, NextOnDoorInCopiesTheReverseDoorOntoDoorOut)
{
    typeInto("Edit1", QText("yard_01"));
    click("Button1");
    pickByKeyboard(combo("ComboBox8"), 6); // северо-восток
    click("CheckBox1");
    click("CheckBox2");
    typeInto("Edit17", QText("ключ"));
    // The row is looked up by its text, so its place in the list may change. findText returns -1
    // when the entry is missing, which the assertion below catches before the pick.
    const int arena = combo("ComboBox6")->findText(QText("arena_001      арена"));
    ASSERT_GE(arena, 0);
    pickByMouse(combo("ComboBox6"), arena);
    // Only the identifier of the picked entry enters the code, not the padding or the description:
    // "arena_001" followed by "yard_01". It must hold here, because the same value is expected on
    // the other page below.
    ASSERT_EQ(bytes("Edit18"), "arena_001yard_01");
    click("CheckBox3");
    pickByKeyboard(combo("ComboBox9"), 2);
    pickByKeyboard(combo("ComboBox10"), 2);
    // Not coupled: these stay on their own page.
    typeInto("Edit8", QText("дверь"));
    typeInto("Edit15", QText("5"));
    click("RadioButton3");

    click("Button2");
    ASSERT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(bytes("ComboBox16"), W("юго-запад"));
    EXPECT_TRUE(check("CheckBox4")->isChecked());
    EXPECT_TRUE(check("CheckBox5")->isChecked());
    EXPECT_TRUE(edit("Edit32")->isEnabled()); // the lock handler ran
    EXPECT_EQ(bytes("Edit32"), W("ключ"));
    EXPECT_EQ(bytes("ComboBox14"), "yard_01");
    EXPECT_EQ(bytes("ComboBox15"), W("arena_001      арена"));
    // The same code as on the door-in page, although the rooms have changed places.
    EXPECT_EQ(bytes("Edit33"), "arena_001yard_01");
    EXPECT_TRUE(check("CheckBox6")->isChecked());
    EXPECT_EQ(combo("ComboBox17")->currentIndex(), 2);
    EXPECT_EQ(combo("ComboBox18")->currentIndex(), 2);

    EXPECT_EQ(bytes("Edit23"), "");
    EXPECT_EQ(bytes("Edit29"), "");
    EXPECT_EQ(bytes("Edit30"), "");
    EXPECT_TRUE(radio("RadioButton5")->isChecked());
    EXPECT_EQ(combo("ComboBox11")->currentIndex(), 0);
}

// The mirror copy in the other direction, from Button4. The door-in page is first given values
// that disagree with the door-out page, so the checks tell overwriting ("old" becomes "new") from
// merely filling empty fields.
TEST_F(NavigationTest, BackOnDoorOutCopiesTheReverseDoorOntoDoorIn)
{
    showPage(1);
    click("CheckBox2"); // ticked on page 2, unticked on page 3: the copy back unticks it
    typeInto("Edit17", QText("old"));
    typeInto("Edit15", QText("5"));
    showPage(2);
    pickByKeyboard(combo("ComboBox16"), 1); // вверх
    click("CheckBox4");
    click("CheckBox5"); // the password is typed while its box is enabled, then the lock cleared
    typeInto("Edit32", QText("new"));
    click("CheckBox5");
    typeInto("ComboBox14", QText("yard"));
    typeInto("ComboBox15", QText("zoo"));
    typeInto("Edit33", QText("typed"));
    pickByKeyboard(combo("ComboBox17"), 4);
    pickByKeyboard(combo("ComboBox18"), 1);
    typeInto("Edit30", QText("9"));

    click("Button4");
    ASSERT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(bytes("ComboBox8"), W("вниз"));
    EXPECT_TRUE(check("CheckBox1")->isChecked());
    EXPECT_FALSE(check("CheckBox2")->isChecked());
    // Clearing the tick by the copy also disables the password box, as a click on it would.
    EXPECT_FALSE(edit("Edit17")->isEnabled());
    EXPECT_EQ(bytes("Edit17"), "new"); // copied although its box is disabled
    EXPECT_EQ(bytes("ComboBox6"), "zoo");
    EXPECT_EQ(bytes("ComboBox7"), "yard");
    EXPECT_EQ(bytes("Edit18"), "typed");
    EXPECT_FALSE(check("CheckBox3")->isChecked());
    EXPECT_EQ(combo("ComboBox9")->currentIndex(), 4);
    EXPECT_EQ(combo("ComboBox10")->currentIndex(), 1);
    // Edit30 holds "9" at this point, so the kept "5" shows that this pair of fields is not
    // coupled.
    EXPECT_EQ(bytes("Edit15"), "5");
}

// Every pair is tried from each door: the first side is picked on one page, and the button must
// show the second on the other.
TEST_F(NavigationTest, SidesTurnToTheirOppositesBothWays)
{
    const char* const pairs[][2] = {
        {"север", "юг"},
        {"северо-восток", "юго-запад"},
        {"северо-запад", "юго-восток"},
        {"вверх", "вниз"},
        {"восток", "запад"},
        {"юг", "север"},
        {"юго-запад", "северо-восток"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        showPage(1);
        pickByKeyboard(combo("ComboBox8"), combo("ComboBox8")->findText(QText(pair[0])));
        click("Button2");
        EXPECT_EQ(bytes("ComboBox16"), W(pair[1]));
        // ComboBox16 now holds the opposite, so the first side has to be picked again. For север
        // the way out gives юг; север is then picked here, and the way back must give юг in
        // ComboBox8. Without this pick the return would yield север.
        pickByKeyboard(combo("ComboBox16"), combo("ComboBox16")->findText(QText(pair[0])));
        click("Button4");
        EXPECT_EQ(bytes("ComboBox8"), W(pair[1]));
    }
}

// ComboBox8 still has its empty start-up row, which has no opposite, so Button2 must not clear or
// change the side already chosen for the other door.
TEST_F(NavigationTest, EmptySideLeavesTheOtherDoorsSide)
{
    showPage(2);
    pickByKeyboard(combo("ComboBox16"), 4); // запад
    showPage(1);
    click("Button2");
    EXPECT_EQ(bytes("ComboBox16"), W("запад"));
}

// The panel is 141 by 24 at rest and 300 by 100 with the focus. Three ways of losing the focus are
// tried for each door: the Tab key, a click on another control and a change of page.
TEST_F(NavigationTest, FullDescriptionPanelGrowsExactlyWhileItsBoxHasTheFocus)
{
    struct Door {
        int page;
        const char* memo;
        const char* panel;
        const char* next; // the control after the box in tab order
    };
    const Door doors[] = {{1, "Memo2", "Panel3", "Edit14"}, {2, "Memo3", "Panel4", "Edit29"}};
    for (const Door& d : doors) {
        SCOPED_TRACE(d.memo);
        QWidget* panel = get(d.panel);
        showPage(d.page);
        EXPECT_EQ(panel->size(), QSize(141, 24));

        click(d.memo);
        EXPECT_EQ(panel->size(), QSize(300, 100));
        EXPECT_EQ(memo(d.memo)->size(), QSize(300, 100)); // the box fills its panel
        key(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QString::fromLatin1(d.next));
        EXPECT_EQ(panel->size(), QSize(141, 24));
        EXPECT_EQ(bytes(d.memo), ""); // Tab types nothing into the box

        click(d.memo);
        click(d.next);
        EXPECT_EQ(panel->size(), QSize(141, 24));

        // A page change takes the focus away as well.
        click(d.memo);
        ASSERT_EQ(panel->size(), QSize(300, 100));
        clickTab(3);
        EXPECT_EQ(focusName(), QStringLiteral("Memo1"));
        // The size is read while the panel's page is hidden, so the shrinking may not wait until
        // that page is shown again.
        EXPECT_EQ(panel->size(), QSize(141, 24));
    }
}

// The grown panel must be above its siblings in the stacking order, not only larger. For each
// visible sibling it overlaps, the test asks the page which widget is on top at the middle of the
// overlap.
TEST_F(NavigationTest, EnlargedPanelLiesOverItsNeighbours)
{
    for (const char* name : {"Memo2", "Memo3"}) {
        SCOPED_TRACE(name);
        QWidget* box = get(name);
        QWidget* panel = box->parentWidget();
        QWidget* page = panel->parentWidget();
        // This lookup relies on the nesting box, panel, page: the panel has to be a direct child
        // of the page widget.
        showPage(pages()->indexOf(page));
        click(box);
        ASSERT_EQ(panel->size(), QSize(300, 100));
        int covered = 0;
        // Direct children only, because geometry() is relative to the parent. The rectangle of a
        // deeper widget, such as the box itself, could not be compared with the panel's.
        for (QWidget* neighbour :
             page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect overlap = neighbour->geometry() & panel->geometry();
            // The panel overlaps itself, and childAt does not report hidden widgets, so neither
            // says anything about the stacking.
            if (neighbour == panel || !neighbour->isVisible() || overlap.isEmpty())
                continue;
            ++covered;
            // childAt returns the innermost visible widget at the point, which may be the box
            // inside the panel rather than the panel, hence the isAncestorOf check.
            QWidget* top = page->childAt(overlap.center());
            EXPECT_TRUE(top == panel || panel->isAncestorOf(top))
                << neighbour->objectName().toStdString();
        }
        // Guards against an empty pass: if the panel overlapped nothing, the loop would have
        // checked nothing.
        EXPECT_GT(covered, 0);
    }
}

// Here the page change alone must move the focus and shrink the panel. In the other tests the
// mouse click on the button has already taken the focus from the box.
TEST_F(NavigationTest, MoveByButtonTakesTheFocusFromTheFullDescription)
{
    // A button pressed without taking the focus, as a keyboard shortcut presses it.
    struct Case {
        int page;
        const char* memo;
        const char* panel;
        const char* button;
        const char* focusAfter;
    };
    const Case cases[] = {{1, "Memo2", "Panel3", "Button2", "ComboBox11"},
                          {2, "Memo3", "Panel4", "Button4", "ComboBox3"},
                          {2, "Memo3", "Panel4", "Button5", "Memo1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        showPage(c.page);
        click(c.memo);
        ASSERT_EQ(get(c.panel)->size(), QSize(300, 100));
        // QAbstractButton::click() presses the button without moving the focus, so the box still
        // has it when the page changes.
        button(c.button)->click();
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focusAfter));
        EXPECT_EQ(get(c.panel)->size(), QSize(141, 24));
    }
}

// Ctrl+Tab goes to the next page and Ctrl+Shift+Tab to the previous one. Both are also pressed
// from inside an input control, the first from a full description, which must let the key through
// to the pages.
TEST_F(NavigationTest, CtrlTabMovesLikeATabClick)
{
    typeInto("Edit1", QText("yard_01"));
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox3"));
    EXPECT_EQ(bytes("ComboBox7"), ""); // nothing carried
    click("Memo2");
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(get("Panel3")->size(), QSize(141, 24));
    click("Edit23");
    key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox3"));
    // The focus returns to the first control and not to Memo2, which was focused when the page was
    // left, so the panel stays small.
    EXPECT_EQ(get("Panel3")->size(), QSize(141, 24));
}

TEST_F(NavigationTest, TabVisitsEachPageInItsOrder)
{
    struct Page {
        int index;
        std::vector<const char*> order;
    };
    // A radio group has one entry, its chosen button, since Tab stops there once. A control added
    // to a page needs its name here at its place in the tab order.
    const Page order[] = {
        {0,
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit5", "ComboBox1", "ComboBox2",
          "Button1", "Button11", "CheckBox7", "CheckBox8"}},
        {1, {"ComboBox3",  "Edit8",        "Edit9",     "Edit10",    "Edit11",    "Edit12",
             "Edit13",     "RadioButton1", "Memo2",     "Edit14",    "ComboBox4", "ComboBox5",
             "Edit15",     "Edit16",       "CheckBox1", "CheckBox2", "Edit17",    "ComboBox6",
             "ComboBox7",  "Edit18",       "CheckBox3", "CheckBox9", "ComboBox8", "ComboBox9",
             "ComboBox10", "Edit19",       "Edit20",    "Edit21",    "Edit22",    "Button2",
             "Button3",    "Button10"}},
        {2, {"ComboBox11", "Edit23",       "Edit24",    "Edit25",     "Edit26",     "Edit27",
             "Edit28",     "RadioButton5", "Memo3",     "Edit29",     "ComboBox12", "ComboBox13",
             "Edit30",     "Edit31",       "CheckBox4", "CheckBox5",  "Edit32",     "ComboBox14",
             "ComboBox15", "Edit33",       "CheckBox6", "ComboBox16", "ComboBox17", "ComboBox18",
             "Edit34",     "Edit35",       "Edit36",    "Edit37",     "Button5",    "Button4"}},
        {3, {"Memo1", "ListBox9", "RadioButton9", "Button6", "Button7", "Button8", "Button9",
             "RefreshButton", "SaveScriptButton"}},
    };
    // The passwords take part while their lock is ticked.
    showPage(1);
    // Without the two ticks Edit17 and Edit32 would be skipped, and every later stop on their
    // pages would come one place early.
    click("CheckBox2");
    showPage(2);
    click("CheckBox5");

    for (const Page& p : order) {
        SCOPED_TRACE(p.index);
        showPage(p.index);
        focus(p.order.front());
        QStringList visited;
        for (std::size_t i = 0; i < p.order.size(); ++i) {
            // The name is noted before the key is pressed, so the list begins with the control
            // focused above. The last Tab leaves the final control, and where it lands is not
            // compared.
            visited << focusName();
            key(Qt::Key_Tab);
        }
        QStringList expected;
        for (const char* name : p.order)
            expected << QString::fromLatin1(name);
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(pages()->currentIndex(), p.index); // Tab typed into no box
    }
}

// RadioButton3 is chosen because the group starts at RadioButton1, which would hide a Tab that
// always enters at the first button. The second Tab must leave the whole group, not step to the
// next button.
TEST_F(NavigationTest, TabEntersARadioGroupAtItsChosenButton)
{
    showPage(1);
    click("RadioButton3");
    focus("Edit13");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("RadioButton3"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("Memo2"));
}

// CheckBox2 is clear at start-up, so Edit17, which stands between these two controls in the tab
// order, is passed over.
TEST_F(NavigationTest, DisabledPasswordIsLeftOutOfTheTabOrder)
{
    showPage(1);
    focus("CheckBox2");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox6"));
}

// From a field, Enter acts as the page's forward button: Button1, Button2 or Button5. A focused
// button takes precedence, so Enter on Button3 goes back to page 0 where the default would go on
// to page 2.
TEST_F(NavigationTest, EnterPressesThePagesDefaultButtonOrTheFocusedButton)
{
    struct Case {
        int page;
        const char* focused;
        int pageAfter;
    };
    const Case cases[] = {
        {0, "Edit1", 1},
        {0, "Edit5", 1},
        {0, "ComboBox1", 1},
        {0, "ComboBox2", 1},
        {0, "CheckBox7", 1},
        {1, "Edit8", 2},
        {1, "RadioButton1", 2},
        {1, "ComboBox4", 2},
        {1, "CheckBox1", 2},
        {1, "ComboBox6", 2},
        {2, "Edit37", 3},
        {2, "CheckBox6", 3},
        // A focused button answers Enter itself.
        {0, "Button11", 0},
        {1, "Button3", 0},
        {1, "Button2", 2},
        {2, "Button4", 1},
        {3, "Button6", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        showPage(c.page);
        focus(c.focused);
        key(Qt::Key_Return);
        EXPECT_EQ(pages()->currentIndex(), c.pageAfter);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(dialogs.asked, 0);
}

// Enter has to run the button's whole action, so the identifier is carried to ComboBox7 and not
// only the page changed.
TEST_F(NavigationTest, EnterInATextBoxOfTheLocationPageActsAsNext)
{
    typeInto("Edit1", QText("yard_01"));
    key(Qt::Key_Return);
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(bytes("ComboBox7"), "yard_01");
    EXPECT_EQ(bytes("Edit1"), "yard_01");
}

TEST_F(NavigationTest, EnterOnTheDoorOutPageGeneratesAndLeavesTheFocusInTheCommandBox)
{
    fillLocation();
    showPage(2);
    focus("Edit23");
    key(Qt::Key_Enter); // the keypad's Enter as well
    ASSERT_EQ(pages()->currentIndex(), 3);
    // The message proves that Enter started a generation, since a change by the tab leaves "Ok".
    // Only the location is filled, so the missing door data are what gets reported.
    EXPECT_EQ(status(), W("Не полностью указаны сведения о двери в локацию!"));
    ASSERT_EQ(focusName(), QStringLiteral("Memo1"));

    // There Enter starts a new line and copies nothing.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const std::string before = script();
    // Ctrl+End moves the cursor behind the script, so the new line must appear at its very end.
    // From another position the break would split the text and the comparison would fail.
    QTest::keyClick(memo("Memo1"), Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Return);
    EXPECT_EQ(script(), before + "\n");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(pages()->currentIndex(), 3);
}

// A multi-line box keeps Enter for itself, so the page's default button must not fire and the page
// must stay.
TEST_F(NavigationTest, EnterInAFullDescriptionStartsANewLine)
{
    showPage(1);
    click("Memo2");
    typeText(QText("одна"));
    key(Qt::Key_Return);
    typeText(QText("две"));
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(bytes("Memo2"), W("одна\nдве"));
}

TEST_F(NavigationTest, NoButtonAnswersEscape)
{
    const char* const focused[] = {"Edit1",   "Button1", "ComboBox3", "Button10", "Edit23",
                                   "Button5", "Memo1",   "Button7",   "Button8"};
    // Parallel to `focused`: entry i is the page that holds control i, so both arrays have to grow
    // together.
    const int pageOf[] = {0, 0, 1, 1, 2, 2, 3, 3, 3};
    // A marker text: if Escape triggered a button that copies, the clipboard would no longer hold
    // it at the end.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    for (std::size_t i = 0; i < std::size(focused); ++i) {
        SCOPED_TRACE(focused[i]);
        showPage(pageOf[i]);
        focus(focused[i]);
        key(Qt::Key_Escape);
        EXPECT_EQ(pages()->currentIndex(), pageOf[i]);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), "Ok");
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// Button11 stands on the location page, so besides opening no dialog it must not act like Button1:
// the page stays and ComboBox7 receives no identifier.
TEST_F(NavigationTest, LoadProjectDoesNothing)
{
    typeInto("Edit1", QText("yard_01"));
    click("Button11");
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(bytes("Edit1"), "yard_01");
    EXPECT_EQ(bytes("ComboBox7"), "");
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(NavigationTest, ExitClosesTheWindowWithoutAsking)
{
    fillLocation(); // unsaved data are no reason to ask
    showPage(3);
    click("Button7");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

} // namespace
