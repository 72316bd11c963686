// SPDX-License-Identifier: GPL-3.0-or-later
// The project session without a display: the question before a read, the recovery copy between
// windows, damaged copies, the names proposed for a project.
#include "TestFiles.h"
#include "TestText.h"

#include "files/IniFile.h"
#include "session/ProjectNames.h"
#include "session/ProjectSession.h"
#include "session/RecoveryCopy.h"
#include "session/SessionPrompts.h"
#include "wizard/WizardModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{

// The session remembers folders in the settings: those of a scratch home, never the user's.
const bool kScratchHome = [] {
    // Static, so the folder outlives this lambda and is removed at program exit; a plain local
    // would delete it on return. The initializer runs before any test body, so both variables are
    // set before the first session exists.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    return home.isValid();
}();

// Answers every question at once from fields the test fills in beforehand, and counts the two
// questions whose absence matters as much as their answer. Left alone, it discards unsaved edits,
// declines a restore and names no file to save to.
struct FakePrompts : SessionPrompts {
    QString saveAnswer;
    UnsavedEdits unsavedAnswer = UnsavedEdits::Discard;
    bool restoreAnswer = false;
    int unsavedAsked = 0;
    int restoreAsked = 0;
    QStringList errors;

    QString askSaveFile(const FileRequest&) override { return saveAnswer; }
    UnsavedEdits askUnsavedEdits() override
    {
        ++unsavedAsked;
        return unsavedAnswer;
    }
    // Both overwrite questions are agreed to without being counted, so a test here cannot tell
    // whether they were asked.
    bool askOverwriteTemplate(const QString&) override { return true; }
    bool askOverwriteFile(const QString&) override { return true; }
    ChangedOnDisk askChangedOnDisk(const QString&) override { return ChangedOnDisk::Cancel; }
    bool askRestore(const QDateTime&) override
    {
        ++restoreAsked;
        return restoreAnswer;
    }
    void showError(const FileError& error) override { errors << error.message; }
};

class ProjectSessionTest : public FileTest
{
protected:
    void SetUp() override
    {
        // A failed scratch home stops each test here, before a session could reach real settings.
        ASSERT_TRUE(kScratchHome);
        // The copy's pause runs on a timer, which wants an application's event dispatcher.
        static int argc = 1;
        // Everything the application is built from is static because QCoreApplication keeps
        // referring to argc and argv for its whole life. One process may hold only one such
        // object, so the first test creates it and later ones reuse it.
        static char name[] = "core_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        FileTest::SetUp();
        ASSERT_TRUE(state.isValid());
    }
    // A window's session: its model, its answers, the shared state folder.
    struct Window {
        WizardModel model;
        FakePrompts prompts;
        // Declared last, so it is destroyed first, while the model and prompts it was given still
        // exist.
        std::unique_ptr<ProjectSession> session;
    };
    // Each window gets a model and prompts of its own but the same state folder, which is how a
    // second window can come across the copy of the first. The Window is allocated before its
    // session, so the addresses handed over stay valid when the pointer is returned.
    std::unique_ptr<Window> start()
    {
        auto window = std::make_unique<Window>();
        window->session = std::make_unique<ProjectSession>(window->model, window->prompts, folder(),
                                                           state.path());
        return window;
    }
    // Reads the folder afresh on each call. The pattern must match the whole name, so "recovery-*"
    // does not count a file whose name starts with "damaged-".
    QStringList inState(const char* pattern) const
    {
        return QDir(state.path()).entryList({QString::fromLatin1(pattern)}, QDir::Files);
    }

    // A new folder for each test, so no copy passes from one test to another.
    QTemporaryDir state;
};

} // namespace

TEST_F(ProjectSessionTest, OpeningAsksBeforeItReadsSoASaveIntoTheFileIsWhatOpens)
{
    const QString path = folder() + QStringLiteral("/a.ini");
    WriteBytes(path, Crlf({"[Room]", "id=old_id"}));
    auto window = start();
    QStringList current;
    QObject::connect(window->session.get(), &ProjectSession::projectFileBecameCurrent,
                     [&current](const QString& made) { current << made; });
    // An unsaved edit, without which there would be nothing to ask about.
    window->model.setText(Page::Location, Field::Id, "new_id");
    window->prompts.unsavedAnswer = SessionPrompts::UnsavedEdits::Save;
    // The save goes into the very file being opened, which still holds old_id. A read made before
    // the question would leave old_id in the model; new_id below shows the save came first.
    window->prompts.saveAnswer = path;
    ASSERT_TRUE(window->session->open(path));
    EXPECT_EQ(window->prompts.unsavedAsked, 1);
    EXPECT_EQ(window->model.location().id, "new_id");
    EXPECT_FALSE(window->session->unsaved());
    EXPECT_EQ(window->session->projectFile(), path);
    // The place a list of recent projects hooks: once for the save, once for the opening.
    EXPECT_EQ(current, (QStringList{path, path}));
}

TEST_F(ProjectSessionTest, ACopyIsOfferedOnlyOnceItsWindowHasStoppedAndComesBackWhole)
{
    auto first = start();
    // The surrounding spaces are deliberate: the restored value is compared with them, so trimming
    // on the way out or back would fail the test.
    first->model.setText(Page::Location, Field::Id, "  hall_7 ");
    first->model.setFlag(Page::Location, Field::AutoCases, false);
    first->model.setText(Page::DoorIn, Field::FullDescription, W("Строка один.\nСтрока два."));
    // Called directly because no event loop runs here to let the timer fire.
    first->session->writeRecoveryCopy();
    ASSERT_EQ(inState("recovery-*.ini").size(), 1);

    // A second window while the first runs: the copy is not its to offer.
    auto second = start();
    EXPECT_FALSE(second->session->offerRecovery());
    EXPECT_EQ(second->prompts.restoreAsked, 0);

    // The first stops without closing (as a logout that cannot wait leaves it).
    first->session->keepRecoveryCopy();
    first.reset();
    ASSERT_EQ(inState("recovery-*.ini").size(), 1);
    second->prompts.restoreAnswer = true;
    ASSERT_TRUE(second->session->offerRecovery());
    EXPECT_EQ(second->model.location().id, "  hall_7 ");
    EXPECT_FALSE(second->model.autoCases());
    EXPECT_EQ(second->model.doorIn().fullDescription, W("Строка один.\nСтрока два."));
    EXPECT_TRUE(second->session->unsaved());
    // A restored window belongs to no project file, and its content counts as unsaved.
    EXPECT_TRUE(second->session->projectFile().isEmpty());
    // Its own copy replaced the one it came from.
    EXPECT_EQ(inState("recovery-*.ini").size(), 1);

    // Declined, a copy is removed.
    second->session->keepRecoveryCopy();
    second.reset();
    auto third = start();
    // The prompts keep their default refusal here. The result is false as it was for the running
    // window, but the count of one shows that this time the question was asked.
    EXPECT_FALSE(third->session->offerRecovery());
    EXPECT_EQ(third->prompts.restoreAsked, 1);
    EXPECT_TRUE(inState("recovery-*").isEmpty());
    EXPECT_EQ(third->model.location().id, "");
}

TEST_F(ProjectSessionTest, ADamagedCopyIsReportedAndSetAsideNeverOffered)
{
    const struct {
        const char* what;
        // The binary row passes its length, 4, because it contains a zero byte; built from the
        // bare literal, the string would end after 2 bytes.
        std::string bytes;
    } rows[] = {
        {"no time", Crlf({"[Room]", "id=x"})},
        {"no pages", Crlf({"[Recovery]", "written=2026-12-18T03:10:00.000Z"})},
        {"a list that is no number",
         Crlf({"[Recovery]", "written=2026-12-18T03:10:00.000Z", "[Room]", "id=x", "type=ель"})},
        {"binary", std::string("\xff\xfe\x00\xd8", 4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears what the previous row left, so the one damaged file counted below is this row's.
        QDir(state.path()).removeRecursively();
        QDir().mkpath(state.path());
        WriteBytes(state.filePath(QStringLiteral("recovery-1-1.ini")), row.bytes);
        auto window = start();
        // Agreeing in advance means a false result cannot come from a declined offer.
        window->prompts.restoreAnswer = true;
        EXPECT_FALSE(window->session->offerRecovery());
        ASSERT_EQ(window->prompts.errors.size(), 1);
        EXPECT_TRUE(window->prompts.errors.constFirst().startsWith(
            QString::fromUtf8("Копия несохранённых данных повреждена")));
        EXPECT_EQ(inState("damaged-recovery-1-1.ini").size(), 1);
        EXPECT_TRUE(inState("recovery-*").isEmpty());
        EXPECT_EQ(window->model.location().id, "");
        // A second try finds nothing: the copy set aside is not picked up again, and the error
        // count stays at one.
        EXPECT_FALSE(window->session->offerRecovery());
        EXPECT_EQ(window->prompts.errors.size(), 1);
    }
}

TEST(ProposedProjectNameTest, ALongIdentifierIsCutToFitTheFileSystemsNameLimit)
{
    const struct {
        const char* what;
        QString id;
        // A name may take 255 bytes and ".ini" uses 4, leaving 251. Latin letters take one byte
        // each, so 251 fit; Cyrillic ones take two, so 125 fit (250 bytes) and a 126th would make
        // 252.
        int keptCharacters; // of the identifier
    } rows[] = {
        {"130 Cyrillic letters (2 bytes each)", QString(130, QChar(u'ж')), 125},
        {"300 Latin letters", QString(300, QLatin1Char('a')), 251},
        {"251 Latin letters: fits exactly", QString(251, QLatin1Char('a')), 251},
        {"a short one", QStringLiteral("hall_7"), 6},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // In CP1251 every letter is one byte, so the 130 Cyrillic letters arrive as 130 bytes
        // though they need 260 in the file name. The limit has to be measured on the encoded name,
        // not on this input.
        const QString name = ProposedProjectName(ToCp1251(row.id));
        EXPECT_EQ(name, row.id.left(row.keptCharacters) + QStringLiteral(".ini"));
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        // The file system takes it.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
}

TEST(ProposedScriptNameTest, TheIdentifierWithTxtCutToFitTheNameLimit)
{
    const struct {
        const char* what;
        QString id;
        // The whole expected name, since the identifier is not always just shortened: a slash
        // becomes an underscore, and an empty identifier gives way to "script". The suffix is
        // again 4 bytes, hence 251 letters in the long row.
        QString name;
    } rows[] = {
        {"a short one", QStringLiteral("hall_7"), QStringLiteral("hall_7.txt")},
        {"a separator", QStringLiteral("zone/hall"), QStringLiteral("zone_hall.txt")},
        {"no identifier", QString(), QStringLiteral("script.txt")},
        {"300 Latin letters", QString(300, QLatin1Char('a')),
         QString(251, QLatin1Char('a')) + QStringLiteral(".txt")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString name = ProposedScriptName(ToCp1251(row.id));
        EXPECT_EQ(name, row.name);
        QFile file(dir.filePath(name));
        // Creating the file also checks the separator row: a slash left in the name would point
        // into a subfolder that does not exist, and the open would fail.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
}
