// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// The window's modal questions, behind a seam so that tests can answer them without a modal loop.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The file to save into, or an empty text when the user cancelled.
    virtual QString askSaveFile(QWidget* parent) = 0;
    // The application's error box; `message` already ends in its period. A `detail` (the reason
    // behind it) shows under the message.
    virtual void showError(QWidget* parent, const QString& message,
                           const QString& detail = QString()) = 0;
};

// The real ones: one save dialog shared by both saves, and a critical message box.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QString startFolder);
    ~QtDialogs() override;
    QString askSaveFile(QWidget* parent) override;
    void showError(QWidget* parent, const QString& message,
                   const QString& detail = QString()) override;

private:
    QString startFolder_;
    QString lastChosen_;
};
