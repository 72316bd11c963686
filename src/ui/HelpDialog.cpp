// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

// Fills and shows a window's help dialog: a list of key shortcuts and a block of program facts.
// ShowFor is the entry: it looks for a HelpDialog among the window's direct children, makes one if
// there is none, and has listKeys rebuild the list before each showing, so shortcuts changed since
// are picked up. The constructor builds only the fixed parts and leaves the list empty. listKeys
// dereferences the window, so it must not be null.
void HelpDialog::ShowFor(QWidget* window)
{
    auto* dialog = window->findChild<HelpDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new HelpDialog(window);
    dialog->listKeys();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

HelpDialog::HelpDialog(QWidget* window)
    : QDialog(window), window_(window), keys_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("HelpDialog"));
    setWindowTitle(QString::fromUtf8("Справка — Kelvaro"));

    keys_->setObjectName(QStringLiteral("KeysList"));
    keys_->setColumnCount(2);
    keys_->setHeaderLabels({QString::fromUtf8("Клавиши"), QString::fromUtf8("Команда")});
    keys_->setRootIsDecorated(false);
    keys_->setAccessibleName(QString::fromUtf8("Клавиши окна"));
    keys_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* keysBox = new QGroupBox(QString::fromUtf8("Клавиши"), this);
    auto* keysLayout = new QVBoxLayout(keysBox);
    keysLayout->addWidget(keys_);
    auto* enter = new QLabel(QString::fromUtf8("Enter нажимает «Далее >» страницы (на странице "
                                               "«Результат»: «Скопировать в буфер»)."),
                             keysBox);
    enter->setWordWrap(true);
    keysLayout->addWidget(enter);

    auto* aboutBox = new QGroupBox(QString::fromUtf8("О программе"), this);
    auto* about = new QLabel(AboutText(), aboutBox);
    about->setObjectName(QStringLiteral("AboutText"));
    // As plain text, the "\n" breaks of AboutText show as line breaks.
    about->setTextFormat(Qt::PlainText);
    about->setTextInteractionFlags(Qt::TextBrowserInteraction);
    auto* aboutLayout = new QVBoxLayout(aboutBox);
    aboutLayout->addWidget(about);

    // A button of our own: its caption is Russian whether Qt's translation is installed or not.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("Закрыть"), QDialogButtonBox::RejectRole);
    // reject() only hides the dialog, which stays the window's child for ShowFor to find again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keysBox, 1);
    layout->addWidget(aboutBox);
    layout->addWidget(buttons);
    resize(420, 400);
}

QString HelpDialog::AboutText()
{
    // The three arguments go in by one arg() call, so a "%" in one of them is not taken for a
    // place marker.
    return QString::fromUtf8("Kelvaro %1\n"
                             "Мастер команд построения локации и её дверей для русской "
                             "текстовой игры.\n"
                             "Лицензия: GPL-3.0-or-later (GNU General Public License версии 3 "
                             "или любой более поздней)\n"
                             "Домашняя страница: %2\n"
                             "Qt %3")
        .arg(QCoreApplication::applicationVersion(), QStringLiteral(KELVARO_HOMEPAGE),
             QString::fromLatin1(qVersion()));
}

void HelpDialog::listKeys()
{
    keys_->clear();
    for (const QAction* action : window_->actions()) {
        // shortcut() is the first of shortcuts(), so an action without keys gets no row.
        if (action->shortcut().isEmpty())
            continue;
        QString command = action->text().isEmpty() ? action->toolTip() : action->text();
        // Drops the mnemonic mark but keeps a doubled one as a single "&": "&Open" becomes "Open",
        // "A && B" becomes "A & B".
        command.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        keys_->addTopLevelItem(new QTreeWidgetItem({keys.join(QStringLiteral(", ")), command}));
    }
}
