// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// What the program and its window tests set up alike.

// The application's name, title, version and desktop entry; callable before any application
// object exists, so that --help and --version can use them without a display.
void SetApplicationIdentity();

// The window application's settings: the type-ahead interval of the lists, and Qt's own dialogs
// in Russian like the rest of the window, where that translation is installed.
void SetUpWindowApplication(QApplication& app);
