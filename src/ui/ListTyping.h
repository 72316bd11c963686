// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>

// The prefix that letters typed into a pick-only list form: letters typed less than 500 ms apart
// make one prefix, a longer pause starts a new one.
class TypeAheadPrefix
{
public:
    static constexpr qint64 kPauseMs = 500;
    // Adds the typed text and returns the whole prefix typed so far.
    QString add(const QString& typed);

private:
    QString prefix_;
    QElapsedTimer sinceLast_;
};
