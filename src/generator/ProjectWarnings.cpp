// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/ProjectWarnings.h"

#include "generator/RequiredFields.h"
#include "model/EntryKey.h"
#include "model/UserRooms.h"

#include <algorithm>
#include <set>

namespace
{

// The first match in list order wins. The pointer leads into `projects`, so it holds only while
// that vector is unchanged; null means no project has the identifier.
const SavedProject* ProjectWithId(const std::vector<SavedProject>& projects, const std::string& id)
{
    for (const SavedProject& project : projects) {
        if (project.id == id)
            return &project;
    }
    return nullptr;
}

// As ProjectWithId, but a project matches if any one of its door codes equals `code`.
const SavedProject* ProjectWithCode(const std::vector<SavedProject>& projects,
                                    const std::string& code)
{
    for (const SavedProject& project : projects) {
        if (std::find(project.doorCodes.begin(), project.doorCodes.end(), code) !=
            project.doorCodes.end())
            return &project;
    }
    return nullptr;
}

// An empty code is skipped, as it would otherwise match an empty code saved in another project.
void CheckCode(std::vector<Finding>& findings, Page page, const std::string& code,
               const std::vector<SavedProject>& projects)
{
    if (code.empty())
        return;
    if (const SavedProject* other = ProjectWithCode(projects, code))
        findings.push_back({FindingKind::CodeTaken, page, Field::DoorCode, other->fileName});
}

// Each unknown key is told once: the way back names the way in's rooms again.
void CheckRooms(std::vector<Finding>& findings, Page page, const DoorRecord& door,
                const std::string& newRoom, const Catalogue& rooms, std::set<std::string>& told)
{
    for (Field field : {Field::FromRoom, Field::ToRoom}) {
        const std::string key =
            EntryKey(field == Field::FromRoom ? door.fromRoom.text : door.toRoom.text);
        // `newRoom` is the identifier of the location being made, which counts as known even if
        // the catalogue lacks it. The insert comes last, so only keys that failed the lookup are
        // recorded; its `second` is false for a key already told, which stops a repeat.
        if (!key.empty() && key != newRoom && FindRoomByKey(rooms, key) < 0 &&
            told.insert(key).second)
            findings.push_back({FindingKind::UnknownRoom, page, field, key});
    }
}

} // namespace

// Appends to `findings` and changes nothing else. `otherProjects` must not include the project
// being checked, or its own identifier and codes would be reported as taken.
void CheckAgainstProjects(std::vector<Finding>& findings, const LocationRecord& location,
                          const DoorRecord& doorIn, const DoorRecord& doorOut, ResultKind kind,
                          const Catalogue& rooms, const std::vector<SavedProject>& otherProjects)
{
    const bool writesIn = WritesBlock(kind, Page::DoorIn);
    const bool writesOut = WritesBlock(kind, Page::DoorOut);
    if (WritesBlock(kind, Page::Location) && !location.id.empty()) {
        if (const SavedProject* other = ProjectWithId(otherProjects, location.id))
            findings.push_back({FindingKind::IdTaken, Page::Location, Field::Id, other->fileName});
    }
    if (writesIn)
        CheckCode(findings, Page::DoorIn, doorIn.doorCode, otherProjects);
    // The way back shares the way in's code; the same clash is told once.
    if (writesOut && !(writesIn && doorOut.doorCode == doorIn.doorCode))
        CheckCode(findings, Page::DoorOut, doorOut.doorCode, otherProjects);
    // One set serves both doors, so a key unknown on both pages is reported on the way in's page,
    // which is checked first.
    std::set<std::string> told;
    if (writesIn)
        CheckRooms(findings, Page::DoorIn, doorIn, location.id, rooms, told);
    if (writesOut)
        CheckRooms(findings, Page::DoorOut, doorOut, location.id, rooms, told);
}
