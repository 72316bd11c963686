// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include "files/DoorTemplates.h"
#include "files/ProjectFile.h"
#include "model/Catalogues.h"
#include "model/Cp1251.h"
#include "ui/Dialogs.h"
#include "ui/FileDrops.h"
#include "ui_Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTextDocument>

namespace
{

constexpr QSize kPanelAtRest(141, 24);
constexpr QSize kPanelEnlarged(300, 100);

QString Shown(const std::string& bytes)
{
    return FromCp1251(bytes);
}

// A radio button or check box is set without running the user's path.
void SetCheckedQuietly(QAbstractButton* button, bool on)
{
    if (button->isChecked() == on)
        return;
    const QSignalBlocker quiet(button);
    button->setChecked(on);
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// What a multi-line box holds. Qt's toPlainText() turns a no-break space (A0 in the code page)
// into a plain one, so the box's own characters are read instead.
QString PlainText(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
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

// The text of the command box as the clipboard carries it: CR LF after each line.
QString WithCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), dialogs_(std::move(dialogs)),
      programFolder_(QCoreApplication::applicationDirPath())
{
    ui->setupUi(this);
    if (!dialogs_)
        dialogs_ = std::make_unique<QtDialogs>(programFolder_ + QLatin1Char('/'));
    fillLists();
    bindControls();
    model_.addListener([this](Page page, Field field) { mirror(page, field); });
    model_.setReactions([this](Page page, Field field) { return react(page, field); });
    FormCreate();
    new FileDrops(this, {[this] { return ui->PageControl1->currentIndex(); },
                         [this](const QString& path) { OpenProject(path); },
                         [this](Page door, const QString& path) { loadTemplateFile(door, path); }});
}

TForm1::~TForm1()
{
    // The controls outlive this class's members: they go with the QWidget base, and hiding them
    // first moves the focus out of them, which would run handlers on members already gone. So no
    // control may call back from here on.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

// --- Start-up ---------------------------------------------------------------------------------

void TForm1::FormCreate()
{
    // The model already holds the first picks; the controls take them over.
    mirrorAll();
    ui->PageControl1->setCurrentIndex(0);
    ui->Panel3->resize(kPanelAtRest);
    ui->Panel4->resize(kPanelAtRest);
    ui->Panel3->raise();
    ui->Panel4->raise();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::fillLists()
{
    // Each catalogue is converted once; lists of the same catalogue share one constant model,
    // which no code changes (no list inserts what the user types).
    const auto share = [this](std::initializer_list<QComboBox*> boxes, const Catalogue& entries) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(entries.size()));
        for (const std::string& entry : entries)
            texts.append(Shown(entry));
        auto* model = new QStringListModel(texts, this);
        for (QComboBox* box : boxes) {
            if (box->isEditable())
                box->setCompleter(nullptr); // ours completes in list order; no use feeding Qt's
            box->setModel(model);
        }
    };
    share({ui->ComboBox1}, ZoneCatalogue());
    share({ui->ComboBox2}, LocationTypeCatalogue());
    share({ui->ComboBox3, ui->ComboBox11}, TemplateCatalogue());
    share({ui->ComboBox4, ui->ComboBox12}, MaterialCatalogue());
    share({ui->ComboBox6, ui->ComboBox7, ui->ComboBox14, ui->ComboBox15}, RoomCatalogue());
    share({ui->ComboBox8, ui->ComboBox16}, SideCatalogue());
    share({ui->ComboBox9, ui->ComboBox17}, PassStatusCatalogue());
    share({ui->ComboBox10, ui->ComboBox18}, ActionCatalogue());
}

void TForm1::bind(QWidget* widget, Page page, Field field)
{
    bindingIndex_.insert(widget, bindings_.size());
    bindings_.push_back({widget, page, field});
    controlOf_[{page, field}] = widget;
}

const TForm1::Binding* TForm1::bindingOf(const QObject* widget) const
{
    const auto found = bindingIndex_.constFind(widget);
    return found == bindingIndex_.constEnd() ? nullptr : &bindings_[*found];
}

void TForm1::bindControls()
{
    using F = Field;
    const Page L = Page::Location, I = Page::DoorIn, O = Page::DoorOut, R = Page::Result;
    const Binding table[] = {
        {ui->Edit1, L, F::Id},
        {ui->Edit2, L, F::Nominative},
        {ui->Edit3, L, F::Genitive},
        {ui->Edit4, L, F::Dative},
        {ui->Edit6, L, F::Accusative},
        {ui->Edit7, L, F::Instrumental},
        {ui->Edit5, L, F::Prepositional},
        {ui->ComboBox1, L, F::Zone},
        {ui->ComboBox2, L, F::LocationType},
        {ui->CheckBox7, L, F::AutoCases},

        {ui->ComboBox3, I, F::TemplateChoice},
        {ui->Edit8, I, F::Nominative},
        {ui->Edit9, I, F::Genitive},
        {ui->Edit10, I, F::Dative},
        {ui->Edit11, I, F::Accusative},
        {ui->Edit12, I, F::Instrumental},
        {ui->Edit13, I, F::Prepositional},
        {ui->GroupBox1, I, F::Gender},
        {ui->Memo2, I, F::FullDescription},
        {ui->Edit14, I, F::ShortDescription},
        {ui->ComboBox4, I, F::Material},
        {ui->ComboBox5, I, F::MaterialKind},
        {ui->Edit15, I, F::Weight},
        {ui->Edit16, I, F::Volume},
        {ui->CheckBox1, I, F::CanOpen},
        {ui->CheckBox2, I, F::HasLock},
        {ui->Edit17, I, F::LockPassword},
        {ui->ComboBox6, I, F::FromRoom},
        {ui->ComboBox7, I, F::ToRoom},
        {ui->Edit18, I, F::DoorCode},
        {ui->CheckBox3, I, F::Directional},
        {ui->ComboBox8, I, F::Side},
        {ui->ComboBox9, I, F::PassStatus},
        {ui->ComboBox10, I, F::Actions},
        {ui->Edit19, I, F::EntryTemplate},
        {ui->Edit20, I, F::ExitTemplate},
        {ui->Edit21, I, F::FlyInTemplate},
        {ui->Edit22, I, F::FlyOutTemplate},

        {ui->ComboBox11, O, F::TemplateChoice},
        {ui->Edit23, O, F::Nominative},
        {ui->Edit24, O, F::Genitive},
        {ui->Edit25, O, F::Dative},
        {ui->Edit26, O, F::Accusative},
        {ui->Edit27, O, F::Instrumental},
        {ui->Edit28, O, F::Prepositional},
        {ui->GroupBox3, O, F::Gender},
        {ui->Memo3, O, F::FullDescription},
        {ui->Edit29, O, F::ShortDescription},
        {ui->ComboBox12, O, F::Material},
        {ui->ComboBox13, O, F::MaterialKind},
        {ui->Edit30, O, F::Weight},
        {ui->Edit31, O, F::Volume},
        {ui->CheckBox4, O, F::CanOpen},
        {ui->CheckBox5, O, F::HasLock},
        {ui->Edit32, O, F::LockPassword},
        {ui->ComboBox14, O, F::FromRoom},
        {ui->ComboBox15, O, F::ToRoom},
        {ui->Edit33, O, F::DoorCode},
        {ui->CheckBox6, O, F::Directional},
        {ui->ComboBox16, O, F::Side},
        {ui->ComboBox17, O, F::PassStatus},
        {ui->ComboBox18, O, F::Actions},
        {ui->Edit34, O, F::EntryTemplate},
        {ui->Edit35, O, F::ExitTemplate},
        {ui->Edit36, O, F::FlyInTemplate},
        {ui->Edit37, O, F::FlyOutTemplate},

        {ui->GroupBox5, R, F::ResultKind},
        {ui->Memo1, R, F::CommandScript},
        {ui->Label53, R, F::StatusLine},
    };
    for (const Binding& b : table)
        bind(b.widget, b.page, b.field);

    // Only signals that the user's own edits raise are connected; the mirror blocks the rest.
    for (const Binding& b : bindings_) {
        if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { passLineEdit(edit); });
            edit->installEventFilter(this);
        } else if (auto* box = qobject_cast<QComboBox*>(b.widget)) {
            box->setInsertPolicy(QComboBox::NoInsert);
            connect(box, &QComboBox::activated, this, [this, box] { passPick(box); });
            if (box->isEditable()) {
                box->setCompleter(nullptr); // completion is our own, in catalogue order
                connect(box->lineEdit(), &QLineEdit::textEdited, this,
                        [this, box](const QString& text) { passTyping(box, text); });
            }
            box->installEventFilter(this);
        } else if (auto* check = qobject_cast<QCheckBox*>(b.widget)) {
            connect(check, &QCheckBox::toggled, this, [this, check] { passFlag(check); });
            check->installEventFilter(this);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(b.widget);
                   memo && memo != ui->Memo1) {
            connect(memo, &QPlainTextEdit::textChanged, this,
                    [this, memo] { passPlainText(memo); });
            memo->installEventFilter(this);
        }
    }
    for (QRadioButton* r :
         {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4, ui->RadioButton5,
          ui->RadioButton6, ui->RadioButton7, ui->RadioButton8}) {
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (on)
                passGender(r);
        });
        r->installEventFilter(this);
    }
    for (QRadioButton* r : {ui->RadioButton9, ui->RadioButton10, ui->RadioButton11,
                            ui->RadioButton12, ui->RadioButton13}) {
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton9Click();
        });
        r->installEventFilter(this);
    }

    const std::pair<QPushButton*, void (TForm1::*)()> buttons[] = {
        {ui->Button1, &TForm1::Button1Click}, {ui->Button2, &TForm1::Button2Click},
        {ui->Button3, &TForm1::Button3Click}, {ui->Button4, &TForm1::Button4Click},
        {ui->Button5, &TForm1::Button5Click}, {ui->Button6, &TForm1::Button6Click},
        {ui->Button7, &TForm1::Button7Click}, {ui->Button8, &TForm1::Button8Click},
        {ui->Button9, &TForm1::Button9Click}, {ui->Button10, &TForm1::Button10Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(this);
    }
    ui->Memo1->installEventFilter(this);
    // The command box belongs to no field, yet it too shows only what the code page holds, which
    // is what the clipboard gets.
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = PlainText(ui->Memo1);
        const QString held = Shown(ToCp1251(typed));
        if (held != typed)
            ReplaceKeepingCaret(ui->Memo1, held);
    });
    // Tab leaves a multi-line box like any other control; it never types a tab character.
    for (QPlainTextEdit* memo : {ui->Memo1, ui->Memo2, ui->Memo3})
        memo->setTabChangesFocus(true);
}

bool TForm1::react(Page page, Field field)
{
    using Handler = void (TForm1::*)();
    static const std::map<std::pair<Page, Field>, Handler> handlers = {
        {{Page::Location, Field::Nominative}, &TForm1::Edit2Change},
        {{Page::DoorIn, Field::Nominative}, &TForm1::Edit8Change},
        {{Page::DoorOut, Field::Nominative}, &TForm1::Edit23Change},
        {{Page::DoorIn, Field::TemplateChoice}, &TForm1::ComboBox3Change},
        {{Page::DoorOut, Field::TemplateChoice}, &TForm1::ComboBox11Change},
        {{Page::DoorIn, Field::Material}, &TForm1::ComboBox4Change},
        {{Page::DoorOut, Field::Material}, &TForm1::ComboBox12Change},
        {{Page::DoorIn, Field::FromRoom}, &TForm1::ComboBox6Change},
        {{Page::DoorIn, Field::ToRoom}, &TForm1::ComboBox6Change},
        {{Page::DoorIn, Field::HasLock}, &TForm1::CheckBox2Click},
        {{Page::DoorOut, Field::HasLock}, &TForm1::CheckBox5Click},
    };
    const auto found = handlers.find({page, field});
    if (found == handlers.end())
        return false;
    (this->*found->second)();
    return true;
}

// --- Model -> controls ------------------------------------------------------------------------

void TForm1::mirrorAll()
{
    for (const Binding& b : bindings_)
        mirror(b.page, b.field);
}

void TForm1::mirror(Page page, Field field)
{
    const auto found = controlOf_.find({page, field});
    if (found == controlOf_.end())
        return;
    QWidget* widget = found->second;

    if (field == Field::Gender || field == Field::ResultKind) {
        const int chosen = field == Field::Gender ? static_cast<int>(model_.door(page).gender)
                                                  : static_cast<int>(model_.resultKind());
        const auto buttons =
            widget->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
        // The buttons' order on the page gives the values; none chosen clears them all.
        int value = 0;
        for (QRadioButton* button : buttons) {
            const QSignalBlocker quiet(button);
            button->setAutoExclusive(false);
            button->setChecked(value == chosen);
            button->setAutoExclusive(true);
            ++value;
        }
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        mirrorLineEdit(edit, model_.text(page, field));
        if (field == Field::LockPassword)
            edit->setEnabled(model_.door(page).lockPasswordEnabled);
        return;
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        mirrorList(box, page, field);
        return;
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        SetCheckedQuietly(check, model_.flag(page, field));
        return;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        // The command box shows lines; the clipboard gets them back with CR LF.
        QString text = Shown(memo == ui->Memo1 ? model_.commandScript() : model_.text(page, field));
        if (memo == ui->Memo1)
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (memo != ui->Memo1 && PlainText(memo) == text)
            return;
        const QSignalBlocker quiet(memo);
        memo->setPlainText(text);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(Shown(model_.statusLine()));
}

void TForm1::mirrorLineEdit(QLineEdit* edit, const std::string& text)
{
    const QString shown = Shown(text);
    if (edit->text() == shown)
        return;
    const QSignalBlocker quiet(edit);
    const int cursor = edit->cursorPosition();
    edit->setText(shown);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

void TForm1::mirrorList(QComboBox* box, Page page, Field field)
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

void TForm1::passLineEdit(QLineEdit* edit)
{
    const Binding* b = bindingOf(edit);
    if (!b)
        return;
    model_.setText(b->page, b->field, ToCp1251(edit->text()));
    // Show what the field now holds: a text cut at a line break, "?" for what the code page lacks.
    mirror(b->page, b->field);
}

void TForm1::passPlainText(QPlainTextEdit* memo)
{
    const Binding* b = bindingOf(memo);
    if (!b)
        return;
    const QString typed = PlainText(memo);
    model_.setText(b->page, b->field, ToCp1251(typed));
    const QString held = Shown(model_.text(b->page, b->field));
    // Only characters outside the code page differ; they become "?" where they stand.
    if (held != typed)
        ReplaceKeepingCaret(memo, held);
}

void TForm1::passFlag(QAbstractButton* box)
{
    if (const Binding* b = bindingOf(box))
        model_.setFlag(b->page, b->field, box->isChecked());
}

void TForm1::passGender(QRadioButton* button)
{
    const Page page = ui->GroupBox1->isAncestorOf(button) ? Page::DoorIn : Page::DoorOut;
    const QWidget* group = page == Page::DoorIn ? ui->GroupBox1 : ui->GroupBox3;
    const auto buttons = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    model_.setGender(page, static_cast<Gender>(buttons.indexOf(button)));
}

void TForm1::passPick(QComboBox* box)
{
    const Binding* b = bindingOf(box);
    if (!b)
        return;
    model_.userPicked(b->page, b->field, box->currentIndex());
    mirror(b->page, b->field);
}

void TForm1::passTyping(QComboBox* box, const QString& text)
{
    const Binding* b = bindingOf(box);
    if (!b)
        return;
    const auto typing =
        lastKeyDeleted_ ? WizardModel::Typing::NoCompletion : WizardModel::Typing::Complete;
    lastKeyDeleted_ = false;
    QLineEdit* edit = box->lineEdit();
    const int typedLength = edit->cursorPosition();
    const int picked = model_.userTyped(b->page, b->field, ToCp1251(text), typing);
    mirror(b->page, b->field);
    if (picked >= 0) {
        // The typed text stays before the caret, the rest of the entry selected after it.
        const int length = static_cast<int>(edit->text().size());
        edit->setSelection(length, typedLength - length);
    }
}

bool TForm1::typeAhead(QComboBox* box, const QString& typed)
{
    const Binding* b = bindingOf(box);
    if (!b)
        return false;
    const QString prefix = typeAhead_[box].add(typed);
    const int match = FindEntryByPrefix(model_.listCatalogue(b->page, b->field), ToCp1251(prefix));
    if (match >= 0) {
        box->setCurrentIndex(match);
        passPick(box);
    }
    return true;
}

// --- Keyboard and focus -----------------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or another window taking the focus for a moment is no leaving.
        const bool passing =
            reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        if (!passing) {
            const bool in = event->type() == QEvent::FocusIn;
            if (watched == ui->Memo2)
                in ? Memo2Enter() : Memo2Exit();
            else if (watched == ui->Memo3)
                in ? Memo3Enter() : Memo3Exit();
            if (!in)
                forgetFocusLeftBehind(static_cast<QWidget*>(watched));
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    if (IsEnter(key)) {
        if (qobject_cast<QPlainTextEdit*>(watched))
            return false; // a new line
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
            return true;
        }
        if (auto* box = qobject_cast<QComboBox*>(watched); box && box->view()->isVisible())
            return false; // the open list takes its pick
        if (QPushButton* button = defaultButton())
            button->click();
        return true;
    }
    if (auto* box = qobject_cast<QComboBox*>(watched)) {
        if (box->isEditable()) {
            lastKeyDeleted_ = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
            return false;
        }
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!command && !key->text().isEmpty() && key->text().at(0).isPrint())
            return typeAhead(box, key->text());
    }
    return false;
}

QPushButton* TForm1::defaultButton() const
{
    switch (ui->PageControl1->currentIndex()) {
    case 0:
        return ui->Button1;
    case 1:
        return ui->Button2;
    case 2:
        return ui->Button5;
    case 3:
        return ui->Button8;
    default:
        return nullptr;
    }
}

QWidget* TForm1::firstInTabOrder(QWidget* page) const
{
    // The tab order runs page after page from the window's first control, so a page's first
    // control is the first of its controls met from the window on; a page's own place in the
    // chain says nothing, since the tab order moves its controls away from it.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void TForm1::forgetFocusLeftBehind(QWidget* left)
{
    // A page that is shown again gives the focus to its first control. Qt would hand it back to
    // the control that had it last, so a page forgets that control once the focus leaves it
    // for another part of this window (clearFocus on a control without the focus only does that).
    const QWidget* now = QApplication::focusWidget();
    if (!now || !isAncestorOf(now))
        return;
    for (int i = 0; i < ui->PageControl1->count(); ++i) {
        const QWidget* page = ui->PageControl1->widget(i);
        if (page->isAncestorOf(left)) {
            if (!page->isAncestorOf(now))
                left->clearFocus();
            return;
        }
    }
}

void TForm1::showPage(int index)
{
    QWidget* before = ui->PageControl1->currentWidget();
    const QWidget* focus = QApplication::focusWidget();
    const bool focusWasOnPage = before && focus && before->isAncestorOf(focus);
    ui->PageControl1->setCurrentIndex(index);
    if (focusWasOnPage) {
        if (QWidget* first = firstInTabOrder(ui->PageControl1->currentWidget()))
            first->setFocus(Qt::TabFocusReason);
    }
}

// --- Handlers ---------------------------------------------------------------------------------

void TForm1::Button1Click()
{
    showPage(1);
    model_.CarryIdentifier();
}

void TForm1::Button2Click()
{
    showPage(2);
    model_.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
}

void TForm1::Button3Click()
{
    showPage(0);
}

void TForm1::Button4Click()
{
    showPage(1);
    model_.CopyCoupledFields(Page::DoorOut, Page::DoorIn);
}

void TForm1::Button5Click()
{
    showPage(3);
    model_.Generate();
}

void TForm1::Button6Click()
{
    showPage(2);
}

void TForm1::Button7Click()
{
    close();
}

void TForm1::Button8Click()
{
    ui->Memo1->selectAll();
    const QString text = PlainText(ui->Memo1);
    if (text.isEmpty())
        return; // an empty box leaves the clipboard as it was
    // What leaves the program is Windows-1251 text, as the box's bytes would be.
    QApplication::clipboard()->setText(Shown(ToCp1251(WithCrLf(text))));
}

void TForm1::Button9Click()
{
    saveWith([this](const QString& path) { return SaveProject(model_, path); });
}

void TForm1::Button10Click()
{
    saveWith([this](const QString& path) { return SaveDoorTemplate(model_, Page::DoorIn, path); });
}

void TForm1::Edit2Change()
{
    model_.NominativeChanged(Page::Location);
}
void TForm1::Edit8Change()
{
    model_.NominativeChanged(Page::DoorIn);
}
void TForm1::Edit23Change()
{
    model_.NominativeChanged(Page::DoorOut);
}
void TForm1::ComboBox3Change()
{
    loadTemplate(Page::DoorIn, model_.listIndex(Page::DoorIn, Field::TemplateChoice));
}
void TForm1::ComboBox11Change()
{
    loadTemplate(Page::DoorOut, model_.listIndex(Page::DoorOut, Field::TemplateChoice));
}
void TForm1::ComboBox4Change()
{
    model_.RefillMaterialKinds(Page::DoorIn);
}
void TForm1::ComboBox12Change()
{
    model_.RefillMaterialKinds(Page::DoorOut);
}
void TForm1::ComboBox6Change()
{
    model_.MakeDoorCode();
}
void TForm1::CheckBox2Click()
{
    model_.LockPasswordFollowsLock(Page::DoorIn);
}
void TForm1::CheckBox5Click()
{
    model_.LockPasswordFollowsLock(Page::DoorOut);
}
void TForm1::Memo2Enter()
{
    ui->Panel3->resize(kPanelEnlarged);
}
void TForm1::Memo2Exit()
{
    ui->Panel3->resize(kPanelAtRest);
}
void TForm1::Memo3Enter()
{
    ui->Panel4->resize(kPanelEnlarged);
}
void TForm1::Memo3Exit()
{
    ui->Panel4->resize(kPanelAtRest);
}

void TForm1::RadioButton9Click()
{
    const QRadioButton* kinds[] = {ui->RadioButton9, ui->RadioButton10, ui->RadioButton11,
                                   ui->RadioButton12, ui->RadioButton13};
    for (int i = 0; i < 5; ++i) {
        if (kinds[i]->isChecked())
            model_.setResultKind(static_cast<ResultKind>(i));
    }
}

// --- Files ------------------------------------------------------------------------------------

void TForm1::loadTemplate(Page door, int index)
{
    if (const auto error = LoadDoorTemplate(model_, door, index, programFolder_))
        showError(*error);
}

void TForm1::loadTemplateFile(Page door, const QString& path)
{
    if (const auto error = LoadDoorTemplateFile(model_, door, path))
        showError(*error);
}

void TForm1::OpenProject(const QString& path)
{
    if (const auto problem = ProjectFileProblem(path)) {
        showError(*problem);
        return;
    }
    const auto error = LoadProject(model_, path);
    showPage(0); // a stopped load has changed the pages too
    if (error)
        showError(*error);
}

void TForm1::saveWith(const std::function<std::optional<QString>(const QString&)>& save)
{
    const QString path = dialogs_->askSaveFile(this);
    if (path.isEmpty())
        return;
    if (const auto error = save(path))
        showError(*error);
}

void TForm1::showError(const QString& message)
{
    dialogs_->showError(this, message + QLatin1Char('.'));
}
