// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppSetup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform reports every window feature it lacks; those notes hide real warnings.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the caller names a platform, such as xcb to watch the tests on a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(QuietOffscreenNotes);
    // Settings and user files of this run only: the user's own stay untouched, and no run sees
    // what an earlier one remembered.
    QTemporaryDir home;
    if (!home.isValid())
        qFatal("no scratch folder for the settings");
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
    // The window under test is set up as the program sets it up.
    SetApplicationIdentity();
    QApplication app(argc, argv);
    SetUpWindowApplication(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
