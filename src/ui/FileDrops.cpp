// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDrops.h"

#include "files/ProjectFile.h"

#include <QDropEvent>
#include <QMimeData>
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

FileDrops::Decision FileDrops::decide(const QMimeData* mime) const
{
    Decision decision;
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return decision;
    decision.path = urls.constFirst().toLocalFile();
    switch (KindOfFile(decision.path)) {
    case KelvaroFileKind::Project:
        decision.kind = Kind::Project;
        break;
    case KelvaroFileKind::DoorTemplate: {
        const int page = actions_.shownPage();
        if (page == 1 || page == 2) {
            decision.kind = Kind::Template;
            decision.door = page == 1 ? Page::DoorIn : Page::DoorOut;
        }
        break;
    }
    case KelvaroFileKind::Other:
        break;
    }
    return decision;
}

bool FileDrops::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasUrls())
        return false; // text moved between boxes
    // The file is read again when it lands: it may have changed while it was dragged.
    if (type != QEvent::DragMove)
        dragged_ = decide(drop->mimeData());
    const Decision& decision = dragged_;
    if (decision.kind == Kind::Refused) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        const Decision landed = decision; // an error box may take another drag meanwhile
        if (landed.kind == Kind::Project)
            actions_.openProject(landed.path);
        else
            actions_.loadTemplate(landed.door, landed.path);
    }
    return true;
}
