// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"

#include "ui/DialogLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace
{

QString TitleOf(FileKind kind, QFileDialog::AcceptMode mode)
{
    if (mode == QFileDialog::AcceptOpen)
        return QString::fromUtf8("Загрузить проект");
    return kind == FileKind::Project ? QString::fromUtf8("Сохранить проект")
                                     : QString::fromUtf8("Сохранить шаблон двери");
}

// Both kinds are INI files: one filter, and "ini" added to a name typed without an extension.
QString AskFile(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, TitleOf(request.kind, mode));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("ini (*.ini)"));
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    // Saving updates the chosen file key by key, so an existing file is no reason to ask.
    // Qt's own dialog is used everywhere, so these options hold on every desktop.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(request.folder);
    ListFilesInRussian(dialog);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(QDir(request.folder).filePath(request.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A question in a message box whose buttons say what they do, in Russian whatever Qt's own
// translation offers.
QMessageBox::ButtonRole
Ask(QWidget* parent, const QString& text, const QString& detail,
    const std::initializer_list<std::pair<const char*, QMessageBox::ButtonRole>>& buttons,
    int defaultButton)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    int i = 0;
    for (const auto& [label, role] : buttons) {
        QPushButton* button = box.addButton(QString::fromUtf8(label), role);
        if (i++ == defaultButton)
            box.setDefaultButton(button);
    }
    box.exec();
    return box.clickedButton() ? box.buttonRole(box.clickedButton()) : QMessageBox::RejectRole;
}

} // namespace

QtDialogs::QtDialogs() = default;

QtDialogs::~QtDialogs() = default;

QString QtDialogs::askSaveFile(QWidget* parent, const FileRequest& request)
{
    return AskFile(parent, request, QFileDialog::AcceptSave);
}

QString QtDialogs::askOpenFile(QWidget* parent, const FileRequest& request)
{
    return AskFile(parent, request, QFileDialog::AcceptOpen);
}

Dialogs::UnsavedEdits QtDialogs::askUnsavedEdits(QWidget* parent)
{
    switch (Ask(parent, QString::fromUtf8("Сохранить изменения в проекте?"),
                QString::fromUtf8("Изменения на страницах ещё не сохранены в проекте. Без "
                                  "сохранения они будут потеряны."),
                {{"Сохранить", QMessageBox::AcceptRole},
                 {"Не сохранять", QMessageBox::DestructiveRole},
                 {"Отмена", QMessageBox::RejectRole}},
                0)) {
    case QMessageBox::AcceptRole:
        return UnsavedEdits::Save;
    case QMessageBox::DestructiveRole:
        return UnsavedEdits::Discard;
    default:
        return UnsavedEdits::Cancel; // Escape and closing the box too
    }
}

bool QtDialogs::askOverwriteTemplate(QWidget* parent, const QString& path)
{
    return Ask(parent,
               QString::fromUtf8("Файл %1 содержит шаблон двери. Записать в него проект?")
                   .arg(QDir::toNativeSeparators(path)),
               QString::fromUtf8("Шаблон станет проектом."),
               {{"Да", QMessageBox::YesRole}, {"Нет", QMessageBox::NoRole}},
               1) == QMessageBox::YesRole;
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
