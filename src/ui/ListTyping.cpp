// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ListTyping.h"

// Joins typed text into one prefix, emptied first after a pause of kPauseMs.
QString TypeAheadPrefix::add(const QString& typed)
{
    if (!sinceLast_.isValid() || sinceLast_.elapsed() >= kPauseMs)
        prefix_.clear();
    prefix_ += typed;
    sinceLast_.start();
    return prefix_;
}
