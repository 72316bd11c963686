// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wizard/WizardModel.h"

#include <QObject>
#include <QPalette>
#include <QPoint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class FieldBinding;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QWidget;
class WrappedLines;

// The result page's list of what the last generation found: the missing fields, one line per
// page ("Дверь в локацию: Вес, Объем"), or the warnings of a complete run, one line each. An item
// leads to its field: a click or Enter on it shows the field's page and puts the focus there. On
// a line of missing fields, a click on a caption leads to that field; elsewhere, and with Enter,
// the line leads to the first of its fields that is still empty. A line wider than the list wraps.
// The captions of the fields marked missing are shown in red on their pages until the field is
// filled or the next generation no longer finds it empty.
class FindingsList : public QObject
{
public:
    using ShowPage = std::function<void(int index)>;

    // The fields' controls are the ones `binding` shows them in.
    FindingsList(WizardModel& model, QListWidget* list, QTabWidget* pages,
                 const FieldBinding& binding, ShowPage showPage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void goTo(const QListWidgetItem* item, std::optional<QPoint> clickedAt = std::nullopt);
    // The field whose caption lies under `at` (in the viewport) on the item's line, or -1.
    int fieldAt(const QListWidgetItem* item, QPoint at) const;
    QString caption(Page page, Field field) const;
    // "Род не такой, как у слова «ворота» (Множ.)": the word that shows the gender, and the button.
    QString genderWarning(Page page) const;
    QLabel* captionLabel(QWidget* control) const;
    void mark(Page page, Field field);
    void unmark(Page page, Field field);
    void unmarkIfFilled(Page page, Field field);

    WizardModel& model_;
    QListWidget* list_;
    QTabWidget* pages_;
    const FieldBinding& binding_;
    ShowPage showPage_;
    WrappedLines* lines_;
    std::optional<QPoint> clickedAt_; // where the mouse button was let go over the list
    std::map<std::pair<Page, Field>, std::pair<QLabel*, QPalette>> marked_; // the look before
};
