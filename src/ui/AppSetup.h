// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QIcon;

// What the program and its window tests set up alike.

// The application's name, title, version and desktop entry; callable before any application
// object exists, so that --help and --version can use them without a display.
void SetApplicationIdentity();

// The window application's settings: the type-ahead interval of the lists, Qt's own dialogs in
// Russian like the rest of the window in every part (words where Qt's translation is installed,
// numbers, sizes and dates always), whatever the system's locale, and the application's icon.
void SetUpWindowApplication(QApplication& app);

// The icon of the desktop's theme, as the menu entry shows it, or the one built into the program
// when the theme has none.
QIcon ApplicationIcon();
