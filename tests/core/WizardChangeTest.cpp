// SPDX-License-Identifier: GPL-3.0-or-later
// The model's input as a plain value, one change per outside call, and the result deciding its
// marks once a change is complete.
#include "TestText.h"

#include "wizard/SavedInput.h"
#include "wizard/WizardModel.h"
#include "wizard/WizardState.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

static_assert(std::is_copy_constructible_v<WizardState> && std::is_copy_assignable_v<WizardState>);
static_assert(!std::is_copy_constructible_v<WizardModel> &&
              !std::is_copy_assignable_v<WizardModel>);

namespace
{

// The notifications of a model in the order they came.
struct Journal {
    explicit Journal(WizardModel& model)
    {
        QObject::connect(&model, &WizardModel::fieldChanged, [this](Page, Field field) {
            entries.push_back(field == Field::Nominative ? "nominative" : "field");
        });
        QObject::connect(&model, &WizardModel::resultStateChanged,
                         [this] { entries.push_back("marks"); });
        QObject::connect(&model, &WizardModel::changeCompleted,
                         [this] { entries.push_back("complete"); });
        QObject::connect(&model, &WizardModel::templateRequested, [this](Page, int index) {
            entries.push_back("template " + std::to_string(index));
        });
    }
    std::vector<std::string> entries;
};

// Every block complete, with full descriptions of `lines` lines in both doors.
void FillComplete(WizardModel& m, int lines)
{
    m.setText(Page::Location, Field::Id, "hall");
    m.setText(Page::Location, Field::Nominative, W("зал"));
    std::string description;
    for (int i = 0; i < lines; ++i)
        description += W("строка ") + std::to_string(i) + '\n';
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        m.setText(door, Field::Nominative, W("дверь"));
        m.setText(door, Field::FullDescription, description);
        m.userPicked(door, Field::Material, 1);
        m.setText(door, Field::Weight, "20");
        m.setText(door, Field::Volume, "100");
        m.setListText(door, Field::FromRoom, "bridge");
        m.setListText(door, Field::ToRoom, "yard");
        m.setText(door, Field::DoorCode, "bridgeyard");
    }
}

} // namespace

TEST(WizardState, IsTheInputAsAValueEqualWhenEveryFieldIs)
{
    WizardModel m;
    EXPECT_EQ(m.state(), WizardState::StartUp());
    const WizardState before = m.state();
    m.setText(Page::DoorOut, Field::Weight, "5");
    EXPECT_NE(m.state(), before);
    EXPECT_EQ(before.doorOut.weight, "") << "a copy keeps the input as it was";
    m.setText(Page::DoorOut, Field::Weight, "");
    EXPECT_EQ(m.state(), before);

    // Hidden parts count too: the kind list a material leaves behind.
    m.userPicked(Page::DoorIn, Field::Material, 2);
    m.setListIndex(Page::DoorIn, Field::Material, -1);
    EXPECT_NE(m.state(), before);
    m.reset();
    EXPECT_EQ(m.state(), before);
}

TEST(WizardState, SavedInputComparesWithAStateNotAModel)
{
    WizardModel m;
    SavedInput saved(m);
    m.setText(Page::Location, Field::Id, "x");
    EXPECT_TRUE(saved.unsaved());
    m.setText(Page::Location, Field::Id, "");
    EXPECT_FALSE(saved.unsaved());
}

TEST(WizardChange, AKeystrokeIsOneChangeCompletedOnceAfterEveryReaction)
{
    WizardModel m;
    Journal journal(m);
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    // The name, five forms and the short description, then once the end of the change.
    const std::vector<std::string> expected = {"nominative", "field", "field", "field",
                                               "field",      "field", "field", "complete"};
    EXPECT_EQ(journal.entries, expected);

    journal.entries.clear();
    {
        const WizardModel::Change change(m);
        m.setText(Page::DoorIn, Field::Weight, "5");
        m.setText(Page::DoorIn, Field::Volume, "6");
        EXPECT_EQ(journal.entries, (std::vector<std::string>{"field", "field"}));
    }
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"field", "field", "complete"}));
}

TEST(WizardChange, APickedTemplateIsRequestedWithinThePicksChange)
{
    WizardModel m;
    Journal journal(m);
    QObject::connect(&m, &WizardModel::templateRequested, [&m](Page door, int) {
        m.setText(door, Field::Weight, "7"); // as a loader does
    });
    m.userPicked(Page::DoorOut, Field::TemplateChoice, 3);
    EXPECT_EQ(m.doorOut().weight, "7");
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"field", "template 3", "field", "complete"}));
    journal.entries.clear();
    m.setListIndex(Page::DoorOut, Field::TemplateChoice, 4); // from code: no reaction
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"field", "complete"}));
}

TEST(WizardChange, TheMarksAreAnnouncedAtTheEndOfAChangeNeverInTheMiddle)
{
    WizardModel m;
    FillComplete(m, 3);
    m.Generate();
    ASSERT_EQ(m.statusLine(), W("Ок"));
    Journal journal(m);
    m.setText(Page::DoorIn, Field::Nominative, W("люк"));
    ASSERT_GE(journal.entries.size(), 3u);
    EXPECT_EQ(journal.entries[journal.entries.size() - 2], "marks");
    EXPECT_EQ(journal.entries.back(), "complete");
    EXPECT_TRUE(m.scriptOutOfDate());
}

// The descriptions alike on both sides are left out of the comparison; the mark still means
// exactly that the pages give another script or status.
TEST(WizardChange, TheMarkFollowsTheScriptWithLongDescriptions)
{
    WizardModel m;
    FillComplete(m, 2000);
    m.Generate();
    const std::string description = m.doorIn().fullDescription;

    m.setText(Page::DoorIn, Field::Nominative, W("люк"));
    EXPECT_TRUE(m.scriptOutOfDate());
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    EXPECT_FALSE(m.scriptOutOfDate()) << "undone: current again";
    EXPECT_EQ(m.doorIn().fullDescription, description) << "the description is back in place";

    m.setText(Page::DoorOut, Field::FullDescription, description + "x");
    EXPECT_TRUE(m.scriptOutOfDate());
    m.setText(Page::DoorIn, Field::Weight, "21");
    EXPECT_TRUE(m.scriptOutOfDate());
    m.setText(Page::DoorOut, Field::FullDescription, description);
    m.setText(Page::DoorIn, Field::Weight, "20");
    EXPECT_FALSE(m.scriptOutOfDate());

    // An empty description writes no lines: emptied, the script differs.
    m.setText(Page::DoorIn, Field::FullDescription, "");
    EXPECT_TRUE(m.scriptOutOfDate());
    m.setText(Page::DoorIn, Field::FullDescription, description);
    EXPECT_FALSE(m.scriptOutOfDate());

    // A field the kind does not use changes nothing of the script.
    m.setResultKind(ResultKind::LocationOnly);
    m.setText(Page::DoorIn, Field::Nominative, W("люк"));
    EXPECT_FALSE(m.scriptOutOfDate());
}
