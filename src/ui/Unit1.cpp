// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include "files/BuilderWorld.h"
#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "model/Cp1251.h"
#include "ui/FieldBinding.h"
#include "ui/FailureReason.h"
#include "ui/FileDrops.h"
#include "ui/FileFolders.h"
#include "ui/FindingsList.h"
#include "ui/HelpDialog.h"
#include "ui/KeyboardAndFocus.h"
#include "ui/PlainText.h"
#include "ui/ProjectNames.h"
#include "ui/RecentProjects.h"
#include "ui/ResultMarks.h"
#include "ui/WindowCommands.h"
#include "ui_Unit1.h"
#include "wizard/NextLocation.h"
#include "wizard/SavedInput.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <map>

namespace
{

constexpr QSize kPanelAtRest(141, 24);
constexpr QSize kPanelEnlarged(300, 100);

const QString kDeclineByRulesKey = QStringLiteral("nameForms/declineByRules");
const QString kSameDoorSetting = QStringLiteral("doors/sameDoorBothSides");

// The text of the command box as the clipboard carries it: CR LF after each line.
QString WithCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent, const QString& programFolder)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), dialogs_(std::move(dialogs)),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder),
      folders_(std::make_unique<FileFolders>(programFolder_)),
      savedInput_(std::make_unique<SavedInput>(model_)),
      recent_(std::make_unique<RecentProjects>())
{
    ui->setupUi(this);
    if (!dialogs_)
        dialogs_ = std::make_unique<QtDialogs>();
    LoadBuilderWorld(model_, QString()); // the room lists offer the user's rooms from the start
    binding_ = std::make_unique<FieldBinding>(model_, this);
    marks_ = std::make_unique<ResultMarks>(model_, this);
    keys_ = std::make_unique<KeyboardAndFocus>(this, ui->PageControl1);
    findings_ = std::make_unique<FindingsList>(
        model_, ui->ListBox9, ui->PageControl1,
        [this](Page page, Field field) { return binding_->control(page, field); },
        [this](int index) { showPage(index); });
    connectHandlers();
    FormCreate();
    restoreDeclensionMode();
    drops_ = std::make_unique<FileDrops>(
        this, FileDrops::Actions{
                  [this] { return ui->PageControl1->currentIndex(); },
                  [this](const IniFile& ini) { openProjectFile(ini); },
                  [this](Page door, const IniFile& ini) { loadTemplateFile(door, ini); }});
}

TForm1::~TForm1() = default;

// --- Start-up ---------------------------------------------------------------------------------

void TForm1::FormCreate()
{
    // The model already holds the first picks; the controls take them over.
    binding_->mirrorAll();
    ui->PageControl1->setCurrentIndex(0);
    ui->Panel3->resize(kPanelAtRest);
    ui->Panel4->resize(kPanelAtRest);
    ui->Panel3->raise();
    ui->Panel4->raise();
    ui->CheckBox9->setChecked(QSettings().value(kSameDoorSetting, false).toBool());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The mode is off at a first start and as the user left it since.
void TForm1::restoreDeclensionMode()
{
    const bool on = QSettings().value(kDeclineByRulesKey, false).toBool();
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
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, &handlers_,
                [this, handler = handler] { (this->*handler)(); });
    connect(ui->Button11, &QToolButton::clicked, &handlers_, [this] { Button11Click(); });
    connect(ui->Button12, &QPushButton::clicked, &handlers_, [this] { Button12Click(); });
    connect(binding_->buttons(Page::Result, Field::ResultKind), &QButtonGroup::idToggled,
            &handlers_, [this](int, bool on) {
                if (on)
                    RadioButton9Click();
            });
    connect(ui->CheckBox8, &QCheckBox::toggled, &handlers_, [this] { CheckBox8Click(); });
    keys_->setDefaultButton(ui->TabSheet1, ui->Button1);
    keys_->setDefaultButton(ui->TabSheet2, ui->Button2);
    keys_->setDefaultButton(ui->TabSheet3, ui->Button5);
    keys_->setDefaultButton(ui->TabSheet4, ui->Button8);
    keys_->onFocus(ui->Memo2, [this](bool gained) { gained ? Memo2Enter() : Memo2Exit(); });
    keys_->onFocus(ui->Memo3, [this](bool gained) { gained ? Memo3Enter() : Memo3Exit(); });
    connect(ui->CheckBox9, &QCheckBox::clicked, &handlers_, [this] { CheckBox9Click(); });
    model_.setReactions(&handlers_, [this](Page page, Field field) { return react(page, field); });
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
    addAction(nextLocation);
    connect(nextLocation, &QAction::triggered, &handlers_, [this] { NextLocation(); });
    connect(&model_, &WizardModel::fieldChanged, &handlers_, [this] { showUnsavedMark(); });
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
        {{Page::DoorIn, Field::Gender}, &TForm1::RadioButton1Click},
        {{Page::DoorOut, Field::Gender}, &TForm1::RadioButton5Click},
    };
    const auto found = handlers.find({page, field});
    if (found == handlers.end())
        return false;
    (this->*found->second)();
    return true;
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
    model_.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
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
    if (text.isEmpty()) {
        model_.NoteEmptyCopy(); // the clipboard stays as it was, and the status line says why
        return;
    }
    // What leaves the program is Windows-1251 text, as the box's bytes would be.
    QApplication::clipboard()->setText(FromCp1251(ToCp1251(WithCrLf(text))));
    model_.NoteCopied();
}

void TForm1::Button9Click()
{
    saveProject();
}

void TForm1::Button10Click()
{
    const QString saved =
        saveWith(FileKind::DoorTemplate, lastTemplateName_, [this](const QString& path) {
            return SaveDoorTemplate(model_, Page::DoorIn, path);
        });
    if (!saved.isEmpty())
        lastTemplateName_ = QFileInfo(saved).fileName();
}

void TForm1::Button11Click()
{
    const QString path = dialogs_->askOpenFile(
        this, {FileKind::Project, folders_->startFolder(FileKind::Project), QString()});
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
    QSettings().setValue(kDeclineByRulesKey, on);
}
void TForm1::CheckBox9Click()
{
    QSettings().setValue(kSameDoorSetting, ui->CheckBox9->isChecked());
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
    if (chosen >= 0)
        model_.setResultKind(static_cast<ResultKind>(chosen));
}

// --- Files ------------------------------------------------------------------------------------

void TForm1::loadTemplate(Page door, int index)
{
    if (const auto error = LoadDoorTemplate(model_, door, index, programFolder_))
        showError(*error);
}

void TForm1::loadTemplateFile(Page door, const IniFile& ini)
{
    if (const auto error = LoadDoorTemplateFile(model_, door, ini))
        showError(*error);
}

void TForm1::OpenProject(const QString& path)
{
    openProjectFile(IniFile(path));
}

void TForm1::openProjectFile(const IniFile& ini)
{
    if (const auto problem = ProjectFileProblem(ini)) {
        showError(*problem);
        return;
    }
    if (!mayReplaceFields())
        return;
    // No script of the input before stays on show; the result page starts as at start-up.
    model_.clearResult();
    const QString& path = ini.path();
    const auto error = LoadProject(model_, ini);
    showPage(0); // a stopped load has changed the pages too
    // Even a stopped load shows what was read of the file, which is no edit of the user's.
    folders_->remember(FileKind::Project, path);
    setProjectFile(path);
    if (error)
        showError(*error);
}

void TForm1::NewProject()
{
    if (!mayReplaceFields())
        return;
    model_.reset();
    model_.clearResult();
    showPage(0);
    setProjectFile(QString());
}

void TForm1::NextLocation()
{
    if (!mayReplaceFields())
        return;
    StartNextLocation(model_);
    showPage(0);
    setProjectFile(QString());
}

bool TForm1::mayReplaceFields()
{
    if (!savedInput_->unsaved())
        return true;
    switch (dialogs_->askUnsavedEdits(this)) {
    case Dialogs::UnsavedEdits::Save:
        return saveProject();
    case Dialogs::UnsavedEdits::Discard:
        return true;
    case Dialogs::UnsavedEdits::Cancel:
        break;
    }
    return false;
}

bool TForm1::saveProject()
{
    const QString saved =
        saveWith(FileKind::Project, ProposedProjectName(model_.location().id),
                 [this](const QString& path) { return SaveProject(model_, path); });
    if (saved.isEmpty())
        return false;
    RecordSavedProject(model_, saved);
    setProjectFile(saved);
    return true;
}

QString TForm1::saveWith(FileKind kind, const QString& proposedName,
                         const std::function<std::optional<FileError>(const QString&)>& save)
{
    const QString path =
        dialogs_->askSaveFile(this, {kind, folders_->startFolder(kind), proposedName});
    if (path.isEmpty())
        return {};
    // A project written into a template would turn it into a project.
    if (kind == FileKind::Project && HoldsDoorTemplate(path) &&
        !dialogs_->askOverwriteTemplate(this, path))
        return {};
    if (const auto error = save(path)) {
        showError(*error);
        return {};
    }
    folders_->remember(kind, path);
    return path;
}

void TForm1::setProjectFile(const QString& path)
{
    projectFile_ = path;
    // The project on the pages is no other project; a save may have added a room. Before the
    // mark: the rooms picked may move in the new list.
    LoadBuilderWorld(model_, path);
    if (!path.isEmpty())
        recent_->add(path);
    savedInput_->markSaved();
    setWindowFilePath(path);
    setWindowTitle(WindowTitle(path));
    showUnsavedMark();
}

void TForm1::showUnsavedMark()
{
    // Without a file the title has no place for the mark.
    setWindowModified(!projectFile_.isEmpty() && savedInput_->unsaved());
}

void TForm1::showError(const QString& message)
{
    // The one English message a read can give ("'…' is not a valid integer value") keeps its
    // words, with a Russian reason under it, as "Unable to write to …" has.
    static const QString notInteger = QStringLiteral("' is not a valid integer value");
    const QString detail =
        message.endsWith(notInteger)
            ? QString::fromUtf8("В файле вместо числа стоит другое значение. Чтение остановлено на "
                                "этом ключе; прочитанное до него осталось.")
            : QString();
    dialogs_->showError(this, message + QLatin1Char('.'), detail);
}

void TForm1::showError(const FileError& error)
{
    dialogs_->showError(this, error.message + QLatin1Char('.'), FailureReason(error));
}
