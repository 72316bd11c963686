// SPDX-License-Identifier: GPL-3.0-or-later
// Assistive technology is a user too: text a screen reader or a dictation tool sets through Qt's
// accessibility interface reaches the data as typing does, and the status line is announced.
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>

namespace
{

class AccessibilityTest : public WindowTest
{
protected:
    static QAccessibleInterface* accessible(QWidget* widget)
    {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(widget);
        if (!found)
            qFatal("no accessible interface");
        return found;
    }
    // The editable text a screen reader finds at a control: the box itself, or the text part
    // among an editable list's children.
    QAccessibleInterface* editablePart(const char* name) const
    {
        QAccessibleInterface* control = accessible(get(name));
        if (control->editableTextInterface())
            return control;
        for (int i = 0; i < control->childCount(); ++i) {
            QAccessibleInterface* child = control->child(i);
            if (child && child->editableTextInterface())
                return child;
        }
        qFatal("%s has no editable text", name);
    }
    void setValue(const char* name, const QString& text)
    {
        editablePart(name)->setText(QAccessible::Value, text);
    }
    void replaceAll(const char* name, const QString& text)
    {
        QAccessibleInterface* part = editablePart(name);
        const int length = part->textInterface()->characterCount();
        part->editableTextInterface()->replaceText(0, length, text);
    }
    void doAction(const char* name, const QString& action)
    {
        QAccessibleActionInterface* actions = accessible(get(name))->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(action)) << name;
        actions->doAction(action);
    }

    // The button's own action: a check box or radio button toggles, a push button presses.
    void activate(const char* name)
    {
        QAccessibleActionInterface* actions = accessible(get(name))->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        doAction(name, names.contains(QAccessibleActionInterface::toggleAction())
                           ? QAccessibleActionInterface::toggleAction()
                           : QAccessibleActionInterface::pressAction());
    }
};

TEST_F(AccessibilityTest, TextSetIntoBoxesRunsTheReactionsAndReachesTheScript)
{
    setValue("Edit1", QText("square_01"));
    replaceAll("Edit2", QText("площадь"));
    EXPECT_EQ(bytes("Edit3"), W("площади")) << "the case forms follow";
    EXPECT_EQ(bytes("Edit7"), W("площадью"));
    editablePart("Edit2")->editableTextInterface()->insertText(7, QText("ка"));
    EXPECT_EQ(bytes("Edit2"), W("площадька"));
    editablePart("Edit2")->editableTextInterface()->deleteText(7, 9);
    EXPECT_EQ(bytes("Edit3"), W("площади"));

    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(status(), W("Ок"));
    EXPECT_TRUE(Holds(scriptLines(), "square_01"));
    EXPECT_TRUE(Holds(scriptLines(), W("площадью")));

    // A door's name: the short description follows; a character the code page lacks becomes
    // "?" in the box as in the field, once, with no loop between box and field.
    setValue("Edit8", QText("калитка中"));
    EXPECT_EQ(bytes("Edit8"), W("калитка?"));
    EXPECT_EQ(form->model().doorIn().names.nominative, W("калитка?"));
    EXPECT_EQ(bytes("Edit14"), W("Калитка?."));
}

TEST_F(AccessibilityTest, TextSetIntoAnEditableListIsTypingThere)
{
    typeInto("Edit1", QText("garden_02"));
    click("Button1"); // carries the identifier into "Куда" from code: no completion
    EXPECT_EQ(bytes("ComboBox7"), "garden_02");
    EXPECT_EQ(bytes("Edit18"), "garden_02"); // the code the empty rooms made follows them

    // A list without the focus: completed, it shows the entry at once.
    focus("Edit8");
    setValue("ComboBox6", QText("BRI"));
    EXPECT_EQ(bytes("ComboBox6"), W("bridge         мост"));
    EXPECT_EQ(combo("ComboBox6")->currentIndex(),
              combo("ComboBox6")->findText(QText("bridge         мост")));
    EXPECT_EQ(bytes("Edit18"), "bridgegarden_02") << "the list's reaction ran";

    // The list the user is in shows the typing, until it is left.
    focus("ComboBox7");
    replaceAll("ComboBox7", QText("ar"));
    EXPECT_EQ(bytes("ComboBox7"), W("arena_001      арена"));
    EXPECT_EQ(combo("ComboBox7")->lineEdit()->selectedText(), QText("ena_001      арена"));
    EXPECT_EQ(bytes("Edit18"), "bridgearena_001");

    // A text that completes nothing stands as set.
    replaceAll("ComboBox7", QText("my room"));
    EXPECT_EQ(bytes("ComboBox7"), "my room");
    EXPECT_EQ(bytes("Edit18"), "bridgemy");

    showPage(1);
    typeInto("Edit8", QText("калитка"));
    pickByKeyboard(combo("ComboBox4"), 1);
    typeInto("Edit15", QText("20"));
    typeInto("Edit16", QText("100"));
    showPage(3);
    click("RadioButton12");
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(Holds(blocks[0], W("+д дверь_место bridge")));
    EXPECT_TRUE(Holds(blocks[0], W("+д дверь my")));
    EXPECT_TRUE(Holds(blocks[0], W("+д дверь_код bridgemy")));
}

TEST_F(AccessibilityTest, MultiLineBoxesCheckBoxesAndRadioButtonsTakeTheirActions)
{
    showPage(1);
    replaceAll("Memo2", QText("Старая дверь.\nСкрипит."));
    EXPECT_EQ(form->model().doorIn().fullDescription, W("Старая дверь.\nСкрипит."));

    ASSERT_FALSE(edit("Edit17")->isEnabled());
    activate("CheckBox2");
    EXPECT_TRUE(check("CheckBox2")->isChecked());
    EXPECT_TRUE(form->model().doorIn().hasLock);
    EXPECT_TRUE(edit("Edit17")->isEnabled()) << "the lock's handler ran";
    setValue("Edit17", QText("тайна"));
    EXPECT_EQ(form->model().doorIn().lockPassword, W("тайна"));

    fillLocation();
    showPage(3);
    activate("RadioButton10");
    ASSERT_TRUE(QTest::qWaitFor([this] { return radio("RadioButton10")->isChecked(); }));
    EXPECT_EQ(status(), W("Ок")) << "choosing another kind generates";
    EXPECT_EQ(scriptLines().size(), 11u);
}

// A screen reader reads the command box, where the focus lands after a generation, with its
// description: the status line and the mark beside it.
TEST_F(AccessibilityTest, TheCommandBoxCarriesTheStatusLineAndTheMark)
{
    const auto description = [this] {
        return accessible(get("Memo1"))->text(QAccessible::Description);
    };
    EXPECT_EQ(description(), QStringLiteral("Ok"));
    fillLocation();
    generate();
    const QString doorInMissing = QText("Не полностью указаны сведения о двери в локацию!");
    EXPECT_EQ(accessible(get("Label53"))->text(QAccessible::Name), doorInMissing);
    EXPECT_EQ(focusName(), QStringLiteral("Memo1"));
    EXPECT_TRUE(
        description().startsWith(doorInMissing + QLatin1Char('\n') + QText("Скрипт неполный: ")))
        << description().toStdString();

    click("RadioButton10");
    EXPECT_EQ(description(), QText("Ок"));

    showPage(0);
    typeInto("Edit1", QText("x"));
    EXPECT_EQ(description(), QText("Ок\nСкрипт устарел: нажмите «Далее >» на странице 3"));

    showPage(3);
    click("Memo1");
    QTest::keyClick(memo("Memo1"), Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    dialogs.staleAnswers = {Dialogs::StaleScript::AsIs}; // the box is emptied, not brought up to date
    click("Button8");
    EXPECT_TRUE(description().startsWith(QText("Нечего копировать: поле команд пусто!")));
}

// A new status while the focus stays on a button of the result page becomes that button's
// description (the change a screen reader reads out), until the focus leaves it: then the tooltip
// describes it again, exactly. An unchanged status and one that changes out of sight are no news.
// (What the desktop's accessibility bus carries of it is heard by a listener in a11y_tests.)
TEST_F(AccessibilityTest, ANewStatusDescribesTheFocusedButtonUntilTheFocusLeavesIt)
{
    const auto description = [this](const char* name) {
        return ToCp1251(accessible(get(name))->text(QAccessible::Description));
    };
    const std::string copyTip = W("Скопировать команды в буфер обмена (Enter)");
    const std::string refreshTip =
        W("Составить скрипт заново по страницам, оставаясь на этой странице (F5)");
    fillLocation();
    showPage(3);
    click("RadioButton10");
    ASSERT_EQ(scriptLines().size(), 11u);
    EXPECT_EQ(description("Button8"), copyTip) << "the tooltip stands for the description";

    focus("Button8");
    key(Qt::Key_Space);
    ASSERT_EQ(status(), W("Скопировано: 11 строк"));
    EXPECT_EQ(description("Button8"), W("Скопировано: 11 строк"));
    EXPECT_EQ(description("Memo1"), W("Скопировано: 11 строк")) << "the box says it as before";

    // The next status replaces it on the same button; leaving brings the tooltip back, and
    // the button's own description stays empty, so that a later tooltip shows through too.
    key(Qt::Key_F5);
    ASSERT_EQ(status(), W("Ок"));
    EXPECT_EQ(description("Button8"), W("Ок"));
    EXPECT_EQ(description("RefreshButton"), refreshTip) << "the key's button has no focus";
    key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("Button9"));
    EXPECT_EQ(description("Button8"), copyTip);
    EXPECT_TRUE(button("Button8")->accessibleDescription().isEmpty());
    EXPECT_EQ(description("Button9"), W("Сохранить все страницы в файл проекта (Ctrl+S)"))
        << "moving the focus is no news";

    // The same status once more is not told again.
    focus("Button8");
    key(Qt::Key_Space);
    key(Qt::Key_Space);
    ASSERT_EQ(status(), W("Скопировано: 11 строк"));
    key(Qt::Key_Tab);
    focus("Button8");
    key(Qt::Key_Space);
    EXPECT_EQ(description("Button8"), copyTip);

    // Typing on another page puts the generated status back out of sight: the box typed in
    // keeps its own description.
    showPage(0);
    const QString nameTip = edit("Edit1")->toolTip();
    typeInto("Edit1", QText("x"));
    ASSERT_EQ(status(), W("Ок"));
    EXPECT_EQ(accessible(get("Edit1"))->text(QAccessible::Description), nameTip);
}

} // namespace
