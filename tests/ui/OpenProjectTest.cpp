// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "core/TestFiles.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace
{

class OpenProjectTest : public WindowTest
{
protected:
    QString pathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString write(const char* name, const std::vector<const char*>& utf8Lines)
    {
        const QString path = pathOf(name);
        WriteBytes(path, Crlf(utf8Lines));
        return path;
    }
    std::string saveProject(const char* name)
    {
        const QString path = pathOf(name);
        dialogs.answers << path;
        showPage(3);
        click("Button9");
        return ReadBytes(path);
    }

    struct DropResult {
        bool enterAccepted;
        bool dropAccepted;
        bool changedInTheDropEvent = false; // the page or an error box, before the event returned
    };
    // Drags the files over `target` and lets them go there, as a file manager does; then lets the
    // event loop run the drop's action.
    DropResult drop(QWidget* target, const QStringList& paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        mime.setText(urls.isEmpty() ? QString() : urls.constFirst().toString());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                           Qt::NoModifier);
        dropped.setAccepted(false);
        const int page = pages()->currentIndex();
        const qsizetype errors = dialogs.errors.size();
        const std::string location = bytes("Edit1");
        QApplication::sendEvent(target, &dropped);
        const bool changed = pages()->currentIndex() != page ||
                             dialogs.errors.size() != errors || bytes("Edit1") != location;
        QApplication::processEvents();
        return {enter.isAccepted(), dropped.isAccepted(), changed};
    }
    DropResult drop(const QStringList& paths) { return drop(form.get(), paths); }

    QTemporaryDir folder;
};

// A door template: section Door only.
const std::vector<const char*> kTemplate = {"[Door]", "name0=решётка", "mat1=3", "mat2=2",
                                            "side=5"};

} // namespace

TEST_F(OpenProjectTest, SaveThenOpenGivesBackTheFileAndTheScriptAndShowsTheLocation)
{
    ASSERT_TRUE(folder.isValid());
    fillLocation();
    fillDoorIn();
    replaceText("Edit18", QText("handmade")); // not the code the rooms make
    pickByKeyboard(combo("ComboBox5"), 4);    // a kind of wood
    click("RadioButton2");                    // Жен.
    click("CheckBox2");
    typeInto("Edit17", QText("тайна"));
    click("Button2"); // the door out follows, rooms exchanged
    fillDoorOut();
    replaceText("Edit24", QText("люкаа")); // a genitive of its own, not the derived one
    generate();
    const std::string generated = script();
    const std::string saved = saveProject("first.ini");

    // Leftovers that opening must wipe (the command box and the status line too), and another
    // result kind, which it must keep.
    showPage(1);
    typeInto("Memo2", QText("Старая дверь."));
    replaceText("Edit8", QText("ворота"));
    showPage(0);
    click("CheckBox7");
    replaceText("ComboBox1", QText("my_zone"));
    showPage(3);
    click("RadioButton10");
    const std::string box = script();

    const DropResult result = drop(pages()->widget(3), {pathOf("first.ini")});
    EXPECT_TRUE(result.enterAccepted);
    EXPECT_TRUE(result.dropAccepted);
    EXPECT_TRUE(dialogs.errors.isEmpty());

    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_NE(box, "");
    EXPECT_EQ(script(), "");
    EXPECT_EQ(status(), "Ok");
    EXPECT_TRUE(radio("RadioButton10")->isChecked());
    EXPECT_TRUE(check("CheckBox7")->isChecked());
    EXPECT_EQ(bytes("ComboBox1"), W("default - неизвестно"));
    EXPECT_EQ(bytes("Edit8"), W("калитка"));
    EXPECT_EQ(bytes("Memo2"), "");
    EXPECT_EQ(bytes("Edit18"), "handmade");
    EXPECT_EQ(bytes("ComboBox5"), W("ель"));
    EXPECT_TRUE(radio("RadioButton2")->isChecked());
    EXPECT_TRUE(check("CheckBox2")->isChecked());
    EXPECT_TRUE(edit("Edit17")->isEnabled());
    EXPECT_EQ(bytes("Edit17"), W("тайна"));
    EXPECT_EQ(bytes("Edit24"), W("люкаа"));

    EXPECT_EQ(saveProject("second.ini"), saved);
    click("RadioButton9"); // back to the kind the script was made with
    EXPECT_EQ(script(), generated);
}

TEST_F(OpenProjectTest, OpenedFromCodeAsTheCommandLineDoes)
{
    ASSERT_TRUE(folder.isValid());
    const QString path = write("p.ini", {"[Room]", "id=hall_7", "name0=зал", "zona=2"});
    showPage(2);
    form->OpenProject(path);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(bytes("Edit1"), "hall_7");
    EXPECT_EQ(bytes("Edit3"), W("зала"));
    EXPECT_EQ(bytes("ComboBox1"), W("arena - арена"));
}

TEST_F(OpenProjectTest, AFileThatCannotBeOpenedShowsItsNameAndChangesNothing)
{
    ASSERT_TRUE(folder.isValid());
    const QString other = write("other.ini", {"[Main]", "id=1"});
    fillLocation();
    showPage(1);
    for (const QString& path : {pathOf("missing.ini"), other}) {
        dialogs.errors.clear();
        form->OpenProject(path);
        ASSERT_EQ(dialogs.errors.size(), 1);
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        EXPECT_TRUE(dialogs.errors.constFirst().startsWith(
            QString::fromUtf8("Не удалось открыть %1: ").arg(shown)))
            << dialogs.errors.constFirst().toStdString();
        EXPECT_TRUE(dialogs.errors.constFirst().endsWith(QLatin1Char('.')));
        EXPECT_EQ(pages()->currentIndex(), 1);
        EXPECT_EQ(bytes("Edit1"), "square_01");
    }
}

TEST_F(OpenProjectTest, AValueThatIsNoIntegerShowsTheErrorAndKeepsWhatWasRead)
{
    ASSERT_TRUE(folder.isValid());
    const QString path =
        write("bad.ini", {"[Room]", "id=hall_7", "[Door]", "name0=люк", "mat1=железо", "weight=9"});
    fillDoorIn();
    form->OpenProject(path);
    EXPECT_EQ(dialogs.errors, QStringList{QText("'железо' is not a valid integer value.")});
    // The specified words stay; the reason under them is Russian.
    EXPECT_EQ(dialogs.details,
              QStringList{QText("В файле вместо числа стоит другое значение. Чтение остановлено на "
                                "этом ключе; прочитанное до него осталось.")});
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(bytes("Edit1"), "hall_7");
    EXPECT_EQ(bytes("Edit8"), W("люк"));
    EXPECT_EQ(bytes("Edit14"), W("Люк."));
    EXPECT_EQ(bytes("Edit15"), ""); // after the failing key: start-up value
    EXPECT_EQ(bytes("ComboBox6"), "");
}

TEST_F(OpenProjectTest, ADoorTemplateDroppedOnADoorPageLoadsThereAsAPresetDoes)
{
    ASSERT_TRUE(folder.isValid());
    const QString path = write("grate.ini", kTemplate);
    struct Case {
        int page;
        const char* nominative;
        const char* kind;
        const char* side;
    };
    const Case cases[] = {{1, "Edit8", "ComboBox5", "ComboBox8"},
                          {2, "Edit23", "ComboBox13", "ComboBox16"}};
    for (const Case& c : cases) {
        showPage(c.page);
        const DropResult result = drop(pages()->widget(c.page), {path});
        EXPECT_TRUE(result.enterAccepted);
        EXPECT_TRUE(result.dropAccepted);
        EXPECT_EQ(pages()->currentIndex(), c.page);
        EXPECT_EQ(bytes(c.nominative), W("решётка"));
        EXPECT_EQ(bytes(c.kind), W("железо"));
        EXPECT_EQ(bytes(c.side), W("север"));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(OpenProjectTest, WhatCannotBeDroppedIsRefusedWhileDraggedAndChangesNothing)
{
    ASSERT_TRUE(folder.isValid());
    const QString doorTemplate = write("grate.ini", kTemplate);
    const QString project = write("p.ini", {"[Room]", "id=hall_7"});
    const QString text = write("notes.txt", {"name0=люк", "просто текст"});
    QDir(folder.path()).mkdir(QStringLiteral("folder.ini"));
    // Larger than any template or project: refused from its size alone, never read.
    const QString huge = pathOf("huge.ini");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{64} << 30)); // sparse: 64 GiB
    }
    fillLocation();
    showPage(1);
    typeInto("Edit8", QText("калитка"));

    struct Case {
        int page;
        QStringList files;
        bool acceptedWhileDragged; // only what is seen without reading the file decides then
    };
    const Case cases[] = {
        {0, {doorTemplate}, true}, // a template belongs on a door page: known once it lands
        {3, {doorTemplate}, true},
        {1, {text}, true},
        {2, {pathOf("folder.ini")}, false},
        {1, {pathOf("missing.ini")}, false},
        {1, {huge}, false},
        {1, {project, project}, false}, // one file at a time
        {0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(QLatin1Char(0x20)).toStdString());
        showPage(c.page);
        const DropResult result = drop(pages()->widget(c.page), c.files);
        EXPECT_EQ(result.enterAccepted, c.acceptedWhileDragged) << c.page;
        EXPECT_EQ(result.dropAccepted, c.acceptedWhileDragged);
        EXPECT_EQ(pages()->currentIndex(), c.page);
    }
    EXPECT_EQ(bytes("Edit1"), "square_01");
    EXPECT_EQ(bytes("Edit8"), W("калитка"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The drop event returns before the file is opened, so a file manager waits for no error box.
TEST_F(OpenProjectTest, ADroppedFileIsOpenedAfterTheDropEventReturns)
{
    ASSERT_TRUE(folder.isValid());
    const QString project = write("p.ini", {"[Room]", "id=hall_7"});
    const QString broken = write("broken.ini", {"[Room]", "zona=many"});
    showPage(2);
    DropResult result = drop(pages()->widget(2), {project});
    EXPECT_TRUE(result.dropAccepted);
    EXPECT_FALSE(result.changedInTheDropEvent);
    EXPECT_EQ(bytes("Edit1"), "hall_7");
    EXPECT_EQ(pages()->currentIndex(), 0);

    result = drop(pages()->widget(0), {broken});
    EXPECT_FALSE(result.changedInTheDropEvent);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'many' is not a valid integer value.")});
}

TEST_F(OpenProjectTest, AFileDroppedOnATextBoxIsNoText)
{
    ASSERT_TRUE(folder.isValid());
    const QString project = write("p.ini", {"[Room]", "id=hall_7"});
    const QString text = write("notes.txt", {"words"});
    showPage(0);
    typeInto("Edit2", QText("зал"));

    // Taken by the window, not the box (what it holds is known only once it lands, and then it
    // is neither project nor template): the box keeps its text and gets no address.
    DropResult result = drop(edit("Edit2"), {text});
    EXPECT_EQ(bytes("Edit2"), W("зал"));

    // A project opens, whatever box it lands on.
    result = drop(edit("Edit2"), {project});
    EXPECT_TRUE(result.dropAccepted);
    EXPECT_EQ(bytes("Edit1"), "hall_7");
    EXPECT_EQ(bytes("Edit2"), "");
}
