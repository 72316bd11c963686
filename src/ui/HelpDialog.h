// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTreeWidget;

// The help: every key of the window, as its actions have them, and what the program is (its
// version, licence, homepage and the Qt it runs on). It stays open beside the window.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the window's help dialog, made on first use, with the keys the window has now.
    static void ShowFor(QWidget* window);

    explicit HelpDialog(QWidget* window);

    // The version, the licence, the homepage and Qt's version, one line each.
    static QString AboutText();

private:
    void listKeys();

    QWidget* window_;
    QTreeWidget* keys_;
};
