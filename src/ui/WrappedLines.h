// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class QListView;
class QTextLayout;

// Draws a list's items as wrapped text: a line longer than the list breaks between words (or,
// for a word wider than the list, inside it) and its item grows as tall as its lines, so nothing
// hides past the right edge. Drawing and hit-testing lay the text out the same way, so a point
// on the screen finds the character drawn there.
class WrappedLines : public QStyledItemDelegate
{
public:
    explicit WrappedLines(QListView* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The character of the item's text drawn at `point` (in the viewport), or -1 off its text.
    int characterAt(const QModelIndex& index, QPoint point) const;

private:
    int textWidth() const;
    QPoint textOffset() const; // where the text starts inside an item's rectangle
    // Lays `text` out in lines no wider than the list's text width; returns its height.
    int layOut(QTextLayout& layout) const;

    QListView* list_;
};
