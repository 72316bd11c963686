// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WrappedLines.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

// Lays an item's text out afresh whenever its size, its picture or the character under a point is
// wanted; no layout is kept between calls. All three go through layOut, which takes its width and
// font from the list and not from the style option. A height therefore holds only for the viewport
// width it was measured at. The list is also the delegate's parent and so deletes it.
WrappedLines::WrappedLines(QListView* list) : QStyledItemDelegate(list), list_(list) {}

QPoint WrappedLines::textOffset() const
{
    const int margin =
        list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    return {margin, margin};
}

int WrappedLines::textWidth() const
{
    // The margin comes off both sides: a viewport of 200 with a margin of 3 leaves 194. The floor
    // of 1 keeps the line width positive in a viewport narrower than its margins.
    return std::max(1, list_->viewport()->width() - 2 * textOffset().x());
}

int WrappedLines::layOut(QTextLayout& layout) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(list_->font());
    layout.setCacheEnabled(true);
    const qreal width = textWidth();
    qreal height = 0;
    layout.beginLayout();
    // Each line takes what the one before left over, and an invalid line tells that the text is
    // used up. The width must be set before the height is read, since it decides what the line
    // holds.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Rounded up, so that a fractional height does not cut the last line.
    return static_cast<int>(std::ceil(height));
}

QSize WrappedLines::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QTextLayout layout(index.data(Qt::DisplayRole).toString());
    const int height = layOut(layout);
    return {list_->viewport()->width(), height + 2 * textOffset().y()};
}

void WrappedLines::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    // The style draws the item's background, selection and focus; the text is drawn here.
    QStyle* style = list_->style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, list_);
    QTextLayout layout(text);
    layOut(layout);
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setPen(
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, item.rect.topLeft() + textOffset());
    painter->restore();
}

int WrappedLines::characterAt(const QModelIndex& index, QPoint point) const
{
    QTextLayout layout(index.data(Qt::DisplayRole).toString());
    layOut(layout);
    const QPointF at = point - list_->visualRect(index).topLeft() - textOffset();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (at.y() < line.y() || at.y() >= line.y() + line.height())
            continue;
        // Measured by the text's natural width, not the width the line was given, so the blank
        // space right of a short line is off the text.
        if (at.x() < line.x() || at.x() >= line.x() + line.naturalTextWidth())
            return -1;
        // The character whose cell holds the point, not the nearest gap between two.
        const int cursor = line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
        return cursor < line.textStart() + line.textLength() ? cursor : -1;
    }
    return -1;
}
