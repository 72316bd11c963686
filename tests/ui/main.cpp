// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppSetup.h"

#include <QApplication>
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
    // The window under test is set up as the program sets it up.
    SetApplicationIdentity();
    QApplication app(argc, argv);
    SetUpWindowApplication(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
