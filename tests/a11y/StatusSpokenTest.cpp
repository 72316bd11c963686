// SPDX-License-Identifier: GPL-3.0-or-later
// The status line reaches a screen reader through the real accessibility bus: what a listener
// registered there hears when a command changes the status while the focus stays on its button.
#include "AccessibilityBus.h"
#include "AtspiListener.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QTemporaryDir>

namespace
{

class StatusSpokenTest : public WindowTest
{
protected:
    void SetUp() override
    {
        if (!AccessibilityBusFailure().empty())
            GTEST_SKIP() << "no accessibility bus: " << AccessibilityBusFailure();
        WindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 15000))
            << "the bridge to the accessibility bus did not start";
    }

    // With the bridge on, the window gets each key only once the accessibility registry has
    // let it through (a screen reader may take keys for itself); the key is sent and its effect
    // waited for.
    template <class Done> void press(Qt::Key k, Done done)
    {
        key(k);
        ASSERT_TRUE(QTest::qWaitFor(done, 5000)) << "the key did not arrive";
    }
    // Text set as a dictation tool sets it, at once.
    void setText(const char* name, const char* utf8)
    {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(get(name));
        ASSERT_TRUE(box && box->editableTextInterface());
        box->setText(QAccessible::Value, QText(utf8));
    }

    // Whether the listener heard the object of that name change its description to the text,
    // compared as the program's bytes.
    static bool heardDescription(const char* object, const char* text)
    {
        return QTest::qWaitFor(
            [&] {
                for (const HeardChange& change : Heard().all()) {
                    if (change.property == QLatin1String("accessible-description") &&
                        ToCp1251(change.object) == W(object) && ToCp1251(change.value) == W(text))
                        return true;
                }
                return false;
            },
            5000);
    }
    static std::string everythingHeard()
    {
        std::string all;
        for (const HeardChange& change : Heard().all())
            all += (change.property + QLatin1Char(' ') + change.object + QStringLiteral(": ") +
                    change.value + QLatin1Char('\n'))
                       .toStdString();
        return all;
    }

    // A location's script, generated, the result page shown.
    void generateLocation()
    {
        setText("Edit1", "square_01");
        setText("Edit2", "площадь");
        showPage(3);
        click("RadioButton10");
        ASSERT_EQ(status(), W("Ок"));
        ASSERT_EQ(scriptLines().size(), 11u);
    }
};

TEST_F(StatusSpokenTest, ACopyIsHeardOnTheFocusedButtonAndItsTooltipComesBackAfter)
{
    generateLocation();
    focus("Button8");
    Heard().clear();
    press(Qt::Key_Space, [this] { return status() == W("Скопировано: 11 строк"); });
    EXPECT_TRUE(heardDescription("Скопировать в буфер", "Скопировано: 11 строк"))
        << everythingHeard();

    Heard().clear();
    press(Qt::Key_Tab, [this] { return focusName() != QStringLiteral("Button8"); });
    EXPECT_TRUE(
        heardDescription("Скопировать в буфер", "Скопировать команды в буфер обмена (Enter)"))
        << "the tooltip describes the button again\n"
        << everythingHeard();
}

TEST_F(StatusSpokenTest, ASaveAndARefreshAreHeardOnTheirButtons)
{
    generateLocation();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    dialogs.answers = {folder.filePath(QStringLiteral("zone.txt"))};
    focus("SaveScriptButton");
    Heard().clear();
    press(Qt::Key_Space, [this] { return status() == W("Скрипт сохранён: zone.txt"); });
    EXPECT_TRUE(heardDescription("Сохранить скрипт…", "Скрипт сохранён: zone.txt"))
        << everythingHeard();

    // F5 from the button that keeps the focus: the status goes back to the generation's.
    Heard().clear();
    press(Qt::Key_F5, [this] { return status() == W("Ок"); });
    EXPECT_TRUE(heardDescription("Сохранить скрипт…", "Ок")) << everythingHeard();
}

} // namespace
