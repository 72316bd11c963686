// SPDX-License-Identifier: GPL-3.0-or-later
// The warning about a door whose gender is not the one its name shows: each fixture that triggers
// it beside its neighbour that does not, and where it stands among the other findings.
#include "core/TestText.h"
#include "wizard/NameGenderCheck.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

const Finding kGenderIn{FindingKind::GenderContradictsName, Page::DoorIn, Field::Gender};
const Finding kGenderOut{FindingKind::GenderContradictsName, Page::DoorOut, Field::Gender};

DoorRecord Door(const char* name, Gender gender)
{
    DoorRecord door;
    door.names.nominative = W(name);
    door.gender = gender;
    return door;
}

std::vector<Finding> Warnings(const DoorRecord& in, const DoorRecord& out,
                              ResultKind kind = ResultKind::LocationAndBothDoors,
                              std::vector<Finding> findings = {})
{
    AddNameGenderWarnings(findings, in, out, kind);
    return findings;
}

} // namespace

TEST(NameGenderWarning, EachFixtureTriggersItAndItsNeighbourDoesNot)
{
    struct Case {
        const char* name;
        Gender gender;
        bool warns;
    };
    const Case cases[] = {
        {"ворота", Gender::Masculine, true},
        {"ворота", Gender::Plural, false},
        {"дверь", Gender::Masculine, true},
        {"дверь", Gender::Feminine, false},
        {"люк", Gender::Feminine, true},
        {"люк", Gender::Masculine, false},
        {"калитка", Gender::Masculine, true},
        {"калитка", Gender::Feminine, false},
        {"окно", Gender::Plural, true},
        {"окно", Gender::Neuter, false},
        {"Дверь в подвал", Gender::Neuter, true},
        {"Дверь в подвал", Gender::Feminine, false},
        {"старая рель", Gender::Masculine, true},
        {"старая рель", Gender::Feminine, false},
        {"камень", Gender::Feminine, true},
        {"камень", Gender::Masculine, false},
        // Nothing in the name shows a gender, or no button is chosen: nothing to contradict.
        {"рель", Gender::Masculine, false},
        {"створа", Gender::Plural, false},
        {"Gate", Gender::Feminine, false},
        {"кафе", Gender::Plural, false},
        {"ворота", Gender::None, false},
        {"", Gender::Masculine, false},
    };
    for (const Case& c : cases) {
        const DoorRecord wrongIn = Door(c.name, c.gender);
        const DoorRecord wrongOut = Door(c.name, c.gender);
        const DoorRecord right = Door("дверь", Gender::Feminine);
        EXPECT_EQ(Warnings(wrongIn, right),
                  c.warns ? std::vector<Finding>{kGenderIn} : std::vector<Finding>{})
            << c.name;
        EXPECT_EQ(Warnings(right, wrongOut),
                  c.warns ? std::vector<Finding>{kGenderOut} : std::vector<Finding>{})
            << c.name;
    }
}

TEST(NameGenderWarning, OnlyForTheDoorsWrittenAndOnlyAfterACompleteRun)
{
    const DoorRecord in = Door("ворота", Gender::Masculine);
    const DoorRecord out = Door("люк", Gender::Plural);
    EXPECT_EQ(Warnings(in, out), (std::vector<Finding>{kGenderIn, kGenderOut}));
    EXPECT_EQ(Warnings(in, out, ResultKind::LocationOnly), std::vector<Finding>{});
    EXPECT_EQ(Warnings(in, out, ResultKind::DoorInOnly), std::vector<Finding>{kGenderIn});
    EXPECT_EQ(Warnings(in, out, ResultKind::DoorOutOnly), std::vector<Finding>{kGenderOut});

    const Finding missing{FindingKind::Missing, Page::DoorOut, Field::Weight};
    EXPECT_EQ(Warnings(in, out, ResultKind::LocationAndBothDoors, {missing}),
              std::vector<Finding>{missing})
        << "an incomplete run lists only what is missing";
}

// Each door's warning follows the findings of its own page, before those of a later page.
TEST(NameGenderWarning, StandsWithTheFindingsOfItsPage)
{
    const Finding lockIn{FindingKind::LockWithoutPassword, Page::DoorIn, Field::LockPassword};
    const Finding lockOut{FindingKind::LockWithoutPassword, Page::DoorOut, Field::LockPassword};
    const Finding side{FindingKind::SideNotOpposite, Page::DoorOut, Field::Side};
    EXPECT_EQ(Warnings(Door("ворота", Gender::Neuter), Door("дверь", Gender::Masculine),
                       ResultKind::LocationAndBothDoors, {lockIn, lockOut, side}),
              (std::vector<Finding>{lockIn, kGenderIn, lockOut, side, kGenderOut}));
}

// The model's generation lists it beside the generator's own findings; the script is unchanged.
TEST(NameGenderWarning, AGenerationListsItAndWritesTheScriptAsBefore)
{
    WizardModel model;
    model.setResultKind(ResultKind::DoorInOnly);
    model.setText(Page::DoorIn, Field::Nominative, W("ворота"));
    model.setText(Page::DoorIn, Field::Weight, "20");
    model.setText(Page::DoorIn, Field::Volume, "100");
    model.userPicked(Page::DoorIn, Field::Material, 1);
    model.setListIndex(Page::DoorIn, Field::MaterialKind, 3); // a kind: no warning of its own
    model.setListText(Page::DoorIn, Field::FromRoom, "bridge");
    model.setListText(Page::DoorIn, Field::ToRoom, "garden1"); // rooms the catalogue knows
    model.setText(Page::DoorIn, Field::DoorCode, "bridgegarden1");
    model.Generate();
    ASSERT_EQ(model.statusLine(), W("Ок")) << Utf8FromCp1251(model.statusLine());
    EXPECT_EQ(model.findings(), std::vector<Finding>{kGenderIn});
    EXPECT_NE(model.commandScript().find(W("+д род муж\r\n")), std::string::npos);

    model.userChoseGender(Page::DoorIn, Gender::Plural);
    model.Generate();
    EXPECT_EQ(model.findings(), std::vector<Finding>{});
}
