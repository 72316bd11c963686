// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ResultPageLayout.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

ResultPageLayout::ResultPageLayout(QWidget* page, QWidget* list, QLabel* note)
    : QObject(page), page_(page), list_(list), note_(note),
      band_(list->geometry().united(note->geometry())),
      gap_(note->geometry().top() - list->geometry().bottom() - 1)
{
    page_->installEventFilter(this);
    note_->installEventFilter(this);
    place();
}

bool ResultPageLayout::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A new text of the note asks its parent for a new layout; showing or hiding it changes the
    // list's share.
    const bool pageChanged =
        watched == page_ && (type == QEvent::Resize || type == QEvent::LayoutRequest);
    const bool noteChanged =
        watched == note_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent);
    if (pageChanged || noteChanged)
        place();
    return false;
}

void ResultPageLayout::place()
{
    // As far right as the page allows, keeping the margin the page keeps on its left; never
    // narrower than the command box above.
    constexpr int kMargin = 8;
    const int right = std::max(band_.right(), page_->width() - 1 - kMargin);
    const int width = right - band_.left() + 1;
    int noteHeight = 0;
    if (!note_->isHidden() && !note_->text().isEmpty())
        noteHeight = note_->heightForWidth(width) + gap_;
    const int listHeight = std::max(band_.height() - noteHeight, band_.height() / 3);
    list_->setGeometry(band_.left(), band_.top(), width, listHeight);
    note_->setGeometry(band_.left(), band_.top() + listHeight + gap_, width,
                       std::max(0, band_.bottom() - (band_.top() + listHeight + gap_) + 1));
}
