// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

namespace
{

using StartupTest = WindowTest;

TEST_F(StartupTest, WindowOpensOnTheLocationPageWithItsTitle)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro"));
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(pages()->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(pages()->count(), 4);
}

TEST_F(StartupTest, ListsShowTheirFirstPicks)
{
    struct Case {
        const char* list;
        const char* shown;
        int index;
    };
    const Case cases[] = {
        {"ComboBox1", "default - неизвестно", 0},
        {"ComboBox2", "13 - освещенное помещение", 13},
        {"ComboBox3", "", 0},
        {"ComboBox11", "", 0},
        {"ComboBox8", "", 0},
        {"ComboBox16", "", 0},
        {"ComboBox9", "гость", 0},
        {"ComboBox17", "гость", 0},
        {"ComboBox10", "идти и лететь", 0},
        {"ComboBox18", "идти и лететь", 0},
        {"ComboBox4", "", -1},
        {"ComboBox12", "", -1},
        {"ComboBox6", "", -1},
        {"ComboBox7", "", -1},
        {"ComboBox14", "", -1},
        {"ComboBox15", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(bytes(c.list), W(c.shown));
        EXPECT_EQ(combo(c.list)->currentIndex(), c.index);
    }
    // No material yet, so no kinds to offer.
    EXPECT_EQ(combo("ComboBox5")->count(), 0);
    EXPECT_EQ(combo("ComboBox13")->count(), 0);
}

TEST_F(StartupTest, ResultPageIsEmptyWithLatinOk)
{
    EXPECT_TRUE(radio("RadioButton9")->isChecked());
    for (const char* other : {"RadioButton10", "RadioButton11", "RadioButton12", "RadioButton13"})
        EXPECT_FALSE(radio(other)->isChecked()) << other;
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), "Ok"); // Latin letters until the first generation
}

TEST_F(StartupTest, DoorPagesStartMasculineUnlockedWithDefaultTemplates)
{
    EXPECT_TRUE(radio("RadioButton1")->isChecked());
    EXPECT_TRUE(radio("RadioButton5")->isChecked());
    for (const char* password : {"Edit17", "Edit32"}) {
        EXPECT_FALSE(edit(password)->isEnabled()) << password;
        EXPECT_EQ(bytes(password), "") << password;
    }
    for (const char* flag :
         {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
        EXPECT_FALSE(check(flag)->isChecked()) << flag;
    EXPECT_TRUE(check("CheckBox7")->isChecked());

    const char* const templates[][2] = {
        {"Edit19", "Edit34"}, {"Edit20", "Edit35"}, {"Edit21", "Edit36"}, {"Edit22", "Edit37"}};
    const char* const defaults[] = {
        "\\ufM0 приш\\uf[ел,ла,ло,ли] из \\ofn1.",
        "\\ufM0 уходит\\uf[,,,е] в \\ofn3.",
        "\\ufM0 прилетел\\uf[,а,о,и] из \\ofn1.",
        "\\ufM0 летит\\uf[,,,е] в \\ofn3.",
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bytes(templates[i][0]), W(defaults[i]));
        EXPECT_EQ(bytes(templates[i][1]), W(defaults[i]));
    }
}

TEST_F(StartupTest, TextBoxesStartEmpty)
{
    // Every text box but the eight message templates.
    const char* const boxes[] = {
        "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit8",
        "Edit9",  "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16",
        "Edit17", "Edit18", "Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28",
        "Edit29", "Edit30", "Edit31", "Edit32", "Edit33", "Memo2",  "Memo3",  "Memo1",
    };
    for (const char* box : boxes)
        EXPECT_EQ(bytes(box), "") << box;
}

} // namespace
