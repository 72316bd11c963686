// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <utility>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    // Qt lets the wheel hand a list the focus before turning it; here the wheel moves no focus.
    setFocusPolicy(Qt::StrongFocus);
}

bool TComboBox::takeLastKeyDeleted()
{
    return std::exchange(lastKeyDeleted_, false);
}

void TComboBox::focusOutEvent(QFocusEvent* event)
{
    // When an editable list loses the focus (to another control or another window) its line edit
    // reports the editing finished, and Qt then picks the entry the text equals, changing the
    // text's letters to the entry's and announcing a pick. Leaving is no pick.
    {
        const QSignalBlocker quiet(lineEdit());
        QComboBox::focusOutEvent(event);
    }
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT focusLeft();
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    // Enter on a closed list belongs to the window (its page's default button). Qt's editable
    // list would first pick the entry its text equals, which no pick of the user's asked for.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !view()->isVisible()) {
        event->ignore();
        return;
    }
    if (isEditable()) {
        // Known only while the key's own edit is passed on: text set later (by assistive
        // technology) is typing again.
        lastKeyDeleted_ = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        QComboBox::keyPressEvent(event);
        lastKeyDeleted_ = false;
        return;
    }
    // Letters typed into a pick-only list choose by the first letters of the entries; Qt's own
    // search would look at each letter alone once the pause is short.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!command && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        Q_EMIT prefixTyped(typeAhead_.add(event->text()));
        return;
    }
    QComboBox::keyPressEvent(event);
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
