// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FieldBinding.h"

#include "files/IniFile.h"
#include "model/Cp1251.h"
#include "ui/PlainText.h"
#include "ui/TComboBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

namespace
{

constexpr Page kPages[] = {Page::Location, Page::DoorIn, Page::DoorOut, Page::Result};

// The control that shows a field, as the class its kind asks for.
template <class Widget> Widget* As(QWidget* control)
{
    auto* widget = qobject_cast<Widget*>(control);
    assert(widget && "the form's control fits the field's kind");
    return widget;
}

bool IsRoomField(Field field)
{
    return field == Field::FromRoom || field == Field::ToRoom;
}

QString Shown(const std::string& bytes)
{
    return FromCp1251(bytes);
}

// A check box is set without running the user's path.
void SetCheckedQuietly(QCheckBox* box, bool on)
{
    if (box->isChecked() == on)
        return;
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

// Puts `held` into the box in place of what was typed, the caret where it was.
void ReplaceKeepingCaret(QPlainTextEdit* memo, const QString& held)
{
    const QSignalBlocker quiet(memo);
    const int position = memo->textCursor().position();
    memo->setPlainText(held);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(held.size())));
    memo->setTextCursor(cursor);
}

// A single-line box takes no more than a file gives back in one value, so that nothing typed is
// cut when the template or project is opened again. The tooltip says so, after whatever it says.
void LimitLength(QLineEdit* edit, QWidget* tipped)
{
    const int limit = static_cast<int>(IniFile::MaxValueLength);
    edit->setMaxLength(limit);
    const QString sentence =
        QStringLiteral(
            "Не более %1 знаков: столько файл шаблона или проекта хранит в одной строке.")
            .arg(limit);
    const QString tip = tipped->toolTip();
    tipped->setToolTip(tip.isEmpty() ? sentence : tip + QLatin1Char('\n') + sentence);
}

} // namespace

FieldBinding::FieldBinding(WizardModel& model, const FormControls& form, QWidget* window)
    : QObject(window), model_(model)
{
    for (const FormControls::Control& control : form.controls)
        bind(form, control);
    fillLists(window);
    showRoomList();
    connect(&model_, &WizardModel::fieldChanged, this, &FieldBinding::mirror);
    connect(&model_, &WizardModel::roomListChanged, this, &FieldBinding::showRoomList);
}

std::size_t FieldBinding::slot(Page page, Field field)
{
    return static_cast<std::size_t>(page) * kFieldCount + static_cast<std::size_t>(field);
}

QButtonGroup* FieldBinding::buttons(Page page, Field field) const
{
    return controls_[slot(page, field)].buttons;
}

QWidget* FieldBinding::control(Page page, Field field) const
{
    return controls_[slot(page, field)].widget;
}

void FieldBinding::bind(const FormControls& form, const FormControls::Control& shown)
{
    Control& control = controls_[slot(shown.page, shown.field)];
    control.widget = shown.widget;
    assert(control.widget && "every field has its control in the form");
    if (FieldInfoOf(shown.field).kind == FieldKind::OneOf) {
        // Ids given by value, so the choice never hangs on the order of the buttons in the form.
        control.buttons = new QButtonGroup(control.widget);
        for (const FormControls::OneOfButton& row : form.buttons) {
            if (row.group == control.widget)
                control.buttons->addButton(row.button, row.value);
        }
    }
    passEditsOf(shown.page, shown.field);
}

void FieldBinding::fillLists(QWidget* window)
{
    // Each catalogue is converted once. A short list goes into the box's own model: handing a
    // box another model costs far more than a few dozen entries (the box, its view and its
    // completer each reconnect to it). The long room list is one model the four room boxes share.
    std::map<const Catalogue*, QStringList> shared;
    roomEntries_ = new QStringListModel(window);
    for (const FieldInfo* info = FieldTableBegin(); info != FieldTableEnd(); ++info) {
        if (IsRoomField(info->field)) {
            for (Page door : {Page::DoorIn, Page::DoorOut})
                static_cast<QComboBox*>(controls_[slot(door, info->field)].widget)
                    ->setModel(roomEntries_);
            continue; // the model's room list, which showRoomList fills
        }
        if (!info->catalogue)
            continue; // not a list, or the material kinds, which the mirror fills
        const Catalogue& entries = info->catalogue();
        QStringList& texts = shared[&entries];
        if (texts.isEmpty()) {
            texts.reserve(static_cast<qsizetype>(entries.size()));
            for (const std::string& entry : entries)
                texts.append(Shown(entry));
        }
        for (Page page : kPages) {
            if (auto* box = static_cast<QComboBox*>(controls_[slot(page, info->field)].widget))
                box->addItems(texts);
        }
    }
}

void FieldBinding::showRoomList()
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(model_.roomList().size()));
    for (const std::string& entry : model_.roomList())
        texts.append(Shown(entry));
    {
        // The boxes lose their pick and text with their entries; the mirror puts them back, and
        // the user never sees it as typing.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (Page door : {Page::DoorIn, Page::DoorOut}) {
            for (Field field : {Field::FromRoom, Field::ToRoom}) {
                auto* box = static_cast<QComboBox*>(controls_[slot(door, field)].widget);
                quiet.push_back(std::make_unique<QSignalBlocker>(box));
                quiet.push_back(std::make_unique<QSignalBlocker>(box->lineEdit()));
            }
        }
        roomEntries_->setStringList(texts);
    }
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        for (Field field : {Field::FromRoom, Field::ToRoom})
            mirror(door, field);
    }
}

// Every change of a control's text is the user's: typed, pasted, dropped, or set through the
// accessibility interface, as screen readers and dictation tools set it (that reaches the box as
// a plain setText, which raises no textEdited). The mirror and the lists' own updates of their
// text are held back from this path (blocked, or left to the pick that follows).
void FieldBinding::passEditsOf(Page page, Field field)
{
    const Control& control = controls_[slot(page, field)];
    switch (FieldInfoOf(field).kind) {
    case FieldKind::Text: {
        auto* edit = As<QLineEdit>(control.widget);
        LimitLength(edit, edit);
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit, page, field] { passLineEdit(edit, page, field); });
        break;
    }
    case FieldKind::Lines: {
        auto* memo = As<QPlainTextEdit>(control.widget);
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, memo, page, field] { passLines(memo, page, field); });
        break;
    }
    case FieldKind::Flag: {
        auto* box = As<QCheckBox>(control.widget);
        connect(box, &QCheckBox::toggled, this,
                [this, page, field](bool on) { model_.setFlag(page, field, on); });
        break;
    }
    case FieldKind::OneOf:
        // The result kind is taken by the window's own handler, which generates.
        if (field == Field::Gender) {
            connect(control.buttons, &QButtonGroup::idToggled, this, [this, page](int id, bool on) {
                if (on)
                    model_.userChoseGender(page, static_cast<Gender>(id));
            });
        }
        break;
    case FieldKind::PickList:
    case FieldKind::EditableList: {
        auto* box = As<TComboBox>(control.widget);
        box->setInsertPolicy(QComboBox::NoInsert);
        connect(box, &QComboBox::activated, this,
                [this, box, page, field] { passPick(box, page, field); });
        if (box->isEditable()) {
            box->setCompleter(nullptr);        // completion is our own, in catalogue order
            LimitLength(box->lineEdit(), box); // the box shows the tooltip over its text too
            connect(box->lineEdit(), &QLineEdit::textChanged, this,
                    [this, box, page, field](const QString& text) {
                        // A pick by arrow key, wheel or the drop-down puts the entry into the
                        // box first; the pick itself follows (activated) and is passed then.
                        if (box->currentIndex() >= 0 && text == box->itemText(box->currentIndex()))
                            return;
                        passTyping(box, page, field, text);
                    });
            // Typed letters shown before a completion give way to the entry's own once the
            // user is done with the list.
            connect(box, &TComboBox::focusLeft, this, [this, page, field] { mirror(page, field); });
        } else {
            connect(box, &TComboBox::prefixTyped, this,
                    [this, box, page, field](const QString& prefix) {
                        passPrefix(box, page, field, prefix);
                    });
        }
        break;
    }
    case FieldKind::Output:
        if (field == Field::CommandScript) {
            // The command box belongs to no field the user edits, yet it too shows only what the
            // code page holds, which is what the clipboard gets.
            auto* memo = As<QPlainTextEdit>(control.widget);
            connect(memo, &QPlainTextEdit::textChanged, this, [memo] {
                const QString typed = PlainText(memo);
                const QString held = Shown(ToCp1251(typed));
                if (held != typed)
                    ReplaceKeepingCaret(memo, held);
            });
        }
        break;
    }
}

// --- Model -> controls ------------------------------------------------------------------------

void FieldBinding::mirrorAll()
{
    for (const FieldInfo* info = FieldTableBegin(); info != FieldTableEnd(); ++info) {
        for (Page page : kPages) {
            if (StandsOn(*info, page))
                mirror(page, info->field);
        }
    }
}

void FieldBinding::mirror(Page page, Field field)
{
    const Control& control = controls_[slot(page, field)];
    if (!control.widget)
        return;
    switch (FieldInfoOf(field).kind) {
    case FieldKind::Text: {
        auto* edit = static_cast<QLineEdit*>(control.widget);
        mirrorLineEdit(edit, model_.text(page, field));
        if (field == Field::LockPassword)
            edit->setEnabled(model_.door(page).lockPasswordEnabled);
        break;
    }
    case FieldKind::Lines:
        mirrorLines(static_cast<QPlainTextEdit*>(control.widget), page, field);
        break;
    case FieldKind::Flag:
        SetCheckedQuietly(static_cast<QCheckBox*>(control.widget), model_.flag(page, field));
        break;
    case FieldKind::OneOf:
        mirrorOneOf(control.buttons, field == Field::Gender
                                         ? static_cast<int>(model_.door(page).gender)
                                         : static_cast<int>(model_.resultKind()));
        break;
    case FieldKind::PickList:
    case FieldKind::EditableList:
        mirrorList(static_cast<QComboBox*>(control.widget), page, field);
        break;
    case FieldKind::Output:
        if (field == Field::CommandScript) {
            // The command box shows lines; the clipboard gets them back with CR LF.
            QString text = Shown(model_.commandScript());
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            auto* memo = static_cast<QPlainTextEdit*>(control.widget);
            const QSignalBlocker quiet(memo);
            memo->setPlainText(text);
        } else {
            static_cast<QLabel*>(control.widget)->setText(Shown(model_.statusLine()));
        }
        break;
    }
}

void FieldBinding::mirrorLineEdit(QLineEdit* edit, const std::string& text)
{
    const QString shown = Shown(text);
    if (edit->text() == shown)
        return;
    const QSignalBlocker quiet(edit);
    const int cursor = edit->cursorPosition();
    edit->setText(shown);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

void FieldBinding::mirrorLines(QPlainTextEdit* memo, Page page, Field field)
{
    const QString text = Shown(model_.text(page, field));
    if (PlainText(memo) != text)
        ReplaceKeepingCaret(memo, text);
}

void FieldBinding::mirrorOneOf(QButtonGroup* group, int chosen)
{
    if (group->checkedId() == chosen)
        return;
    // The group speaks for its buttons; quiet, it runs none of the user's path.
    const QSignalBlocker quiet(group);
    if (QAbstractButton* button = group->button(chosen)) {
        button->setChecked(true);
        return;
    }
    // No value chosen clears the group, which an exclusive group would refuse.
    if (QAbstractButton* checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

void FieldBinding::mirrorList(QComboBox* box, Page page, Field field)
{
    const QSignalBlocker quiet(box);
    if (field == Field::MaterialKind &&
        shownKindList_[page] != model_.door(page).materialKindList) {
        box->clear();
        for (const std::string& kind : model_.listCatalogue(page, field))
            box->addItem(Shown(kind));
        shownKindList_[page] = model_.door(page).materialKindList;
    }
    const int index = model_.listIndex(page, field);
    if (!box->isEditable()) {
        if (box->currentIndex() != index)
            box->setCurrentIndex(index);
        return;
    }
    const QString shown = Shown(model_.text(page, field));
    QLineEdit* edit = box->lineEdit();
    if (box->currentIndex() == index && edit->text() == shown)
        return;
    const QSignalBlocker quietEdit(edit);
    const int cursor = edit->cursorPosition();
    box->setCurrentIndex(index);
    if (edit->text() != shown)
        box->setEditText(shown);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

// --- Controls -> model ------------------------------------------------------------------------

void FieldBinding::passLineEdit(QLineEdit* edit, Page page, Field field)
{
    model_.setText(page, field, ToCp1251(edit->text()));
    // Show what the field now holds: a text cut at a line break, "?" for what the code page lacks.
    mirror(page, field);
}

void FieldBinding::passLines(QPlainTextEdit* memo, Page page, Field field)
{
    model_.setText(page, field, ToCp1251(PlainText(memo)));
    // Characters outside the code page become "?" where they stand. A changed field is mirrored
    // already; this covers a text the field held before.
    mirror(page, field);
}

void FieldBinding::passPick(QComboBox* box, Page page, Field field)
{
    model_.userPicked(page, field, box->currentIndex());
    mirror(page, field);
}

void FieldBinding::passTyping(TComboBox* box, Page page, Field field, const QString& text)
{
    const auto typing = box->takeLastKeyDeleted() ? WizardModel::Typing::NoCompletion
                                                  : WizardModel::Typing::Complete;
    QLineEdit* edit = box->lineEdit();
    const int typedLength = edit->cursorPosition();
    const std::string typed = ToCp1251(text);
    const int picked = model_.userTyped(page, field, typed, typing);
    mirror(page, field);
    // The list the user is in shows the typing; one set from outside (assistive technology)
    // shows the entry, as it would once left. The window may be inactive meanwhile.
    if (picked >= 0 && box->window()->focusWidget() == box)
        showCompletion(edit, typed, typedLength);
}

// While the user types, the box shows the letters as typed followed by the rest of the entry the
// field now holds, that rest selected, so that typing on replaces it.
void FieldBinding::showCompletion(QLineEdit* edit, const std::string& typed, int typedLength)
{
    // The field's text is the whole entry; the typed letters (up to a line break, as the field
    // keeps them) are a beginning of it, one character for each byte.
    const QString entry = edit->text();
    QString shown = Shown(typed.substr(0, typed.find_first_of("\r\n")));
    shown += entry.mid(shown.size());
    const QSignalBlocker quiet(edit);
    edit->setText(shown);
    const int length = static_cast<int>(shown.size());
    edit->setSelection(length, std::min(typedLength, length) - length);
}

void FieldBinding::passPrefix(QComboBox* box, Page page, Field field, const QString& prefix)
{
    const int match = FindEntryByPrefix(model_.listCatalogue(page, field), ToCp1251(prefix));
    if (match >= 0) {
        box->setCurrentIndex(match);
        passPick(box, page, field);
    }
}
