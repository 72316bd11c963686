// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"

#include "session/RecoveryCopy.h"
#include "ui/DialogLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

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

// One button of a question: its caption, its role (where the box places it, and whether Escape
// presses it) and the answer it gives.
template <class Answer> struct Choice {
    const char* label;
    QMessageBox::ButtonRole role;
    Answer answer;
};

// A question in a message box whose buttons say what they do, in Russian whatever Qt's own
// translation offers. The answer of the button pressed; a box closed without one answers as its
// last button, the one that does nothing.
template <class Answer>
Answer Ask(QWidget* parent, const QString& text, const QString& detail,
           const std::initializer_list<Choice<Answer>>& choices, std::size_t defaultButton)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    std::vector<std::pair<const QAbstractButton*, Answer>> answers;
    for (const Choice<Answer>& choice : choices) {
        QPushButton* button = box.addButton(QString::fromUtf8(choice.label), choice.role);
        if (answers.size() == defaultButton)
            box.setDefaultButton(button);
        answers.emplace_back(button, choice.answer);
    }
    box.exec();
    for (const auto& [button, answer] : answers) {
        if (button == box.clickedButton())
            return answer;
    }
    return answers.back().second;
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
    return Ask<UnsavedEdits>(
        parent, QString::fromUtf8("Сохранить изменения в проекте?"),
        QString::fromUtf8("Изменения на страницах ещё не сохранены в проекте. Без "
                          "сохранения они будут потеряны."),
        {{"Сохранить", QMessageBox::AcceptRole, UnsavedEdits::Save},
         {"Не сохранять", QMessageBox::DestructiveRole, UnsavedEdits::Discard},
         {"Отмена", QMessageBox::RejectRole, UnsavedEdits::Cancel}}, // Escape too
        0);
}

bool QtDialogs::askOverwriteTemplate(QWidget* parent, const QString& path)
{
    return Ask<bool>(parent,
                     QString::fromUtf8("Файл %1 содержит шаблон двери. Записать в него проект?")
                         .arg(QDir::toNativeSeparators(path)),
                     QString::fromUtf8("Шаблон станет проектом."),
                     {{"Да", QMessageBox::YesRole, true}, {"Нет", QMessageBox::NoRole, false}}, 1);
}

Dialogs::StaleScript QtDialogs::askStaleScript(QWidget* parent, ScriptUse use)
{
    const bool copy = use == ScriptUse::Copy;
    return Ask<StaleScript>(
        parent,
        copy ? QString::fromUtf8("Скрипт устарел. Обновить и скопировать?")
             : QString::fromUtf8("Скрипт устарел. Обновить и сохранить?"),
        QString::fromUtf8("Страницы изменились после того, как скрипт был составлен."),
        {{copy ? "Обновить и скопировать" : "Обновить и сохранить", QMessageBox::AcceptRole,
          StaleScript::UpdateFirst},
         {copy ? "Скопировать как есть" : "Сохранить как есть", QMessageBox::ActionRole,
          StaleScript::AsIs},
         {"Отмена", QMessageBox::RejectRole, StaleScript::Cancel}},
        0);
}

Dialogs::ExistingScript QtDialogs::askExistingScript(QWidget* parent, const QString& path)
{
    return Ask<ExistingScript>(
        parent,
        QString::fromUtf8("Файл %1 уже есть. Дописать скрипт в его конец или заменить файл?")
            .arg(QDir::toNativeSeparators(path)),
        QString::fromUtf8("«Дописать в конец» оставит всё, что в файле уже есть, и "
                          "добавит скрипт после последней строки."),
        {{"Дописать в конец", QMessageBox::AcceptRole, ExistingScript::Append},
         {"Заменить", QMessageBox::DestructiveRole, ExistingScript::Replace},
         {"Отмена", QMessageBox::RejectRole, ExistingScript::Cancel}},
        0);
}

bool QtDialogs::askOverwriteFile(QWidget* parent, const QString& path)
{
    return Ask<bool>(parent,
                     QString::fromUtf8("Файл %1 уже существует. Записать в него?")
                         .arg(QDir::toNativeSeparators(path)),
                     QString::fromUtf8("Ключи проекта заменят свои прежние значения, остальное "
                                       "содержимое файла останется."),
                     {{"Да", QMessageBox::YesRole, true}, {"Нет", QMessageBox::NoRole, false}}, 1);
}

Dialogs::ChangedOnDisk QtDialogs::askChangedOnDisk(QWidget* parent, const QString& path)
{
    return Ask<ChangedOnDisk>(
        parent,
        QString::fromUtf8("Файл %1 изменён другой программой после того, как Kelvaro "
                          "его прочитал.")
            .arg(QDir::toNativeSeparators(path)),
        QString::fromUtf8("«Сохранить всё равно» запишет данные страниц поверх "
                          "изменений, «Открыть заново» загрузит файл таким, каков он "
                          "теперь."),
        {{"Сохранить всё равно", QMessageBox::AcceptRole, ChangedOnDisk::SaveAnyway},
         {"Открыть заново", QMessageBox::ActionRole, ChangedOnDisk::Reopen},
         {"Отмена", QMessageBox::RejectRole, ChangedOnDisk::Cancel}},
        2);
}

bool QtDialogs::askRestore(QWidget* parent, const QDateTime& written)
{
    return Ask<bool>(
        parent, RestoreQuestion(written),
        QString::fromUtf8("Прошлый запуск Kelvaro завершился, не сохранив изменения на страницах. "
                          "Если не восстанавливать, копия будет удалена."),
        {{"Восстановить", QMessageBox::YesRole, true},
         {"Не восстанавливать", QMessageBox::NoRole, false}},
        0);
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
