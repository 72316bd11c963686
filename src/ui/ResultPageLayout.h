// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>

class QLabel;
class QWidget;

// The result page's growing part: the findings list and the note under it fill the band below
// the command box, from its left edge to the page's right edge, down to the row of the status
// line. The note is as tall as its wrapped text and the list takes the rest; every other control
// of the page keeps the place it has at the start size.
class ResultPageLayout : public QObject
{
public:
    ResultPageLayout(QWidget* page, QWidget* list, QLabel* note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* page_;
    QWidget* list_;
    QLabel* note_;
    QRect band_; // the list and the note together at the start size
    int gap_;    // between the list and the note
};
