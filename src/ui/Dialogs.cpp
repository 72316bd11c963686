// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"

#include "session/RecoveryCopy.h"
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
    switch (kind) {
    case FileKind::Project:
        return QString::fromUtf8("Сохранить проект");
    case FileKind::DoorTemplate:
        return QString::fromUtf8("Сохранить шаблон двери");
    case FileKind::Script:
        break;
    }
    return QString::fromUtf8("Сохранить скрипт");
}

// Projects and templates are INI files, scripts text files: one filter each, and its extension
// added to a name typed without one.
QString AskFile(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, TitleOf(request.kind, mode));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    const QString extension =
        request.kind == FileKind::Script ? QStringLiteral("txt") : QStringLiteral("ini");
    dialog.setNameFilter(QStringLiteral("%1 (*.%1)").arg(extension));
    dialog.setDefaultSuffix(extension);
    // The window asks itself before writing into an existing file, in its own words and not
    // for the file open; a script save asks its own question (append or replace). Qt's own
    // dialog is used everywhere, so these options hold on every desktop.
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

Dialogs::StaleScript QtDialogs::askStaleScript(QWidget* parent, ScriptUse use)
{
    const bool copy = use == ScriptUse::Copy;
    switch (Ask(parent,
                copy ? QString::fromUtf8("Скрипт устарел. Обновить и скопировать?")
                     : QString::fromUtf8("Скрипт устарел. Обновить и сохранить?"),
                QString::fromUtf8("Страницы изменились после того, как скрипт был составлен."),
                {{copy ? "Обновить и скопировать" : "Обновить и сохранить", QMessageBox::AcceptRole},
                 {copy ? "Скопировать как есть" : "Сохранить как есть", QMessageBox::ActionRole},
                 {"Отмена", QMessageBox::RejectRole}},
                0)) {
    case QMessageBox::AcceptRole:
        return StaleScript::UpdateFirst;
    case QMessageBox::ActionRole:
        return StaleScript::AsIs;
    default:
        return StaleScript::Cancel;
    }
}

Dialogs::ExistingScript QtDialogs::askExistingScript(QWidget* parent, const QString& path)
{
    switch (Ask(parent,
                QString::fromUtf8("Файл %1 уже есть. Дописать скрипт в его конец или заменить "
                                  "файл?")
                    .arg(QDir::toNativeSeparators(path)),
                QString::fromUtf8("«Дописать в конец» оставит всё, что в файле уже есть, и "
                                  "добавит скрипт после последней строки."),
                {{"Дописать в конец", QMessageBox::AcceptRole},
                 {"Заменить", QMessageBox::DestructiveRole},
                 {"Отмена", QMessageBox::RejectRole}},
                0)) {
    case QMessageBox::AcceptRole:
        return ExistingScript::Append;
    case QMessageBox::DestructiveRole:
        return ExistingScript::Replace;
    default:
        return ExistingScript::Cancel;
    }
}

bool QtDialogs::askOverwriteFile(QWidget* parent, const QString& path)
{
    return Ask(parent,
               QString::fromUtf8("Файл %1 уже существует. Записать в него?")
                   .arg(QDir::toNativeSeparators(path)),
               QString::fromUtf8("Ключи проекта заменят свои прежние значения, остальное "
                                 "содержимое файла останется."),
               {{"Да", QMessageBox::YesRole}, {"Нет", QMessageBox::NoRole}},
               1) == QMessageBox::YesRole;
}

Dialogs::ChangedOnDisk QtDialogs::askChangedOnDisk(QWidget* parent, const QString& path)
{
    switch (Ask(parent,
                QString::fromUtf8("Файл %1 изменён другой программой после того, как Kelvaro "
                                  "его прочитал.")
                    .arg(QDir::toNativeSeparators(path)),
                QString::fromUtf8("«Сохранить всё равно» запишет данные страниц поверх "
                                  "изменений, «Открыть заново» загрузит файл таким, каков он "
                                  "теперь."),
                {{"Сохранить всё равно", QMessageBox::AcceptRole},
                 {"Открыть заново", QMessageBox::ActionRole},
                 {"Отмена", QMessageBox::RejectRole}},
                2)) {
    case QMessageBox::AcceptRole:
        return ChangedOnDisk::SaveAnyway;
    case QMessageBox::ActionRole:
        return ChangedOnDisk::Reopen;
    default:
        return ChangedOnDisk::Cancel;
    }
}

bool QtDialogs::askRestore(QWidget* parent, const QDateTime& written)
{
    return Ask(parent, RestoreQuestion(written),
               QString::fromUtf8(
                   "Прошлый запуск Kelvaro завершился, не сохранив изменения на страницах. "
                   "Если не восстанавливать, копия будет удалена."),
               {{"Восстановить", QMessageBox::YesRole},
                {"Не восстанавливать", QMessageBox::NoRole}},
               0) == QMessageBox::YesRole;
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
