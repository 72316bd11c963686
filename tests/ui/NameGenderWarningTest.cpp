// SPDX-License-Identifier: GPL-3.0-or-later
// The findings list's warning about a door whose gender is not the one its name shows: its words,
// and the way from it to the door's gender buttons.
#include "WindowFixture.h"

#include <QListWidget>

namespace
{

class NameGenderWarningTest : public WindowTest
{
protected:

    int rowOf(const char* utf8) const
    {
        const auto lines = listLines();
        const auto at = std::find(lines.begin(), lines.end(), W(utf8));
        return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
    }

};

} // namespace

TEST_F(NameGenderWarningTest, NamesTheWordAndTheButtonAndLeadsToTheGender)
{
    fillLocation();
    fillDoorIn(); // "калитка", left at the start-up "Муж."
    showPage(1);
    click("Button2");
    fillDoorOut();
    replaceText("Edit23", QText("ворота")); // the way back: at "Муж." too
    generate();
    EXPECT_EQ(status(), "\xCE\xEA") << "a warning, never an error";
    EXPECT_TRUE(Holds(scriptLines(), W("+д род муж")));
    const int in = rowOf("Дверь в локацию: Род не такой, как у слова «калитка» (Жен.)");
    const int out = rowOf("Дверь из локации: Род не такой, как у слова «ворота» (Множ.)");
    ASSERT_GE(in, 0) << list()->count();
    ASSERT_GT(out, in);

    clickItem(out);
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(focusName(), QStringLiteral("RadioButton5")) << "the chosen button of the group";
    key(Qt::Key_Right); // the arrows move along the group, as the user mends it
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_TRUE(radio("RadioButton8")->isChecked());
    showPage(1);
    click("RadioButton2"); // "Жен."
    generate();
    EXPECT_EQ(rowOf("Дверь в локацию: Род не такой, как у слова «калитка» (Жен.)"), -1);
    EXPECT_EQ(rowOf("Дверь из локации: Род не такой, как у слова «ворота» (Множ.)"), -1);
    EXPECT_TRUE(Holds(scriptLines(), W("+д род жен")));
}

// The neighbour: a name that shows no gender, or one the button agrees with, is not listed.
TEST_F(NameGenderWarningTest, NotListedWhereNameAndButtonAgree)
{
    fillLocation();
    fillDoorIn();
    click("RadioButton2"); // "калитка" with "Жен."
    showPage(1);
    click("Button2");
    fillDoorOut();
    replaceText("Edit23", QText("Gate 7")); // no word that shows a gender
    generate();
    for (const std::string& line : listLines())
        EXPECT_EQ(line.find(W("Род не такой")), std::string::npos) << Utf8FromCp1251(line);
}
