// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "ui/Dialogs.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class FileFolders;
class KeyboardAndFocus;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class WizardModel;

// The result page's actions on the script it shows:
//  - "Обновить" (F5) generates again for the chosen kind, as "Далее >" on page 3 does, and stays
//    on the page; while the script is out of date it is the page's default button;
//  - "Скопировать в буфер" and "Сохранить скрипт…" first ask whether an out-of-date script is to
//    be brought up to date;
//  - "Сохранить скрипт…" writes the clipboard's bytes to a file, or appends them to one;
//  - after a copy or a save the status line says what was done.
class ResultActions : public QObject
{
public:
    struct Controls {
        QWidget* window;
        QWidget* page; // the result page
        QPlainTextEdit* commandBox;
        QPushButton* copy;
        QPushButton* refresh;
        QPushButton* saveScript;
    };
    using ShowError = std::function<void(const FileError&)>;

    ResultActions(WizardModel& model, Dialogs& dialogs, FileFolders& folders,
                  KeyboardAndFocus& keys, const Controls& controls, ShowError showError);

    void refresh();
    void copy();
    void saveScript();

private:
    // False: the user cancelled the question about an out-of-date script.
    bool bringUpToDate(Dialogs::ScriptUse use);
    void followScriptState();

    WizardModel& model_;
    Dialogs& dialogs_;
    FileFolders& folders_;
    KeyboardAndFocus& keys_;
    Controls controls_;
    ShowError showError_;
};

// The command box's text as it leaves the program: Windows-1251, every line break a CR LF.
std::string ClipboardBytes(const QString& text);
// "Скопировано: 57 строк": the copy's confirmation, with the Russian plural of "строка".
QString CopiedText(int lines);
