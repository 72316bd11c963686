// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

QtDialogs::QtDialogs(QString startFolder) : startFolder_(std::move(startFolder)) {}

QtDialogs::~QtDialogs() = default;

QString QtDialogs::askSaveFile(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("ini (*.ini)"));
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    // Saving updates the chosen file key by key, so an existing file is no reason to ask.
    // Qt's own dialog is used everywhere, so these options hold on every desktop.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    if (lastChosen_.isEmpty()) {
        dialog.setDirectory(startFolder_);
    } else {
        dialog.setDirectory(QFileInfo(lastChosen_).absolutePath());
        dialog.selectFile(lastChosen_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastChosen_ = dialog.selectedFiles().constFirst();
    return lastChosen_;
}

void QtDialogs::showError(QWidget* parent, const QString& message, const QString& detail)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    // A message quotes values and paths from outside, which Qt would take for markup once they
    // hold a tag.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    box.exec();
}
