// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/StatusAnnouncer.h"

#include <QObject>
#include <QString>

class QLabel;
class QPlainTextEdit;
class WizardModel;

// What the result page says of the script it shows, beyond the status line itself:
//  - a mark beside the status line while the script no longer follows the pages, or stopped at
//    an incomplete block (hidden otherwise);
//  - the status line told to screen readers: the command box, which takes the focus after a
//    generation, carries it (and the mark) as its description, and a new status is told through
//    the control that has the focus (StatusAnnouncer).
// Made after the fields are bound, so that it sees the status label already showing the new text.
// The marks are read again whenever the model says they may read otherwise, which it says at the
// end of a change, never in the middle of one.
class ResultMarks : public QObject
{
public:
    struct Widgets {
        QLabel* status;             // the status line
        QLabel* mark;               // beside it
        QPlainTextEdit* commandBox; // carries both as its description
    };
    ResultMarks(const WizardModel& model, const Widgets& widgets);

private:
    void update();

    const WizardModel& model_;
    QLabel* status_;
    QLabel* mark_;
    QPlainTextEdit* commandBox_;
    StatusAnnouncer announcer_;
};
