// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <map>

class QPushButton;
class QTabWidget;
class QWidget;

// The window's keyboard and focus, as the wizard's pages behave:
//  - Enter that no control takes for itself presses the default button of the page shown. A
//    focused button takes Enter itself (autoDefault), a multi-line box makes it a new line, an
//    open list a pick; everything else leaves it to the window, where this one handler answers.
//    Qt's own default button answers Enter in a dialog only, and this window is none; outside a
//    dialog a button even drops its default mark when the focus leaves it, so the pages' default
//    buttons are named here.
//  - Tab leaves a multi-line box like any other control.
//  - A page move puts the focus on the first control of the new page in tab order, if the focus
//    was on the page left; a page shown again never hands it back to the control that had it.
//  - A control can be told when it gains and loses the focus; a context menu or another window
//    taking the focus for a moment is no leaving.
// It lives as long as the window holds it; its filters and connections end with it.
class KeyboardAndFocus : public QObject
{
public:
    KeyboardAndFocus(QWidget* window, QTabWidget* pages);

    // Enter on `page` presses `button`.
    void setDefaultButton(QWidget* page, QPushButton* button);
    void showPage(int index);
    // `handler(true)` when `control` gains the focus, `handler(false)` when it loses it.
    void onFocus(QWidget* control, std::function<void(bool gained)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* defaultButton() const;
    QWidget* firstInTabOrder(QWidget* page) const;
    void forgetFocusLeftBehind(QWidget* left, QWidget* now);

    QWidget* window_;
    QTabWidget* pages_;
    std::map<const QWidget*, QPushButton*> defaultButtons_;
    std::map<const QObject*, std::function<void(bool)>> focusHandlers_;
};
