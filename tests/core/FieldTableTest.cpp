// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FieldTable.h"

#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Fields written by name must land in their own record member, and nowhere else: the rows below
// name the members on their own, so a row of the field table that points at a neighbour's member
// fails here.

namespace
{

// The pages whose data is a DoorRecord. The location has a record of its own type, so it must stay
// out of this list: the loops over it call door(page) and use DoorRecord members.
constexpr Page kDoors[] = {Page::DoorIn, Page::DoorOut};

// One table serves three records: the location and both doors hold a CaseForms called names, so
// the same pointers to members read the forms of whichever record is under test.
const std::pair<Field, std::string CaseForms::*> kForms[] = {
    {Field::Nominative, &CaseForms::nominative},
    {Field::Genitive, &CaseForms::genitive},
    {Field::Dative, &CaseForms::dative},
    {Field::Accusative, &CaseForms::accusative},
    {Field::Instrumental, &CaseForms::instrumental},
    {Field::Prepositional, &CaseForms::prepositional},
};

// Members held as plain strings. Rooms and zone keep their text one level deeper, in .text, and
// are checked with the lists at the end of the list test.
const std::pair<Field, std::string DoorRecord::*> kDoorTexts[] = {
    {Field::FullDescription, &DoorRecord::fullDescription},
    {Field::ShortDescription, &DoorRecord::shortDescription},
    {Field::Weight, &DoorRecord::weight},
    {Field::Volume, &DoorRecord::volume},
    {Field::LockPassword, &DoorRecord::lockPassword},
    {Field::DoorCode, &DoorRecord::doorCode},
    {Field::EntryTemplate, &DoorRecord::entryTemplate},
    {Field::ExitTemplate, &DoorRecord::exitTemplate},
    {Field::FlyInTemplate, &DoorRecord::flyInTemplate},
    {Field::FlyOutTemplate, &DoorRecord::flyOutTemplate},
};

const std::pair<Field, bool DoorRecord::*> kDoorFlags[] = {
    {Field::CanOpen, &DoorRecord::canOpen},
    {Field::HasLock, &DoorRecord::hasLock},
    {Field::Directional, &DoorRecord::directional},
};

struct PickRow {
    Field field;
    int DoorRecord::*member;
    // A function rather than a reference, so the catalogue is fetched while the test runs and not
    // during this table's static initialisation.
    const Catalogue& (*catalogue)();
};
const PickRow kDoorPicks[] = {
    {Field::TemplateChoice, &DoorRecord::templateChoice, &TemplateCatalogue},
    {Field::Material, &DoorRecord::material, &MaterialCatalogue},
    {Field::Side, &DoorRecord::side, &SideCatalogue},
    {Field::PassStatus, &DoorRecord::passStatus, &PassStatusCatalogue},
    {Field::Actions, &DoorRecord::actions, &ActionCatalogue},
};

// A value no other field of any page is given.
std::string Mark(Page page, Field field)
{
    // The letters keep the two numbers apart: page 1 with field 12 gives "p1f12" and page 11 with
    // field 2 gives "p11f2", where bare digits would both read "112".
    return "p" + std::to_string(static_cast<int>(page)) + "f" +
           std::to_string(static_cast<int>(field));
}

} // namespace

TEST(FieldTable, EveryTextFieldByNameLandsInItsOwnMember)
{
    WizardModel m;
    // A fresh model has the automatic cases on, as the flag test below confirms. They go off
    // before the first form is written, so the location's forms are the marks and not derived
    // words.
    m.setFlag(Page::Location, Field::AutoCases, false);
    // The nominative first: on a door it writes the short description, set again below.
    for (Page page : {Page::Location, Page::DoorIn, Page::DoorOut}) {
        for (const auto& [field, member] : kForms)
            m.setText(page, field, Mark(page, field));
    }
    m.setText(Page::Location, Field::Id, Mark(Page::Location, Field::Id));
    for (Page page : kDoors) {
        for (const auto& [field, member] : kDoorTexts)
            m.setText(page, field, Mark(page, field));
    }

    // Reading starts after the last write. A write that spills into a member filled earlier is
    // caught here, which a check straight after each write would miss.
    EXPECT_EQ(m.location().id, Mark(Page::Location, Field::Id));
    for (const auto& [field, member] : kForms)
        EXPECT_EQ(m.location().names.*member, Mark(Page::Location, field));
    for (Page page : kDoors) {
        for (const auto& [field, member] : kForms)
            EXPECT_EQ(m.door(page).names.*member, Mark(page, field));
        for (const auto& [field, member] : kDoorTexts) {
            EXPECT_EQ(m.door(page).*member, Mark(page, field));
            // Reading back by name is not enough alone: a row pointing at the wrong member would
            // write and read the same wrong place and agree with itself. The member check above
            // settles where the text went.
            EXPECT_EQ(m.text(page, field), Mark(page, field));
        }
    }
}

TEST(FieldTable, EveryFlagByNameSetsItsOwnMemberOnly)
{
    for (Page page : kDoors) {
        for (const auto& [field, member] : kDoorFlags) {
            // A new model per row, so no flag set by an earlier row is still true when the six
            // flags of the two doors are compared.
            WizardModel m;
            m.setFlag(page, field, true);
            EXPECT_TRUE(m.flag(page, field));
            for (Page other : kDoors) {
                // Exactly one of the six pairs may be true. For CanOpen on DoorIn, the same field
                // on DoorOut and the two other flags on both doors must read false.
                for (const auto& [otherField, otherMember] : kDoorFlags)
                    EXPECT_EQ(m.door(other).*otherMember, other == page && otherField == field)
                        << Mark(page, field) << " read as " << Mark(other, otherField);
            }
            EXPECT_TRUE(m.autoCases());
        }
    }
    WizardModel m;
    m.setFlag(Page::Location, Field::AutoCases, false);
    EXPECT_FALSE(m.autoCases());
    EXPECT_FALSE(m.flag(Page::Location, Field::AutoCases));
}

TEST(FieldTable, EveryListByNameHoldsItsOwnMemberAndCatalogue)
{
    for (Page page : kDoors) {
        for (const PickRow& row : kDoorPicks) {
            WizardModel m;
            const int before = m.door(page).*row.member;
            m.setListIndex(page, row.field, 2);
            EXPECT_EQ(m.door(page).*row.member, 2) << Mark(page, row.field);
            EXPECT_EQ(m.listIndex(page, row.field), 2);
            // Addresses are compared, so another catalogue with equal entries would not pass.
            EXPECT_EQ(&m.listCatalogue(page, row.field), &row.catalogue());
            EXPECT_EQ(m.text(page, row.field), row.catalogue()[2]);
            const Page other = page == Page::DoorIn ? Page::DoorOut : Page::DoorIn;
            // The old value came from the door that was written, so this also relies on both doors
            // starting with the same index.
            EXPECT_EQ(m.door(other).*row.member, before);
        }
    }

    WizardModel m;
    m.setListIndex(Page::Location, Field::LocationType, 2);
    EXPECT_EQ(m.location().locationType, 2);
    EXPECT_EQ(&m.listCatalogue(Page::Location, Field::LocationType), &LocationTypeCatalogue());
    m.setListText(Page::Location, Field::Zone, "z");
    m.setListText(Page::DoorOut, Field::FromRoom, "from");
    m.setListText(Page::DoorOut, Field::ToRoom, "to");
    EXPECT_EQ(m.location().zone.text, "z");
    EXPECT_EQ(m.doorOut().fromRoom.text, "from");
    EXPECT_EQ(m.doorOut().toRoom.text, "to");
    EXPECT_EQ(m.doorIn().fromRoom.text, "");
    EXPECT_EQ(&m.listCatalogue(Page::Location, Field::Zone), &ZoneCatalogue());
    // The room lists offer the model's own list: the catalogue, until the user's rooms join it.
    EXPECT_EQ(m.listCatalogue(Page::DoorIn, Field::ToRoom), RoomCatalogue());
}

TEST(FieldTable, CaseFormsAnswerForTheirSixFieldsOnly)
{
    CaseForms forms;
    // The six strings are empty and equal by content, so only their addresses can tell them apart.
    for (const auto& [field, member] : kForms)
        EXPECT_EQ(forms.form(field), &(forms.*member));
    // A field that is no case form gives null, so a caller with an arbitrary field must test the
    // pointer before using it.
    EXPECT_EQ(forms.form(Field::Weight), nullptr);
    EXPECT_EQ(forms.form(Field::Id), nullptr);
}
