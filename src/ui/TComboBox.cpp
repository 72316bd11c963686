// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    // Qt lets the wheel hand a list the focus before turning it; here the wheel moves no focus.
    setFocusPolicy(Qt::StrongFocus);
}

void TComboBox::focusOutEvent(QFocusEvent* event)
{
    // When an editable list loses the focus (to another control or another window) its line edit
    // reports the editing finished, and Qt then picks the entry the text equals, changing the
    // text's letters to the entry's and announcing a pick. Leaving is no pick.
    const QSignalBlocker quiet(lineEdit());
    QComboBox::focusOutEvent(event);
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel over a list on the way to somewhere else must not change it; the list the
    // user is in takes the wheel as a step, like an arrow key.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
