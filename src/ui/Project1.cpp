// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SelfTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvaro"));
    QApplication::setKeyboardInputInterval(500);
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvaro")); // ties the window to its menu entry

    // Qt's own dialogs speak Russian like the rest of the window, where the translation is present.
    QTranslator qtRussian;
    if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);

    TForm1 Form1;
    Form1.setObjectName(QStringLiteral("Form1"));
    if (const auto result = RunSelfTest(Form1))
        return *result;
    Form1.show();
    return app.exec();
}
