// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FindingsList.h"

#include "generator/RequiredFields.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

namespace
{

constexpr int kPageRole = Qt::UserRole;
constexpr int kFieldRole = Qt::UserRole + 1;

int PageIndex(Page page)
{
    return static_cast<int>(page);
}

// What a warning says after the name of its page and, where it names one, the field's caption.
QString WarningText(const Finding& finding, const QString& caption)
{
    switch (finding.kind) {
    case FindingKind::Missing:
        break;
    case FindingKind::LockWithoutPassword:
        return QString::fromUtf8("Замок без пароля");
    case FindingKind::SideNotOpposite:
        return QString::fromUtf8("%1 не обратна стороне двери в локацию").arg(caption);
    case FindingKind::NameDiffers:
    case FindingKind::MaterialDiffers:
        return QString::fromUtf8("%1 не как у двери в локацию").arg(caption);
    case FindingKind::RoomNotExchanged:
        return finding.field == Field::FromRoom
                   ? QString::fromUtf8("%1 не совпадает с «Куда» двери в локацию").arg(caption)
                   : QString::fromUtf8("%1 не совпадает с «Откуда» двери в локацию").arg(caption);
    }
    return caption;
}

// A red that reads on the page's own background, light or dark.
QColor MissingColour(const QWidget* widget)
{
    const bool dark = widget->palette().color(QPalette::Window).lightness() < 128;
    return dark ? QColor(255, 120, 120) : QColor(190, 0, 0);
}

} // namespace

FindingsList::FindingsList(WizardModel& model, QListWidget* list, QTabWidget* pages,
                           ControlOf controlOf, ShowPage showPage)
    : QObject(list), model_(model), list_(list), pages_(pages), controlOf_(std::move(controlOf)),
      showPage_(std::move(showPage))
{
    connect(&model_, &WizardModel::findingsChanged, this, &FindingsList::refill);
    connect(&model_, &WizardModel::fieldChanged, this, &FindingsList::unmarkIfFilled);
    connect(list_, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { goTo(item); });
    // Enter on the list leads to the item's field; the page's default button must not take it.
    list_->installEventFilter(this);
}

bool FindingsList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            goTo(list_->currentItem());
            return true;
        }
    }
    return false;
}

void FindingsList::refill()
{
    for (auto it = marked_.begin(); it != marked_.end();) {
        const auto [page, field] = (it++)->first;
        unmark(page, field);
    }
    list_->clear();
    const auto add = [this](const QString& text, Page page, Field field) {
        auto* item = new QListWidgetItem(text, list_);
        item->setData(kPageRole, PageIndex(page));
        item->setData(kFieldRole, static_cast<int>(field));
    };
    const std::vector<Finding>& findings = model_.findings();
    for (std::size_t i = 0; i < findings.size();) {
        const Finding& first = findings[i];
        const QString pageName = pages_->tabText(PageIndex(first.page));
        if (first.kind != FindingKind::Missing) {
            add(pageName + QStringLiteral(": ") +
                    WarningText(first, caption(first.page, first.field)),
                first.page, first.field);
            ++i;
            continue;
        }
        // The missing fields of one page make one line, which leads to the first of them.
        QStringList captions;
        for (; i < findings.size() && findings[i].kind == FindingKind::Missing &&
               findings[i].page == first.page;
             ++i) {
            captions << caption(findings[i].page, findings[i].field);
            mark(findings[i].page, findings[i].field);
        }
        add(pageName + QStringLiteral(": ") + captions.join(QStringLiteral(", ")), first.page,
            first.field);
    }
}

void FindingsList::goTo(const QListWidgetItem* item)
{
    if (!item)
        return;
    const auto page = static_cast<Page>(item->data(kPageRole).toInt());
    const auto field = static_cast<Field>(item->data(kFieldRole).toInt());
    showPage_(PageIndex(page));
    if (QWidget* control = controlOf_(page, field))
        control->setFocus(Qt::OtherFocusReason);
}

QLabel* FindingsList::captionLabel(QWidget* control) const
{
    for (QLabel* label : pages_->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

QString FindingsList::caption(Page page, Field field) const
{
    QWidget* control = controlOf_(page, field);
    if (!control)
        return {};
    if (const QLabel* label = captionLabel(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return control->accessibleName(); // a box without a label of its own
}

void FindingsList::mark(Page page, Field field)
{
    QLabel* label = captionLabel(controlOf_(page, field));
    if (!label || marked_.count({page, field}))
        return;
    marked_[{page, field}] = {label, label->palette()};
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, MissingColour(label));
    label->setPalette(red);
    label->setProperty("missing", true);
}

void FindingsList::unmark(Page page, Field field)
{
    const auto found = marked_.find({page, field});
    if (found == marked_.end())
        return;
    QLabel* label = found->second.first;
    label->setPalette(found->second.second);
    label->setProperty("missing", false);
    marked_.erase(found);
}

void FindingsList::unmarkIfFilled(Page page, Field field)
{
    if (!marked_.count({page, field}))
        return;
    const bool filled = page == Page::Location ? RequiredFieldFilled(model_.location(), field)
                                               : RequiredFieldFilled(model_.door(page), field);
    if (filled)
        unmark(page, field);
}
