// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands in sight: the menu part of "Загрузить проект", the keys, the recent
// projects, the help and the tooltips.
#include "WindowFixture.h"

#include "core/TestFiles.h"

#include <QAction>
#include <QDialog>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>
#include <map>

namespace
{

// A menu item as the user sees it.
struct MenuItem {
    QString text;
    bool enabled;
    bool operator==(const MenuItem& other) const
    {
        return text == other.text && enabled == other.enabled;
    }
};

void PrintTo(const MenuItem& item, std::ostream* os)
{
    *os << item.text.toStdString() << (item.enabled ? "" : " (disabled)");
}

class CommandsTest : public WindowTest
{
protected:
    QToolButton* projectButton() const { return get<QToolButton>("Button11"); }
    QMenu* projectMenu() const { return projectButton()->menu(); }

    // Opens the menu with a click on the button's arrow and runs `inMenu` while it is open; the
    // menu runs its own event loop meanwhile, as it does for the user.
    void withMenuOpen(const std::function<void(QMenu*)>& inMenu)
    {
        QMenu* menu = projectMenu();
        ASSERT_NE(menu, nullptr);
        bool ran = false;
        QTimer::singleShot(0, menu, [&] {
            if (QTest::qWaitFor([menu] { return menu->isVisible(); }))
                inMenu(menu);
            ran = true;
            if (menu->isVisible())
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        QToolButton* button = projectButton();
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->width() - 4, button->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }));
        QApplication::processEvents();
        ASSERT_TRUE(ran);
        ASSERT_FALSE(menu->isVisible());
        // The window system gives the window back its activation once the popup is gone; the
        // offscreen platform leaves that to us.
        if (form->isVisible() && !form->isActiveWindow()) {
            QApplication::setActiveWindow(form.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
    }

    // Every item of the open menu, separators as empty texts.
    std::vector<MenuItem> menuItems()
    {
        std::vector<MenuItem> items;
        withMenuOpen([&items](QMenu* menu) {
            for (const QAction* action : menu->actions())
                items.push_back({action->text(), action->isEnabled()});
        });
        return items;
    }

    // The recent projects as the menu lists them: between the save item's separator and
    // "Очистить список".
    std::vector<MenuItem> recentItems()
    {
        const std::vector<MenuItem> all = menuItems();
        std::vector<MenuItem> recent;
        bool inside = false;
        for (const MenuItem& item : all) {
            if (item.text == QText("Очистить список"))
                break;
            if (inside)
                recent.push_back(item);
            if (item.text.isEmpty())
                inside = true;
        }
        return recent;
    }

    // Clicks the item of the menu whose text is `text`.
    void choose(const QString& text)
    {
        bool found = false;
        withMenuOpen([&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    found = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(action).center());
                    return;
                }
            }
        });
        ASSERT_TRUE(found) << text.toStdString();
    }

    QString pathOf(const QString& name) const { return folder.filePath(name); }
    // Saves the pages as a project with Ctrl+S, the dialog answered with `name` in the folder.
    QString saveAs(const QString& name)
    {
        const QString path = pathOf(name);
        dialogs.answers << path;
        focus("Edit1");
        key(Qt::Key_S, Qt::ControlModifier);
        return path;
    }
    MenuItem recentItem(const QString& name, bool enabled = true) const
    {
        return {name + QText(" — ") + QDir::toNativeSeparators(folder.path()), enabled};
    }
    void restartWindow()
    {
        form.reset();
        openWindow();
    }

    QTemporaryDir folder;
};

TEST_F(CommandsTest, MenuHoldsTheProjectCommandsWithTheirKeys)
{
    const std::vector<MenuItem> expected = {
        {QText("Новый проект"), true},  {QText("Открыть…"), true},
        {QText("Сохранить проект"), true}, {QString(), true},
        {QText("Очистить список"), false}, {QString(), true},
        {QText("Справка"), true},
    };
    EXPECT_EQ(menuItems(), expected);
    const std::map<QString, QString> keys = {
        {QText("Новый проект"), QStringLiteral("Ctrl+N")},
        {QText("Открыть…"), QStringLiteral("Ctrl+O")},
        {QText("Сохранить проект"), QStringLiteral("Ctrl+S")},
        {QText("Справка"), QStringLiteral("F1")},
    };
    for (const QAction* action : projectMenu()->actions()) {
        const auto found = keys.find(action->text());
        if (found != keys.end()) {
            EXPECT_EQ(action->shortcut().toString(), found->second) << found->first.toStdString();
        }
    }
}

// Each command three ways where it has them: the menu item, its key, the button.
TEST_F(CommandsTest, EveryMenuItemRunsWhatItsKeyAndButtonRun)
{
    fillLocation();
    const QString project = saveAs(QStringLiteral("square.ini"));
    ASSERT_TRUE(QFileInfo::exists(project));
    using Run = std::function<void()>;
    const Run byMenu = [] {};
    struct Way {
        const char* how;
        Run run;
    };
    struct Command {
        const char* item;
        Qt::Key key;
        const char* button; // nullptr: no button runs it
        Run before;         // what the command is run on
        Run check;          // what it did
    };
    const Command commands[] = {
        {"Новый проект", Qt::Key_N, nullptr,
         [&] { replaceText("Edit1", QText("yard_01")); dialogs.unsavedAnswers = {Dialogs::UnsavedEdits::Discard}; },
         [&] {
             EXPECT_EQ(bytes("Edit1"), "");
             EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro"));
         }},
        {"Открыть…", Qt::Key_O, "Button11",
         [&] {
             replaceText("Edit1", QText("yard_01"));
             dialogs.unsavedAnswers = {Dialogs::UnsavedEdits::Discard};
             dialogs.openAnswers = {project};
         },
         [&] {
             EXPECT_EQ(bytes("Edit1"), "square_01");
             EXPECT_EQ(form->windowTitle(), QText("Kelvaro — square.ini[*]"));
         }},
        {"Сохранить проект", Qt::Key_S, "Button9",
         [&] {
             replaceText("Edit1", QText("yard_01"));
             dialogs.answers = {project};
         },
         [&] {
             EXPECT_TRUE(ReadBytes(project).find("id=yard_01") != std::string::npos);
             EXPECT_FALSE(form->isWindowModified());
         }},
    };
    for (const Command& command : commands) {
        std::vector<Way> ways = {
            {"menu", [&] { choose(QText(command.item)); }},
            {"key", [&] { focus("Edit2"); key(command.key, Qt::ControlModifier); }},
        };
        if (command.button)
            ways.push_back({"button", [&] {
                                showPage(command.button == std::string("Button9") ? 3 : 0);
                                click(command.button);
                            }});
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(command.item) + " by " + way.how);
            showPage(0);
            command.before();
            way.run();
            command.check();
        }
    }
}

TEST_F(CommandsTest, ControlQClosesTheWindowAsExitDoes)
{
    fillLocation(); // unsaved edits are asked about, as "Выход" asks; unanswered: do not save
    showPage(2);
    focus("Edit23");
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs.unsavedAsked, 1);
}

TEST_F(CommandsTest, ThePlainClickAndEnterStillOpen)
{
    click("Button11");
    EXPECT_EQ(dialogs.openAsked, 1);
    focus("Button11");
    key(Qt::Key_Return);
    EXPECT_EQ(dialogs.openAsked, 2);
    EXPECT_EQ(pages()->currentIndex(), 0);
}

// The geometry Qt Designer's form gives each control of the pages, read from the form itself.
std::map<QString, QRect> DesignedPlaces()
{
    QFile file(QStringLiteral(KELVARO_WINDOW_FORM));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QRect> places;
    QXmlStreamReader xml(&file);
    QStringList widgets;
    QString property;
    QRect rect;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("widget"))
                widgets << xml.attributes().value(QLatin1String("name")).toString();
            else if (name == QLatin1String("property"))
                property = xml.attributes().value(QLatin1String("name")).toString();
            else if (property == QLatin1String("geometry") && name == QLatin1String("x"))
                rect.moveLeft(xml.readElementText().toInt());
            else if (property == QLatin1String("geometry") && name == QLatin1String("y"))
                rect.moveTop(xml.readElementText().toInt());
            else if (property == QLatin1String("geometry") && name == QLatin1String("width"))
                rect.setWidth(xml.readElementText().toInt());
            else if (property == QLatin1String("geometry") && name == QLatin1String("height")) {
                rect.setHeight(xml.readElementText().toInt());
                places[widgets.last()] = rect;
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("widget"))
                widgets.removeLast();
            else if (xml.name() == QLatin1String("property"))
                property.clear();
        }
    }
    return places;
}

TEST_F(CommandsTest, WindowKeepsItsSizeAndEveryControlItsPlace)
{
    EXPECT_EQ(form->size(), QSize(544, 375));
    EXPECT_EQ(pages()->geometry(), form->rect()); // no menu bar above the pages
    EXPECT_EQ(get("Button11")->geometry(), QRect(8, 262, 150, 23));
    const std::map<QString, QRect> places = DesignedPlaces();
    ASSERT_GT(places.size(), 100u);
    for (const auto& [name, place] : places) {
        if (name == QLatin1String("Form1") || name == QLatin1String("Panel3") ||
            name == QLatin1String("Panel4")) // the description panels grow with the focus
            continue;
        if (name == QLatin1String("ListBox9") || name == QLatin1String("Label56"))
            continue; // the findings list and the note under it take the result page's free room
        const QWidget* control = form->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_EQ(control->geometry(), place) << name.toStdString();
    }
}

// The pages carry the window's font themselves (so that they are built in it): every control
// shows the window's 8-point text in its family.
TEST_F(CommandsTest, EveryControlShowsTheWindowsFont)
{
    EXPECT_EQ(form->font().pointSize(), 8);
    const QList<QWidget*> controls = pages()->findChildren<QWidget*>();
    ASSERT_GT(controls.size(), 100);
    for (const QWidget* control : controls) {
        if (control->isWindow())
            continue; // the menu: a popup of its own, in the desktop's font like every menu
        // Some labels are bold; none has another size or family.
        EXPECT_EQ(control->font().pointSize(), 8) << control->objectName().toStdString();
        EXPECT_EQ(control->font().family(), form->font().family())
            << control->objectName().toStdString();
    }
}

TEST_F(CommandsTest, RecentProjectsNewestFirstAtMostTen)
{
    EXPECT_TRUE(recentItems().empty());
    for (int i = 1; i <= 12; ++i)
        saveAs(QStringLiteral("p%1.ini").arg(i));
    std::vector<MenuItem> expected;
    for (int i = 12; i >= 3; --i)
        expected.push_back(recentItem(QStringLiteral("p%1.ini").arg(i)));
    EXPECT_EQ(recentItems(), expected);

    // Opening one, from the list itself, puts it first; the others keep their order.
    choose(recentItem(QStringLiteral("p5.ini")).text);
    EXPECT_EQ(form->windowTitle(), QText("Kelvaro — p5.ini[*]"));
    expected.erase(expected.begin() + 7);
    expected.insert(expected.begin(), recentItem(QStringLiteral("p5.ini")));
    EXPECT_EQ(recentItems(), expected);

    // The list outlives the run.
    restartWindow();
    EXPECT_EQ(recentItems(), expected);
}

TEST_F(CommandsTest, AMissingProjectIsDisabledThenDroppedAtTheNextStart)
{
    saveAs(QStringLiteral("kept.ini"));
    const QString gone = saveAs(QStringLiteral("gone.ini"));
    ASSERT_TRUE(QFile::remove(gone));
    const std::vector<MenuItem> listed = {recentItem(QStringLiteral("gone.ini"), false),
                                          recentItem(QStringLiteral("kept.ini"))};
    EXPECT_EQ(recentItems(), listed);
    restartWindow();
    EXPECT_EQ(recentItems(), std::vector<MenuItem>{recentItem(QStringLiteral("kept.ini"))});
}

TEST_F(CommandsTest, ClearingTheListEmptiesItForGood)
{
    saveAs(QStringLiteral("a.ini"));
    saveAs(QStringLiteral("b&c.ini")); // an ampersand is shown, not taken for a mnemonic
    EXPECT_EQ(recentItems().size(), 2u);
    EXPECT_EQ(recentItems().front().text,
              QText("b&&c.ini — ") + QDir::toNativeSeparators(folder.path()));
    choose(QText("Очистить список"));
    EXPECT_TRUE(recentItems().empty());
    restartWindow();
    EXPECT_TRUE(recentItems().empty());
    saveAs(QStringLiteral("d.ini"));
    EXPECT_EQ(recentItems(), std::vector<MenuItem>{recentItem(QStringLiteral("d.ini"))});
}

class HelpTest : public CommandsTest
{
protected:
    QDialog* help() const
    {
        return form->findChild<QDialog*>(QStringLiteral("HelpDialog"));
    }
    std::vector<std::pair<QString, QString>> listedKeys() const
    {
        std::vector<std::pair<QString, QString>> keys;
        const auto* list = help()->findChild<QTreeWidget*>(QStringLiteral("KeysList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            keys.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(HelpTest, F1ListsEveryKeyOfTheWindow)
{
    showPage(2);
    focus("Edit24");
    key(Qt::Key_F1);
    ASSERT_NE(help(), nullptr);
    EXPECT_TRUE(help()->isVisible());
    std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("Ctrl+N"), QText("Новый проект")},
        {QStringLiteral("Ctrl+O"), QText("Открыть…")},
        {QStringLiteral("Ctrl+Q"), QText("Выход")},
        {QStringLiteral("Ctrl+S"), QText("Сохранить проект")},
        {QStringLiteral("Ctrl+Shift+N"), QText("Следующая локация")},
        {QStringLiteral("F1"), QText("Справка")},
        {QStringLiteral("F5"), QText("Обновить скрипт (на странице «Результат»)")},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listedKeys(), expected);

    // A key the window gains later joins the list the next time it is shown.
    auto* later = new QAction(QText("Следующая локация"), form.get());
    later->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    form->addAction(later);
    help()->close();
    choose(QText("Справка"));
    EXPECT_TRUE(help()->isVisible());
    expected.emplace_back(QStringLiteral("Ctrl+Shift+X"), QText("Следующая локация"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listedKeys(), expected);
    EXPECT_EQ(form->findChildren<QDialog*>(QStringLiteral("HelpDialog")).size(), 1);
}

TEST_F(HelpTest, AboutNamesVersionLicenceHomepageAndQt)
{
    key(Qt::Key_F1);
    ASSERT_NE(help(), nullptr);
    const QString about = help()->findChild<QLabel*>(QStringLiteral("AboutText"))->text();
    for (const QString& part : {QStringLiteral("Kelvaro 1.0.0"), QStringLiteral("GPL-3.0-or-later"),
                                QStringLiteral("https://kelvaro.org/"),
                                QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
        EXPECT_TRUE(about.contains(part)) << part.toStdString();
}

bool IsRussian(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    static const QRegularExpression latinWord(QStringLiteral("\\b(?!Ctrl|Enter|INI|Kelvaro|F1\\b)[A-Za-z]{2,}"));
    return text.contains(cyrillic) && !text.contains(latinWord);
}

TEST_F(CommandsTest, AbbreviatedAndHiddenEffectControlsHaveRussianTooltips)
{
    const char* const controls[] = {
        // the case forms, caption and box, on the three pages
        "Label2", "Edit2", "Label3", "Edit3", "Label4", "Edit4", "Label5", "Edit6", "Label6",
        "Edit7", "Label7", "Edit5", "Label11", "Edit8", "Label12", "Edit9", "Label13", "Edit10",
        "Label14", "Edit11", "Label15", "Edit12", "Label16", "Edit13", "Label33", "Edit23",
        "Label34", "Edit24", "Label35", "Edit25", "Label36", "Edit26", "Label37", "Edit27",
        "Label38", "Edit28",
        // the genders
        "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5",
        "RadioButton6", "RadioButton7", "RadioButton8",
        // "Сохр.", "Код строка", the template lists, the locks
        "Button10", "Label24", "Edit18", "Label46", "Edit33", "Label10", "ComboBox3", "Label32",
        "ComboBox11", "CheckBox2", "Edit17", "CheckBox5", "Edit32",
        // what changes other fields or the files
        "CheckBox7", "CheckBox8", "CheckBox9", "Button11", "Button9", "Button7", "Button8",
        "ListBox9"};
    for (const char* name : controls) {
        const QString tip = get(name)->toolTip();
        EXPECT_TRUE(IsRussian(tip)) << name << ": " << tip.toStdString();
    }
}

TEST_F(CommandsTest, EveryButtonWithAKeyNamesItInItsTooltip)
{
    const std::pair<const char*, const char*> keys[] = {
        {"Button11", "Ctrl+O"}, {"Button9", "Ctrl+S"}, {"Button7", "Ctrl+Q"},
        {"Button1", "Enter"},   {"Button2", "Enter"},  {"Button5", "Enter"},
        {"Button8", "Enter"},
    };
    for (const auto& [name, keyName] : keys) {
        EXPECT_TRUE(get(name)->toolTip().contains(QLatin1String(keyName)))
            << name << ": " << get(name)->toolTip().toStdString();
    }
}

} // namespace
