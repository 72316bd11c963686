// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppSetup.h"

#include "ui/DialogLanguage.h"
#include "ui/PngFilesIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SetApplicationIdentity()
{
    // Settings live in $XDG_CONFIG_HOME/kelvaro/Kelvaro.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("kelvaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVARO_VERSION));
    // No display name of its own: Qt would add " — Kelvaro" to a title that names a project
    // file. Message boxes fall back to the application's name.
    // Ties the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvaro.Kelvaro"));
}

void SetUpWindowApplication(QApplication& app)
{
    QApplication::setKeyboardInputInterval(500);
    QLocale::setDefault(RussianLocale());
    auto* qtRussian = new QTranslator(&app);
    if (qtRussian->load(RussianLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtRussian);
    else
        delete qtRussian;
    // The words Qt's translation lacks, searched before it (built from translations/).
    auto* missingWords = new QTranslator(&app);
    if (missingWords->load(QStringLiteral(":/translations/kelvaro_qt_ru.qm")))
        QApplication::installTranslator(missingWords);
    else
        delete missingWords;
    QApplication::setWindowIcon(ApplicationIcon());
}

QIcon ApplicationIcon()
{
    // On X11 the window carries its icon; Wayland compositors take it from the menu entry. Only
    // the theme's PNG sizes are taken: its scalable drawing would load Qt's SVG engine and
    // library, a good part of the program's memory, for one small picture.
    static const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    const QString name = QStringLiteral("org.kelvaro.Kelvaro.png");
    QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    themes.removeAll(QString());
    themes.removeDuplicates();
    for (const QString& theme : themes) {
        std::vector<SizedPng> pictures;
        for (const QString& root : QIcon::themeSearchPaths()) {
            for (const int size : sizes) {
                const QString file =
                    QStringLiteral("%1/%2/%3x%3/apps/%4").arg(root, theme).arg(size).arg(name);
                if (QFileInfo(file).isFile())
                    pictures.push_back({size, file});
            }
        }
        if (!pictures.empty())
            return PngFilesIcon(std::move(pictures));
    }
    std::vector<SizedPng> builtIn;
    for (const int size : sizes)
        builtIn.push_back({size, QStringLiteral(":/icons/%1x%1/%2").arg(size).arg(name)});
    return PngFilesIcon(std::move(builtIn));
}
