// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeyboardAndFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

KeyboardAndFocus::KeyboardAndFocus(QWidget* window, QTabWidget* pages)
    : QObject(window), window_(window), pages_(pages)
{
    window_->installEventFilter(this);
    for (QPlainTextEdit* memo : window_->findChildren<QPlainTextEdit*>())
        memo->setTabChangesFocus(true); // it never types a tab character
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { forgetFocusLeftBehind(old, now); });
}

void KeyboardAndFocus::onFocus(QWidget* control, std::function<void(bool gained)> handler)
{
    focusHandlers_[control] = std::move(handler);
    control->installEventFilter(this);
}

bool KeyboardAndFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool passing =
            reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        const auto handler = focusHandlers_.find(watched);
        if (!passing && handler != focusHandlers_.end())
            handler->second(event->type() == QEvent::FocusIn);
        return false;
    }
    case QEvent::KeyPress: {
        // Only what no control took reaches the window.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched != window_ || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        if (QPushButton* button = defaultButton())
            button->click();
        return true;
    }
    default:
        return false;
    }
}

void KeyboardAndFocus::setDefaultButton(QWidget* page, QPushButton* button)
{
    defaultButtons_[page] = button;
}

QPushButton* KeyboardAndFocus::defaultButton() const
{
    const auto found = defaultButtons_.find(pages_->currentWidget());
    return found == defaultButtons_.end() ? nullptr : found->second;
}

void KeyboardAndFocus::showPage(int index)
{
    QWidget* before = pages_->currentWidget();
    const QWidget* focus = QApplication::focusWidget();
    const bool focusWasOnPage = before && focus && before->isAncestorOf(focus);
    pages_->setCurrentIndex(index);
    if (focusWasOnPage) {
        if (QWidget* first = firstInTabOrder(pages_->currentWidget()))
            first->setFocus(Qt::TabFocusReason);
    }
}

QWidget* KeyboardAndFocus::firstInTabOrder(QWidget* page) const
{
    // The tab order runs page after page from the window's first control, so a page's first
    // control is the first of its controls met from the window on; a page's own place in the
    // chain says nothing, since the tab order moves its controls away from it.
    for (QWidget* w = window_->nextInFocusChain(); w && w != window_; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void KeyboardAndFocus::forgetFocusLeftBehind(QWidget* left, QWidget* now)
{
    // A page that is shown again gives the focus to its first control. Qt would hand it back to
    // the control that had it last, so a page forgets that control once the focus leaves it
    // for another part of this window (clearFocus on a control without the focus only does that).
    // A menu or another window taking the focus is outside the window and changes nothing.
    if (!left || !now || !window_->isAncestorOf(now))
        return;
    for (int i = 0; i < pages_->count(); ++i) {
        const QWidget* page = pages_->widget(i);
        if (page->isAncestorOf(left)) {
            if (!page->isAncestorOf(now))
                left->clearFocus();
            return;
        }
    }
}
