// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wizard/WizardModel.h"

#include <memory>

// What the input pages held when they were last started anew, opened or saved as a project, so
// that the window can tell edits not yet saved in a project. The input is what opening or
// starting anew puts back: every field of the location and door pages, autoCases included; the
// result page is no input.
class SavedInput
{
public:
    // The model's input as it stands now counts as saved.
    explicit SavedInput(const WizardModel& model);

    void markSaved(); // the model's input as it stands now is saved
    bool unsaved() const; // the input differs from the saved one

private:
    const WizardModel& model_;
    std::unique_ptr<const WizardModel> saved_; // a copy: the data only, no reactions
};

// Whether the two models hold the same input, field by field of the field table.
bool SameInput(const WizardModel& a, const WizardModel& b);
