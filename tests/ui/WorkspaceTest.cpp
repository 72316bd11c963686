// SPDX-License-Identifier: GPL-3.0-or-later
// The project as a whole from the window: "Загрузить проект" and Ctrl+O, Ctrl+N, the question
// before edits not yet saved would be lost, the names the save dialogs propose, and the title.

#include "WindowFixture.h"

#include "core/TestFiles.h"
#include "files/SettingsFile.h"

#include <QDir>
#include <QWindow>
#include <map>

namespace
{

using Unsaved = Dialogs::UnsavedEdits;

// What every input control of a window shows and whether it is set or enabled, by object name.
std::map<QString, QString> ControlState(const QWidget* window)
{
    // Keyed by object name, so the states of two windows can be compared with ==. The current page
    // is not recorded; tests that care check it separately.
    std::map<QString, QString> state;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        QString shown;
        // An editable combo box has a line edit of its own as a child. It is passed over here and
        // falls through to the continue below, since the combo box branch already records its
        // text.
        if (auto* line = qobject_cast<const QLineEdit*>(w);
            line && !line->parent()->inherits("QComboBox"))
            shown = line->text();
        else if (auto* box = qobject_cast<const QComboBox*>(w))
            shown = box->currentText() + QLatin1Char('#') + QString::number(box->currentIndex());
        else if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            shown = RawText(memo);
        else if (auto* button = qobject_cast<const QAbstractButton*>(w);
                 button && button->isCheckable())
            shown = button->isChecked() ? QStringLiteral("set") : QStringLiteral("clear");
        else
            continue;
        // Enabled state is compared, not visibility: the windows compared with the fixture's own
        // are never shown, so every control in them would count as hidden.
        state[name] = shown + (w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    return state;
}

// The CRLF pins the end of the line, so "id=glade" is not found in "id=glade2". The start is not
// pinned, and a last line without a line break does not match.
bool HoldsLine(const QString& path, const std::string& line)
{
    return ReadBytes(path).find(line + "\r\n") != std::string::npos;
}

// Adds a temporary folder to the window fixture. googletest builds a new fixture for each test, so
// files written by one test are never seen by the next, and QTemporaryDir deletes the folder with
// the fixture. The window is already gone by then, because TearDown resets it.
class WorkspaceTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to write
        // files without a folder.
        ASSERT_TRUE(folder.isValid());
    }
    QString pathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString write(const char* name, const std::vector<const char*>& utf8Lines)
    {
        const QString path = pathOf(name);
        // Replaces a file of the same name; the path is returned so that a call can be queued
        // straight into dialogs.openAnswers.
        WriteBytes(path, Crlf(utf8Lines));
        return path;
    }
    // A project written by hand, as a builder's file from yesterday.
    QString glade() const
    {
        const QString path = pathOf("glade.ini");
        // Only the first form of each name is given, so whatever the other name fields show after
        // opening was filled in by the program. [Door] goes to the door page with Edit8, [Door2]
        // to the one with Edit23.
        WriteBytes(path, Crlf({"[Room]", "id=glade", "name0=поляна", "zona=2", "[Door]",
                               "name0=ворота", "[Door2]", "name0=калитка"}));
        return path;
    }
    // The key goes to the widget that has the focus, and key() fails the test if there is none.
    // After a drop-down list was used, call activate() first, or the shortcut may not be taken.
    void pressKey(Qt::Key k) { key(k, Qt::ControlModifier); }
    // The title as the window system shows it: the mark of unsaved edits put in or left out.
    QString shownTitle() const { return form->windowHandle()->title(); }
    // Open and save dialogs share this list, so the last request may be of either kind. At least
    // one dialog must have been asked, and the reference is good only until the next one is: copy
    // it to keep it longer.
    const FileRequest& lastRequest() const { return dialogs.requests.back(); }

    QTemporaryDir folder;
};

TEST_F(WorkspaceTest, LoadProjectOpensTheChosenFileAsTheCommandLineDoes)
{
    const QString path = glade();
    // Cancelled: nothing is asked and nothing changes.
    click("Button11");
    EXPECT_EQ(dialogs.openAsked, 1);
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(lastRequest().kind, FileKind::Project);
    EXPECT_EQ(bytes("Edit1"), "");
    EXPECT_EQ(shownTitle(), QStringLiteral("Kelvaro"));

    // Answers are queued before the click, because the fake dialog takes one while the click is
    // being handled. With the queue empty, as above, it returns an empty path, which means
    // cancelled.
    dialogs.openAnswers << path;
    showPage(0);
    click("Button11");
    EXPECT_EQ(dialogs.openAsked, 2);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(bytes("Edit1"), "glade");
    // The file gives only name0=поляна; this form was derived from it on loading.
    EXPECT_EQ(bytes("Edit3"), W("поляны"));
    EXPECT_EQ(bytes("ComboBox1"), W("arena - арена"));
    EXPECT_EQ(bytes("Edit8"), W("ворота"));
    EXPECT_EQ(bytes("Edit23"), W("калитка"));

    // The same file opened from code, as `kelvaro glade.ini` opens it, gives the same window.
    DialogLog otherLog;
    // A second window gets a log of its own, so its dialogs cannot take answers from, or add
    // counts to, the fixture's log. The log is declared first because FakeDialogs keeps a
    // reference to it and must not outlive it.
    TForm1 other(std::make_unique<FakeDialogs>(otherLog));
    other.OpenProject(path);
    EXPECT_EQ(ControlState(form.get()), ControlState(&other));
    // The raw titles are compared, since shownTitle() needs a native window handle and this window
    // was never shown.
    EXPECT_EQ(form->windowTitle(), other.windowTitle());

    // A file that is no project is refused as from the command line.
    dialogs.openAnswers << write("other.ini", {"[Main]", "id=1"});
    click("Button11");
    // An assertion, not an expectation: constFirst() on the next line needs an entry.
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.constFirst().startsWith(QString::fromUtf8("Не удалось открыть ")));
    // A refused file leaves the project opened before it in place.
    EXPECT_EQ(bytes("Edit1"), "glade");
    EXPECT_EQ(dialogs.unsavedAsked, 0);
}

TEST_F(WorkspaceTest, CtrlOAndCtrlNWorkFromEveryPageWhateverHasTheFocus)
{
    const QString path = glade();
    DialogLog freshLog;
    // Never shown or touched, it serves as the picture of start-up values that each Ctrl+N below
    // must restore.
    const TForm1 fresh(std::make_unique<FakeDialogs>(freshLog));
    const struct {
        int page;
        const char* control;
    } rows[] = {{0, "Edit1"}, {1, "ComboBox6"}, {2, "Memo3"}, {3, "Memo1"}, {3, "RadioButton10"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        // The page comes first: a control on a hidden page does not take the focus until it is
        // shown.
        showPage(row.page);
        focus(row.control);
        dialogs.openAnswers << path;
        pressKey(Qt::Key_O);
        EXPECT_EQ(pages()->currentIndex(), 0);
        EXPECT_EQ(bytes("Edit1"), "glade");
        EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — glade.ini"));

        // Opening moved the window to the first page, so the page and the focus are set again
        // before Ctrl+N is tried from the same control.
        showPage(row.page);
        focus(row.control);
        pressKey(Qt::Key_N);
        EXPECT_EQ(pages()->currentIndex(), 0);
        EXPECT_EQ(ControlState(form.get()), ControlState(&fresh));
        EXPECT_EQ(shownTitle(), QStringLiteral("Kelvaro"));
    }
    EXPECT_EQ(dialogs.unsavedAsked, 0); // nothing was edited
}

TEST_F(WorkspaceTest, NewPutsEveryFieldBackToItsStartUpValue)
{
    DialogLog freshLog;
    const TForm1 fresh(std::make_unique<FakeDialogs>(freshLog));
    fillLocation();
    click("CheckBox7");
    fillDoorIn();
    pickByKeyboard(combo("ComboBox3"), 3); // a preset
    click("CheckBox2");
    typeInto("Edit17", QText("тайна"));
    typeInto("Memo2", QText("Старая дверь."));
    click("Button2");
    fillDoorOut();
    // The doors were filled in through drop-down lists, which can leave the window inactive and
    // deaf to Ctrl+N.
    activate();
    // Guards the comparison after Ctrl+N: if the steps above had changed nothing, that one would
    // pass without proving anything.
    ASSERT_NE(ControlState(form.get()), ControlState(&fresh));
    showPage(3);
    focus("Memo1");
    pressKey(Qt::Key_N);
    // No answer is queued, so the fake discards the edits and the new start goes ahead.
    EXPECT_EQ(dialogs.unsavedAsked, 1);
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(ControlState(form.get()), ControlState(&fresh));
    EXPECT_EQ(dialogs.unsavedAsked, 1);
    // What the pages hold now is a fresh start: nothing to ask about.
    pressKey(Qt::Key_N);
    EXPECT_EQ(dialogs.unsavedAsked, 1);
}

// Which states of the pages are edits not yet saved in a project: a change of a field since the
// start, the last opening or the last project save; not a template save.
TEST_F(WorkspaceTest, OnlyEditsNotSavedInAProjectAreAskedAbout)
{
    const QString path = glade();
    const struct {
        // Each row runs its step in a new window and then presses Ctrl+N; asks says whether the
        // question about unsaved edits must appear.
        const char* what;
        std::function<void()> before;
        bool asks;
    } rows[] = {
        {"nothing since the start", [] {}, false},
        {"a letter typed", [this] { typeInto("Edit1", QText("x")); }, true},
        {"a letter typed and taken back",
         [this] {
             typeInto("Edit1", QText("x"));
             // The text is back to what it was at the start. Edits are judged by the values held,
             // not by whether a field was ever touched.
             key(Qt::Key_Backspace);
         },
         false},
        {"a box ticked", [this] { click("CheckBox7"); }, true},
        {"a preset picked",
         [this] {
             showPage(1);
             pickByKeyboard(combo("ComboBox3"), 2);
             activate();
         },
         true},
        {"a door's name typed",
         [this] {
             showPage(1);
             typeInto("Edit8", QText("люк"));
         },
         true},
        {"a project saved after the edit",
         [this] {
             typeInto("Edit1", QText("glade2"));
             dialogs.answers << pathOf("saved.ini");
             showPage(3);
             click("Button9");
         },
         false},
        {"an edit after the project save",
         [this] {
             dialogs.answers << pathOf("saved.ini");
             showPage(3);
             click("Button9");
             showPage(0);
             typeInto("Edit2", QText("а"));
         },
         true},
        {"a template saved after the edit",
         [this] {
             showPage(1);
             typeInto("Edit8", QText("люк"));
             dialogs.answers << pathOf("gate.ini");
             click("Button10");
         },
         true},
        {"a project opened after the edit",
         [this, path] {
             typeInto("Edit1", QText("x"));
             form->OpenProject(path);
         },
         false},
        {"an edit after opening",
         [this, path] {
             form->OpenProject(path);
             showPage(1);
             typeInto("Edit8", QText("!"));
         },
         true},
        {"the result kind chosen",
         [this] {
             showPage(3);
             click("RadioButton10");
         },
         false},
        {"the script made", [this] { generate(); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Assigned in place, because the fake dialogs refer to this very object. Answers that the
        // previous row left unused are dropped with it.
        dialogs = DialogLog();
        // An ASSERT inside openWindow() returns only from that function; this wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(openWindow());
        row.before(); // on the location page, unless it moves
        // The step itself may have raised a question; only one raised by Ctrl+N is to be counted.
        dialogs.unsavedAsked = 0;
        showPage(0);
        activate();
        focus("Edit1");
        pressKey(Qt::Key_N);
        EXPECT_EQ(dialogs.unsavedAsked, row.asks ? 1 : 0);
        // Holds for the rows that ask too, since an unanswered question discards the edits.
        EXPECT_EQ(form->isWindowModified(), false); // after the new start
    }
}

TEST_F(WorkspaceTest, TheAnswerDecidesWhetherTheEditsAreSavedLostOrKept)
{
    const QString path = glade();
    const QString saved = pathOf("kept.ini");
    // The folder in this path is never created, so saving there must fail.
    const QString blocked = pathOf("no_such_folder/kept.ini");
    const struct {
        const char* what;
        Unsaved answer;
        QString saveAnswer; // the save dialog, when asked
        bool opens;
    } rows[] = {
        {"cancel", Unsaved::Cancel, QString(), false},
        {"discard", Unsaved::Discard, QString(), true},
        {"save", Unsaved::Save, saved, true},
        {"save, the save dialog cancelled", Unsaved::Save, QString(), false},
        {"save, the save failing", Unsaved::Save, blocked, false},
    };
    for (const bool byButton : {true, false}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (byButton ? " (Загрузить проект)" : " (Ctrl+N)"));
            // Removed before each row, so that finding the file afterwards proves that this row
            // saved it.
            QFile::remove(saved);
            // Gives every row the same saved starting point, whatever edits the last row kept. The
            // log is cleared after it, so nothing that opening asks is counted.
            form->OpenProject(path);
            dialogs = DialogLog();
            replaceText("Edit1", QText("forest"));
            dialogs.unsavedAnswers = {row.answer};
            // An empty answer is a cancelled save dialog. In the cancel and discard rows it must
            // stay unused, which the count of save dialogs below confirms.
            dialogs.answers << row.saveAnswer;
            showPage(0);
            if (byButton) {
                // Loaded again: the file as it was, were the edit kept or not.
                dialogs.openAnswers << path;
                click("Button11");
            } else {
                pressKey(Qt::Key_N);
            }
            EXPECT_EQ(dialogs.unsavedAsked, 1);
            const bool saves = row.answer == Unsaved::Save;
            EXPECT_EQ(dialogs.asked, saves ? 1 : 0);
            if (saves) {
                // With the button, the open dialog is logged in the same list, so this relies on
                // the save dialog being the last one asked.
                EXPECT_EQ(lastRequest().proposedName, QStringLiteral("forest.ini"));
            }
            // ReadBytes gives "<unreadable>" for a file that is not there, so this expects the
            // file in the one row that saves to it and in no other.
            EXPECT_EQ(ReadBytes(saved) != "<unreadable>", row.saveAnswer == saved);
            if (row.saveAnswer == saved) {
                EXPECT_TRUE(HoldsLine(saved, "id=forest"));
            }
            EXPECT_EQ(dialogs.errors.size(), row.saveAnswer == blocked ? 1 : 0);
            // Edits kept leave "forest". Otherwise the button loads "glade" from the file again,
            // and Ctrl+N leaves the identifier empty.
            const char* idAfter = !row.opens ? "forest" : byButton ? "glade" : "";
            EXPECT_EQ(bytes("Edit1"), idAfter);
            EXPECT_EQ(form->isWindowModified(), !row.opens);
        }
    }
}

TEST_F(WorkspaceTest, ExitAsksWithEditsUnsaved)
{
    fillLocation();
    click("Button7"); // unanswered: do not save
    // The fixture still owns the window after it closes, so it can be asked whether it is visible.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs.unsavedAsked, 1);
}

TEST_F(WorkspaceTest, ProjectSaveProposesTheIdentifierTemplateSaveTheLastTemplate)
{
    // With no answer queued the save dialog counts as cancelled, so these helpers read the
    // proposed name without writing a file. They return a copy, which stays good when later
    // dialogs are logged.
    const auto projectSave = [this] {
        showPage(3);
        click("Button9");
        return lastRequest();
    };
    const auto templateSave = [this] {
        showPage(1);
        click("Button10");
        return lastRequest();
    };
    EXPECT_EQ(projectSave().proposedName, QStringLiteral("project.ini"));
    EXPECT_EQ(templateSave().proposedName, QString());

    dialogs.answers << pathOf("iron_gate.ini");
    // This call takes the queued answer and really saves; the next is cancelled but already
    // proposes the name just saved.
    EXPECT_EQ(templateSave().kind, FileKind::DoorTemplate);
    EXPECT_EQ(templateSave().proposedName, QStringLiteral("iron_gate.ini"));

    typeInto("Edit1", QText("glade"));
    const FileRequest project = projectSave();
    EXPECT_EQ(project.kind, FileKind::Project);
    EXPECT_EQ(project.proposedName, QStringLiteral("glade.ini"));
    EXPECT_EQ(templateSave().proposedName, QStringLiteral("iron_gate.ini"));

    // Whatever the identifier holds, the name is one file in the folder.
    const struct {
        const char* id;
        const char* name;
    } rows[] = {{"  hall_7 ", "hall_7.ini"},
                {"a/b", "a_b.ini"},
                {"..", "project.ini"},
                {"   ", "project.ini"},
                {"зал", "зал.ini"}};
    // Spaces around the identifier are dropped and a slash becomes an underscore, so "a/b" gives
    // "a_b.ini". Where no usable name is left, as with ".." or blanks, it is "project.ini";
    // Cyrillic letters stay.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        replaceText("Edit1", QText(row.id));
        EXPECT_EQ(projectSave().proposedName, QText(row.name));
    }
}

TEST_F(WorkspaceTest, AProjectSavedIntoATemplateAsksFirst)
{
    // A door section without [Room] is what makes this file a template and not a project.
    const std::string gate = Crlf({"[Door]", "name0=ворота", "mat1=3"});
    const QString path = pathOf("gate.ini");
    WriteBytes(path, gate);
    fillLocation();
    showPage(3);

    dialogs.answers << path;
    click("Button9"); // unanswered: no
    EXPECT_EQ(dialogs.overwriteAsked, QStringList{path});
    // Refusing leaves the file byte for byte as it was, and the title below does not take its
    // name.
    EXPECT_EQ(ReadBytes(path), gate);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(shownTitle(), QStringLiteral("Kelvaro"));

    dialogs.answers << path;
    dialogs.overwriteAnswers = {true};
    click("Button9");
    EXPECT_EQ(dialogs.overwriteAsked.size(), 2);
    EXPECT_TRUE(HoldsLine(path, "[Room]"));
    EXPECT_TRUE(HoldsLine(path, "id=square_01"));
    EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — gate.ini"));

    // A project, a new file, and a template saved as a template ask nothing.
    dialogs.answers << path << pathOf("new.ini");
    // The two clicks take the two queued answers in turn: first the file that the confirmed save
    // turned into a project, then a name that does not exist yet.
    click("Button9");
    click("Button9");
    // Puts the template back, so that the door save below meets a template and not the project
    // written over it.
    WriteBytes(path, gate);
    dialogs.answers << path;
    showPage(1);
    click("Button10");
    EXPECT_EQ(dialogs.overwriteAsked.size(), 2);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WorkspaceTest, TheTitleNamesTheProjectFileAndMarksUnsavedEdits)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Kelvaro"));
    typeInto("Edit1", QText("glade"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Kelvaro")); // no file to be behind yet

    dialogs.answers << pathOf("glade.ini");
    showPage(3);
    click("Button9");
    // "[*]" is Qt's placeholder for the mark of unsaved edits: shown as "*" while the window is
    // modified and left out otherwise. windowTitle() returns it unresolved, the window handle's
    // title resolved.
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Kelvaro — glade.ini[*]"));
    EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — glade.ini"));
    EXPECT_EQ(form->windowFilePath(), pathOf("glade.ini"));

    showPage(0);
    typeInto("Edit1", QText("x"));
    EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — glade.ini*"));
    key(Qt::Key_Backspace); // the identifier as it was saved
    EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — glade.ini"));

    // A template save leaves the title to the project.
    typeInto("Edit2", QText("поляна"));
    dialogs.answers << pathOf("gate.ini");
    showPage(1);
    click("Button10");
    EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — glade.ini*"));

    // The file name itself contains Qt's placeholder. It must appear literally in the title and
    // not be taken for the mark.
    const QString castle = write("castle[*].ini", {"[Room]", "id=castle"});
    form->OpenProject(castle);
    EXPECT_EQ(shownTitle(), QString::fromUtf8("Kelvaro — castle[*].ini"));

    focus("Edit1");
    pressKey(Qt::Key_N);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Kelvaro"));
    EXPECT_EQ(form->windowFilePath(), QString());
}

} // namespace

// A setting that cannot be written is said in the status line, not lost without a word.
TEST_F(WorkspaceTest, ASettingThatCannotBeWrittenIsSaidInTheStatusLine)
{
    const QString path = SettingsFilePath();
    // mkpath cannot create a folder where a file of that name exists, so a settings file left from
    // earlier goes first.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file goes: no write lands there
    click("CheckBox9");
    EXPECT_EQ(status(), W("Настройки не сохранены: файл настроек недоступен для записи"));
    // This path is not in the test's temporary folder, so nothing else removes it, and left behind
    // it would block the settings of later tests. The status check above is an EXPECT, so this
    // line runs even when that check fails.
    ASSERT_TRUE(QDir(path).removeRecursively());
}
