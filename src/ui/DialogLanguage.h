// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QFileDialog;

// The one language of the window and of every dialog it opens, whatever the system's locale.
QLocale RussianLocale();

// A file's size as the file dialogs list it: "512 Б", "2,00 КБ", "1,46 МБ" (steps of 1024).
QString RussianFileSize(qint64 bytes);

// Qt's file dialogs list sizes and dates in the system's locale, not the default one: the dialog
// lists them in Russian from now on. Called where the window makes its file dialogs.
void ListFilesInRussian(QFileDialog& dialog);
