// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusAnnouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <cassert>

StatusAnnouncer::StatusAnnouncer(QLabel* statusLine, QWidget* ownDescriber)
    : statusLine_(statusLine), ownDescriber_(ownDescriber), last_(statusLine->text())
{
    assert(statusLine_ && ownDescriber_);
    // Leaving the control ends the news; leaving the window does not, the status still stands
    // when the user comes back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && old == borrowed_ && now)
            giveBack();
    });
}

void StatusAnnouncer::statusShown(const QString& status)
{
    if (status == last_)
        return;
    last_ = status;
    giveBack();
    if (status.isEmpty() || !statusLine_->isVisible())
        return;
    QWidget* control = statusLine_->window()->focusWidget();
    if (control && control != ownDescriber_)
        lend(control, status);
}

void StatusAnnouncer::lend(QWidget* control, const QString& status)
{
    borrowed_ = control;
    ownDescription_ = control->accessibleDescription();
    if (ownDescription_ == status) {
        // Unchanged, the description sends no change of itself; the news is sent all the same.
        QAccessibleEvent changed(control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        return;
    }
    control->setAccessibleDescription(status); // which sends the change
}

void StatusAnnouncer::giveBack()
{
    if (!borrowed_)
        return;
    QWidget* control = borrowed_;
    borrowed_ = nullptr;
    control->setAccessibleDescription(ownDescription_);
}
