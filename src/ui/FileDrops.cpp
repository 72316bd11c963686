// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDrops.h"

#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "files/WholeFile.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

FileDrops::FileDrops(QWidget* window, Actions actions)
    : QObject(window), actions_(std::move(actions))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // A box under the cursor gets the drop before the window does, and would paste a file's
    // address as text; every widget is watched, since a box may hand its drops to an inner one.
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
}

QString FileDrops::droppable(const QMimeData* mime)
{
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    // One stat: no read, whatever the file.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileSize)
        return {};
    return path;
}

void FileDrops::landed(const QString& path)
{
    const IniFile ini(path);
    switch (KindOfFile(ini)) {
    case KelvaroFileKind::Project:
        actions_.openProject(ini);
        break;
    case KelvaroFileKind::DoorTemplate: {
        const int page = actions_.shownPage();
        if (page == 1 || page == 2) // a template belongs on a door page
            actions_.loadTemplate(page == 1 ? Page::DoorIn : Page::DoorOut, ini);
        break;
    }
    case KelvaroFileKind::Other:
        break;
    }
}

bool FileDrops::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasUrls())
        return false; // text moved between boxes
    if (type != QEvent::DragMove)
        dragged_ = droppable(drop->mimeData());
    if (dragged_.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, path = dragged_] { landed(path); });
    }
    return true;
}
