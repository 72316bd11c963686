// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs speak Russian in every part whatever the system's locale, and the window carries
// the application's icon. ctest also runs these under an English locale.
#include "ui/AppSetup.h"
#include "ui/Dialogs.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace
{

void WriteFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
}

// The text of one cell of the dialog's detail list, by the file's name.
QString Cell(const QTreeView* list, const QString& name, int column)
{
    const QAbstractItemModel* model = list->model();
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < model->rowCount(folder); ++row) {
        if (model->index(row, 0, folder).data().toString() == name)
            return model->index(row, column, folder).data().toString();
    }
    return {};
}

TEST(DialogLanguageTest, FileDialogListsSizesDatesAndTypesInRussian)
{
    if (QLocale::system().language() == QLocale::Russian)
        GTEST_SKIP() << "the system speaks Russian already; ctest runs this under en_US too";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    WriteFile(dir.filePath(QStringLiteral("tiny.ini")), 512);
    WriteFile(dir.filePath(QStringLiteral("castle.ini")), 2048);
    WriteFile(dir.filePath(QStringLiteral("world.ini")), 1536000);
    ASSERT_TRUE(dir.mkdir(QStringLiteral("doors")));
    {
        QFile castle(dir.filePath(QStringLiteral("castle.ini")));
        ASSERT_TRUE(castle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(castle.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5)),
                                       QFileDevice::FileModificationTime));
    }

    // The window's own open dialog, looked at while it waits for the user.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        }));
        const auto closeDialog = qScopeGuard([dialog] { dialog->reject(); });
        looked = true;
        dialog->setViewMode(QFileDialog::Detail);
        const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        // The folder is read in a thread of Qt's.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !Cell(list, QStringLiteral("world.ini"), 1).isEmpty() &&
                       !Cell(list, QStringLiteral("castle.ini"), 3).isEmpty() &&
                       !Cell(list, QStringLiteral("doors"), 2).isEmpty();
            },
            10000));

        EXPECT_EQ(Cell(list, QStringLiteral("tiny.ini"), 1), QStringLiteral("512 Б"));
        EXPECT_EQ(Cell(list, QStringLiteral("castle.ini"), 1), QStringLiteral("2,00 КБ"));
        EXPECT_EQ(Cell(list, QStringLiteral("world.ini"), 1), QStringLiteral("1,46 МБ"));
        EXPECT_EQ(Cell(list, QStringLiteral("castle.ini"), 3), QStringLiteral("07.03.2026 09:05"));
        EXPECT_EQ(Cell(list, QStringLiteral("doors"), 1), QString());
        EXPECT_EQ(Cell(list, QStringLiteral("doors"), 2), QStringLiteral("Папка"));
        const QAbstractItemModel* model = list->model();
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Размер"));
        EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(),
                  QStringLiteral("Дата изменения"));
        // The file's type is the MIME type's Russian comment, whatever type this machine gives.
        const QString type = Cell(list, QStringLiteral("castle.ini"), 2);
        EXPECT_TRUE(type.contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))))
            << type.toStdString();

        // The dialog's own words, from Qt's translation (a dependency of the package).
        const QRegularExpression russian(QStringLiteral("^[^A-Za-z]*[а-яА-Я][^A-Za-z]*$"));
        for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto* shown = dialog->findChild<QLabel*>(QString::fromLatin1(label));
            ASSERT_NE(shown, nullptr) << label;
            EXPECT_TRUE(shown->text().contains(russian))
                << label << ": " << shown->text().toStdString();
        }
        const auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(box, nullptr);
        for (const QAbstractButton* button : box->buttons())
            EXPECT_TRUE(button->text().contains(russian)) << button->text().toStdString();
    });
    QtDialogs().askOpenFile(nullptr, {FileKind::Project, folder.path(), QString()});
    EXPECT_TRUE(looked);
}

// The colour of the icon at a point of its 128-unit drawing, rendered 64 pixels wide.
QColor ColourAt(const QIcon& icon, int x, int y)
{
    const QImage image = icon.pixmap(64, 64).toImage();
    if (image.isNull())
        return {};
    return image.pixelColor(x * image.width() / 128, y * image.height() / 128);
}

TEST(ApplicationIconTest, ThemesIconFirstTheBuiltInOneOtherwise)
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());

    // No theme holds it: the built-in drawing, the door's wood at (36, 70).
    QIcon::setThemeSearchPaths({themes.path()});
    EXPECT_EQ(ColourAt(ApplicationIcon(), 36, 70), QColor(0x8a, 0x52, 0x29));

    // The theme holds only a drawing: the built-in picture still, with no SVG engine loaded.
    const QDir hicolor(themes.filePath(QStringLiteral("hicolor")));
    ASSERT_TRUE(hicolor.mkpath(QStringLiteral("scalable/apps")));
    ASSERT_TRUE(hicolor.mkpath(QStringLiteral("64x64/apps")));
    QFile index(hicolor.filePath(QStringLiteral("index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps,64x64/apps\n\n"
                "[scalable/apps]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n\n"
                "[64x64/apps]\nSize=64\nType=Fixed\n");
    index.close();
    QFile svg(hicolor.filePath(QStringLiteral("scalable/apps/org.kelvaro.Kelvaro.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\">"
              "<rect width=\"128\" height=\"128\" fill=\"#0000ff\"/></svg>\n");
    svg.close();
    QIcon::setThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeSearchPaths({themes.path()});
    EXPECT_EQ(ColourAt(ApplicationIcon(), 36, 70), QColor(0x8a, 0x52, 0x29));

    // The desktop's theme holds a picture of the size (here a green square): that one.
    QImage green(64, 64, QImage::Format_RGB32);
    green.fill(QColor(0x00, 0xff, 0x00));
    ASSERT_TRUE(green.save(hicolor.filePath(QStringLiteral("64x64/apps/org.kelvaro.Kelvaro.png"))));
    EXPECT_EQ(ColourAt(ApplicationIcon(), 36, 70), QColor(0x00, 0xff, 0x00));

    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libqsvgicon")) << "Qt's SVG icon engine was loaded";

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

// The files mapped into this process: the libraries and plugins loaded so far.
QSet<QString> MappedFiles()
{
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0)
            files.insert(QString::fromLocal8Bit(line.mid(slash)));
    }
    return files;
}

// Every picture of the icon is a PNG: showing it needs Qt's built-in PNG reader and nothing else.
// Qt's own file icons ask every image plugin what the file is, and so load them all, the SVG
// plugin with Qt's SVG library among them.
TEST(ApplicationIconTest, ShowingItLoadsNoImagePlugin)
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const auto restore = qScopeGuard([&] { QIcon::setThemeSearchPaths(searchPaths); });
    QTemporaryDir noThemes;
    ASSERT_TRUE(noThemes.isValid());
    QIcon::setThemeSearchPaths({noThemes.path()});

    const QSet<QString> before = MappedFiles();
    ASSERT_FALSE(before.isEmpty());
    const QIcon icon = ApplicationIcon();
    EXPECT_EQ(
        icon.availableSizes(),
        (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    for (const int edge : {16, 20, 64, 256, 300}) {
        const QPixmap shown = icon.pixmap(edge, edge);
        EXPECT_EQ(shown.size(), QSize(edge, edge)) << edge;
    }
    QStringList loaded;
    for (const QString& file : MappedFiles() - before) {
        if (file.contains(QStringLiteral("/imageformats/")) || file.contains(QStringLiteral("Svg")))
            loaded.append(file);
    }
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join(QLatin1Char(' ')).toStdString();
}

TEST(ApplicationIconTest, WindowCarriesTheApplicationsIcon)
{
    TForm1 window;
    window.show();
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

} // namespace
