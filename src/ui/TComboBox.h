// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ListTyping.h"

#include <QComboBox>

// The window's drop-down lists: Qt's combo box, with two of its habits taken away that would let
// the list change without the user picking, and the keys a list of the wizard answers itself.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // For an editable list, while a key's edit is passed on: whether that key deleted (Backspace
    // or Delete), which completes nothing. Reading it forgets it.
    bool takeLastKeyDeleted();

Q_SIGNALS:
    // A pick-only list was typed into: the letters typed so far, as one prefix.
    void prefixTyped(const QString& prefix);
    // The list lost the focus to another control or another window (a popup such as its own
    // drop-down or a context menu is no leaving).
    void focusLeft();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TypeAheadPrefix typeAhead_;
    bool lastKeyDeleted_ = false;
};
