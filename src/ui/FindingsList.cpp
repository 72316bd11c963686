// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FindingsList.h"

#include "generator/RequiredFields.h"
#include "model/Cp1251.h"
#include "nameforms/Declension.h"
#include "ui/FieldBinding.h"
#include "ui/WrappedLines.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>

namespace
{

// Turns the model's findings into lines of a list and leads the user from a line back to the
// control it speaks of. When the findings change, refill() rebuilds the lines and the red
// captions; a field change in between can only take a mark away. What goTo() needs later, the
// page, the fields and the caption positions, travels with the item in the data roles below, so a
// click never looks into the findings again. The marks in marked_ also serve goTo(), which reads
// them to tell which fields of a line are still empty.
constexpr int kPageRole = Qt::UserRole;
constexpr int kFieldsRole = Qt::UserRole + 1;   // the fields of the line, in order
// A flat list of start and end pairs, the end exclusive; pair i belongs to field i of kFieldsRole.
constexpr int kCaptionsRole = Qt::UserRole + 2; // where each one's caption starts and ends

const QString kSeparator = QStringLiteral(", ");

// The enum value doubles as the tab index, so the tabs must stand in the order of Page.
int PageIndex(Page page)
{
    return static_cast<int>(page);
}

// What a warning says after the name of its page and, where it names one, the field's caption.
QString WarningText(const Finding& finding, const QString& caption)
{
    // There is no default case. The two kinds that break would get the bare caption, but refill()
    // words both of them itself and does not send them here.
    switch (finding.kind) {
    case FindingKind::Missing:
        break;
    case FindingKind::LockWithoutPassword:
        return QString::fromUtf8("Замок без пароля");
    case FindingKind::SideNotOpposite:
        return QString::fromUtf8("%1 не обратна стороне двери в локацию").arg(caption);
    case FindingKind::NameDiffers:
    case FindingKind::MaterialDiffers:
        return QString::fromUtf8("%1 не такой, как у двери в локацию").arg(caption);
    case FindingKind::GenderContradictsName:
        break; // FindingsList::genderWarning, which knows the door's name
    case FindingKind::RoomNotExchanged:
        return finding.field == Field::FromRoom
                   ? QString::fromUtf8("%1 не совпадает с «Куда» двери в локацию").arg(caption)
                   : QString::fromUtf8("%1 не совпадает с «Откуда» двери в локацию").arg(caption);
    case FindingKind::MaterialWithoutKind:
        return QString::fromUtf8("Материал без вида: строка «+д мат» будет пустой");
    case FindingKind::NameEndsWithStop:
        return QString::fromUtf8("%1 кончается точкой").arg(caption);
    case FindingKind::CodeNotFromRooms:
        return QString::fromUtf8("Код двери не собран из комнат «Откуда» и «Куда»");
    case FindingKind::IdTaken:
        return QString::fromUtf8("Идентификатор уже есть в проекте %1")
            .arg(FromCp1251(finding.detail));
    case FindingKind::CodeTaken:
        return QString::fromUtf8("Код двери уже есть в проекте %1").arg(FromCp1251(finding.detail));
    case FindingKind::UnknownRoom:
        // Both arguments go into one arg() call, so a "%1" or "%2" inside the caption or the
        // room's name is not taken for a placeholder.
        return QString::fromUtf8("%1: комнаты «%2» нет ни в списке, ни среди ваших локаций")
            .arg(caption, FromCp1251(finding.detail));
    }
    return caption;
}

// A red that reads on the page's own background, light or dark.
QColor MissingColour(const QWidget* widget)
{
    // Lightness runs from 0 to 255, so 128 splits it in the middle.
    const bool dark = widget->palette().color(QPalette::Window).lightness() < 128;
    return dark ? QColor(255, 120, 120) : QColor(190, 0, 0);
}

} // namespace

FindingsList::FindingsList(WizardModel& model, QListWidget* list, QTabWidget* pages,
                           const FieldBinding& binding, ShowPage showPage)
    : QObject(list), model_(model), list_(list), pages_(pages), binding_(binding),
      showPage_(std::move(showPage)), lines_(new WrappedLines(list))
{
    list_->setItemDelegate(lines_);
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A wrapped line can be several rows tall; scrolling by whole items would jump over its rows.
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setResizeMode(QListView::Adjust); // the lines wrap anew when the list's width changes
    connect(&model_, &WizardModel::findingsChanged, this, &FindingsList::refill);
    connect(&model_, &WizardModel::fieldChanged, this, &FindingsList::unmarkIfFilled);
    // itemClicked carries no position, so it comes from clickedAt_, which the event filter has set
    // by then: the viewport's filter sees the release before the list handles it.
    connect(list_, &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) {
        goTo(item, clickedAt_);
        clickedAt_.reset();
    });
    // Enter on the list leads to the item's field; the page's default button must not take it.
    list_->installEventFilter(this);
    // Mouse events arrive at the viewport, key presses at the list itself, hence two filters.
    list_->viewport()->installEventFilter(this);
}

bool FindingsList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        clickedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The release must go on to the list, or itemClicked would not be emitted.
        return false;
    }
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
        // The key is copied and the iterator moved on before unmark() erases the entry; erasing
        // from a map leaves its other iterators valid.
        const auto [page, field] = (it++)->first;
        unmark(page, field);
    }
    list_->clear();
    const auto add = [this](const QString& prefix, const QStringList& captions, Page page,
                            const QVariantList& fields) {
        // With the prefix "Дверь в локацию: " (17 characters) and the captions "Вес" and "Объем",
        // the spans are 17, 20, 22, 27: the separator's two characters belong to neither caption.
        QVariantList spans;
        int at = static_cast<int>(prefix.size());
        for (const QString& caption : captions) {
            spans << at << at + static_cast<int>(caption.size());
            at += static_cast<int>(caption.size() + kSeparator.size());
        }
        auto* item = new QListWidgetItem(prefix + captions.join(kSeparator), list_);
        item->setData(kPageRole, PageIndex(page));
        item->setData(kFieldsRole, fields);
        item->setData(kCaptionsRole, spans);
    };
    const std::vector<Finding>& findings = model_.findings();
    // The header does not advance i: a warning steps over itself, and the inner loop below takes
    // at least the finding it starts from, so the loop always ends.
    for (std::size_t i = 0; i < findings.size();) {
        const Finding& first = findings[i];
        const QString prefix = pages_->tabText(PageIndex(first.page)) + QStringLiteral(": ");
        if (first.kind != FindingKind::Missing) {
            const QString text = first.kind == FindingKind::GenderContradictsName
                                     ? genderWarning(first.page)
                                     : WarningText(first, caption(first.page, first.field));
            add(prefix, {text}, first.page, {static_cast<int>(first.field)});
            ++i;
            continue;
        }
        // The missing fields of one page make one line.
        QStringList captions;
        QVariantList fields;
        // Only neighbours are joined, so one line per page needs the missing findings of a page to
        // come in a row.
        for (; i < findings.size() && findings[i].kind == FindingKind::Missing &&
               findings[i].page == first.page;
             ++i) {
            captions << caption(findings[i].page, findings[i].field);
            fields << static_cast<int>(findings[i].field);
            mark(findings[i].page, findings[i].field);
        }
        add(prefix, captions, first.page, fields);
    }
}

QString FindingsList::genderWarning(Page page) const
{
    std::string word;
    const Gender shown = GenderShownByName(model_.door(page).names.nominative, &word);
    // The button to choose, in the page's own words.
    QString button;
    // The ids in the group are Gender values, given out in ControlsOf(). Without a button for this
    // gender the brackets stay empty.
    if (const QAbstractButton* choice =
            binding_.buttons(page, Field::Gender)->button(static_cast<int>(shown)))
        button = choice->text();
    return QString::fromUtf8("Род не такой, как у слова «%1» (%2)").arg(FromCp1251(word), button);
}

int FindingsList::fieldAt(const QListWidgetItem* item, QPoint at) const
{
    const int character = lines_->characterAt(list_->indexFromItem(item), at);
    const QVariantList spans = item->data(kCaptionsRole).toList();
    const QVariantList fields = item->data(kFieldsRole).toList();
    for (int i = 0; i + 1 < spans.size() && i / 2 < fields.size(); i += 2) {
        // Half-open, so in the example of refill() character 19 is still "Вес", while 20 and 21,
        // the separator, match nothing and give -1.
        if (character >= spans[i].toInt() && character < spans[i + 1].toInt())
            return fields[i / 2].toInt();
    }
    return -1;
}

void FindingsList::goTo(const QListWidgetItem* item, std::optional<QPoint> clickedAt)
{
    // Enter on a list without a current item passes null.
    if (!item)
        return;
    const auto page = static_cast<Page>(item->data(kPageRole).toInt());
    const QVariantList fields = item->data(kFieldsRole).toList();
    if (fields.isEmpty())
        return;
    // Enter brings no position, and a click on the prefix or a separator finds no caption; both
    // fall back to the choice below.
    int field = clickedAt ? fieldAt(item, *clickedAt) : -1;
    if (field < 0) {
        // The first that is still empty, so that the line leads on as the fields are filled.
        field = fields.front().toInt();
        // With no marked field in the line, as when all have been filled, the first field stands.
        for (const QVariant& f : fields) {
            if (marked_.count({page, static_cast<Field>(f.toInt())})) {
                field = f.toInt();
                break;
            }
        }
    }
    // The page comes first, since a control on a hidden page cannot take the focus.
    showPage_(PageIndex(page));
    if (QWidget* control = binding_.control(page, static_cast<Field>(field)))
        control->setFocus(Qt::OtherFocusReason);
}

QLabel* FindingsList::captionLabel(QWidget* control) const
{
    // A caption is tied to its control by the label's buddy alone, so a label without one is not
    // found here.
    for (QLabel* label : pages_->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

QString FindingsList::caption(Page page, Field field) const
{
    QWidget* control = binding_.control(page, field);
    // Checked before the label search, because a label without a buddy reports null and would
    // match a null control.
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
    QLabel* label = captionLabel(binding_.control(page, field));
    // Marking twice would save the red palette as the look to go back to, and the caption would
    // stay red for good.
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
    // The saved palette lives in the map entry, so it is put back before the entry is erased.
    label->setPalette(found->second.second);
    label->setProperty("missing", false);
    marked_.erase(found);
}

void FindingsList::unmarkIfFilled(Page page, Field field)
{
    // This runs on every field change the model announces; unmarked fields leave at once.
    if (!marked_.count({page, field}))
        return;
    const bool filled = page == Page::Location ? RequiredFieldFilled(model_.location(), field)
                                               : RequiredFieldFilled(model_.door(page), field);
    // Marks are not set here: a field filled and then emptied again stays unmarked until the next
    // refill().
    if (filled)
        unmark(page, field);
}
