// SPDX-License-Identifier: GPL-3.0-or-later
// The result page's list of what is missing or suspicious, the way from an item to its field,
// the marks on the input pages, and the same-door tick.
#include "WindowFixture.h"

#include <QClipboard>
#include <QListWidget>
#include <QSettings>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <map>

namespace
{

class FindingsTest : public WindowTest
{
protected:
    // The item's text broken into lines as a reader sees it: at the line break opportunities of
    // Unicode's rules, no line wider than the list's text width, each as long as fits. The start
    // of each line in the text.
    std::vector<int> lineStarts(const QString& text, int width) const
    {
        const QFontMetrics metrics(list()->font());
        std::vector<int> starts{0};
        int lastBreak = 0; // the last opportunity whose line still fits
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
            const QString line = text.mid(starts.back(), at - starts.back());
            const bool fits = metrics.horizontalAdvance(
                                  line.left(line.size() - (line.endsWith(QLatin1Char(' '))))) <=
                              width;
            if (!fits && lastBreak > starts.back())
                starts.push_back(lastBreak);
            lastBreak = static_cast<int>(at);
        }
        return starts;
    }
    int textMargin() const
    {
        return list()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list()) + 1;
    }
    int textWidth() const { return list()->viewport()->width() - 2 * textMargin(); }

    // Clicks the middle of the first word of `caption` on the line, where it stands once the
    // line is broken to the list's width.
    void clickCaption(int row, const QString& caption)
    {
        activate();
        QListWidget* l = list();
        const QListWidgetItem* item = l->item(row);
        const QString text = item->text();
        const int start = static_cast<int>(text.lastIndexOf(caption));
        ASSERT_GE(start, 0);
        const std::vector<int> starts = lineStarts(text, textWidth());
        const int line = static_cast<int>(
            std::upper_bound(starts.begin(), starts.end(), start) - starts.begin() - 1);
        const QFontMetrics metrics(l->font());
        const QString word = caption.section(QLatin1Char(' '), 0, 0);
        const QRect rect = l->visualItemRect(item);
        const int x = rect.left() + textMargin() +
                      metrics.horizontalAdvance(text.mid(starts[line], start - starts[line])) +
                      metrics.horizontalAdvance(word) / 2;
        const int y = rect.top() + textMargin() + line * metrics.lineSpacing() +
                      metrics.lineSpacing() / 2;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    }

    // Every line of the list can be read whole: no sideways scrolling, and each item as tall as
    // its text broken to the list's width.
    void expectEveryItemReadable() const
    {
        QListWidget* l = list();
        const QFontMetrics metrics(l->font());
        EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0);
        for (int row = 0; row < l->count(); ++row) {
            SCOPED_TRACE(row);
            const QString text = l->item(row)->text();
            const std::vector<int> starts = lineStarts(text, textWidth());
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const int end = i + 1 < starts.size() ? starts[i + 1] : int(text.size());
                EXPECT_LE(metrics.horizontalAdvance(text.mid(starts[i], end - starts[i]).trimmed()),
                          textWidth());
            }
            const QRect rect = l->visualItemRect(l->item(row));
            EXPECT_LE(rect.right(), l->viewport()->width());
            EXPECT_GE(rect.height(), int(starts.size()) * metrics.height());
        }
    }

    bool marked(const char* label) const
    {
        return get<QLabel>(label)->property("missing").toBool();
    }

    // Door in complete but for its weight and volume; "Далее >" carries it to the door out, which
    // gets its name only.
    void incompleteRun()
    {
        fillLocation();
        showPage(1);
        typeInto("Edit8", QText("калитка"));
        pickByKeyboard(combo("ComboBox4"), 1);
        typeInto("ComboBox6", QText("bridge"));
        typeInto("ComboBox7", QText("yard"));
        click("Button2");
        typeInto("Edit23", QText("люк"));
        generate();
    }
};

} // namespace

TEST_F(FindingsTest, AnIncompleteRunListsTheEmptyFieldsOfEveryBlockByPage)
{
    incompleteRun();
    EXPECT_EQ(status(), W("Не полностью указаны сведения о двери в локацию!"));
    EXPECT_EQ(listLines(),
              W({"Дверь в локацию: Вес, Объем", "Дверь из локации: Материал, Вес, Объем"}));
    // The script holds the location block alone, as before.
    EXPECT_EQ(scriptLines().size(), 11u);

    // A fresh window lists every field of the location.
    form.reset();
    QSettings().clear();
    form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs));
    form->show();
    generate();
    EXPECT_EQ(listLines(),
              W({"Локация: Идентификатор, Именит. падеж (Это что?), Родит. падеж (Нет чего?), "
                 "Дат. п (Удивиться чему?), Вин.(Посмотреть на что?), Творит. (Гордиться чем?), "
                 "Предл. (Говорить о чем?)",
                 "Дверь в локацию: Именит. падеж (Это что?), Родит. падеж (Нет чего?), "
                 "Дат. п (Удивиться чему?), Вин.(Посмотреть на что?), Творит. (Гордиться чем?), "
                 "Предл. (Говорить о чем?), Краткое описание, Материал, Вес, Объем, Откуда, Куда, "
                 "Код строка",
                 "Дверь из локации: Именит. падеж (Это что?), Родит. падеж (Нет чего?), "
                 "Дат. п (Удивиться чему?), Вин.(Посмотреть на что?), Творит. (Гордиться чем?), "
                 "Предл. (Говорить о чем?), Краткое описание, Материал, Вес, Объем, Откуда, Куда, "
                 "Код строка"}));
}

TEST_F(FindingsTest, AClickOrEnterOnAnItemShowsItsPageAndFocusesItsField)
{
    incompleteRun();
    QApplication::clipboard()->setText(QText("прежнее"));

    clickItem(1);
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox12"));

    showPage(3);
    activate();
    focus("ListBox9");
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("Edit15"));
    // Enter went to the item, not to the page's "Скопировать в буфер".
    EXPECT_EQ(QApplication::clipboard()->text(), QText("прежнее"));

    // Typing there goes into the field.
    typeText(QText("20"));
    EXPECT_EQ(bytes("Edit15"), "20");

    // The line now leads on to the next field still empty.
    showPage(3);
    clickItem(0);
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("Edit16"));

    // A click on a caption leads to that very field.
    showPage(3);
    clickCaption(1, QText("Объем"));
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(focusName(), QStringLiteral("Edit31"));
    showPage(3);
    clickCaption(1, QText("Вес"));
    EXPECT_EQ(focusName(), QStringLiteral("Edit30"));
}

TEST_F(FindingsTest, EmptyFieldsAreMarkedUntilFilled)
{
    EXPECT_FALSE(marked("Label20"));
    incompleteRun();
    EXPECT_TRUE(marked("Label20"));  // Вес, door in
    EXPECT_TRUE(marked("Label21"));  // Объем, door in
    EXPECT_TRUE(marked("Label41"));  // Материал, door out
    EXPECT_FALSE(marked("Label11")); // the door in's name is there
    const QLabel* weight = get<QLabel>("Label20");
    const QColor mark = weight->palette().color(QPalette::WindowText);
    const QColor plain = get<QLabel>("Label11")->palette().color(QPalette::WindowText);
    EXPECT_NE(mark, plain);
    EXPECT_GT(mark.red(), mark.green() + 60); // red
    // Readable on the page: far enough from its background.
    EXPECT_GT(std::abs(mark.lightness() - weight->palette().color(QPalette::Window).lightness()),
              60);

    typeInto("Edit15", QText("2"));
    EXPECT_FALSE(marked("Label20"));
    EXPECT_EQ(get<QLabel>("Label20")->palette().color(QPalette::WindowText), plain);
    EXPECT_TRUE(marked("Label21"));

    // A run that finds nothing missing clears every mark.
    typeInto("Edit16", QText("3"));
    showPage(2);
    pickByKeyboard(combo("ComboBox12"), 1);
    typeInto("Edit30", QText("2"));
    typeInto("Edit31", QText("3"));
    generate();
    EXPECT_FALSE(marked("Label41"));
    EXPECT_EQ(status(), "\xCE\xEA");
}

TEST_F(FindingsTest, TheMarkReadsOnADarkPageToo)
{
    QPalette dark = form->palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    form->setPalette(dark);
    incompleteRun();
    const QLabel* weight = get<QLabel>("Label20");
    const QColor mark = weight->palette().color(QPalette::WindowText);
    EXPECT_GT(mark.red(), mark.green() + 60);
    EXPECT_GT(mark.lightness() - weight->palette().color(QPalette::Window).lightness(), 60);
}

TEST_F(FindingsTest, ACompleteButSuspiciousRunListsWarningsAndStaysOk)
{
    fillLocation();
    fillDoorIn();
    click("RadioButton2");                 // "калитка" is feminine
    click("CheckBox2");                    // a lock, no password
    pickByKeyboard(combo("ComboBox8"), 5); // север
    click("Button2");
    // The way back: another name and material, the same side, from another room.
    typeInto("Edit23", QText("люк"));
    pickByKeyboard(combo("ComboBox12"), 3);
    typeInto("Edit30", QText("7"));
    typeInto("Edit31", QText("9"));
    pickByKeyboard(combo("ComboBox16"), 5); // север again
    replaceText("ComboBox14", QText("zoo"));
    edit("Edit32")->clear(); // the lock was carried over; give the way back a password
    typeInto("Edit32", QText("тайна"));
    generate();

    EXPECT_EQ(status(), "\xCE\xEA");
    EXPECT_EQ(listLines(),
              W({"Дверь в локацию: Замок без пароля",
                 "Дверь из локации: Сторона не обратна стороне двери в локацию",
                 "Дверь из локации: Именит. падеж (Это что?) не такой, как у двери в локацию",
                 "Дверь из локации: Материал не такой, как у двери в локацию",
                 "Дверь из локации: Откуда не совпадает с «Куда» двери в локацию",
                 "Дверь в локацию: Материал без вида: строка «+д мат» будет пустой",
                 "Дверь из локации: Материал без вида: строка «+д мат» будет пустой",
                 "Дверь в локацию: Куда: комнаты «yard» нет ни в списке, ни среди ваших локаций",
                 "Дверь из локации: Откуда: комнаты «zoo» нет ни в списке, ни среди ваших локаций"}));
    EXPECT_FALSE(marked("Label41")); // a warning marks nothing

    clickItem(0);
    EXPECT_EQ(focusName(), QStringLiteral("Edit17"));
    typeText(QText("ключ"));
    showPage(3);
    clickItem(4);
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_EQ(focusName(), QStringLiteral("ComboBox14"));

    // Mended: the list keeps only what was left as it was (the kinds, the room "yard").
    replaceText("ComboBox14", QText("yard"));
    pickByKeyboard(combo("ComboBox16"), 8); // юг
    replaceText("Edit23", QText("калитка"));
    click("RadioButton6");
    pickByKeyboard(combo("ComboBox12"), 1);
    generate();
    EXPECT_EQ(status(), "\xCE\xEA");
    EXPECT_EQ(listLines(),
              W({"Дверь в локацию: Материал без вида: строка «+д мат» будет пустой",
                 "Дверь из локации: Материал без вида: строка «+д мат» будет пустой",
                 "Дверь в локацию: Куда: комнаты «yard» нет ни в списке, ни среди ваших локаций"}));
}

TEST_F(FindingsTest, TheSameDoorTickIsOffAtFirstAndRemembered)
{
    EXPECT_FALSE(check("CheckBox9")->isChecked());
    showPage(1);
    click("CheckBox9");
    EXPECT_TRUE(QSettings().value(QStringLiteral("doors/sameDoorBothSides")).toBool());

    form.reset();
    form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs));
    form->show();
    EXPECT_TRUE(check("CheckBox9")->isChecked());
    showPage(1);
    click("CheckBox9");
    EXPECT_FALSE(QSettings().value(QStringLiteral("doors/sameDoorBothSides")).toBool());
    form.reset();
    form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs));
    EXPECT_FALSE(check("CheckBox9")->isChecked());
}

TEST_F(FindingsTest, WithTheTickNextCarriesTheDoorItselfAndWithoutItTodaysCopy)
{
    for (bool same : {true, false}) {
        SCOPED_TRACE(same);
        form.reset();
        QSettings().clear();
        form = std::make_unique<TForm1>(std::make_unique<FakeDialogs>(dialogs));
        form->show();
        QApplication::setActiveWindow(form.get());
        fillDoorIn();
        click("RadioButton2");                     // Жен.
        replaceText("Edit10", QText("калиточке")); // a form of its own
        replaceText("Edit14", QText("Резная калитка."));
        typeInto("Memo2", QText("Строка\n\n  вторая "));
        pickByKeyboard(combo("ComboBox5"), 3); // дуб
        if (same)
            click("CheckBox9");
        showPage(1);
        click("Button2");
        ASSERT_EQ(pages()->currentIndex(), 2);

        const std::pair<const char*, const char*> carried[] = {
            {"Edit8", "Edit23"},         {"Edit9", "Edit24"},  {"Edit10", "Edit25"},
            {"Edit11", "Edit26"},        {"Edit12", "Edit27"}, {"Edit13", "Edit28"},
            {"Edit14", "Edit29"},        {"Memo2", "Memo3"},   {"ComboBox4", "ComboBox12"},
            {"ComboBox5", "ComboBox13"}, {"Edit15", "Edit30"}, {"Edit16", "Edit31"},
        };
        for (const auto& [in, out] : carried) {
            if (same)
                EXPECT_EQ(bytes(out), bytes(in)) << out;
            else
                EXPECT_EQ(bytes(out), "") << out;
        }
        EXPECT_EQ(radio("RadioButton6")->isChecked(), same);
        EXPECT_EQ(radio("RadioButton5")->isChecked(), !same); // the start-up gender stays
        // Today's copy either way.
        EXPECT_EQ(bytes("ComboBox14"), "yard");
        EXPECT_EQ(bytes("Edit33"), bytes("Edit18"));
    }
}

// A run with every field of every block missing: at the start size each line wraps inside the
// list and can be read whole; enlarged, the list and the note grow while every other control of
// the page stays where it was; at either size a click on a caption leads to its field.
TEST_F(FindingsTest, EveryItemCanBeReadAtTheStartSizeAndEnlargedAndLeadsToItsField)
{
    const char* const fixed[] = {"GroupBox5", "Button9", "Button8", "RefreshButton",
                                 "SaveScriptButton", "Label55", "Memo1", "Label53",
                                 "Button7", "Button6"};
    std::map<std::string, QRect> startPlaces;
    for (const char* name : fixed)
        startPlaces[name] = get(name)->geometry();
    generate();
    ASSERT_EQ(list()->count(), 3);
    QLabel* note = get<QLabel>("Label56");
    ASSERT_TRUE(note->isVisible()); // the script stopped at the incomplete location

    const QSize startSize = form->size();
    const int startListWidth = list()->width();
    EXPECT_GE(startListWidth, memo("Memo1")->width());
    for (const QSize size : {startSize, QSize(960, 640)}) {
        SCOPED_TRACE(size.width());
        form->resize(size);
        QApplication::processEvents();
        showPage(3);
        expectEveryItemReadable();
        // The note shows all its lines, above the status line's row.
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        EXPECT_LT(note->geometry().bottom(), get("Label53")->geometry().top());
        EXPECT_LT(list()->geometry().bottom(), note->geometry().top());
        for (const char* name : fixed)
            EXPECT_EQ(get(name)->geometry(), startPlaces[name]) << name;

        clickCaption(2, QText("Куда"));
        EXPECT_EQ(pages()->currentIndex(), 2);
        EXPECT_EQ(focusName(), QStringLiteral("ComboBox15"));
        showPage(3);
        clickCaption(1, QText("Вес"));
        EXPECT_EQ(pages()->currentIndex(), 1);
        EXPECT_EQ(focusName(), QStringLiteral("Edit15"));
        showPage(3);
    }
    EXPECT_GT(list()->width(), startListWidth + 300);
}
