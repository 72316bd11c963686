// SPDX-License-Identifier: GPL-3.0-or-later
// The project's life from the window: the file opened after the question that saved into it,
// closing with unsaved edits, no silent overwrite, a file changed on disk.
#include "WindowFixture.h"

#include "core/TestFiles.h"
#include "files/IniFile.h"
#include "session/ProjectSession.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

namespace
{

using Unsaved = Dialogs::UnsavedEdits;
using Changed = Dialogs::ChangedOnDisk;

class SessionTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    QString pathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // A project from yesterday: the identifier old_id, a name and a zone.
    QString yesterday(const char* name)
    {
        const QString path = pathOf(name);
        WriteBytes(path, Crlf({"[Room]", "id=old_id", "name0=поляна", "zona=2"}));
        return path;
    }
    static std::string IdIn(const QString& path)
    {
        return IniFile(path).readString("Room", "id", "<none>");
    }
    void dropFile(const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = form->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        QApplication::processEvents();
    }
    QString shownTitle() const { return form->windowHandle()->title(); }
    QString recoveryFolder() const
    {
        return QFile::decodeName(qgetenv("XDG_STATE_HOME")) + QStringLiteral("/kelvaro");
    }
    int recoveryCopies() const
    {
        return static_cast<int>(QDir(recoveryFolder())
                                    .entryList({QStringLiteral("recovery-*.ini")}, QDir::Files)
                                    .size());
    }

    QTemporaryDir folder;
};

} // namespace

// With unsaved edits, opening a.ini asks; "Сохранить" into a.ini must not load what a.ini held
// before the save.
TEST_F(SessionTest, TheFileOpenedAfterSavingIntoItIsTheFileAsSaved)
{
    enum class Way { OpenDialog, Drop, CommandLine };
    const std::pair<Way, const char*> ways[] = {
        {Way::OpenDialog, "open dialog"}, {Way::Drop, "drop"}, {Way::CommandLine, "command line"}};
    for (const auto& [way, wayName] : ways) {
        for (const bool sameFile : {true, false}) {
            SCOPED_TRACE(std::string(wayName) +
                         (sameFile ? ", saved into it" : ", saved elsewhere"));
            form->NewProject();
            dialogs = DialogLog();
            const QString opened = yesterday("a.ini");
            const QString savedInto = sameFile ? opened : pathOf("b.ini");
            QFile::remove(pathOf("b.ini"));
            replaceText("Edit1", QText("new_id"));
            dialogs.unsavedAnswers = {Unsaved::Save};
            dialogs.answers << savedInto;
            switch (way) {
            case Way::OpenDialog:
                dialogs.openAnswers << opened;
                focus("Edit2");
                key(Qt::Key_O, Qt::ControlModifier);
                break;
            case Way::Drop:
                dropFile(opened);
                break;
            case Way::CommandLine:
                form->OpenProject(opened);
                break;
            }
            EXPECT_EQ(dialogs.unsavedAsked, 1);
            EXPECT_EQ(dialogs.asked, 1);
            EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
            EXPECT_EQ(IdIn(savedInto), "new_id");
            // The fields are the file as it is now, and nothing is unsaved.
            EXPECT_EQ(bytes("Edit1"), IdIn(opened));
            EXPECT_EQ(bytes("Edit1"), sameFile ? "new_id" : "old_id");
            EXPECT_FALSE(form->isWindowModified());
            EXPECT_FALSE(form->session().unsaved());
            EXPECT_EQ(shownTitle(), QText("Kelvaro — a.ini"));
            // Saving a.ini into itself is no overwrite of another file.
            EXPECT_EQ(dialogs.overwriteFileAsked, sameFile ? QStringList{opened} : QStringList{});
        }
    }
}

TEST_F(SessionTest, ClosingAsksOnlyWithUnsavedEditsAndStaysOpenUnlessTheyAreSavedOrLetGo)
{
    const QString blocked = pathOf("no_such_folder/p.ini");
    const struct {
        const char* what;
        bool edit;
        Unsaved answer;
        QString saveAnswer;
        bool closes;
    } rows[] = {
        {"no edits", false, Unsaved::Cancel, QString(), true},
        {"save", true, Unsaved::Save, pathOf("saved.ini"), true},
        {"save, the save dialog cancelled", true, Unsaved::Save, QString(), false},
        {"save, the save failing", true, Unsaved::Save, blocked, false},
        {"do not save", true, Unsaved::Discard, QString(), true},
        {"cancel", true, Unsaved::Cancel, QString(), false},
    };
    // "Выход", and the window's close button or the desktop, which close the window alike.
    for (const bool byExit : {true, false}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (byExit ? " (Выход)" : " (close button)"));
            form.reset();
            dialogs = DialogLog();
            WindowTest::SetUp();
            if (row.edit) {
                typeInto("Edit1", QText("glade"));
                form->session().writeRecoveryCopy();
                EXPECT_EQ(recoveryCopies(), 1);
            }
            dialogs.unsavedAnswers = {row.answer};
            dialogs.answers << row.saveAnswer;
            if (byExit) {
                showPage(3);
                click("Button7");
            } else {
                QCloseEvent event; // what the window system sends
                event.setAccepted(false);
                QApplication::sendEvent(form->windowHandle(), &event);
            }
            EXPECT_EQ(dialogs.unsavedAsked, row.edit ? 1 : 0);
            EXPECT_EQ(form->isVisible(), !row.closes);
            EXPECT_EQ(dialogs.errors.size(), row.saveAnswer == blocked ? 1 : 0);
            if (row.saveAnswer == pathOf("saved.ini")) {
                EXPECT_EQ(IdIn(row.saveAnswer), "glade");
                QFile::remove(row.saveAnswer);
            }
            // Closed, nothing is left to offer at the next start; open, the copy stays.
            EXPECT_EQ(recoveryCopies(), row.edit && !row.closes ? 1 : 0);
        }
    }
}

TEST_F(SessionTest, SavingIntoAnExistingFileThatIsNotTheOneOpenAsksFirst)
{
    const QString old = pathOf("yesterday.ini");
    WriteBytes(old, Crlf({"[Room]", "id=old_id", "[Notes]", "who=builder"}));
    const std::string before = ReadBytes(old);
    // A project started with Ctrl+N, saved with Enter on the proposed name, which exists.
    form->NewProject();
    typeInto("Edit1", QText("yesterday"));
    showPage(3);
    dialogs.answers << old;
    dialogs.overwriteFileAnswers = {false};
    click("Button9");
    EXPECT_EQ(dialogs.overwriteFileAsked, QStringList{old});
    EXPECT_EQ(ReadBytes(old), before);
    EXPECT_TRUE(form->session().unsaved());

    dialogs.answers << old;
    dialogs.overwriteFileAnswers = {true};
    click("Button9");
    EXPECT_EQ(dialogs.overwriteFileAsked.size(), 2);
    EXPECT_EQ(IdIn(old), "yesterday");
    // The save wrote its keys into the file and kept the rest.
    EXPECT_EQ(IniFile(old).readString("Notes", "who", ""), "builder");
    // Now it is the project: saving into it again asks nothing; a new file asks nothing.
    dialogs.answers << old << pathOf("new.ini");
    click("Button9");
    click("Button9");
    EXPECT_EQ(dialogs.overwriteFileAsked.size(), 2);

    // Templates: an existing file asks, the template just saved or loaded does not.
    const QString gate = pathOf("gate.ini");
    WriteBytes(gate, Crlf({"[Door]", "name0=ворота"}));
    showPage(1);
    dialogs.answers << gate;
    dialogs.overwriteFileAnswers = {false};
    click("Button10");
    EXPECT_EQ(dialogs.overwriteFileAsked.size(), 3);
    EXPECT_EQ(IniFile(gate).readString("Door", "name0", ""), W("ворота"));
    dialogs.answers << gate << gate;
    dialogs.overwriteFileAnswers = {true};
    click("Button10");
    click("Button10"); // the template just saved
    EXPECT_EQ(dialogs.overwriteFileAsked.size(), 4);
    const QString grate = pathOf("grate.ini");
    WriteBytes(grate, Crlf({"[Door]", "name0=решётка"}));
    dropFile(grate); // loaded on the door page
    EXPECT_EQ(bytes("Edit8"), W("решётка"));
    dialogs.answers << grate;
    click("Button10");
    EXPECT_EQ(dialogs.overwriteFileAsked.size(), 4);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(SessionTest, AFileChangedOnDiskOffersToSaveAnywayOrOpenItAgain)
{
    const struct {
        const char* what;
        Changed answer;
        const char* fileAfter;   // the identifier the file holds after the save
        const char* fieldsAfter; // and the field
        bool unsavedAfter;
    } rows[] = {
        {"save anyway", Changed::SaveAnyway, "mine", "mine", false},
        {"open again", Changed::Reopen, "theirs", "theirs", false},
        {"cancel", Changed::Cancel, "theirs", "mine", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = yesterday("shared.ini");
        form->OpenProject(path);
        dialogs = DialogLog();
        replaceText("Edit1", QText("mine"));
        // Another program writes the file meanwhile.
        WriteBytes(path, Crlf({"[Room]", "id=theirs", "name0=поляна"}));
        dialogs.answers << path;
        dialogs.changedAnswers = {row.answer};
        dialogs.unsavedAnswers = {Unsaved::Discard}; // before opening it again
        showPage(3);
        click("Button9");
        EXPECT_EQ(dialogs.changedAsked, QStringList{path});
        EXPECT_EQ(dialogs.unsavedAsked, row.answer == Changed::Reopen ? 1 : 0);
        EXPECT_EQ(IdIn(path), row.fileAfter);
        EXPECT_EQ(bytes("Edit1"), row.fieldsAfter);
        EXPECT_EQ(form->session().unsaved(), row.unsavedAfter);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
        // A file unchanged since the last save asks nothing.
        if (!row.unsavedAfter) {
            replaceText("Edit1", QText("again"));
            dialogs.answers << path;
            click("Button9");
            EXPECT_EQ(dialogs.changedAsked.size(), 1);
            EXPECT_EQ(IdIn(path), "again");
        }
        form->NewProject();
    }
}
