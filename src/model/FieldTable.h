// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Catalogues.h"
#include "model/Fields.h"
#include "model/Records.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>

// One row per field: where it stands, where its value lives, how it behaves and what its change
// sets off. Whoever reads or writes fields by name (the model, the window's controls, the file
// keys) goes through this table rather than a switch of its own.

enum class FieldKind {
    Text,         // a single-line box
    Lines,        // a multi-line box; its text is the lines joined by line breaks
    Flag,         // a check box
    OneOf,        // radio buttons of one group
    PickList,     // a list the user can only pick from: the index of the entry, -1 for none
    EditableList, // a list with a text box: the text, and the index of the entry last picked
    Output,       // written by the generator, never by the user's edits
};

enum class FieldPages { Location, Doors, LocationAndDoors, Result };

// What a change of the field sets off, beyond announcing the change. Text fields and flags react
// when their value changes; lists only when the user picks or types; a one-of group when a
// button becomes set.
enum class Reaction {
    None,
    NameForms,     // the oblique case forms while autoCases is set; a door's short description
    LockPassword,  // the lock password is enabled exactly while the flag is set
    MaterialKinds, // the kind list follows the material
    CaseFormsByGender, // a door's case forms anew, in the declension mode only
    DoorCode,      // the door in's code from its two rooms (on the door in only)
    DoorTemplate,  // the picked template is loaded; the window does it, knowing the folder
    Generate,      // the script is made anew
};

// Where a field's value lives: a member of the record of its page (the case forms are members of
// the record's `names`), or nothing for the wizard's own fields (autoCases, the result page).
using FieldMember =
    std::variant<std::monostate, std::string CaseForms::*, std::string LocationRecord::*,
                 int LocationRecord::*, EditableList LocationRecord::*, std::string DoorRecord::*,
                 bool DoorRecord::*, int DoorRecord::*, EditableList DoorRecord::*,
                 Gender DoorRecord::*>;

struct FieldInfo {
    Field field;
    FieldKind kind;
    FieldPages pages;
    Reaction reaction;
    FieldMember member;
    // The entries of a list; nullptr for other fields and for the material kinds, whose entries
    // follow the door's material (MaterialKindList).
    const Catalogue& (*catalogue)();
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::StatusLine) + 1;

const FieldInfo& FieldInfoOf(Field field);

// Every field, in the order of Field.
const FieldInfo* FieldTableBegin();
const FieldInfo* FieldTableEnd();

bool StandsOn(const FieldInfo& info, Page page);

// The value of `field` in a location or door record as a T (const for a const record); nullptr
// when the record does not hold the field or the field's value is no T.
template <class T, class Record>
auto FieldValue(Record& record, Field field)
    -> std::conditional_t<std::is_const_v<Record>, const T, T>*
{
    using Result = std::conditional_t<std::is_const_v<Record>, const T, T>*;
    using Plain = std::remove_const_t<Record>;
    return std::visit(
        [&record](auto member) -> Result {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, std::string CaseForms::*>) {
                if constexpr (std::is_same_v<T, std::string>)
                    return &(record.names.*member);
                else
                    return nullptr;
            } else if constexpr (std::is_same_v<Member, T Plain::*>) {
                return &(record.*member);
            } else {
                return nullptr;
            }
        },
        FieldInfoOf(field).member);
}
