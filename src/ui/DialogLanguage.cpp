// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLanguage.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QTranslator>

#include <array>

namespace
{

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// The dialog's own file model, with the size and date columns written anew.
class RussianFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            const QModelIndex file = mapToSource(index);
            if (index.column() == kSizeColumn && !files->isDir(file))
                return RussianFileSize(files->size(file));
            if (index.column() == kDateColumn)
                return RussianLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The words Qt's Russian translation of Qt 6.4 lacks: the type column's names for what has no
// MIME type of its own.
class MissingQtWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        static const std::array<std::pair<const char*, const char*>, 4> kFileKinds = {{
            {"Folder", "Папка"},
            {"Drive", "Диск"},
            {"Shortcut", "Ярлык"},
            {"Unknown", "Неизвестный"},
        }};
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0) {
            for (const auto& [english, russian] : kFileKinds) {
                if (qstrcmp(sourceText, english) == 0)
                    return QString::fromUtf8(russian);
            }
        }
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

// Gives each file dialog the list above before it is first shown, wherever it was created.
class FileDialogWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            if (dialog && !dialog->proxyModel())
                dialog->setProxyModel(new RussianFileList(dialog));
        }
        return false;
    }
};

} // namespace

QLocale RussianLocale()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

QString RussianFileSize(qint64 bytes)
{
    static const std::array<const char*, 5> units = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
    std::size_t unit = 0;
    double amount = static_cast<double>(bytes);
    while (amount >= 1024 && unit + 1 < units.size()) {
        amount /= 1024;
        ++unit;
    }
    const QString number = unit == 0 ? RussianLocale().toString(bytes)
                                     : RussianLocale().toString(amount, 'f', 2);
    return number + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

void ListFilesInRussian(QApplication& app)
{
    app.installEventFilter(new FileDialogWatch(&app));
    // Searched before Qt's own translation, which stays in charge of every other word.
    QApplication::installTranslator(new MissingQtWords(&app));
}
