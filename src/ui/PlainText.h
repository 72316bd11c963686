// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPlainTextEdit;

// What a multi-line box holds, lines joined by "\n". Qt's toPlainText() turns a no-break space
// (A0 in the code page) into a plain one, so the box's own characters are read instead.
QString PlainText(const QPlainTextEdit* memo);
