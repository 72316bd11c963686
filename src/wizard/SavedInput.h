// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wizard/WizardModel.h"
#include "wizard/WizardState.h"

#include <QObject>
#include <set>
#include <utility>

// What the input pages held when they were last started anew, opened or saved as a project, so
// that the window can tell edits not yet saved in a project. The input is what opening or
// starting anew puts back: every field of the location and door pages, autoCases included; the
// result page is no input. An edit taken back is no edit.
class SavedInput
{
public:
    // The model's input as it stands now counts as saved.
    explicit SavedInput(const WizardModel& model);

    void markSaved(); // the model's input as it stands now is saved
    // The input was put back from a recovery copy: unsaved, whatever it is compared with, until
    // the next markSaved.
    void markRestored() { restored_ = true; }
    bool unsaved() const { return restored_ || !differing_.empty(); }

private:
    // Each announced change compares that one field, so a keystroke costs one comparison.
    void compare(Page page, Field field);

    const WizardModel& model_;
    WizardState saved_;
    std::set<std::pair<Page, Field>> differing_;
    bool restored_ = false;
    QObject context_; // ends the connection to the model with this object
};
