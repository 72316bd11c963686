// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Catalogues.h"
#include "model/FieldTable.h"
#include "model/Fields.h"
#include "model/Records.h"
#include "model/ResultKind.h"

#include <string>
#include <type_traits>

// The wizard's input as a plain value: the three records, the case-form switches and the result
// kind. Whoever needs the input as it was (the last save, the last generation) keeps one of
// these; the reactions and the result belong to WizardModel and GenerationTracker.
struct WizardState {
    LocationRecord location;
    DoorRecord doorIn;
    DoorRecord doorOut;
    bool autoCases = true;
    // The declension mode: while it and autoCases are set, the case forms follow the rules of
    // Russian grammar instead of the last letter. A preference of the user, which a new project
    // keeps.
    bool declineByRules = false;
    ResultKind resultKind = ResultKind::LocationAndBothDoors;

    // The input as the window starts: the records' defaults and the window's first picks.
    static WizardState StartUp();

    const DoorRecord& door(Page page) const;
    DoorRecord& door(Page page);

    // Reading by name, for tables that bind fields to controls, keys or a saved copy. The result
    // page's outputs are no input: their text is empty here.
    std::string text(Page page, Field field) const; // text fields, and the shown text of lists
    bool flag(Page page, Field field) const;
    int listIndex(Page page, Field field) const; // pick-only lists; editable lists: the last pick
    // The entries a list field offers now (the material kinds follow the material).
    const Catalogue& listCatalogue(Page page, Field field) const;

    // Where a field of a page holds its value as a T; nullptr when the page has no such field or
    // the field holds no T. Serves reading and writing alike.
    template <class T> T* value(Page page, Field field) { return ValueOf<T>(*this, page, field); }
    template <class T> const T* value(Page page, Field field) const
    {
        return ValueOf<T>(*this, page, field);
    }

private:
    template <class T, class Self> static auto ValueOf(Self& self, Page page, Field field)
    {
        using Result = std::conditional_t<std::is_const_v<Self>, const T, T>*;
        if (!StandsOn(FieldInfoOf(field), page))
            return Result{nullptr};
        // The wizard's own field, which belongs to no record.
        if constexpr (std::is_same_v<T, bool>) {
            if (field == Field::AutoCases)
                return Result{&self.autoCases};
        }
        switch (page) {
        case Page::Location:
            return Result{FieldValue<T>(self.location, field)};
        case Page::DoorIn:
            return Result{FieldValue<T>(self.doorIn, field)};
        case Page::DoorOut:
            return Result{FieldValue<T>(self.doorOut, field)};
        case Page::Result:
            break;
        }
        return Result{nullptr};
    }
};

bool operator==(const WizardState& a, const WizardState& b);
inline bool operator!=(const WizardState& a, const WizardState& b)
{
    return !(a == b);
}

// Whether one field of a page holds the same value in both: an editable list's pick counts beside
// its text (a typed zone is unlike a picked one); the result kind counts on the result page, whose
// outputs always match.
bool SameField(const WizardState& a, const WizardState& b, Page page, Field field);
