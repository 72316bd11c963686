// SPDX-License-Identifier: GPL-3.0-or-later
// The result page never misleads: a script of other input is not left on show, an out-of-date or
// partial script is marked, and a copy of nothing says so.
#include "WindowFixture.h"

#include "core/TestFiles.h"

#include <QClipboard>
#include <QTemporaryDir>

namespace
{

const char* const kOutOfDate = "Скрипт устарел: нажмите «Далее >» на странице 3";

class ResultMarksTest : public WindowTest
{
protected:
    QLabel* markLabel() const { return get<QLabel>("Label56"); }
    // The mark as the user sees it: nothing while it is hidden.
    QString mark() const { return markLabel()->isVisible() ? markLabel()->text() : QString(); }
    void fillAll()
    {
        fillLocation();
        fillDoorIn();
        fillDoorOut();
        // The offscreen platform may leave the window inactive after a closed drop-down; the
        // focus steps below need it active, as the user's window is.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(ResultMarksTest, TheMarkSitsBesideTheStatusLineAndShowsNothingAtStart)
{
    showPage(3);
    // Under the command box, above the status line's row, as wide as the box at least.
    const QRect at = markLabel()->geometry();
    EXPECT_EQ(at.left(), 176);
    EXPECT_GT(at.top(), memo("Memo1")->geometry().bottom());
    EXPECT_LT(at.bottom(), get<QLabel>("Label53")->geometry().top());
    EXPECT_GE(at.width(), 355);
    EXPECT_TRUE(markLabel()->wordWrap());
    EXPECT_EQ(mark(), QString());
    EXPECT_EQ(status(), "Ok");
}

TEST_F(ResultMarksTest, AnEditAfterGenerationMarksTheScriptUntilTheNextGeneration)
{
    fillAll();
    generate();
    const std::string generated = script();
    ASSERT_EQ(status(), W("Ок"));
    EXPECT_EQ(mark(), QString());

    // A field of the script, typed on its page: the script and the status stay, marked.
    showPage(0);
    typeInto("Edit2", QText("ка"));
    showPage(3);
    EXPECT_EQ(mark(), QText(kOutOfDate));
    EXPECT_EQ(script(), generated);
    EXPECT_EQ(status(), W("Ок"));

    // Undone, the pages give this very script again.
    showPage(0);
    focus("Edit2");
    key(Qt::Key_End);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    showPage(3);
    EXPECT_EQ(mark(), QString());

    // A field a reaction changes (the door code follows a picked room), then the generation.
    showPage(1);
    QComboBox* from = combo("ComboBox6");
    pickByMouse(from, from->findText(QText("arena_001      арена")));
    showPage(3);
    EXPECT_EQ(mark(), QText(kOutOfDate));
    generate();
    EXPECT_EQ(mark(), QString());
    EXPECT_NE(script(), generated);

    // Another result kind generates: nothing is out of date after it.
    showPage(2);
    replaceText("Edit30", QText("8"));
    showPage(3);
    EXPECT_EQ(mark(), QText(kOutOfDate));
    click("RadioButton10");
    EXPECT_EQ(mark(), QString());
    // A door, which the location alone does not use, changes nothing of this script.
    showPage(2);
    replaceText("Edit30", QText("9"));
    showPage(3);
    EXPECT_EQ(mark(), QString());
}

TEST_F(ResultMarksTest, AnIncompleteStatusMarksThePartialScript)
{
    fillLocation();
    generate();
    EXPECT_EQ(status(), W("Не полностью указаны сведения о двери в локацию!"));
    EXPECT_FALSE(script().empty()) << "the location block is written";
    EXPECT_TRUE(mark().startsWith(QText("Скрипт неполный: "))) << mark().toStdString();

    // A door still incomplete gives this very script and status: still partial, not out of date.
    showPage(1);
    typeInto("Edit8", QText("калитка"));
    showPage(3);
    EXPECT_TRUE(mark().startsWith(QText("Скрипт неполный: ")));
    // Out of date says more than partial, while it holds.
    showPage(0);
    typeInto("Edit1", QText("x"));
    showPage(3);
    EXPECT_EQ(mark(), QText(kOutOfDate));

    click("RadioButton10"); // the location alone is complete
    EXPECT_EQ(status(), W("Ок"));
    EXPECT_EQ(mark(), QString());
}

TEST_F(ResultMarksTest, OpeningAProjectClearsTheCommandBoxTheStatusAndTheMark)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("glade.ini"));
    WriteBytes(path, Crlf({"[Room]", "id=glade", "name0=поляна"}));

    fillLocation();
    generate();
    click("Memo1");
    typeText(QText("своё"));
    showPage(0);
    typeInto("Edit1", QText("x"));
    showPage(3);
    ASSERT_FALSE(mark().isEmpty());

    // A file that cannot be opened changes nothing, the result page included.
    const std::string box = script();
    form->OpenProject(folder.filePath(QStringLiteral("missing.ini")));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(script(), box);
    EXPECT_EQ(mark(), QText(kOutOfDate));

    form->OpenProject(path);
    EXPECT_EQ(dialogs.errors.size(), 1);
    showPage(3);
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), "Ok");
    EXPECT_EQ(mark(), QString());

    // Edits of the opened project mark nothing: no script is on show.
    showPage(0);
    typeInto("Edit1", QText("_2"));
    showPage(3);
    EXPECT_EQ(mark(), QString());
    generate();
    EXPECT_TRUE(Holds(scriptLines(), "glade_2"));
}

TEST_F(ResultMarksTest, CopyingAnEmptyBoxSaysSoAndACopyOfTextSaysWhatItCopied)
{
    QApplication::clipboard()->setText(QText("прежнее"));
    showPage(3);
    click("Button8");
    EXPECT_EQ(status(), W("Нечего копировать: поле команд пусто!"));
    EXPECT_EQ(QApplication::clipboard()->text(), QText("прежнее"));

    click("Memo1");
    typeText(QText("abc"));
    focus("RadioButton9");
    key(Qt::Key_Return); // Enter presses the copy button
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    EXPECT_EQ(status(), W("Скопировано: 1 строка"));

    // After a generation, the status it gave comes back.
    fillLocation();
    showPage(3);
    click("RadioButton10");
    ASSERT_EQ(status(), W("Ок"));
    click("Memo1");
    QTest::keyClick(memo("Memo1"), Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    click("Button8");
    EXPECT_EQ(status(), W("Нечего копировать: поле команд пусто!"));
    click("Memo1");
    typeText(QText("x"));
    click("Button8");
    EXPECT_EQ(status(), W("Скопировано: 1 строка"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("x"));
}

} // namespace
