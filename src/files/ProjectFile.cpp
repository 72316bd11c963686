// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProjectFile.h"

#include "files/DoorKeys.h"
#include "files/IniFile.h"
#include "wizard/WizardModel.h"

std::optional<QString> SaveProject(const WizardModel& model, const QString& path)
{
    IniFile ini(path);
    const LocationRecord& room = model.location();
    const auto put = [&](std::string_view key, const std::string& value) {
        ini.writeString("Room", key, value);
    };
    put("id", room.id);
    put("name0", room.names.nominative);
    put("name1", room.names.genitive);
    put("name2", room.names.dative);
    // In this section the last three forms stand in page order, unlike in the door sections.
    put("name3", room.names.prepositional);
    put("name4", room.names.accusative);
    put("name5", room.names.instrumental);
    put("zona", std::to_string(room.zone.index)); // a typed zone is no entry: -1
    put("type", std::to_string(room.locationType));
    WriteDoorKeys(ini, "Door", model.doorIn(), true);
    WriteDoorKeys(ini, "Door2", model.doorOut(), true);
    return FlushOrFail(ini);
}
