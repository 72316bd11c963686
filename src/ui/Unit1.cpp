// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include "files/BuilderWorld.h"
#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "files/SettingsFile.h"
#include "model/Cp1251.h"
#include "session/ProjectNames.h"
#include "session/ProjectSession.h"
#include "session/RecoveryCopy.h"
#include "ui/FieldBinding.h"
#include "ui/FileDrops.h"
#include "ui/FindingsList.h"
#include "ui/FormControls.h"
#include "ui/HelpDialog.h"
#include "ui/KeyboardAndFocus.h"
#include "ui/RecentProjects.h"
#include "ui/ResultActions.h"
#include "ui/ResultMarks.h"
#include "ui/ResultPageLayout.h"
#include "ui/WindowCommands.h"
#include "ui/WindowPrompts.h"
#include "ui_Unit1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QSignalBlocker>

namespace
{

// Runs the wizard's window: it builds the model, the session and the helpers around them, connects
// the controls and turns the pages. A click goes to a short handler, which mostly shows a page and
// then passes the work to the model, the session or the result actions. Signals come back the
// other way: the model asks for a template to be loaded, and the session reports a new title,
// replaced input or a new current file. The helpers hold on to one another, so the order in which
// the constructor makes them matters.
constexpr QSize kPanelAtRest(141, 24);
constexpr QSize kPanelEnlarged(300, 100);

// Both keys are read at start-up with false as the fallback and written by the check boxes'
// handlers. Under a changed key the choice a user saved earlier would no longer be found.
const QString kDeclineByRulesKey = QStringLiteral("nameForms/declineByRules");
const QString kSameDoorSetting = QStringLiteral("doors/sameDoorBothSides");

} // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent, const QString& programFolder)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), dialogs_(std::move(dialogs)),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder),
      recent_(std::make_unique<RecentProjects>())
{
    ui->setupUi(this);
    // Filled in before the prompts and the result actions are made, since both are given the
    // object behind this pointer.
    if (!dialogs_)
        dialogs_ = std::make_unique<QtDialogs>();
    prompts_ = std::make_unique<WindowPrompts>(*dialogs_, this);
    session_ = std::make_unique<ProjectSession>(model_, *prompts_, programFolder_,
                                                RecoveryCopy::DefaultFolder());
    LoadBuilderWorld(model_, QString()); // the room lists offer the user's rooms from the start
    // Comes before marks_, which reads the status label when the model reports a change: Qt calls
    // slots in the order they were connected, so the binding has to be connected first.
    binding_ = std::make_unique<FieldBinding>(model_, ControlsOf(*ui), this);
    marks_ = std::make_unique<ResultMarks>(
        model_, ResultMarks::Widgets{ui->Label53, ui->Label56, ui->Memo1});
    keys_ = std::make_unique<KeyboardAndFocus>(this, ui->PageControl1);
    findings_ = std::make_unique<FindingsList>(model_, ui->ListBox9, ui->PageControl1, *binding_,
                                               [this](int index) { showPage(index); });
    // Needs binding_ and keys_, from which it takes the result kind's button group and on which it
    // sets the default buttons. resultActions_ may come later, because Button8Click looks it up
    // only when it runs.
    connectHandlers();
    resultActions_ = std::make_unique<ResultActions>(
        model_, *dialogs_, session_->folders(), *keys_,
        ResultActions::Controls{this, ui->TabSheet4, ui->Memo1, ui->Button8, ui->RefreshButton,
                                ui->SaveScriptButton},
        [this](const FileError& error) { showError(error); });
    // Takes the places of the list and the label as they are now for its measure, so nothing may
    // move them earlier. Label56 is also the mark that ResultMarks writes: its text and its being
    // shown or hidden decide how much height the list gets.
    resultLayout_ = std::make_unique<ResultPageLayout>(ui->TabSheet4, ui->ListBox9, ui->Label56);
    connectSession();
    // A settings write that fails is said where the window says what was done.
    WatchSettingsWrites([this] {
        model_.NoteDone(
            Cp1251FromUtf8("Настройки не сохранены: файл настроек недоступен для записи"));
    });
    FormCreate();
    restoreDeclensionMode();
    drops_ = std::make_unique<FileDrops>(
        this,
        FileDrops::Actions{[this] { return ui->PageControl1->currentIndex(); },
                           [this](const IniFile& ini) { session_->open(ini); },
                           [this](Page door, const IniFile& ini) { loadTemplateFile(door, ini); }});
}

TForm1::~TForm1()
{
    // The callback set in the constructor captures this and writes to model_. It is replaced by an
    // empty one here, in the destructor's body, while the members still exist.
    WatchSettingsWrites({});
}

// --- Start-up ---------------------------------------------------------------------------------

void TForm1::FormCreate()
{
    // The model already holds the first picks; the controls take them over.
    binding_->mirrorAll();
    ui->PageControl1->setCurrentIndex(0);
    ui->Panel3->resize(kPanelAtRest);
    ui->Panel4->resize(kPanelAtRest);
    // While its memo has the focus a panel grows from 141 by 24 to 300 by 100. Raised, it is drawn
    // over the sibling controls it may then reach, not under them.
    ui->Panel3->raise();
    ui->Panel4->raise();
    // Setting the box from code emits toggled but not clicked, and CheckBox9Click is connected to
    // clicked, so the value just read is not written back.
    ui->CheckBox9->setChecked(QSettings().value(kSameDoorSetting, false).toBool());
    // Both centres are halved sizes, so their difference is the top left corner. On a free area of
    // 1920 by 1040 at the origin, a window of 800 by 600 goes to (959 - 399, 519 - 299), which is
    // (560, 220). Without a screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The mode is off at a first start and as the user left it since.
void TForm1::restoreDeclensionMode()
{
    const bool on = QSettings().value(kDeclineByRulesKey, false).toBool();
    // CheckBox8Click is already connected to toggled and would write the setting back. With the
    // signal blocked the handler does not run, so the model is told directly below.
    const QSignalBlocker quiet(ui->CheckBox8);
    ui->CheckBox8->setChecked(on);
    model_.setDeclineByRules(on);
}

void TForm1::connectHandlers()
{
    const std::pair<QPushButton*, void (TForm1::*)()> buttons[] = {
        {ui->Button1, &TForm1::Button1Click}, {ui->Button2, &TForm1::Button2Click},
        {ui->Button3, &TForm1::Button3Click}, {ui->Button4, &TForm1::Button4Click},
        {ui->Button5, &TForm1::Button5Click}, {ui->Button6, &TForm1::Button6Click},
        {ui->Button7, &TForm1::Button7Click}, {ui->Button8, &TForm1::Button8Click},
        {ui->Button9, &TForm1::Button9Click}, {ui->Button10, &TForm1::Button10Click},
    };
    // The loop variable is copied into the lambda under its own name, because a structured binding
    // cannot be captured plainly before C++20. The copy also outlives the local table.
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, &handlers_,
                [this, handler = handler] { (this->*handler)(); });
    connect(ui->Button11, &QToolButton::clicked, &handlers_, [this] { Button11Click(); });
    connect(ui->Button12, &QPushButton::clicked, &handlers_, [this] { Button12Click(); });
    // In an exclusive group a new pick toggles two buttons, the old one off and the new one on.
    // Only the second may run the handler, or it would run twice for one pick.
    connect(binding_->buttons(Page::Result, Field::ResultKind), &QButtonGroup::idToggled,
            &handlers_, [this](int, bool on) {
                if (on)
                    RadioButton9Click();
            });
    connect(ui->CheckBox8, &QCheckBox::toggled, &handlers_, [this] { CheckBox8Click(); });
    // The first three pages get their step forward as the default button; the result page gets
    // Button8, which copies.
    keys_->setDefaultButton(ui->TabSheet1, ui->Button1);
    keys_->setDefaultButton(ui->TabSheet2, ui->Button2);
    keys_->setDefaultButton(ui->TabSheet3, ui->Button5);
    keys_->setDefaultButton(ui->TabSheet4, ui->Button8);
    keys_->onFocus(ui->Memo2, [this](bool gained) { gained ? Memo2Enter() : Memo2Exit(); });
    keys_->onFocus(ui->Memo3, [this](bool gained) { gained ? Memo3Enter() : Memo3Exit(); });
    connect(ui->CheckBox9, &QCheckBox::clicked, &handlers_, [this] { CheckBox9Click(); });
    // The model runs every reaction itself; a template picked in a list is loaded here, where the
    // template folder is known and errors are shown.
    connect(&model_, &WizardModel::templateRequested, &handlers_,
            [this](Page door, int index) { loadTemplate(door, index); });
    // The commands with a key, from whichever page and control has the focus.
    commands_ = std::make_unique<WindowCommands>(
        this, ui->Button11, *recent_,
        WindowCommands::Handlers{[this] { NewProject(); }, [this] { Button11Click(); },
                                 [this] { Button9Click(); }, [this] { HelpDialog::ShowFor(this); },
                                 [this] { Button7Click(); },
                                 [this](const QString& path) { OpenProject(path); }});
    // The next location of the zone, from any page; its button stands on the result page.
    auto* nextLocation = new QAction(QString::fromUtf8("Следующая локация"), this);
    nextLocation->setObjectName(QStringLiteral("NextLocationAction"));
    nextLocation->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    nextLocation->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut works only once the action belongs to a widget, and this one is in no
    // menu here that would give it one.
    addAction(nextLocation);
    connect(nextLocation, &QAction::triggered, &handlers_, [this] { NextLocation(); });
}

void TForm1::connectSession()
{
    connect(session_.get(), &ProjectSession::titleChanged, &handlers_, [this] { showTitle(); });
    connect(session_.get(), &ProjectSession::inputReplaced, &handlers_, [this] { showPage(0); });
    connect(session_.get(), &ProjectSession::projectFileBecameCurrent, &handlers_,
            [this](const QString& path) { recent_->add(path); });
    // A logout that can wait asks as closing does; one that cannot keeps the recovery copy.
    connect(qApp, &QGuiApplication::commitDataRequest, &handlers_,
            [this](QSessionManager& manager) {
                if (!manager.allowsInteraction()) {
                    session_->keepRecoveryCopy();
                } else {
                    // A refusal, such as a cancelled question, stops the logout the same way it
                    // stops closeEvent.
                    if (!session_->mayClose())
                        manager.cancel();
                    // Once allowsInteraction() has said yes, the session manager holds other
                    // programs' questions back until this call, so it is made whether or not the
                    // logout was cancelled.
                    manager.release();
                }
            });
}

void TForm1::showPage(int index)
{
    keys_->showPage(index);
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
    // Going forward the coupled fields are copied from the door in to the door out, and
    // Button4Click copies them back on return. The page being left thus supplies the values.
    model_.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
    // The box is read at this moment: ticking it only stores the setting, and the door is copied
    // at the next step forward from this page.
    if (ui->CheckBox9->isChecked())
        model_.CopyDoorItself(Page::DoorIn, Page::DoorOut);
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
    // The page is turned before the script is made, because StatusAnnouncer tells nothing of a
    // status that changes while its label is hidden.
    showPage(3);
    model_.Generate();
}

void TForm1::Button6Click()
{
    showPage(2);
}

void TForm1::Button7Click()
{
    // close() goes through closeEvent, so this button asks about unsaved edits just as the
    // window's own close button does.
    close();
}

void TForm1::Button8Click()
{
    resultActions_->copy();
}

void TForm1::Button9Click()
{
    session_->saveAs();
}

void TForm1::Button10Click()
{
    session_->saveDoorTemplate(Page::DoorIn);
}

void TForm1::Button11Click()
{
    const QString path = dialogs_->askOpenFile(
        this, {FileKind::Project, session_->folders().startFolder(FileKind::Project), QString()});
    if (!path.isEmpty())
        OpenProject(path);
}

void TForm1::Button12Click()
{
    NextLocation();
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
    // The index comes from the model, not from the list control, so the model must hold the new
    // choice before this is called.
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
void TForm1::CheckBox8Click()
{
    const bool on = ui->CheckBox8->isChecked();
    model_.setDeclineByRules(on);
    // A write that fails is reported through the callback set in the constructor; the mode stays
    // on in the model for this run all the same.
    WriteSetting(kDeclineByRulesKey, on);
}
void TForm1::CheckBox9Click()
{
    WriteSetting(kSameDoorSetting, ui->CheckBox9->isChecked());
}
void TForm1::RadioButton1Click()
{
    model_.GenderChanged(Page::DoorIn);
}
void TForm1::RadioButton5Click()
{
    model_.GenderChanged(Page::DoorOut);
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
    // The buttons' ids are the kinds they stand for.
    const int chosen = binding_->buttons(Page::Result, Field::ResultKind)->checkedId();
    // Qt gives -1 when no button is checked, and that must not be cast to a kind.
    if (chosen >= 0)
        model_.setResultKind(static_cast<ResultKind>(chosen));
}

// --- Files ------------------------------------------------------------------------------------

void TForm1::loadTemplate(Page door, int index)
{
    // An error shows the message alone, with the other parts of FileError left empty, and no file
    // is noted. An index of 0 or less can load without an error but has no preset file to note,
    // hence the second test.
    if (const auto error = LoadDoorTemplate(model_, door, index, programFolder_))
        showError(FileError{*error, {}, {}});
    else if (index > 0)
        session_->noteTemplateFile(FindPresetFile(index, PresetFolders(programFolder_)));
}

void TForm1::loadTemplateFile(Page door, const IniFile& ini)
{
    std::optional<QString> error;
    {
        // The inner block ends the change before the error box opens or the file is noted, so the
        // model is not left in the middle of a change while the user reads the message. The error
        // is declared outside to outlast it.
        const WizardModel::Change change(model_);
        error = LoadDoorTemplateFile(model_, door, ini);
    }
    if (error)
        showError(FileError{*error, {}, {}});
    else
        session_->noteTemplateFile(ini.path());
}

void TForm1::OpenProject(const QString& path)
{
    session_->open(path);
}

void TForm1::NewProject()
{
    session_->newProject();
}

void TForm1::NextLocation()
{
    session_->nextLocation();
}

void TForm1::OfferRecovery()
{
    session_->offerRecovery();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (session_->mayClose())
        event->accept();
    else
        event->ignore();
}

void TForm1::showTitle()
{
    const QString& path = session_->projectFile();
    setWindowFilePath(path);
    // Set before the modified flag, since Qt looks for the flag's placeholder in the title when
    // the flag is turned on. A title set here also goes before the one Qt would make from the file
    // path.
    setWindowTitle(WindowTitle(path));
    // Without a file the title has no place for the mark.
    setWindowModified(!path.isEmpty() && session_->unsaved());
}

void TForm1::showError(const FileError& error)
{
    prompts_->showError(error);
}
