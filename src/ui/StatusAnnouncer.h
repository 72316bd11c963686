// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// Tells screen readers a new status line while the focus stays where it was, on a button of the
// result page after a copy, a save or "Обновить". The desktop's accessibility bridge passes no
// alert on, but it does pass a change of the focused control's description, which screen readers
// read out; so the new status becomes the description of the control that has the focus, until
// the focus leaves it or the next status comes, when the control's own description (or its
// tooltip, which stands for an empty one) is back.
// Told only what the user can see: a status that changes while the status line's page is hidden
// (a field edited on another page puts the generated status back) is no news. The command box
// describes itself with the status already and is left alone. Nothing visible changes. A window
// that goes away keeps what it lent: nobody reads it any more.
class StatusAnnouncer : public QObject
{
public:
    // statusLine: the label that shows the status; ownDescriber: the control that carries it
    // anyway. The label's current text is the start-up status, which is no news.
    StatusAnnouncer(QLabel* statusLine, QWidget* ownDescriber);

    void statusShown(const QString& status); // the status line now says this

private:
    void lend(QWidget* control, const QString& status);
    void giveBack();

    QLabel* statusLine_;
    QWidget* ownDescriber_;
    QString last_;               // the status seen last, told or not
    QPointer<QWidget> borrowed_; // the control describing itself with the status now
    QString ownDescription_;     // its description before, often empty (its tooltip stands in)
};
