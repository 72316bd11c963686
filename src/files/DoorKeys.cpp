// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorKeys.h"

#include "files/IniFile.h"
#include "model/Records.h"

#include <QDir>
#include <QFileInfo>

namespace
{

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

void WriteDoorKeys(IniFile& ini, std::string_view section, const DoorRecord& door, bool withPlaces)
{
    const auto put = [&](std::string_view key, const std::string& value) {
        ini.writeString(section, key, value);
    };
    put("name0", door.names.nominative);
    put("name1", door.names.genitive);
    put("name2", door.names.dative);
    put("name3", door.names.accusative);
    put("name4", door.names.instrumental);
    put("name5", door.names.prepositional);
    if (door.gender != Gender::None) // no gender, no line: an existing one keeps its value
        put("sex", std::to_string(static_cast<int>(door.gender)));
    put("desc", door.shortDescription);
    put("mat1", std::to_string(door.material));
    put("mat2", std::to_string(door.materialKind));
    put("weight", door.weight);
    put("volume", door.volume);
    put("open", Flag(door.canOpen));
    // The game takes the lock's password in clear; an unlocked door stores an empty one.
    put("password", door.hasLock ? door.lockPassword : std::string());
    put("napr", Flag(door.directional));
    if (withPlaces) {
        put("door_place", door.fromRoom.text);
        put("door", door.toRoom.text);
        put("kod", door.doorCode);
    }
    put("side", std::to_string(door.side));
    put("status", std::to_string(door.passStatus));
    put("deistv", std::to_string(door.actions));
    put("tpl1", door.entryTemplate);
    put("tpl2", door.exitTemplate);
    put("tpl3", door.flyInTemplate);
    put("tpl4", door.flyOutTemplate);
}

std::optional<QString> FlushOrFail(IniFile& ini)
{
    if (ini.flush())
        return std::nullopt;
    return QStringLiteral("Unable to write to %1")
        .arg(QDir::toNativeSeparators(QFileInfo(ini.path()).absoluteFilePath()));
}
