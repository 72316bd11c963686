// SPDX-License-Identifier: GPL-3.0-or-later
// The file key table agrees with the field table: each key names a field of its section's page
// whose kind its value form can hold, once per section.
#include "files/FileKeyTable.h"

#include "model/FieldTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

bool FormFitsKind(ValueForm form, FieldKind kind)
{
    switch (form) {
    case ValueForm::Text:
        return kind == FieldKind::Text || kind == FieldKind::EditableList;
    case ValueForm::EntryIndex:
        return kind == FieldKind::PickList || kind == FieldKind::EditableList;
    case ValueForm::Flag:
    case ValueForm::Password:
    case ValueForm::NoPassword:
        return kind == FieldKind::Flag;
    case ValueForm::Gender:
        return kind == FieldKind::OneOf;
    case ValueForm::Lines:
        return kind == FieldKind::Lines;
    case ValueForm::TypedZone:
        return kind == FieldKind::EditableList;
    }
    return false;
}

} // namespace

TEST(FileKeyTable, EveryKeyNamesAFieldOfItsPageInAFormThatHoldsIt)
{
    for (const auto& [section, page] :
         {std::pair{KeySection::Room, Page::Location}, {KeySection::Door, Page::DoorIn}}) {
        std::set<std::string> keys;
        for (const FileKeyRow& row : FileKeysOf(section)) {
            SCOPED_TRACE(row.key);
            EXPECT_EQ(row.section, section);
            EXPECT_TRUE(keys.insert(row.key).second) << "a key twice in one section";
            const FieldInfo& field = FieldInfoOf(row.field);
            EXPECT_TRUE(StandsOn(field, page));
            EXPECT_TRUE(FormFitsKind(row.form, field.kind));
            // A template holds a door and nothing the earlier form lacked.
            if (row.files == KeyFiles::TemplateAndProject) {
                EXPECT_EQ(section, KeySection::Door);
            }
        }
    }
    EXPECT_EQ(FileKeysOf(KeySection::Room).end() - FileKeysOf(KeySection::Room).begin(), 10);
    EXPECT_EQ(FileKeysOf(KeySection::Door).end() - FileKeysOf(KeySection::Door).begin(), 27);
}
