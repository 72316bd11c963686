// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"

#include <QObject>
#include <QString>
#include <functional>

class IniFile;
class QMimeData;
class QWidget;

// Files dropped on the window: a project opens wherever it lands; a door template (section Door
// alone) loads into the door page on show, as picking a preset there does; anything else changes
// nothing. While a file is dragged, only cheap facts decide (one local regular file, no larger
// than any template or project): nothing is read, however large the file or slow its disk. The
// file is read once, when it lands, and its action runs after the drop event has returned, so the
// file manager is not kept waiting by an error box. Text dragged between the boxes is left to
// them.
class FileDrops : public QObject
{
public:
    struct Actions {
        std::function<int()> shownPage; // 0 location, 1 door in, 2 door out, 3 result
        std::function<void(const IniFile&)> openProject;
        std::function<void(Page, const IniFile&)> loadTemplate;
    };

    // Watches the window and every control in it that takes drops of its own.
    FileDrops(QWidget* window, Actions actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one local regular file dragged, or an empty text when the drag is refused.
    static QString droppable(const QMimeData* mime);
    void landed(const QString& path);

    Actions actions_;
    QString dragged_; // decided when the drag enters; a move over the window decides nothing
};
