// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowCommands.h"

#include "ui/RecentProjects.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace
{

// A recent project as the menu shows it: the file's name, then its folder. An ampersand in
// either is shown as itself, not taken for a mnemonic.
QString RecentItemText(const QString& path)
{
    const QFileInfo file(path);
    QString text = QString::fromUtf8("%1 — %2")
                       .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}

} // namespace

WindowCommands::WindowCommands(QWidget* window, QToolButton* projectButton,
                               RecentProjects& recent, Handlers handlers)
    : recent_(recent), handlers_(std::move(handlers))
{
    menu_ = new QMenu(projectButton);
    menu_->setObjectName(QStringLiteral("ProjectMenu"));
    menu_->addAction(addCommand(window, "NewProjectAction", "Новый проект",
                                QKeySequence::New, handlers_.newProject));
    menu_->addAction(
        addCommand(window, "OpenProjectAction", "Открыть…", QKeySequence::Open, handlers_.open));
    menu_->addAction(addCommand(window, "SaveProjectAction", "Сохранить проект",
                                QKeySequence(Qt::CTRL | Qt::Key_S), handlers_.save));
    menu_->addSeparator();
    clearRecent_ = menu_->addAction(QString::fromUtf8("Очистить список"));
    clearRecent_->setObjectName(QStringLiteral("ClearRecentAction"));
    connect(clearRecent_, &QAction::triggered, this, [this] { recent_.clear(); });
    menu_->addSeparator();
    menu_->addAction(
        addCommand(window, "HelpAction", "Справка", QKeySequence(Qt::Key_F1), handlers_.help));
    addCommand(window, "QuitAction", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q), handlers_.quit);
    projectButton->setMenu(menu_);
    // Filled as it opens, and only then: nobody sees the list before, and the start reads no
    // recent file twice (the list itself has looked at each).
    connect(menu_, &QMenu::aboutToShow, this, [this] { fillRecent(); });
}

QAction* WindowCommands::addCommand(QWidget* window, const char* name, const char* text,
                                    const QKeySequence& key, const std::function<void()>& handler)
{
    auto* action = new QAction(QString::fromUtf8(text), window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    connect(action, &QAction::triggered, this, [handler] { handler(); });
    return action;
}

void WindowCommands::fillRecent()
{
    qDeleteAll(recentItems_);
    recentItems_.clear();
    for (const QString& path : recent_.paths()) {
        auto* item = new QAction(RecentItemText(path), menu_);
        item->setToolTip(QDir::toNativeSeparators(path));
        // A project gone since it was listed stays in sight until the next start.
        item->setEnabled(QFileInfo(path).isFile());
        connect(item, &QAction::triggered, this, [this, path] { handlers_.openFile(path); });
        menu_->insertAction(clearRecent_, item);
        recentItems_ << item;
    }
    clearRecent_->setEnabled(!recent_.paths().isEmpty());
}
