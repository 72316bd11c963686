// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable failure messages for Qt texts. Every test file that compares QStrings includes this,
// so that all of them print the same way.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
