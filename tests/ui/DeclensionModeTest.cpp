// SPDX-License-Identifier: GPL-3.0-or-later
// The declension mode's check box: its first state, its memory, and the names it fills.
#include "WindowFixture.h"

namespace
{

class DeclensionModeTest : public WindowTest
{
protected:
    // The five oblique forms a page shows, in case order.
    std::vector<std::string> forms(const std::array<const char*, 5>& edits) const
    {
        std::vector<std::string> shown;
        for (const char* name : edits)
            shown.push_back(bytes(name));
        return shown;
    }
    // The window closed and opened anew, as the next run of the program starts it.
    void reopen()
    {
        form.reset();
        form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs));
        form->show();
    }
    static constexpr std::array<const char*, 5> kLocation = {"Edit3", "Edit4", "Edit6", "Edit7",
                                                             "Edit5"};
    static constexpr std::array<const char*, 5> kDoorIn = {"Edit9", "Edit10", "Edit11", "Edit12",
                                                           "Edit13"};
    static constexpr std::array<const char*, 5> kDoorOut = {"Edit24", "Edit25", "Edit26",
                                                            "Edit27", "Edit28"};
};

TEST_F(DeclensionModeTest, OffAtFirstStartAndTodaysRuleFillsTheNames)
{
    QCheckBox* box = check("CheckBox8");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(bytes("CheckBox8"), W("Склонять по правилам"));
    EXPECT_EQ(box->geometry(), QRect(340, 64, 185, 21));
    typeInto("Edit2", QText("лесная поляна"));
    EXPECT_EQ(forms(kLocation), W({"лесная поляны", "лесная поляне", "лесная поляну",
                                   "лесная поляной", "лесная поляне"}));
}

TEST_F(DeclensionModeTest, TickedTheThreeNamesAreDeclinedByTheRules)
{
    click("CheckBox8");
    typeInto("Edit2", QText("лесная поляна"));
    EXPECT_EQ(forms(kLocation), W({"лесной поляны", "лесной поляне", "лесную поляну",
                                   "лесной поляной", "лесной поляне"}));
    showPage(1);
    click("RadioButton4"); // "Множ."
    typeInto("Edit8", QText("деревянные ворота"));
    EXPECT_EQ(forms(kDoorIn), W({"деревянных ворот", "деревянным воротам", "деревянные ворота",
                                 "деревянными воротами", "деревянных воротах"}));
    EXPECT_EQ(bytes("Edit14"), W("Деревянные ворота.")); // the short description as before
    showPage(2);
    click("RadioButton6"); // "Жен.": a bare noun in -ь follows the door's gender
    typeInto("Edit23", QText("дверь в подвал"));
    EXPECT_EQ(forms(kDoorOut), W({"двери в подвал", "двери в подвал", "дверь в подвал",
                                  "дверью в подвал", "двери в подвал"}));

    // Without "Автоподстановка падежей" the mode fills nothing, as today's rule does not.
    showPage(0);
    click("CheckBox7");
    replaceText("Edit2", QText("поле"));
    EXPECT_EQ(bytes("Edit3"), W("лесной поляны"));
}

TEST_F(DeclensionModeTest, RememberedByTheNextWindow)
{
    click("CheckBox8");
    reopen();
    EXPECT_TRUE(check("CheckBox8")->isChecked());
    typeInto("Edit2", QText("поле"));
    EXPECT_EQ(bytes("Edit3"), W("поля"));

    click("CheckBox8"); // and cleared, it stays clear
    reopen();
    EXPECT_FALSE(check("CheckBox8")->isChecked());
    typeInto("Edit2", QText("поле"));
    EXPECT_EQ(bytes("Edit3"), W("полеа"));
}

TEST_F(DeclensionModeTest, ComesRightAfterAutoCasesInTabOrder)
{
    focus("CheckBox7");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("CheckBox8"));
    key(Qt::Key_Space);
    EXPECT_TRUE(check("CheckBox8")->isChecked());
}

TEST_F(DeclensionModeTest, ChoosingAnotherGenderFillsTheDoorsFormsAgain)
{
    click("CheckBox8");
    showPage(1);
    typeInto("Edit8", QText("рель")); // "Муж." is chosen at start
    EXPECT_EQ(forms(kDoorIn), W({"реля", "релю", "рель", "релем", "реле"}));
    click("RadioButton2"); // "Жен."
    EXPECT_EQ(forms(kDoorIn), W({"рели", "рели", "рель", "релью", "рели"}));
    click("RadioButton1");
    EXPECT_EQ(forms(kDoorIn), W({"реля", "релю", "рель", "релем", "реле"}));

    showPage(2);
    click("RadioButton8"); // "Множ." on the door out, still without a name: nothing to fill
    EXPECT_EQ(forms(kDoorOut), std::vector<std::string>(5));
    typeInto("Edit23", QText("створа"));
    EXPECT_EQ(forms(kDoorOut), W({"створ", "створам", "створа", "створами", "створах"}));
    click("RadioButton6"); // "Жен."
    EXPECT_EQ(forms(kDoorOut), W({"створы", "створе", "створу", "створой", "створе"}));
    EXPECT_EQ(forms(kDoorIn), W({"реля", "релю", "рель", "релем", "реле"}));
}

// The noun's own gender decides its forms, whichever button is chosen; a click on another gender
// keeps a form typed by hand and refills the others.
TEST_F(DeclensionModeTest, AGenderClickKeepsAFormTypedByHand)
{
    click("CheckBox8");
    showPage(1);
    typeInto("Edit8", QText("рель"));
    replaceText("Edit12", QText("рельсом")); // the instrumental, corrected by hand
    click("RadioButton2");                   // "Жен."
    EXPECT_EQ(forms(kDoorIn), W({"рели", "рели", "рель", "рельсом", "рели"}));
    click("RadioButton4"); // "Множ."
    click("RadioButton1"); // "Муж."
    EXPECT_EQ(forms(kDoorIn), W({"реля", "релю", "рель", "рельсом", "реле"}));

    replaceText("Edit8", QText("дверь")); // a new name fills every form
    EXPECT_EQ(forms(kDoorIn), W({"двери", "двери", "дверь", "дверью", "двери"}));
    click("RadioButton3"); // "Сред.": "дверь" stays feminine
    EXPECT_EQ(forms(kDoorIn), W({"двери", "двери", "дверь", "дверью", "двери"}));
}

TEST_F(DeclensionModeTest, GenderChangeLeavesFormsAloneOutsideTheMode)
{
    showPage(1);
    typeInto("Edit8", QText("камень"));
    replaceText("Edit9", QText("камня"));
    click("RadioButton2");
    EXPECT_EQ(bytes("Edit9"), W("камня")) << "today's rule: a gender click changes no form";

    showPage(0);
    click("CheckBox8");
    click("CheckBox7"); // auto-fill off: the mode alone fills nothing
    showPage(1);
    click("RadioButton1");
    EXPECT_EQ(bytes("Edit9"), W("камня"));
    EXPECT_EQ(bytes("Edit12"), W("каменью"));
}

} // namespace
