// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class RecentProjects;

// The window's commands that have a key: each is an action of the window, so that its key works
// on every page and the keys dialog finds it, and the project ones also stand in the menu part
// of "Загрузить проект", with the recent projects.
class WindowCommands : public QObject
{
    Q_OBJECT

public:
    // What the commands run: the same as the buttons and keys that ran them before.
    struct Handlers {
        std::function<void()> newProject;
        std::function<void()> open;
        std::function<void()> save;
        std::function<void()> help;
        std::function<void()> quit;
        std::function<void(const QString&)> openFile;
    };

    WindowCommands(QWidget* window, QToolButton* projectButton, RecentProjects& recent,
                   Handlers handlers);

private:
    QAction* addCommand(QWidget* window, const char* name, const char* text,
                        const QKeySequence& key, const std::function<void()>& handler);
    void fillRecent(); // the menu's recent part, as the list is when the menu opens

    RecentProjects& recent_;
    Handlers handlers_;
    QMenu* menu_ = nullptr;
    QAction* clearRecent_ = nullptr;
    QList<QAction*> recentItems_;
};
