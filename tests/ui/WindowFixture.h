// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real window, shown offscreen and driven by key and mouse events as a user would.

#include "QtPrinting.h"
#include "core/TestText.h"
#include "files/SavedProjectsFile.h"
#include "files/UserRoomFile.h"
#include "model/Cp1251.h"
#include "ui/Dialogs.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What the file dialogs and questions answer, in turn, and what they and the error box were
// asked.
struct DialogLog {
    QStringList answers; // save dialogs; an empty answer is a cancelled dialog
    int asked = 0;
    QStringList openAnswers; // open dialogs, the same way
    int openAsked = 0;
    std::vector<FileRequest> requests; // of every file dialog, open and save, in turn
    // "Save the changes?": unanswered ones discard, as opening did before it asked.
    std::vector<Dialogs::UnsavedEdits> unsavedAnswers;
    int unsavedAsked = 0;
    std::vector<bool> overwriteAnswers; // "write a project into the template?"; unanswered: no
    QStringList overwriteAsked;
    std::vector<bool> overwriteFileAnswers; // "the file exists: write into it?"; unanswered: yes
    QStringList overwriteFileAsked;
    std::vector<Dialogs::ChangedOnDisk> changedAnswers; // unanswered: cancel
    QStringList changedAsked;
    std::vector<bool> restoreAnswers; // "restore the unsaved input?"; unanswered: no
    std::vector<QDateTime> restoreAsked;
    QStringList errors;
    QStringList details; // the detail under each error, empty where there was none
    // "The script is out of date": unanswered ones cancel.
    std::vector<Dialogs::StaleScript> staleAnswers;
    std::vector<Dialogs::ScriptUse> staleAsked;
    // "Append to the existing file or replace it?": unanswered ones cancel.
    std::vector<Dialogs::ExistingScript> existingAnswers;
    QStringList existingAsked;
};

class FakeDialogs : public Dialogs
{
public:
    explicit FakeDialogs(DialogLog& log) : log_(log) {}
    QString askSaveFile(QWidget*, const FileRequest& request) override
    {
        ++log_.asked;
        log_.requests.push_back(request);
        return log_.answers.isEmpty() ? QString() : log_.answers.takeFirst();
    }
    QString askOpenFile(QWidget*, const FileRequest& request) override
    {
        ++log_.openAsked;
        log_.requests.push_back(request);
        return log_.openAnswers.isEmpty() ? QString() : log_.openAnswers.takeFirst();
    }
    UnsavedEdits askUnsavedEdits(QWidget*) override
    {
        ++log_.unsavedAsked;
        return Take(log_.unsavedAnswers, UnsavedEdits::Discard);
    }
    bool askOverwriteTemplate(QWidget*, const QString& path) override
    {
        log_.overwriteAsked << path;
        return Take(log_.overwriteAnswers, false);
    }
    StaleScript askStaleScript(QWidget*, ScriptUse use) override
    {
        log_.staleAsked.push_back(use);
        return Take(log_.staleAnswers, StaleScript::Cancel);
    }
    ExistingScript askExistingScript(QWidget*, const QString& path) override
    {
        log_.existingAsked << path;
        return Take(log_.existingAnswers, ExistingScript::Cancel);
    }
    bool askOverwriteFile(QWidget*, const QString& path) override
    {
        log_.overwriteFileAsked << path;
        return Take(log_.overwriteFileAnswers, true);
    }
    ChangedOnDisk askChangedOnDisk(QWidget*, const QString& path) override
    {
        log_.changedAsked << path;
        return Take(log_.changedAnswers, ChangedOnDisk::Cancel);
    }
    bool askRestore(QWidget*, const QDateTime& written) override
    {
        log_.restoreAsked.push_back(written);
        return Take(log_.restoreAnswers, false);
    }
    void showError(QWidget*, const QString& message, const QString& detail) override
    {
        log_.errors << message;
        log_.details << detail;
    }

private:
    template <class T> static T Take(std::vector<T>& answers, T unanswered)
    {
        if (answers.empty())
            return unanswered;
        const T answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    DialogLog& log_;
};

// The lines joined as the command box holds them: a line break after each.
inline std::string Joined(const std::vector<std::string>& lines, const char* lineEnd = "\n")
{
    std::string all;
    for (const std::string& line : lines)
        all += line + lineEnd;
    return all;
}

// What a multi-line box holds, character for character. toPlainText() would turn a no-break
// space into a plain one, and hide the very bytes under test.
inline QString RawText(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// A QString from readable UTF-8 source text, for typing and for comparing with what controls show.
inline QString QText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear(); // each test starts as a first run
        QFile::remove(UserRoomFilePath()); // with no room or project of an earlier test
        QFile::remove(SavedProjectsFilePath());
        openWindow();
    }

    // A new window, shown and active, as the program starts one; what the earlier windows left
    // in the settings and the user's files stays.
    void openWindow()
    {
        form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs));
        form->show();
        // A real X server maps the window later, and gives only a mapped window the focus, when
        // asked: with no window manager nobody else does.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            form->activateWindow();
        }
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        form.reset();
        QApplication::processEvents();
    }

    template <class T = QWidget> T* get(const char* name) const
    {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s of the expected class", name);
        return widget;
    }
    QLineEdit* edit(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* combo(const char* name) const { return get<QComboBox>(name); }
    QCheckBox* check(const char* name) const { return get<QCheckBox>(name); }
    QRadioButton* radio(const char* name) const { return get<QRadioButton>(name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QPlainTextEdit* memo(const char* name) const { return get<QPlainTextEdit>(name); }
    QTabWidget* pages() const { return get<QTabWidget>("PageControl1"); }

    // The bytes a control shows, as the program holds them.
    std::string bytes(const char* name) const
    {
        QWidget* widget = get(name);
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            return ToCp1251(line->text());
        if (auto* box = qobject_cast<QComboBox*>(widget))
            return ToCp1251(box->currentText());
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
            return ToCp1251(RawText(text));
        if (auto* label = qobject_cast<QLabel*>(widget))
            return ToCp1251(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return ToCp1251(button->text());
        qFatal("%s shows no text", name);
    }
    std::string script() const { return bytes("Memo1"); }
    std::string status() const { return bytes("Label53"); }
    // The result page's findings list; its lines as the user reads them, as the program's bytes.
    QListWidget* list() const { return get<QListWidget>("ListBox9"); }
    std::vector<std::string> listLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < list()->count(); ++i)
            lines.push_back(ToCp1251(list()->item(i)->text()));
        return lines;
    }
    // Clicks a line of the findings list at its right end, past its text. A closed drop-down list
    // can leave the offscreen window inactive, so the window is made active first.
    void clickItem(int row)
    {
        activate();
        const QRect line = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          QPoint(line.right() - 3, line.center().y()));
    }
    // The offscreen platform may hand the activation to a list's closed drop-down part after a
    // pick, and an inactive window has no focus to look at and takes no shortcut; a user's window
    // gets it back by the next click.
    void activate()
    {
        QTest::qWait(50); // the late activation of the drop-down part comes first
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QString focusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // --- Mouse ---
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void click(const char* name) { click(get(name)); }
    // Turns the mouse wheel over the middle of the widget by whole notches (negative: towards
    // the user), as the window system delivers it.
    void wheel(QWidget* widget, int notches)
    {
        const QPointF at = QRectF(widget->rect()).center();
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(widget, &event);
        QApplication::processEvents();
    }
    void wheel(const char* name, int notches) { wheel(get(name), notches); }
    // Another window of the desktop takes the focus, as switching to the game does, and gives it
    // back.
    void visitAnotherWindow()
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void clickTab(int index)
    {
        QTabBar* bar = pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Opens the list's drop-down part with a click and clicks the entry.
    void pickByMouse(QComboBox* box, int index)
    {
        if (box->isEditable()) {
            // The arrow at the right end opens the list; the text part only takes the caret.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
        } else {
            click(box);
        }
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QModelIndex entry = box->model()->index(index, box->modelColumn());
        view->scrollTo(entry);
        // The open list ignores a release that follows its opening too closely.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QPoint at = view->visualRect(entry).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }
    // Opens the list from the keyboard, walks down to the entry and takes it with Enter.
    void pickByKeyboard(QComboBox* box, int index)
    {
        focus(box);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }

    // --- Keyboard ---
    // Gives the control the focus as a click would, without moving its caret or changing it.
    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    void focus(const char* name) { focus(get(name)); }
    // Types into the widget that has the focus. Characters beyond ASCII are sent as key events
    // that carry the text, as a Russian keyboard layout sends them.
    void typeText(const QString& text) { typeText(QApplication::focusWidget(), text); }
    void typeText(QWidget* target, const QString& text)
    {
        ASSERT_NE(target, nullptr);
        for (const QChar ch : text) {
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
                QTest::keyClick(target, static_cast<char>(ch.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
        }
    }
    // Clicks the text box and types the text at its end.
    void typeInto(const char* name, const QString& text)
    {
        QWidget* widget = get(name);
        click(widget);
        QTest::keyClick(widget, Qt::Key_End);
        typeText(widget, text);
    }
    // Clicks the text box, selects all its text and types over it.
    void replaceText(const char* name, const QString& text)
    {
        QWidget* widget = get(name);
        click(widget);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        typeText(widget, text);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, modifiers);
    }

    // --- Whole pages ---
    // Moves to a page by its tab, which runs nothing.
    void showPage(int index)
    {
        clickTab(index);
        ASSERT_EQ(pages()->currentIndex(), index);
    }
    // "Далее >" on page 3: the generator runs for the kind chosen.
    void generate()
    {
        showPage(2);
        click("Button5");
        ASSERT_EQ(pages()->currentIndex(), 3);
    }
    // A complete location: the name's other forms fill in by themselves.
    void fillLocation()
    {
        showPage(0);
        typeInto("Edit1", QText("square_01"));
        typeInto("Edit2", QText("площадь"));
    }
    // A complete door in: name "калитка", wood without a kind, the rooms bridge (completed from
    // what is typed) and yard (begins no entry); the door code follows the rooms.
    void fillDoorIn()
    {
        showPage(1);
        typeInto("Edit8", QText("калитка"));
        pickByKeyboard(combo("ComboBox4"), 1);
        typeInto("Edit15", QText("20"));
        typeInto("Edit16", QText("100"));
        typeInto("ComboBox6", QText("bridge"));
        typeInto("ComboBox7", QText("yard"));
    }
    // A complete door out, told apart from the door in by every value; its code is typed.
    void fillDoorOut()
    {
        showPage(2);
        typeInto("Edit23", QText("люк"));
        pickByKeyboard(combo("ComboBox12"), 3);
        typeInto("Edit30", QText("7"));
        typeInto("Edit31", QText("9"));
        typeInto("ComboBox14", QText("yard"));
        typeInto("ComboBox15", QText("zoo"));
        typeInto("Edit33", QText("yardzoo"));
    }

    // The script's lines, each line break removed; the box ends every line with one.
    std::vector<std::string> scriptLines() const
    {
        std::vector<std::string> lines;
        const std::string all = script();
        std::size_t start = 0;
        while (start < all.size()) {
            const std::size_t end = all.find('\n', start);
            if (end == std::string::npos) {
                lines.push_back(all.substr(start));
                break;
            }
            lines.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    // The door blocks of the script, "+с" to "+з" each.
    std::vector<std::vector<std::string>> doorBlocks() const
    {
        std::vector<std::vector<std::string>> blocks;
        bool inBlock = false;
        for (const std::string& line : scriptLines()) {
            if (line == W("+с")) {
                blocks.emplace_back();
                inBlock = true;
            }
            if (inBlock)
                blocks.back().push_back(line);
            if (line == W("+з"))
                inBlock = false;
        }
        return blocks;
    }

    DialogLog dialogs;
    std::unique_ptr<TForm1> form;
};

inline bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
