// SPDX-License-Identifier: GPL-3.0-or-later
// The result page's actions: "Обновить" and F5, the question before copying or saving an
// out-of-date script, the script saved to or appended to a file, and what the status line says
// once a copy or a save is done.
#include "WindowFixture.h"

#include "core/TestFiles.h"
#include "ui/ResultActions.h"

#include <QClipboard>
#include <QTemporaryDir>

namespace
{

// Each test gets a fresh fixture, which drives the window by clicks and keys and reads the outcome
// from three places: the command box, the clipboard and the fake dialogs' log. The text helpers
// give Windows-1251 bytes, so box, clipboard and file compare byte for byte.
class ResultActionsTest : public WindowTest
{
protected:
    // Activation comes last because a drop-down closed while filling can leave the window inactive
    // on the offscreen platform, and the focus and key steps that follow need it active.
    void fillAll()
    {
        fillLocation();
        fillDoorIn();
        fillDoorOut();
        activate();
    }
    // Qt reports a widget as not visible while any parent is hidden, so the result page must be on
    // show before this is asked; on another page it is false even for an out-of-date script.
    bool marked() const { return get<QLabel>("Label56")->isVisible(); }
    // What the clipboard carries, as the program's bytes.
    static std::string clipboard() { return ToCp1251(QApplication::clipboard()->text()); }
    // The script on show as the clipboard and a file carry it: CR LF after every line.
    std::string crlfScript() const { return Joined(scriptLines(), "\r\n"); }
    // The door in's weight changed after the generation: the script on show is out of date.
    void staleScript()
    {
        fillAll();
        generate();
        showPage(1);
        replaceText("Edit15", QText("200"));
        showPage(3);
        ASSERT_TRUE(marked());
    }

    // Removed with its contents after each test, so the tests can all use the name zone.txt
    // without meeting each other's files.
    QTemporaryDir folder;
};

// The script "Далее >" on page 3 gives for the pages as they now stand.
struct Edit {
    int page;
    const char* box;
    const char* text;
};
// One edit for each input page, so a refresh that missed a page's fields would differ from a full
// generation.
const Edit kEdits[] = {
    {0, "Edit2", "ка"},  // the location's name: its forms follow
    {1, "Edit15", "5"},  // the door in's weight
    {2, "Edit23", "ок"}, // the door out's name
};

TEST_F(ResultActionsTest, RefreshAndF5GenerateAsNextOnPage3DoesAndStayOnThePage)
{
    fillAll();
    generate();
    // Refreshes first and keeps the script and status, then generates the usual way from the same
    // input; equal results show that both routes agree. The page and the mark are checked before
    // generate(), which would otherwise hide a refresh that did nothing.
    const auto refreshAndCompare = [this](bool byKey) {
        if (byKey) {
            activate();
            focus("Memo1");
            key(Qt::Key_F5);
        } else {
            click("RefreshButton");
        }
        EXPECT_EQ(pages()->currentIndex(), 3);
        EXPECT_FALSE(marked());
        const std::string refreshed = script();
        const std::string refreshedStatus = status();
        generate();
        EXPECT_EQ(script(), refreshed);
        EXPECT_EQ(status(), refreshedStatus);
    };
    for (const bool byKey : {false, true}) {
        for (const Edit& edit : kEdits) {
            SCOPED_TRACE(std::string(edit.box) + (byKey ? " F5" : " click"));
            showPage(edit.page);
            typeInto(edit.box, QText(edit.text));
            showPage(3);
            // Without this check a refresh of an already current script would pass unnoticed.
            ASSERT_TRUE(marked());
            refreshAndCompare(byKey);
        }
    }
    // The edits add up over both rounds: typing adds to the weight, so 20 becomes 205 in the click
    // round and 2055 in the F5 round.
    EXPECT_TRUE(Holds(scriptLines(), W("+д вес 2055")));

    // The kind chosen is the kind generated: the door in alone.
    click("RadioButton12");
    showPage(1);
    replaceText("Edit15", QText("31"));
    showPage(3);
    refreshAndCompare(true);
    EXPECT_TRUE(radio("RadioButton12")->isChecked());
    EXPECT_EQ(doorBlocks().size(), 1u);
    EXPECT_TRUE(Holds(scriptLines(), W("+д вес 31")));
}

TEST_F(ResultActionsTest, EnterRefreshesAnOutOfDateScriptAndCopiesACurrentOne)
{
    staleScript();
    // A known text put on the clipboard beforehand shows whether a step wrote to it; the clipboard
    // outlives the window, so it could otherwise hold an earlier test's script.
    QApplication::clipboard()->setText(QText("прежнее"));
    focus("RadioButton9");
    key(Qt::Key_Return);
    EXPECT_FALSE(marked());
    EXPECT_TRUE(Holds(scriptLines(), W("+д вес 200")));
    EXPECT_EQ(QApplication::clipboard()->text(), QText("прежнее"));

    focus("RadioButton9");
    key(Qt::Key_Return);
    EXPECT_EQ(clipboard(), crlfScript());
    // Enter goes by the state of the script, refreshing or copying, so the question about an
    // out-of-date script never comes up on this route.
    EXPECT_TRUE(dialogs.staleAsked.empty());
}

TEST_F(ResultActionsTest, CopyingAnOutOfDateScriptAsksFirst)
{
    const struct {
        Dialogs::StaleScript answer;
        bool copiesNewScript;
        bool copiesOldScript;
    } cases[] = {
        {Dialogs::StaleScript::UpdateFirst, true, false},
        {Dialogs::StaleScript::AsIs, false, true},
        {Dialogs::StaleScript::Cancel, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Every answer needs its own out-of-date script, as updating would leave a current one for
        // the next case. The old window goes before the log is replaced, so nothing recorded while
        // it closes reaches the new log.
        form.reset();
        dialogs = DialogLog();
        // A failed ASSERT inside a helper only leaves that helper; this wrapper ends the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(openWindow());
        staleScript();
        // Taken before the click, since the box may hold the new script afterwards.
        const std::string oldScript = crlfScript();
        ASSERT_TRUE(Holds(scriptLines(), W("+д вес 20")));
        QApplication::clipboard()->setText(QText("прежнее"));
        dialogs.staleAnswers = {c.answer};

        click("Button8");
        ASSERT_EQ(dialogs.staleAsked, std::vector{Dialogs::ScriptUse::Copy});
        if (c.copiesNewScript) {
            EXPECT_FALSE(marked());
            EXPECT_TRUE(Holds(scriptLines(), W("+д вес 200")));
            EXPECT_EQ(clipboard(), crlfScript());
        } else if (c.copiesOldScript) {
            EXPECT_TRUE(marked());
            EXPECT_EQ(clipboard(), oldScript);
        } else {
            EXPECT_TRUE(marked());
            // Cancel must leave everything as it was: the script with its mark, the clipboard and
            // the status line.
            EXPECT_EQ(crlfScript(), oldScript);
            EXPECT_EQ(QApplication::clipboard()->text(), QText("прежнее"));
            EXPECT_EQ(status(), W("Ок"));
        }
    }
}

TEST_F(ResultActionsTest, ACopySaysHowManyLinesUntilTheNextChange)
{
    fillAll();
    generate();
    click("Button8");
    const std::size_t lines = scriptLines().size();
    ASSERT_GT(lines, 20u);
    // Checks only that the count of lines reaches the status; the wording itself is tested in
    // CopiedTextTest.
    EXPECT_EQ(status(), ToCp1251(CopiedText(static_cast<int>(lines))));
    EXPECT_EQ(clipboard(), crlfScript());

    showPage(0);
    typeInto("Edit2", QText("ка"));
    EXPECT_EQ(status(), W("Ок"));
    showPage(3);
    EXPECT_TRUE(marked());
}

TEST(CopiedTextTest, CountsLinesInRussian)
{
    // The last digit picks the word: 1 takes "строка", 2 to 4 "строки", the rest "строк". Endings
    // 11 to 14 override it, so 111 and 114 take "строк" while 101 takes "строка".
    const std::pair<int, const char*> cases[] = {
        {1, "Скопировано: 1 строка"},     {2, "Скопировано: 2 строки"},
        {4, "Скопировано: 4 строки"},     {5, "Скопировано: 5 строк"},
        {11, "Скопировано: 11 строк"},    {12, "Скопировано: 12 строк"},
        {21, "Скопировано: 21 строка"},   {22, "Скопировано: 22 строки"},
        {57, "Скопировано: 57 строк"},    {111, "Скопировано: 111 строк"},
        {101, "Скопировано: 101 строка"}, {114, "Скопировано: 114 строк"},
    };
    for (const auto& [lines, text] : cases)
        EXPECT_EQ(CopiedText(lines), QText(text)) << lines;
}

TEST_F(ResultActionsTest, TheScriptSavedIsTheClipboardsBytesAndTheFolderIsRemembered)
{
    fillAll();
    generate();
    const QString path = folder.filePath("zone.txt");
    dialogs.answers = {path};
    click("SaveScriptButton");
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, FileKind::Script);
    EXPECT_EQ(dialogs.requests[0].proposedName, QStringLiteral("square_01.txt"));
    EXPECT_TRUE(dialogs.existingAsked.isEmpty()) << "a new file asks nothing";
    EXPECT_EQ(ReadBytes(path), crlfScript());
    EXPECT_EQ(status(), W("Скрипт сохранён: zone.txt"));
    click("Button8");
    EXPECT_EQ(clipboard(), ReadBytes(path));

    // The next save starts where this one went; projects keep their own folder.
    click("SaveScriptButton");
    click("Button9");
    ASSERT_EQ(dialogs.requests.size(), 3u);
    // Request 0 was the first save, 1 is the second script save and 2 comes from Button9.
    // Comparing as QDir ignores differences in how the same path is spelled.
    EXPECT_EQ(QDir(dialogs.requests[1].folder), QDir(folder.path()));
    EXPECT_NE(QDir(dialogs.requests[2].folder), QDir(folder.path()));
}

TEST_F(ResultActionsTest, AnExistingFileIsAppendedToReplacedOrLeftAlone)
{
    fillAll();
    generate();
    const std::string before = Crlf({"!локсоз", "glade_1"});
    // Cancel has to stay first: the rows share one window, and its "Ок" is the status left by the
    // generation, before any save has replaced it. The third row's file ends in "x" without a line
    // end, so a CR LF must go in before the script.
    const struct {
        const char* what;
        std::string file;
        Dialogs::ExistingScript answer;
        std::string expected; // with the script standing for "@"
        const char* status;
    } cases[] = {
        {"cancel", before, Dialogs::ExistingScript::Cancel, before, "Ок"},
        {"append after CR LF", before, Dialogs::ExistingScript::Append, before + "@",
         "Скрипт дописан: zone.txt"},
        {"append after an open last line", before + "x", Dialogs::ExistingScript::Append,
         before + "x\r\n@", "Скрипт дописан: zone.txt"},
        {"replace", before, Dialogs::ExistingScript::Replace, "@", "Скрипт сохранён: zone.txt"},
    };
    const QString path = folder.filePath("zone.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten for each row, so no row builds on what the one before it saved.
        WriteBytes(path, c.file);
        dialogs.answers = {path};
        dialogs.existingAnswers = {c.answer};
        dialogs.existingAsked.clear();
        click("SaveScriptButton");
        EXPECT_EQ(dialogs.existingAsked, QStringList{path});
        std::string expected = c.expected;
        // The cancel row has no "@" and is compared as it stands.
        if (const auto at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, crlfScript());
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(status(), W(c.status));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ResultActionsTest, AppendingToAUtf8FileIsRefusedWithAnErrorBox)
{
    fillAll();
    generate();
    const QString path = folder.filePath("zone.txt");
    // The line ends are already CR LF, so the encoding is what sets this file apart from one that
    // can be appended to. Adding Windows-1251 bytes would leave two encodings in one file.
    const std::string utf8 = QText("!локсоз\r\nполяна\r\n").toUtf8().toStdString();
    WriteBytes(path, utf8);
    dialogs.answers = {path};
    dialogs.existingAnswers = {Dialogs::ExistingScript::Append};
    click("SaveScriptButton");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("UTF-8")));
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("zone.txt")));
    // The refusal comes after the user chose to append, yet not a byte of the file may change.
    EXPECT_EQ(ReadBytes(path), utf8);
    EXPECT_EQ(status(), W("Ок"));
}

TEST_F(ResultActionsTest, SavingAnOutOfDateScriptAsksFirstAndAnEmptyBoxSavesNothing)
{
    staleScript();
    const QString path = folder.filePath("zone.txt");
    dialogs.staleAnswers = {Dialogs::StaleScript::UpdateFirst};
    dialogs.answers = {path};
    click("SaveScriptButton");
    EXPECT_EQ(dialogs.staleAsked, std::vector{Dialogs::ScriptUse::Save});
    EXPECT_TRUE(Holds(scriptLines(), W("+д вес 200")));
    EXPECT_EQ(ReadBytes(path), crlfScript());

    click("Memo1");
    QTest::keyClick(memo("Memo1"), Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    // Reset so that the zero below speaks for the next click alone, not for the save above.
    dialogs.asked = 0;
    click("SaveScriptButton");
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(status(), W("Нечего сохранять: поле команд пусто!"));
}

} // namespace
