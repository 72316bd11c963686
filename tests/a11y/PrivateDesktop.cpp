// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateDesktop.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr int kStartTimeoutMs = 15000;

bool Runnable(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + '/' + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Ends a process group: politely, then for sure, and reaps its leader.
void EndGroup(pid_t group)
{
    kill(-group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (waitpid(group, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-group, SIGKILL);
            waitpid(group, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-group, SIGKILL); // what the leader left behind
}

} // namespace

PrivateDesktop::PrivateDesktop()
{
    if (!startAll() && failure_.empty())
        failure_ = "the private desktop did not start";
}

PrivateDesktop::~PrivateDesktop()
{
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group)
        EndGroup(*group);
    for (int fd : pipes_)
        close(fd);
    if (!runtimeDir_.empty()) {
        const std::string removal = "rm -rf '" + runtimeDir_ + "'";
        if (std::system(removal.c_str()) != 0)
            return; // a scratch folder left in /tmp harms nobody
    }
}

int PrivateDesktop::start(const std::vector<std::string>& command)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return -1;
    }
    if (child == 0) {
        setpgid(0, 0);
        // Ended with the test even where it cannot end them itself (a crash, a timeout's kill).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    setpgid(child, child); // also here, so that no kill can come before the child set it
    close(out[1]);
    fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
    groups_.push_back(child);
    pipes_.push_back(out[0]);
    return out[0];
}

bool PrivateDesktop::readLine(int fd, std::string& line, int timeoutMs)
{
    line.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        char c;
        const ssize_t got = read(fd, &c, 1);
        if (got == 1) {
            if (c == '\n')
                return true;
            line += c;
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

bool PrivateDesktop::startAll()
{
    for (const char* program : {"Xvfb", "dbus-daemon", "/usr/libexec/at-spi-bus-launcher"}) {
        if (!Runnable(program)) {
            failure_ = std::string(program) + " is not installed";
            return false;
        }
    }
    // The accessibility bus's socket lies under the runtime folder: one of this run's own.
    char folder[] = "/tmp/kelvaro-a11y-XXXXXX";
    if (!mkdtemp(folder)) {
        failure_ = "no scratch folder";
        return false;
    }
    runtimeDir_ = folder;
    setenv("XDG_RUNTIME_DIR", folder, 1);
    unsetenv("AT_SPI_BUS_ADDRESS"); // the bridge would take the desktop's own bus from it

    // The X server tells the display it took through its standard output.
    const int x =
        start({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    std::string display;
    if (x < 0 || !readLine(x, display, kStartTimeoutMs) || display.empty()) {
        failure_ = "Xvfb did not start";
        return false;
    }
    setenv("DISPLAY", (':' + display).c_str(), 1);

    const int bus = start({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
    std::string address;
    if (bus < 0 || !readLine(bus, address, kStartTimeoutMs) || address.empty()) {
        failure_ = "the session bus did not start";
        return false;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

    // It takes its name on the session bus when its bus runs; the listener waits for that.
    if (start({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"}) < 0) {
        failure_ = "at-spi-bus-launcher did not start";
        return false;
    }
    return true;
}
