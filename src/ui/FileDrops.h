// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// Files dropped on the window: a project opens wherever it lands; a door template (section Door
// alone) loads into the door page on show, as picking a preset there does; anything else, more
// than one file, or a template over another page is refused while it is dragged, so nothing
// changes. Text dragged between the boxes is left to them.
class FileDrops : public QObject
{
public:
    struct Actions {
        std::function<int()> shownPage; // 0 location, 1 door in, 2 door out, 3 result
        std::function<void(const QString&)> openProject;
        std::function<void(Page, const QString&)> loadTemplate;
    };

    // Watches the window and every control in it that takes drops of its own.
    FileDrops(QWidget* window, Actions actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Refused, Project, Template };
    struct Decision {
        Kind kind = Kind::Refused;
        QString path;
        Page door = Page::DoorIn;
    };
    Decision decide(const QMimeData* mime) const;

    Actions actions_;
    Decision dragged_; // decided when the drag enters; a move over the window reads no file
};
