// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame, one process per measurement:
//
//   bench_startup --window=kelvaro   the program's own start (application set up as main() does,
//                                    Russian Qt translation, TForm1 with its defaults, shown)
//   bench_startup --window=bare      a bare QWidget holding one empty QTabWidget, shown
//   bench_startup --window=text      the same with one line of text in it: the bare window draws
//                                    no text, so it never starts the font database, which any
//                                    window with text pays for; this shows that share
//
// It prints "startup_ms=<ms>": from the first line of main (before the application object
// exists) until the event loop has delivered the window's first paint and returned, so the frame
// has gone to the screen; then the three stages of it: application_ms (QApplication made),
// window_ms (the window built) and paint_ms (shown and painted). scripts/bench.sh repeats it in
// fresh processes and adds the wall time and peak memory of the whole process (/usr/bin/time).

#include "ui/AppSetup.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

// Notes the first paint of the top-level window; its children paint in the same pass.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();

    enum class Window { Kelvaro, Bare, Text } which = Window::Kelvaro;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window=bare") == 0) {
            which = Window::Bare;
        } else if (std::strcmp(argv[i], "--window=text") == 0) {
            which = Window::Text;
        } else if (std::strcmp(argv[i], "--window=kelvaro") != 0) {
            std::fprintf(stderr, "usage: bench_startup --window=kelvaro|bare|text\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The program's own start goes as its main() goes.
    if (which == Window::Kelvaro)
        SetApplicationIdentity();
    QApplication app(argc, argv);
    const qint64 appReady = clock.nsecsElapsed();
    std::unique_ptr<QWidget> window;
    if (which == Window::Kelvaro) {
        SetUpWindowApplication(app);
        window = std::make_unique<TForm1>();
        window->setObjectName(QStringLiteral("Form1"));
    } else {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QTabWidget(window.get()));
        if (which == Window::Text)
            layout->addWidget(new QLabel(QStringLiteral("Kelvaro"), window.get()));
    }

    const qint64 windowBuilt = clock.nsecsElapsed();
    FirstPaint paint;
    window->installEventFilter(&paint);
    window->show();
    while (!paint.painted)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const qint64 painted = clock.nsecsElapsed();
    const auto ms = [](qint64 ns) { return static_cast<double>(ns) / 1e6; };
    std::printf("startup_ms=%.3f\napplication_ms=%.3f\nwindow_ms=%.3f\npaint_ms=%.3f\n",
                ms(painted), ms(appReady), ms(windowBuilt - appReady), ms(painted - windowBuilt));
    return 0;
}
