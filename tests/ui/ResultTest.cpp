// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QClipboard>

namespace
{

using ResultTest = WindowTest;

const std::vector<std::string>& SquareBlock()
{
    // fillLocation's location with the start-up zone and type.
    static const std::vector<std::string> lines = W({
        "!локсоз",
        "square_01",
        "площадь",
        "площади",
        "площади",
        "площадь",
        "площадью",
        "площади",
        "default",
        "13",
        "7",
    });
    return lines;
}

TEST_F(ResultTest, LocationBlockFromTypedAndPickedFields)
{
    typeInto("Edit1", QText("arvest_7"));
    typeInto("Edit2", QText("окно"));
    replaceText("ComboBox1", QText("kap_t")); // completes to kap_tower
    pickByMouse(combo("ComboBox2"), 3);
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(status(), W("Ок"));
    EXPECT_EQ(script(), Joined(W({"!локсоз", "arvest_7", "окно", "окна", "окну", "окно", "окном",
                                  "окне", "kap_tower", "3", "7"})));
}

TEST_F(ResultTest, HandTypedCaseFormsAreWrittenFromTheirOwnBoxes)
{
    // Each box feeds its own line, whatever the control numbers say.
    click("CheckBox7");
    typeInto("Edit1", QText("id"));
    const char* const boxes[] = {"Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit5"};
    const char* const forms[] = {"им", "род", "дат", "вин", "твор", "пред"};
    for (int i = 0; i < 6; ++i)
        typeInto(boxes[i], QText(forms[i]));
    showPage(3);
    click("RadioButton10");
    EXPECT_EQ(script(), Joined(W({"!локсоз", "id", "им", "род", "дат", "вин", "твор", "пред",
                                  "default", "13", "7"})));
}

TEST_F(ResultTest, ChoosingAnotherKindGeneratesTheChosenKindOnly)
{
    fillLocation();
    showPage(3);
    click("RadioButton10");
    EXPECT_TRUE(radio("RadioButton10")->isChecked());
    EXPECT_FALSE(radio("RadioButton9")->isChecked());
    EXPECT_EQ(status(), W("Ок"));
    EXPECT_EQ(script(), Joined(SquareBlock()));

    click("RadioButton9"); // the door in is incomplete
    EXPECT_EQ(status(), W("Не полностью указаны сведения о двери в локацию!"));
    EXPECT_EQ(script(), Joined(SquareBlock()));
}

TEST_F(ResultTest, ClickOnTheChosenKindGeneratesNothing)
{
    fillLocation();
    showPage(3);
    click("RadioButton10");
    ASSERT_EQ(script(), Joined(SquareBlock()));

    click("Memo1");
    QTest::keyClick(memo("Memo1"), Qt::Key_End, Qt::ControlModifier);
    typeText(QText("правка"));
    click("RadioButton10");
    EXPECT_TRUE(radio("RadioButton10")->isChecked());
    EXPECT_EQ(script(), Joined(SquareBlock()) + W("правка"));
}

TEST_F(ResultTest, ClickOnTheStartUpKindGeneratesNothing)
{
    fillLocation();
    showPage(3);
    click("RadioButton9");
    EXPECT_EQ(status(), "Ok");
    EXPECT_EQ(script(), "");
}

TEST_F(ResultTest, ArrowKeysChooseAnotherKindAndGenerate)
{
    fillLocation();
    showPage(3);
    focus("RadioButton9");
    key(Qt::Key_Down);
    EXPECT_TRUE(radio("RadioButton10")->isChecked());
    EXPECT_FALSE(radio("RadioButton9")->isChecked());
    EXPECT_EQ(script(), Joined(SquareBlock()));
    EXPECT_EQ(status(), W("Ок"));
}

TEST_F(ResultTest, NextOnDoorOutGeneratesEveryTimeReplacingEdits)
{
    fillLocation();
    generate();
    const std::string first = script();
    ASSERT_EQ(first, Joined(SquareBlock()));
    click("Memo1");
    typeText(QText("мусор"));
    ASSERT_NE(script(), first);
    click("Button6");
    click("Button5");
    EXPECT_EQ(script(), first);
    EXPECT_EQ(status(), W("Не полностью указаны сведения о двери в локацию!"));
}

TEST_F(ResultTest, FreshWindowReportsTheIncompleteLocationFirst)
{
    generate();
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), W("Не полностью указаны сведения о локации!"));
}

TEST_F(ResultTest, IncompleteDoorOutKeepsTheBlocksBeforeIt)
{
    fillDoorIn();
    showPage(3);
    click("RadioButton11");
    EXPECT_EQ(status(), W("Не полностью указаны сведения о двери из локации!"));
    const auto blocks = doorBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    // The case forms as the last letter makes them: no spelling rule corrects "калиткы".
    EXPECT_EQ(blocks[0][1], W("+д назв калитка, калиткы, калитке, калитку, калиткой, калитке"));
    EXPECT_EQ(scriptLines().size(), blocks[0].size());
}

TEST_F(ResultTest, CopyPutsTheBoxWithCrLfAfterEveryLineOnTheClipboard)
{
    fillLocation();
    showPage(3);
    click("RadioButton10");
    click("Button8");
    EXPECT_EQ(ToCp1251(QApplication::clipboard()->text()), Joined(SquareBlock(), "\r\n"));
    // The whole text stays selected.
    EXPECT_EQ(memo("Memo1")->textCursor().selectedText().size(),
              memo("Memo1")->toPlainText().size());
}

TEST_F(ResultTest, CopyTakesTheUsersEditsOfTheBox)
{
    fillLocation();
    showPage(3);
    click("RadioButton10");
    click("Memo1");
    QTest::keyClick(memo("Memo1"), Qt::Key_End, Qt::ControlModifier);
    typeText(QText("+д доп"));
    key(Qt::Key_Return);
    typeText(QText("ещё"));
    click("Button8");
    EXPECT_EQ(ToCp1251(QApplication::clipboard()->text()),
              Joined(SquareBlock(), "\r\n") + W("+д доп\r\nещё"));
}

TEST_F(ResultTest, CopyOfAnEmptyBoxLeavesTheClipboardAsItWas)
{
    QApplication::clipboard()->setText(QText("прежнее"));
    showPage(3);
    click("Button8");
    EXPECT_EQ(QApplication::clipboard()->text(), QText("прежнее"));

    // Enter on the result page presses the copy button.
    click("Memo1");
    typeText(QText("abc"));
    focus("RadioButton9");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
}

TEST_F(ResultTest, NoBreakSpacesSurviveDescriptionsCommandBoxAndClipboard)
{
    const QString nbsp(QChar(0xA0));
    fillDoorOut();
    click("Memo3");
    typeText(QText("два") + nbsp + QText("шага"));
    EXPECT_EQ(bytes("Memo3"), W("два") + "\xA0" + W("шага"));
    click("Edit30"); // the box shrinks back and keeps its text
    EXPECT_EQ(bytes("Memo3"), W("два") + "\xA0" + W("шага"));

    showPage(3);
    click("RadioButton13");
    EXPECT_TRUE(Holds(scriptLines(), W("два") + "\xA0" + W("шага"))) << script();
    click("Memo1");
    QTest::keyClick(memo("Memo1"), Qt::Key_End, Qt::ControlModifier);
    typeText(QText("x") + nbsp + QText("y"));
    click("Button8");
    const std::string copied = ToCp1251(QApplication::clipboard()->text());
    EXPECT_NE(copied.find(W("два") + "\xA0" + W("шага") + "\r\n"), std::string::npos);
    EXPECT_EQ(copied.substr(copied.size() - 3), "x\xA0y");
}

} // namespace
