// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppSetup.h"

#include "ui/DialogLanguage.h"

#include <QApplication>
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
    // On X11 the window carries its icon; Wayland compositors take it from the menu entry.
    return QIcon::fromTheme(QStringLiteral("org.kelvaro.Kelvaro"),
                            QIcon(QStringLiteral(":/icons/org.kelvaro.Kelvaro.svg")));
}
