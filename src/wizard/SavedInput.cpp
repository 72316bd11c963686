// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/SavedInput.h"

#include "model/FieldTable.h"

// Keeps a copy of the state as last saved and a set of the fields now unlike it. The model's field
// signal updates the set one field at a time, so a value typed back to the saved one leaves the
// set again.
SavedInput::SavedInput(const WizardModel& model) : model_(model)
{
    markSaved();
    QObject::connect(&model_, &WizardModel::fieldChanged, &context_,
                     [this](Page page, Field field) { compare(page, field); });
}

void SavedInput::markSaved()
{
    saved_ = model_.state();
    differing_.clear();
    restored_ = false;
}

void SavedInput::compare(Page page, Field field)
{
    const FieldInfo& info = FieldInfoOf(field);
    if (page == Page::Result || !StandsOn(info, page))
        return;
    if (SameField(model_.state(), saved_, page, field))
        differing_.erase({page, field});
    else
        differing_.insert({page, field});
}
