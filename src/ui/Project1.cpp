// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SettingsFile.h"
#include "ui/AppSetup.h"
#include "ui/SelfTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTextStream>

namespace
{

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char* argv[])
{
    SetApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A wizard that writes the builder commands for a new game location and its "
                       "doors."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A project file to open."),
                                 QStringLiteral("[file]"));

    // Parsed before the window's application exists, so that help, the version and a mistake
    // need no display. Every option the program knows ends it early.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = parser.parse(arguments);
    const bool tooMany = parsed && parser.positionalArguments().size() > 1;
    if (!parsed || tooMany || !parser.optionNames().isEmpty()) {
        QCoreApplication app(argc, argv);
        if (!parsed || tooMany) {
            QTextStream err(stderr);
            err << (tooMany ? QStringLiteral("Only one project file can be opened.")
                            : parser.errorText())
                << '\n'
                << parser.helpText().section(QLatin1Char('\n'), 0, 0) << '\n';
            return kUsageError;
        }
        parser.process(app); // prints the help or the version and ends the program
        return 0;
    }
    const QString file = parser.positionalArguments().value(0);

    QApplication app(argc, argv);
    SetUpWindowApplication(app);
    // Before the window reads its settings.
    const std::optional<QString> settingsNote = SetAsideUnfitSettingsFile(SettingsFilePath());

    TForm1 Form1;
    Form1.setObjectName(QStringLiteral("Form1"));
    if (const auto result = RunSelfTest(Form1))
        return *result;
    Form1.show();
    if (settingsNote) {
        QTextStream(stderr) << *settingsNote << '\n';
        QMetaObject::invokeMethod(
            &Form1,
            [&Form1, note = *settingsNote] {
                QMessageBox::warning(&Form1, QApplication::applicationName(), note);
            },
            Qt::QueuedConnection);
    }
    // What a stopped run left is offered first, once the window is up.
    QMetaObject::invokeMethod(&Form1, &TForm1::OfferRecovery, Qt::QueuedConnection);
    if (!file.isEmpty()) {
        // Once the window is up, so that an error box stands over it.
        QMetaObject::invokeMethod(
            &Form1, [&Form1, file] { Form1.OpenProject(file); }, Qt::QueuedConnection);
    }
    return app.exec();
}
