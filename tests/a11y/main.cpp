// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a desktop of its own, heard by a screen reader's listener on the real
// accessibility bus. The bridge to that bus is made as the application starts, so the desktop
// and the listener come first; where they cannot start, the tests are skipped with the reason.
#include "AccessibilityBus.h"
#include "AtspiListener.h"
#include "PrivateDesktop.h"
#include "ui/AppSetup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace
{

std::string failure;
std::unique_ptr<HeardChanges> heard;

} // namespace

const std::string& AccessibilityBusFailure()
{
    return failure;
}

HeardChanges& Heard()
{
    return *heard;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--listen") == 0)
        return RunAtspiListener(argc, argv);

    // Settings and user files of this run only, as for the other window tests.
    QTemporaryDir home;
    if (!home.isValid())
        qFatal("no scratch folder for the settings");
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));

    PrivateDesktop desktop;
    failure = desktop.failure();
    if (failure.empty()) {
        const int reports = desktop.start({"/proc/self/exe", "--listen"});
        std::string first;
        if (reports < 0 || !PrivateDesktop::readLine(reports, first, 30000))
            failure = "the listener did not start";
        else if (first != "ready")
            failure = "the listener: " + first;
        else
            heard = std::make_unique<HeardChanges>(reports);
    }
    if (failure.empty()) {
        // Qt's only bridge to the accessibility bus comes with its X11 platform; it is turned on
        // whether or not the desktop says a screen reader runs.
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    SetApplicationIdentity();
    QApplication app(argc, argv);
    SetUpWindowApplication(app);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    heard.reset();
    return result;
}
