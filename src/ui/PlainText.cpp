// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlainText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

// Takes the document's raw text and turns Qt's paragraph and line separators into "\n".
QString PlainText(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}
