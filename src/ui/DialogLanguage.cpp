// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLanguage.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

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

    // Cells the two tests below don't pick, and roles other than display such as icons and
    // alignment, reach the base proxy unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            // `index` belongs to this proxy, while the file model's isDir, size and lastModified
            // take its own indexes.
            const QModelIndex file = mapToSource(index);
            if (index.column() == kSizeColumn && !files->isDir(file))
                return RussianFileSize(files->size(file));
            if (index.column() == kDateColumn)
                return RussianLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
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
    // Stops at the last unit however large the amount, so `units[unit]` stays in range. 1536 bytes
    // take one step: 1.5, shown as "1,50 КБ".
    while (amount >= 1024 && unit + 1 < units.size()) {
        amount /= 1024;
        ++unit;
    }
    // Plain bytes are printed from the integer, without decimals.
    const QString number = unit == 0 ? RussianLocale().toString(bytes)
                                     : RussianLocale().toString(amount, 'f', 2);
    return number + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

void ListFilesInRussian(QFileDialog& dialog)
{
    // The dialog owns the proxy as its parent, and setProxyModel puts the dialog's file model
    // under it as sourceModel().
    dialog.setProxyModel(new RussianFileList(&dialog));
}
