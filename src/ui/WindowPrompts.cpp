// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowPrompts.h"

#include "ui/FailureReason.h"

void WindowPrompts::showError(const FileError& error)
{
    dialogs_.showError(window_, error.message + QLatin1Char('.'), FailureReason(error));
}
