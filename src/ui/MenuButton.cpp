// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MenuButton.h"

#include <QKeyEvent>

// A text button with a menu arrow that takes the focus by Tab or click and sorts key presses into
// menu, click or the base class.
MenuButton::MenuButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::StrongFocus);
}

void MenuButton::keyPressEvent(QKeyEvent* event)
{
    const bool opensList = (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) ||
                           (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier);
    if (opensList && menu()) {
        showMenu();
        return;
    }
    // Keypad Enter carries KeypadModifier, which is ignored here; Ctrl+Enter goes to the base
    // class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}
