// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/BuilderWorld.h"

#include "files/SavedProjectsFile.h"
#include "files/UserRoomFile.h"
#include "model/Cp1251.h"
#include "model/EntryKey.h"
#include "wizard/WizardModel.h"

#include <QFileInfo>

namespace
{

// Records are stored and compared in this absolute form, so a project opened by a relative path
// still matches its own record. Symbolic links are not resolved.
QString Canonical(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

} // namespace

void LoadBuilderWorld(WizardModel& model, const QString& currentProject)
{
    // Empty for a new project, so no existing file is then left out as the current one.
    const QString current = Canonical(currentProject);
    std::vector<SavedProject> others;
    for (const ProjectRecord& record : ReadProjectRecords(SavedProjectsFilePath())) {
        // A project deleted since, or moved, uses nothing any more.
        if (record.path == current || !QFileInfo(record.path).isFile())
            continue;
        others.push_back({ToCp1251(QFileInfo(record.path).fileName()), record.id,
                          {record.codeIn, record.codeOut}});
    }
    model.setBuilderWorld(ReadUserRooms(UserRoomFilePath()), std::move(others));
}

void RecordSavedProject(const WizardModel& model, const QString& path)
{
    const std::string key = EntryKey(model.location().id);
    // An identifier whose key comes out empty adds no room, but the project record below is still
    // stored.
    if (!key.empty())
        AddUserRoom(UserRoomFilePath(), {key, model.location().names.nominative});
    // The path must go through Canonical here too, or LoadBuilderWorld would count the open
    // project among the others.
    StoreProjectRecord(SavedProjectsFilePath(), {model.location().id, model.doorIn().doorCode,
                                                 model.doorOut().doorCode, Canonical(path)});
}
