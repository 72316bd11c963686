// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SetApplicationIdentity()
{
    // Settings live in $XDG_CONFIG_HOME/kelvaro/Kelvaro.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("kelvaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVARO_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kelvaro"));
    // Ties the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvaro.Kelvaro"));
}

void SetUpWindowApplication(QApplication& app)
{
    QApplication::setKeyboardInputInterval(500);
    auto* qtRussian = new QTranslator(&app);
    if (qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtRussian);
    else
        delete qtRussian;
}
