// SPDX-License-Identifier: GPL-3.0-or-later
// The declension mode in the model: which names it fills, when a gender refills them, and what
// it never overwrites.
#include "core/TestFiles.h"

#include <array>

namespace
{

std::array<std::string, 5> Oblique(const WizardModel& model, Page page)
{
    return {model.text(page, Field::Genitive), model.text(page, Field::Dative),
            model.text(page, Field::Accusative), model.text(page, Field::Instrumental),
            model.text(page, Field::Prepositional)};
}

std::array<std::string, 5> W5(std::array<const char*, 5> utf8)
{
    std::array<std::string, 5> forms;
    for (std::size_t i = 0; i < 5; ++i)
        forms[i] = W(utf8[i]);
    return forms;
}

} // namespace

TEST(DeclensionModeModel, OffByDefaultOnItFillsAllThreeNamesAndResetKeepsIt)
{
    WizardModel model;
    EXPECT_FALSE(model.declineByRules());
    model.setText(Page::Location, Field::Nominative, W("поле"));
    EXPECT_EQ(model.text(Page::Location, Field::Genitive), W("полеа")) << "today's rule";

    model.setDeclineByRules(true);
    EXPECT_EQ(model.text(Page::Location, Field::Genitive), W("полеа")) << "recomputes nothing";
    model.setText(Page::Location, Field::Nominative, W("лесное поле"));
    EXPECT_EQ(Oblique(model, Page::Location),
              W5({"лесного поля", "лесному полю", "лесное поле", "лесным полем", "лесном поле"}));
    model.setGender(Page::DoorIn, Gender::Feminine);
    model.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    EXPECT_EQ(Oblique(model, Page::DoorIn), W5({"двери", "двери", "дверь", "дверью", "двери"}));
    EXPECT_EQ(model.text(Page::DoorIn, Field::ShortDescription), W("Дверь."));
    model.setText(Page::DoorOut, Field::Nominative, W("каменная арка"));
    EXPECT_EQ(Oblique(model, Page::DoorOut),
              W5({"каменной арки", "каменной арке", "каменную арку", "каменной аркой",
                  "каменной арке"}));

    model.reset();
    EXPECT_TRUE(model.declineByRules()) << "a preference, not wizard data";
}

TEST(DeclensionModeModel, OnlyTheUsersGenderChoiceRefills)
{
    WizardModel model;
    model.setDeclineByRules(true);
    model.setText(Page::DoorIn, Field::Nominative, W("рель")); // "Муж." at start
    EXPECT_EQ(Oblique(model, Page::DoorIn), W5({"реля", "релю", "рель", "релем", "реле"}));

    model.setGender(Page::DoorIn, Gender::Feminine); // from code, as a file sets it
    EXPECT_EQ(model.text(Page::DoorIn, Field::Genitive), W("реля"));
    model.userChoseGender(Page::DoorIn, Gender::Feminine); // already chosen: nothing runs
    EXPECT_EQ(model.text(Page::DoorIn, Field::Genitive), W("реля"));

    model.userChoseGender(Page::DoorIn, Gender::Masculine);
    model.userChoseGender(Page::DoorIn, Gender::Feminine);
    EXPECT_EQ(Oblique(model, Page::DoorIn), W5({"рели", "рели", "рель", "релью", "рели"}));
    EXPECT_EQ(model.door(Page::DoorIn).gender, Gender::Feminine);

    model.setFlag(Page::Location, Field::AutoCases, false);
    model.userChoseGender(Page::DoorIn, Gender::Masculine);
    EXPECT_EQ(model.text(Page::DoorIn, Field::Genitive), W("рели")) << "auto-fill is off";
}

// A gender click refills the forms the program filled and the user has not changed since; a form
// typed by hand stays, through any number of clicks, until the name itself changes.
TEST(DeclensionModeModel, AGenderClickKeepsHandCorrectedForms)
{
    WizardModel model;
    model.setDeclineByRules(true);
    model.setText(Page::DoorOut, Field::Nominative, W("рель"));
    model.setText(Page::DoorOut, Field::Instrumental, W("релем-рельсом")); // by hand
    model.setText(Page::DoorOut, Field::Dative, ""); // emptied by hand: nothing there to keep

    model.userChoseGender(Page::DoorOut, Gender::Feminine);
    EXPECT_EQ(Oblique(model, Page::DoorOut),
              W5({"рели", "рели", "рель", "релем-рельсом", "рели"}));
    model.userChoseGender(Page::DoorOut, Gender::Masculine);
    EXPECT_EQ(Oblique(model, Page::DoorOut), W5({"реля", "релю", "рель", "релем-рельсом", "реле"}));

    model.setText(Page::DoorOut, Field::Prepositional, W("реле")); // typed as it was filled
    model.userChoseGender(Page::DoorOut, Gender::Feminine);
    EXPECT_EQ(model.text(Page::DoorOut, Field::Prepositional), W("рели"));

    model.setText(Page::DoorOut, Field::Nominative, W("рели")); // a new name fills every form
    model.setText(Page::DoorOut, Field::Nominative, W("рель"));
    EXPECT_EQ(Oblique(model, Page::DoorOut), W5({"рели", "рели", "рель", "релью", "рели"}));
    EXPECT_EQ(Oblique(model, Page::DoorIn), W5({"", "", "", "", ""})) << "the other door";
}

// The forms a file brings are the builder's own: a gender click after opening keeps them.
TEST(DeclensionModeModel, FormsFromAFileAreKeptByAGenderClick)
{
    WizardModel model;
    model.setDeclineByRules(true);
    model.setText(Page::DoorIn, Field::Nominative, W("рель"));
    model.reset();
    for (Field field : {Field::Nominative, Field::Genitive, Field::Dative, Field::Accusative,
                        Field::Instrumental, Field::Prepositional})
        model.setText(Page::DoorIn, field, W("рель")); // as opening a project writes them
    model.userChoseGender(Page::DoorIn, Gender::Feminine);
    EXPECT_EQ(Oblique(model, Page::DoorIn), W5({"рель", "рель", "рель", "рель", "рель"}));
}

class DeclensionModeFiles : public FileTest
{
};

// A template's own case forms are what the builder saved; its gender, read after them, must not
// replace them.
TEST_F(DeclensionModeFiles, LoadingATemplateKeepsItsOwnForms)
{
    const QString path = write("gate.ini", W("[Door]\r\nname0=врата\r\nname1=врат\r\n"
                                            "name2=вратам\r\nname3=врата\r\nname4=вратами\r\n"
                                            "name5=во вратах\r\nsex=3\r\n"));
    WizardModel model;
    model.setDeclineByRules(true);
    EXPECT_EQ(LoadDoorTemplateFile(model, Page::DoorIn, path), std::nullopt);
    EXPECT_EQ(model.door(Page::DoorIn).gender, Gender::Plural);
    EXPECT_EQ(model.text(Page::DoorIn, Field::Prepositional), W("во вратах"));
}
