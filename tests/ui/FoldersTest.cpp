// SPDX-License-Identifier: GPL-3.0-or-later
// Folders the user can write: where the file dialogs start, what they remember across runs, and
// the user's own presets before the program's.

#include "WindowFixture.h"

#include "core/TestFiles.h"
#include "files/DoorTemplates.h"
#include "session/FileFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace
{

QString BuiltPreset(const char* fileName)
{
    return QDir(TemplateFolder(QCoreApplication::applicationDirPath()))
        .filePath(QString::fromLatin1(fileName));
}

class FoldersTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(scratch.isValid());
    }
    QString scratchFolder(const char* name) const
    {
        const QString path = scratch.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // The folders the three dialogs start in now: template save, project save, open.
    QStringList startFolders()
    {
        dialogs.requests.clear();
        showPage(1);
        click("Button10");
        showPage(3);
        click("Button9");
        showPage(0);
        click("Button11");
        QStringList folders;
        for (const FileRequest& request : dialogs.requests)
            folders << QDir(request.folder).absolutePath();
        return folders;
    }
    QString programFolder() const
    {
        return QDir(QCoreApplication::applicationDirPath()).absolutePath();
    }
    void restartWindow(const QString& program = QString())
    {
        form.reset();
        dialogs = DialogLog();
        form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs), nullptr, program);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QTemporaryDir scratch;
};

TEST_F(FoldersTest, TheFirstDialogsStartInAProgramFolderTheUserCanWrite)
{
    ASSERT_TRUE(UserCanWriteFolder(programFolder())); // the build tree
    EXPECT_EQ(startFolders(), QStringList(3, programFolder()));
}

// The program installed where the user cannot write, as in a package: a copy of the program's
// folder with its presets, made read-only. Root may write anywhere, so the folder's mode decides.
TEST_F(FoldersTest, AReadOnlyProgramFolderSendsTheFirstDialogsToDocumentsOrHome)
{
    const QString program = scratchFolder("lib/kelvaro");
    const QString presets = QDir(program).filePath(QStringLiteral("Standart_Templates"));
    ASSERT_TRUE(QDir().mkpath(presets));
    ASSERT_TRUE(QFile::copy(BuiltPreset("North.ini"), QDir(presets).filePath("North.ini")));
    const QString home = scratchFolder("home");
    const QString documents = scratchFolder("home/Documents");
    constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions writable = kReadOnly | QFile::WriteOwner;
    // The user's home and the folder's mode as they were, whatever the outcome.
    struct Restore {
        QByteArray home;
        QString folder;
        QFile::Permissions mode;
        ~Restore()
        {
            qputenv("HOME", home);
            QFile::setPermissions(folder, mode);
        }
    } restore{qgetenv("HOME"), program, writable};
    qputenv("HOME", QFile::encodeName(home));
    ASSERT_TRUE(QFile::setPermissions(program, kReadOnly));

    ASSERT_FALSE(UserCanWriteFolder(program));
    restartWindow(program);
    EXPECT_EQ(startFolders(), QStringList(3, documents));
    ASSERT_TRUE(QDir(documents).removeRecursively());
    EXPECT_EQ(startFolders(), QStringList(3, home));

    // The presets still load from it.
    showPage(1);
    pickByKeyboard(combo("ComboBox3"), 3);
    EXPECT_EQ(bytes("Edit8"), W("проход на север"));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Writable again, it is where the dialogs start.
    ASSERT_TRUE(QFile::setPermissions(program, writable));
    EXPECT_TRUE(UserCanWriteFolder(program));
    EXPECT_EQ(startFolders(), QStringList(3, program));
}

TEST_F(FoldersTest, TemplatesAndProjectsEachRememberTheirFolderAcrossRuns)
{
    const QString templates = scratchFolder("templates");
    const QString projects = scratchFolder("projects");
    const QString opened = scratchFolder("opened");
    dialogs.answers << QDir(templates).filePath("gate.ini");
    showPage(1);
    click("Button10");
    dialogs.answers << QDir(projects).filePath("glade.ini");
    showPage(3);
    click("Button9");
    ASSERT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(QSettings().value("folders/templates").toString(), templates);
    EXPECT_EQ(QSettings().value("folders/projects").toString(), projects);

    restartWindow();
    EXPECT_EQ(startFolders(), (QStringList{templates, projects, projects}));

    // A cancelled or failed save remembers nothing; opening a project remembers its folder.
    dialogs.answers << QString() << scratch.filePath("missing/x.ini");
    showPage(1);
    click("Button10");
    click("Button10");
    EXPECT_EQ(dialogs.errors.size(), 1);
    const QString castle = QDir(opened).filePath("castle.ini");
    WriteBytes(castle, Crlf({"[Room]", "id=castle"}));
    dialogs.openAnswers << castle;
    showPage(0);
    click("Button11");
    restartWindow();
    EXPECT_EQ(startFolders(), (QStringList{templates, opened, opened}));

    // A folder gone is forgotten: the first run's folder again.
    ASSERT_TRUE(QDir(templates).removeRecursively());
    EXPECT_EQ(startFolders(), (QStringList{programFolder(), opened, opened}));
}

TEST_F(FoldersTest, APresetInTheUsersDataFolderWinsOverTheProgramsOwn)
{
    // The window tests' XDG_DATA_HOME is a scratch folder of their run.
    const QString own = QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                            .filePath(QStringLiteral("kelvaro/Standart_Templates"));
    ASSERT_TRUE(own.startsWith(QDir::tempPath()));
    ASSERT_TRUE(QDir().mkpath(own));
    struct Cleanup {
        QString folder;
        ~Cleanup() { QDir(folder).removeRecursively(); }
    } cleanup{own};
    WriteBytes(QDir(own).filePath("North.ini"), Crlf({"[Door]", "name0=своя решётка", "mat1=3"}));

    for (const auto& [page, list, name] :
         {std::tuple{1, "ComboBox3", "Edit8"}, std::tuple{2, "ComboBox11", "Edit23"}}) {
        SCOPED_TRACE(list);
        showPage(page);
        pickByKeyboard(combo(list), 3); // North: the user's
        EXPECT_EQ(bytes(name), W("своя решётка"));
        pickByKeyboard(combo(list), 4); // South: only the program's
        EXPECT_EQ(bytes(name), W("проход на юг"));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

} // namespace
