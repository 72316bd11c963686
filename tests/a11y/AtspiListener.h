// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A screen reader's ears, in a process of its own as a screen reader is: it registers on the
// accessibility bus for the changes of objects' properties and reports each change of a
// description it hears, with the name of the object and the new text. Qt's bridge sends the
// change without the text (its value is the object itself); the text is then read back from the
// object, as the screen readers' library does, which may be a moment later. The tests read the
// reports through a pipe.

#include <QString>
#include <string>
#include <vector>

// One property change heard on the bus.
struct HeardChange {
    QString property; // "accessible-description"
    QString object;   // the name of the object that sent it
    QString value;    // the new text: carried by the change, or read back from the object
};

// The listener's own main: runs until it is ended. Prints "ready" once it listens, or
// "failed <why>" and returns.
int RunAtspiListener(int argc, char** argv);

// The reports of a listener started before the application: what it heard so far.
class HeardChanges
{
public:
    explicit HeardChanges(int fd) : fd_(fd) {}
    const std::vector<HeardChange>& all(); // everything heard so far, in order
    void clear();

private:
    void readReports();

    int fd_;
    std::string partial_;
    std::vector<HeardChange> heard_;
};
