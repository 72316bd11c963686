// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// The window's drop-down lists: Qt's combo box, with two of its habits taken away that would let
// the list change without the user picking.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
