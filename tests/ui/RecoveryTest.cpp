// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy for real: a child process runs the window, types, and is killed with SIGKILL;
// the next start offers the copy and puts every field back.
#include "WindowFixture.h"

#include "core/TestFiles.h"
#include "model/FieldTable.h"
#include "session/ProjectSession.h"
#include "session/RecoveryCopy.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{

const char* const kChildCase = "KELVARO_RECOVERY_CHILD";
const char* const kChildState = "KELVARO_RECOVERY_STATE";
const char* const kChildProject = "KELVARO_RECOVERY_PROJECT";

// Every input field of the model, one line each, as exact bytes: what a copy must bring back.
std::string InputDump(const WizardModel& model)
{
    std::string dump;
    for (const Page page : {Page::Location, Page::DoorIn, Page::DoorOut}) {
        for (const FieldInfo* info = FieldTableBegin(); info != FieldTableEnd(); ++info) {
            if (!StandsOn(*info, page) || info->kind == FieldKind::Output)
                continue;
            dump += std::to_string(static_cast<int>(page)) + ':' +
                    std::to_string(static_cast<int>(info->field)) + '=';
            switch (info->kind) {
            case FieldKind::Flag:
                dump += model.flag(page, info->field) ? "on" : "off";
                break;
            case FieldKind::OneOf:
                dump += info->field == Field::Gender
                            ? std::to_string(static_cast<int>(model.door(page).gender))
                            : std::string();
                break;
            case FieldKind::PickList:
                dump += std::to_string(model.listIndex(page, info->field));
                break;
            case FieldKind::EditableList:
                dump += std::to_string(model.listIndex(page, info->field)) + '|' +
                        model.text(page, info->field);
                break;
            default:
                dump += model.text(page, info->field);
                break;
            }
            dump += '\n';
        }
    }
    return dump;
}

// An awkward input, typed as a user types it, and what some of its fields must hold after the
// restore (readable UTF-8; compared as Windows-1251 bytes).
struct Awkward {
    const char* name;
    bool fromProject; // edits of an opened project, not of a new one
    std::vector<std::pair<const char*, const char*>> expected;
};

const std::vector<Awkward>& Cases()
{
    static const std::vector<Awkward> cases = {
        {"long descriptions", false, {{"Edit8", "калитка"}, {"Edit14", "Калитка."}}},
        {"a typed zone", true, {{"ComboBox1", "my_zone"}, {"Edit1", "hall_7"}}},
        {"a lock without password", false, {{"Edit17", ""}, {"Edit8", "люк"}}},
        {"blanks at the ends",
         false,
         {{"Edit1", " id_9 "}, {"Edit2", "  лесная поляна "}, {"Edit14", " Дверь. "}}},
    };
    return cases;
}

// 40 lines of a long description, the last without its line end.
QString LongDescription()
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QText("Строка %1: старая дубовая дверь, окованная железом, скрипит на петлях.")
                     .arg(i);
    return lines.join(QLatin1Char('\n'));
}

class RecoveryTest : public WindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state.isValid());
        ASSERT_TRUE(files.isValid());
        previousState = qgetenv("XDG_STATE_HOME");
        const QByteArray childState = qgetenv(kChildState);
        qputenv("XDG_STATE_HOME",
                childState.isEmpty() ? QFile::encodeName(state.path()) : childState);
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        qputenv("XDG_STATE_HOME", previousState);
    }

    QString copyFolder() const
    {
        return QFile::decodeName(qgetenv("XDG_STATE_HOME")) + QStringLiteral("/kelvaro");
    }
    QStringList copies(const char* pattern = "recovery-*.ini") const
    {
        return QDir(copyFolder()).entryList({QString::fromLatin1(pattern)}, QDir::Files);
    }
    QString project() const { return files.filePath(QStringLiteral("hall.ini")); }

    // What the child types for case `index`.
    void typeCase(std::size_t index)
    {
        switch (index) {
        case 0:
            showPage(1);
            typeInto("Edit8", QText("калитка"));
            focus("Memo2");
            for (const QString& line : LongDescription().split(QLatin1Char('\n'))) {
                if (line != LongDescription().section(QLatin1Char('\n'), 0, 0))
                    key(Qt::Key_Return);
                typeText(line);
            }
            break;
        case 1:
            form->OpenProject(QFile::decodeName(qgetenv(kChildProject)));
            replaceText("ComboBox1", QText("my_zone"));
            break;
        case 2:
            showPage(1);
            typeInto("Edit8", QText("люк"));
            click("CheckBox2");
            showPage(2);
            click("CheckBox5");
            break;
        case 3:
            typeInto("Edit1", QText(" id_9 "));
            click("CheckBox7"); // the case forms no longer follow the name
            typeInto("Edit2", QText("  лесная поляна "));
            showPage(1);
            typeInto("Edit8", QText(" дверь "));
            replaceText("Edit14", QText(" Дверь. "));
            break;
        }
    }

    QTemporaryDir state;
    QTemporaryDir files;
    QByteArray previousState;
};

} // namespace

// The child's half: types the case named in its environment, waits until the copy has caught up,
// leaves what the model holds beside the copy and waits to be killed.
TEST_F(RecoveryTest, ChildTypesAndWaitsToBeKilled)
{
    const QByteArray which = qgetenv(kChildCase);
    if (which.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    typeCase(static_cast<std::size_t>(which.toInt()));
    QTest::qWait(2500); // the copy is written at most a second after the last change
    WriteBytes(copyFolder() + QStringLiteral("/input.txt"), InputDump(form->model()));
    WriteBytes(copyFolder() + QStringLiteral("/ready"), "");
    for (;;)
        QTest::qWait(1000);
}

TEST_F(RecoveryTest, AKilledWindowsInputComesBackExactlyAtTheNextStart)
{
    WriteBytes(project(), Crlf({"[Room]", "id=hall_7", "name0=зал", "zona=2"}));
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        const Awkward& row = Cases()[i];
        SCOPED_TRACE(row.name);
        QTemporaryDir childState;
        ASSERT_TRUE(childState.isValid());
        const QString childCopies = childState.filePath(QStringLiteral("kelvaro"));
        const QDateTime started = QDateTime::currentDateTime();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildCase), QString::number(i));
        environment.insert(QString::fromLatin1(kChildState), childState.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setArguments(
            {QStringLiteral("--gtest_filter=RecoveryTest.ChildTypesAndWaitsToBeKilled")});
        environment.insert(QString::fromLatin1(kChildProject), project());
        child.setProcessEnvironment(environment);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.start();
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(childCopies + QStringLiteral("/ready")); }, 180000));
        child.kill(); // SIGKILL: nothing of the program runs any more
        ASSERT_TRUE(child.waitForFinished());
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        // The next start, on the same state folder.
        form.reset();
        qputenv("XDG_STATE_HOME", QFile::encodeName(childState.path()));
        WindowTest::SetUp();
        dialogs.restoreAnswers = {true};
        dialogs.restoreAsked.clear();
        form->OfferRecovery();

        ASSERT_EQ(dialogs.restoreAsked.size(), 1u);
        const QDateTime written = dialogs.restoreAsked.front();
        EXPECT_GE(written.toSecsSinceEpoch() + 1, started.toSecsSinceEpoch());
        EXPECT_LE(written, QDateTime::currentDateTime());
        EXPECT_EQ(RestoreQuestion(written),
                  QText("Восстановить несохранённые данные от ") +
                      written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) +
                      QLatin1Char('?'));
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();

        EXPECT_EQ(InputDump(form->model()), ReadBytes(childCopies + QStringLiteral("/input.txt")));
        for (const auto& [control, text] : row.expected)
            EXPECT_EQ(bytes(control), W(text)) << control;
        if (i == 0) {
            EXPECT_EQ(RawText(memo("Memo2")), LongDescription());
        }
        if (i == 2) {
            EXPECT_TRUE(check("CheckBox2")->isChecked());
            EXPECT_TRUE(check("CheckBox5")->isChecked());
        }
        if (i == 3) {
            EXPECT_FALSE(check("CheckBox7")->isChecked());
        }
        EXPECT_EQ(pages()->currentIndex(), 0);
        if (row.fromProject) {
            EXPECT_EQ(form->windowTitle(), QText("Kelvaro — hall.ini[*]"));
            EXPECT_TRUE(form->isWindowModified());
        } else {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro"));
        }
        // The edits stay unsaved: a new project asks.
        EXPECT_TRUE(form->session().unsaved());

        // The copy it came from is gone, this window's own holds the input; a clean close
        // leaves nothing to offer.
        EXPECT_EQ(copies().size(), 1);
        form.reset();
        EXPECT_TRUE(copies().isEmpty());
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        WindowTest::SetUp();
    }
}
