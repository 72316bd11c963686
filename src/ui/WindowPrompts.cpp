// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowPrompts.h"

#include "ui/FailureReason.h"

void WindowPrompts::showError(const FileError& error)
{
    // The one English message a read can give ("'…' is not a valid integer value") keeps its
    // words, with a Russian reason under it, as "Unable to write to …" has.
    static const QString notInteger = QStringLiteral("' is not a valid integer value");
    const QString detail =
        !error.cause && error.message.endsWith(notInteger)
            ? QString::fromUtf8("В файле вместо числа стоит другое значение. Чтение остановлено на "
                                "этом ключе; прочитанное до него осталось.")
            : FailureReason(error);
    dialogs_.showError(window_, error.message + QLatin1Char('.'), detail);
}
