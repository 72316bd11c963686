// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A desktop of the test's own, as a screen reader meets the program: an X server (Xvfb), a
// session bus and the accessibility bus with its registry (at-spi2-core), started before the
// application, whose accessibility bridge looks for them as it starts. Nothing is shared with
// the machine's own session or with another run. Every process started is ended with the
// object, its children with it.

#include <string>
#include <sys/types.h>
#include <vector>

class PrivateDesktop
{
public:
    PrivateDesktop(); // sets DISPLAY, DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR for the run
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // Why the desktop could not start; empty when it runs.
    const std::string& failure() const { return failure_; }

    // Starts a program in a process group of its own; its standard output comes through the
    // returned descriptor (non-blocking), its errors are dropped. -1 when it cannot start.
    int start(const std::vector<std::string>& command);
    // The next line the descriptor gives within the time, without its line break; false on
    // timeout or end.
    static bool readLine(int fd, std::string& line, int timeoutMs);

private:
    bool startAll();

    std::vector<pid_t> groups_;
    std::vector<int> pipes_;
    std::string runtimeDir_;
    std::string failure_;
};
