// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"
#include "QtPrinting.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Runs `answer` on the dialog once it is open; the dialog's own loop is running then.
template <class Dialog> void WhenOpen(const std::function<void(Dialog*)>& answer)
{
    // Arms the answer and returns at once, so it has to be called before the call that opens the
    // dialog. That call blocks in the dialog's own event loop, and the timer's ticks arrive from
    // there.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // The answer is captured by value because the timer outlives this function. The callers'
    // lambdas hold their locals by reference, which works because the asking call blocks in the
    // same scope until the answer has run.
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // The cast picks the dialog by its type, so a poll for a message box passes over a file
        // dialog that is still open.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(top);
            if (dialog && dialog->isVisible()) {
                // Stopped before the answer runs: key clicks and nested dialogs can process
                // events, and another tick would then answer the same dialog twice. The timer is
                // inside its own signal here, hence deleteLater and not delete.
                poll->stop();
                poll->deleteLater();
                answer(dialog);
                // Catches an answer that left the dialog open, such as one whose ASSERT returned
                // early from the lambda. The cancel lets the asking call return, so the checks
                // after it still run and report.
                if (dialog->isVisible())
                    dialog->reject(); // never leave a test waiting on the dialog
                // The loop walks a list taken before the answer ran. Leaving now avoids touching
                // widgets that the answer may have destroyed.
                return;
            }
        }
    });
    poll->start();
}

// Each round arms WhenOpen first and then calls askSaveFile, which blocks. The lambda copies what
// the dialog shows into the locals, and the checks follow once the dialog has closed.
TEST(QtDialogsTest, SaveDialogAddsTheExtensionStartsWhereAskedAndProposesTheNameAsked)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtDialogs dialogs;

    QStringList filters;
    QString suffix;
    // Starts at the value the test rejects, so a lambda that never ran can't pass for a dialog
    // with the option set.
    bool asksOnOverwrite = true;
    QString directory;
    QString title;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        asksOnOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        directory = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        // This is the object name of the name box in Qt's own widget dialog, so the lookup finds
        // nothing in a platform's native one. A failed ASSERT leaves only the lambda; WhenOpen
        // then cancels the dialog.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typed without an extension on purpose: the default suffix has to turn "project" into the
        // "project.ini" expected below.
        QTest::keyClicks(name, QStringLiteral("project"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen =
        dialogs.askSaveFile(nullptr, {FileKind::Project, folder.path(), QString()});
    EXPECT_EQ(filters, QStringList{QStringLiteral("ini (*.ini)")});
    EXPECT_EQ(suffix, QStringLiteral("ini"));
    // With DontConfirmOverwrite set, the dialog accepts an existing file without asking. The
    // questions about existing files are separate calls on Dialogs.
    EXPECT_FALSE(asksOnOverwrite);
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(title, QString::fromUtf8("Сохранить проект"));
    EXPECT_EQ(chosen, QDir(folder.path()).filePath(QStringLiteral("project.ini")));

    // A proposed name stands in the name box; Enter takes it. Cancelling answers nothing.
    QString proposed;
    // Nothing is typed this time. The name is read before Enter is pressed, so it is the one the
    // dialog was opened with.
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.askSaveFile(
                  nullptr, {FileKind::DoorTemplate, folder.path(), QStringLiteral("gate.ini")}),
              QDir(folder.path()).filePath(QStringLiteral("gate.ini")));
    EXPECT_EQ(proposed, QStringLiteral("gate.ini"));
    EXPECT_EQ(title, QString::fromUtf8("Сохранить шаблон двери"));
    // A rejected dialog must give no path. QString's comparison treats null and empty as equal, so
    // the check accepts either.
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(dialogs.askSaveFile(nullptr, {FileKind::Project, folder.path(), QString()}),
              QString());
}

TEST(QtDialogsTest, OpenDialogAsksForAnExistingIniFileWhereAsked)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The full path serves twice: to create the file, and as the answer expected when only
    // "glade.ini" is typed into a dialog that starts in that folder.
    const QString glade = QDir(folder.path()).filePath(QStringLiteral("glade.ini"));
    {
        // The file has to exist before the dialog opens, because ExistingFile mode refuses a name
        // that isn't there. It may stay empty, and the inner scope closes it.
        QFile file(glade);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QtDialogs dialogs;
    QStringList filters;
    QString suffix;
    QString directory;
    QString title;
    // Both modes start at values other than the expected ones, so they match only if the lambda
    // really read the dialog.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    QFileDialog::FileMode files = QFileDialog::AnyFile;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        directory = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        mode = dialog->acceptMode();
        files = dialog->fileMode();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("glade.ini"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.askOpenFile(nullptr, {FileKind::Project, folder.path(), QString()}), glade);
    EXPECT_EQ(filters, QStringList{QStringLiteral("ini (*.ini)")});
    EXPECT_EQ(suffix, QStringLiteral("ini"));
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(title, QString::fromUtf8("Загрузить проект"));
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(files, QFileDialog::ExistingFile);

    // Cancelled: no answer.
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(dialogs.askOpenFile(nullptr, {FileKind::Project, folder.path(), QString()}),
              QString());
}

// Declared ahead of its definition because the question tests use it before the error box tests
// do.
QString ReadAloud(QMessageBox* box); // below

// The buttons of an open question box, by their text, and the one Enter presses.
struct Buttons {
    QStringList texts;
    // Stays null when the box has no default button, which then fails the comparison with the
    // expected text.
    QString byDefault;
};
Buttons ButtonsOf(QMessageBox* box)
{
    Buttons buttons;
    for (QAbstractButton* button : box->buttons())
        buttons.texts << button->text();
    // The order of the buttons in a message box varies with the platform's layout. Sorting removes
    // that, so the expected lists must be in the same sorted order.
    buttons.texts.sort();
    if (box->defaultButton())
        buttons.byDefault = box->defaultButton()->text();
    return buttons;
}
QAbstractButton* ButtonNamed(QMessageBox* box, const char* text)
{
    for (QAbstractButton* button : box->buttons()) {
        // The whole text has to match, including any mnemonic's ampersand. With no match the
        // result is null.
        if (button->text() == QString::fromUtf8(text))
            return button;
    }
    return nullptr;
}
// Answers the open question with a click on the button of that text, or with Enter (nullptr).
void Press(QMessageBox* box, const char* button)
{
    // Enter goes to the box and not to a button, so the answer shows which button the dialog
    // itself treats as the default.
    if (button)
        QTest::mouseClick(ButtonNamed(box, button), Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Return);
}

TEST(QtDialogsTest, UnsavedEditsQuestionOffersSaveDiscardAndCancelInRussian)
{
    QtDialogs dialogs;
    // Each row is one way to close the box. The text in `what` only labels a failure, while
    // `answer` does the pressing. Escape and the cancel button must come to the same result.
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> answer;
        Dialogs::UnsavedEdits expected;
    } rows[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
         Dialogs::UnsavedEdits::Save},
        {"Не сохранять",
         [](QMessageBox* box) {
             QTest::mouseClick(ButtonNamed(box, "Не сохранять"), Qt::LeftButton);
         },
         Dialogs::UnsavedEdits::Discard},
        {"Отмена",
         [](QMessageBox* box) { QTest::mouseClick(ButtonNamed(box, "Отмена"), Qt::LeftButton); },
         Dialogs::UnsavedEdits::Cancel},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         Dialogs::UnsavedEdits::Cancel},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Fresh in each pass, so a box that never opened can't pass on the values of the row
        // before.
        QString title;
        QString text;
        Buttons buttons;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            buttons = ButtonsOf(box);
            // Comes last because it closes the box; the title, text and buttons are read while it
            // is still open.
            row.answer(box);
        });
        EXPECT_EQ(dialogs.askUnsavedEdits(nullptr), row.expected);
        EXPECT_EQ(title, QStringLiteral("Kelvaro"));
        EXPECT_EQ(text, QString::fromUtf8("Сохранить изменения в проекте?"));
        EXPECT_EQ(buttons.texts,
                  (QStringList{QString::fromUtf8("Не сохранять"), QString::fromUtf8("Отмена"),
                               QString::fromUtf8("Сохранить")}));
        EXPECT_EQ(buttons.byDefault, QString::fromUtf8("Сохранить"));
    }
}

TEST(QtDialogsTest, TemplateOverwriteQuestionNamesTheFileAndDefaultsToNo)
{
    QtDialogs dialogs;
    // The tags are there to show whether the path is taken as markup. If it were, the message
    // would read "/tmp/gate.ini".
    const QString path = QStringLiteral("/tmp/<b>gate</b>.ini");
    // The flag is both the choice and the expected answer: false presses Enter and so relies on
    // the default "Нет", true clicks "Да".
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        QString text;
        Buttons buttons;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            // Reads the message through the label's accessible text, since box->text() returns the
            // string as it was set and not as it is displayed.
            text = ReadAloud(box);
            buttons = ButtonsOf(box);
            Press(box, yes ? "Да" : nullptr);
        });
        EXPECT_EQ(dialogs.askOverwriteTemplate(nullptr, path), yes);
        EXPECT_EQ(text, QString::fromUtf8("Файл /tmp/<b>gate</b>.ini содержит шаблон двери. "
                                          "Записать в него проект?"));
        EXPECT_EQ(buttons.texts, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
        EXPECT_EQ(buttons.byDefault, QString::fromUtf8("Нет"));
    }
}

TEST(QtDialogsTest, ScriptSaveDialogAsksForATextFileAndLeavesTheExistingFileToItsQuestion)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtDialogs dialogs;
    QStringList filters;
    QString suffix;
    QString title;
    bool asksOnOverwrite = true;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        title = dialog->windowTitle();
        asksOnOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The dialog opens with "square_01.txt" proposed. Clearing it leaves just the typed
        // "zone", which the default suffix completes to "zone.txt".
        name->clear();
        QTest::keyClicks(name, QStringLiteral("zone"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.askSaveFile(
                  nullptr, {FileKind::Script, folder.path(), QStringLiteral("square_01.txt")}),
              QDir(folder.path()).filePath(QStringLiteral("zone.txt")));
    EXPECT_EQ(filters, QStringList{QStringLiteral("txt (*.txt)")});
    EXPECT_EQ(suffix, QStringLiteral("txt"));
    EXPECT_EQ(title, QString::fromUtf8("Сохранить скрипт"));
    EXPECT_FALSE(asksOnOverwrite);
}

// The two questions of the result page: their words, their buttons, the one Enter presses and
// what each button answers.
TEST(QtDialogsTest, ScriptQuestionsOfferTheirChoicesInRussian)
{
    QtDialogs dialogs;
    using Stale = Dialogs::StaleScript;
    using Existing = Dialogs::ExistingScript;
    // `first` is the button that updates the script and that Enter must press; `second` uses the
    // script as it stands. Cancel has the same text for both uses and so isn't in the table.
    const struct {
        Dialogs::ScriptUse use;
        const char* text;
        const char* first;
        const char* second;
    } uses[] = {
        {Dialogs::ScriptUse::Copy, "Скрипт устарел. Обновить и скопировать?",
         "Обновить и скопировать", "Скопировать как есть"},
        {Dialogs::ScriptUse::Save, "Скрипт устарел. Обновить и сохранить?",
         "Обновить и сохранить", "Сохранить как есть"},
    };
    for (const auto& use : uses) {
        // Built anew for each use because the text of the second button differs between copying
        // and saving.
        const std::pair<const char*, Stale> answers[] = {
            {nullptr, Stale::UpdateFirst}, // Enter
            {use.second, Stale::AsIs},
            {"Отмена", Stale::Cancel},
        };
        for (const auto& [button, expected] : answers) {
            SCOPED_TRACE(std::string(use.text) + " " + (button ? button : "Enter"));
            QString text;
            Buttons buttons;
            // The init-capture makes a plain copy of `button`: before C++20 a lambda can't capture
            // a structured binding by name or through [&].
            WhenOpen<QMessageBox>([&, button = button](QMessageBox* box) {
                text = box->text();
                buttons = ButtonsOf(box);
                Press(box, button);
            });
            EXPECT_EQ(dialogs.askStaleScript(nullptr, use.use), expected);
            EXPECT_EQ(text, QString::fromUtf8(use.text));
            EXPECT_EQ(buttons.byDefault, QString::fromUtf8(use.first));
            QStringList all{QString::fromUtf8(use.first), QString::fromUtf8(use.second),
                            QString::fromUtf8("Отмена")};
            // Sorted like the texts from ButtonsOf. For Copy, "Отмена" ends up between "Обновить и
            // скопировать" and "Скопировать как есть", not last as written above.
            all.sort();
            EXPECT_EQ(buttons.texts, all);
        }
    }

    const std::pair<const char*, Existing> answers[] = {
        {nullptr, Existing::Append}, // Enter keeps what the file holds
        {"Заменить", Existing::Replace},
        {"Отмена", Existing::Cancel},
    };
    for (const auto& [button, expected] : answers) {
        SCOPED_TRACE(button ? button : "Enter");
        QString text;
        Buttons buttons;
        WhenOpen<QMessageBox>([&, button = button](QMessageBox* box) {
            text = ReadAloud(box);
            buttons = ButtonsOf(box);
            Press(box, button);
        });
        EXPECT_EQ(dialogs.askExistingScript(nullptr, QStringLiteral("/tmp/<b>zone</b>.txt")),
                  expected);
        // Only the beginning is fixed, with the path's tags intact; the wording after the first
        // sentence is left open.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("Файл /tmp/<b>zone</b>.txt уже есть.")))
            << text.toStdString();
        EXPECT_EQ(buttons.byDefault, QString::fromUtf8("Дописать в конец"));
        EXPECT_EQ(buttons.texts,
                  (QStringList{QString::fromUtf8("Дописать в конец"), QString::fromUtf8("Заменить"),
                               QString::fromUtf8("Отмена")}));
    }
}

// The session's questions: what each says, its buttons, the one Enter presses, and the answer of
// each button.
TEST(QtDialogsTest, SessionQuestionsSayWhatTheyDoInRussian)
{
    QtDialogs dialogs;
    const QString path = QStringLiteral("/tmp/<b>a</b>.ini");
    // The 42 seconds must not appear: the restore question below shows the time as "18.12.2026
    // 03:10".
    const QDateTime written(QDate(2026, 12, 18), QTime(3, 10, 42));
    using Changed = Dialogs::ChangedOnDisk;
    struct Answer {
        const char* pressed; // nullptr: Enter
        // An int, so that one table can hold both kinds of result: 0 and 1 for the yes-or-no
        // questions, and the converted enum value for ChangedOnDisk.
        int expected;
    };
    const struct {
        const char* what;
        // Kept as a function because a box gives one answer and is gone; the question is asked
        // again for each entry in `answers`.
        std::function<int()> ask;
        const char* text;
        QStringList buttons; // sorted
        const char* byDefault;
        std::vector<Answer> answers;
    } questions[] = {
        {"overwrite",
         [&] { return int(dialogs.askOverwriteFile(nullptr, path)); },
         "Файл /tmp/<b>a</b>.ini уже существует. Записать в него?",
         {QString::fromUtf8("Да"), QString::fromUtf8("Нет")},
         "Нет",
         {{nullptr, 0}, {"Да", 1}}},
        {"changed",
         [&] { return int(dialogs.askChangedOnDisk(nullptr, path)); },
         "Файл /tmp/<b>a</b>.ini изменён другой программой после того, как Kelvaro его прочитал.",
         {QString::fromUtf8("Открыть заново"), QString::fromUtf8("Отмена"),
          QString::fromUtf8("Сохранить всё равно")},
         "Отмена",
         {{nullptr, int(Changed::Cancel)},
          {"Сохранить всё равно", int(Changed::SaveAnyway)},
          {"Открыть заново", int(Changed::Reopen)}}},
        {"restore",
         [&] { return int(dialogs.askRestore(nullptr, written)); },
         "Восстановить несохранённые данные от 18.12.2026 03:10?",
         {QString::fromUtf8("Восстановить"), QString::fromUtf8("Не восстанавливать")},
         "Восстановить",
         {{nullptr, 1}, {"Не восстанавливать", 0}}},
    };
    for (const auto& question : questions) {
        for (const Answer& answer : question.answers) {
            SCOPED_TRACE(std::string(question.what) + ", " +
                         (answer.pressed ? answer.pressed : "Enter"));
            QString text;
            Buttons buttons;
            WhenOpen<QMessageBox>([&](QMessageBox* box) {
                // text() returns the string as set, so the path's tags must stand in it as they
                // are, not escaped as entities.
                text = box->text();
                buttons = ButtonsOf(box);
                Press(box, answer.pressed);
            });
            EXPECT_EQ(question.ask(), answer.expected);
            EXPECT_EQ(text, QString::fromUtf8(question.text));
            EXPECT_EQ(buttons.texts, question.buttons);
            EXPECT_EQ(buttons.byDefault, QString::fromUtf8(question.byDefault));
        }
    }
}

TEST(QtDialogsTest, WindowsOwnSaveDialogStartsInTheProgramFolder)
{
    TForm1 window; // the real dialogs
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    // The page is brought forward before Button10 is clicked, since a simulated click needs a
    // visible widget.
    pages->setCurrentIndex(1);

    QString directory;
    // Tells a dialog that never opened from one that opened in the wrong folder.
    bool opened = false;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        opened = true;
        directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    // The click returns only after the dialog has closed, because the window's handler runs the
    // dialog's loop inside it. The locals are therefore filled by the time they are checked.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button10")), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(directory, QDir(QCoreApplication::applicationDirPath()).absolutePath());
    // Cancelling the dialog must leave the window open.
    EXPECT_TRUE(window.isVisible());
}

TEST(QtDialogsTest, ErrorBoxIsCriticalWithTheProgramsTitleAndOk)
{
    QtDialogs dialogs;
    QString title;
    QString text;
    // Starts at NoIcon, so that Critical can only have come from the box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        QTest::keyClick(box, Qt::Key_Return);
    });
    dialogs.showError(nullptr, QStringLiteral("Unable to write to /x.ini."));
    EXPECT_EQ(title, QStringLiteral("Kelvaro"));
    EXPECT_EQ(text, QStringLiteral("Unable to write to /x.ini."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The message as a screen reader reads it from the open error box.
QString ReadAloud(QMessageBox* box)
{
    // The name that QMessageBox gives its own text label. Without that label the result is empty,
    // and a comparison with the expected message fails.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return {};
    // The interface belongs to Qt's accessibility cache, so it isn't deleted here. It can be null,
    // which also gives an empty result.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    return read ? read->text(QAccessible::Name) : QString();
}

TEST(QtDialogsTest, ErrorBoxShowsTagsInItsMessageAsText)
{
    QtDialogs dialogs;
    // Two messages with different tags, one quoting an input and one a path. Taken as markup, the
    // first would read "'3' is not a valid integer value." and the comparison would fail.
    for (const QString& message : {QStringLiteral("'<b>3</b>' is not a valid integer value."),
                                   QStringLiteral("Unable to write to /tmp/<u>x</u>/a.ini.")}) {
        SCOPED_TRACE(message.toStdString());
        QString read;
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            read = ReadAloud(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialogs.showError(nullptr, message);
        EXPECT_EQ(read, message);
    }
}

// Takes the whole path through the window: the click opens the file dialog, the chosen path can't
// be written, and the error box must name it with "<u>" still in place.
TEST(QtDialogsTest, FailedSaveNamesItsPathLiterallyInTheWindowsErrorBox)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file where a folder should be, with a name that reads as markup.
    const QString blocker = QDir(folder.path()).filePath(QStringLiteral("<u>"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A path that goes through a regular file can't be opened whatever the user's rights, so the
    // save also fails when the tests run as root.
    const QString path = blocker + QStringLiteral("/x.ini");

    TForm1 window; // the real dialogs
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(3);

    QString read;
    // The two answers are nested in the order the dialogs appear. The second is armed while the
    // file dialog is still open, because the error box follows within the same click, before the
    // test gets control back.
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            read = ReadAloud(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The chosen file as such; the dialog itself is tried elsewhere.
        dialog->selectFile(path);
        // QFileDialog declares accept() protected, while QDialog has it public. The call is
        // virtual, so QFileDialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button9")), Qt::LeftButton);
    // An exact match: it fails if the tag was dropped, and also if no error box opened, since
    // `read` would then still be empty.
    EXPECT_EQ(read, QStringLiteral("Unable to write to %1.").arg(QDir::toNativeSeparators(path)));
}

} // namespace
