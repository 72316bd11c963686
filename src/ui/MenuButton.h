// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

// A button with a menu part: a click on its face does the button's own command, its arrow opens
// the menu. From the keyboard it answers Enter and Space as the window's other buttons do, and
// Alt+Down or F4 opens the menu, as they open a drop-down list.
class MenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
