// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorKeys.h"

#include "files/IniFile.h"
#include "files/IntegerValue.h"
#include "model/Cp1251.h"
#include "wizard/WizardModel.h"

#include <QDir>
#include <QFileInfo>

namespace
{

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

constexpr const char* kDoorKeys[] = {
    "name0", "name1",  "name2",  "name3", "name4",      "name5", "sex",  "desc",   "mat1",
    "mat2",  "weight", "volume", "open",  "password",   "napr",  "side", "status", "deistv",
    "tpl1",  "tpl2",   "tpl3",   "tpl4",  "door_place", "door",  "kod",
};

// No value read from a file holds a line break, so this default tells a missing key apart.
constexpr std::string_view kAbsent = "\n";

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

PageKeyReader::PageKeyReader(const IniFile& ini, std::string_view section, WizardModel& model,
                             Page page)
    : ini_(ini), section_(section), model_(model), page_(page)
{
}

std::string PageKeyReader::value(const char* key, std::string_view defaultValue) const
{
    return ini_.readString(section_, key, defaultValue);
}

void PageKeyReader::text(const char* key, Field field)
{
    model_.setText(page_, field, value(key, model_.text(page_, field)));
}

bool PageKeyReader::list(const char* key, Field field)
{
    const std::string read = value(key, std::to_string(model_.listIndex(page_, field)));
    const std::optional<int> index = ParseIntegerValue(read);
    if (!index) {
        error = QStringLiteral("'%1' is not a valid integer value").arg(FromCp1251(read));
        return false;
    }
    model_.setListIndex(page_, field, *index);
    return true;
}

void PageKeyReader::flag(const char* key, Field field)
{
    model_.setFlag(page_, field, value(key, "0") == "1");
}

std::optional<QString> ReadDoorKeys(const IniFile& ini, std::string_view section,
                                    WizardModel& model, Page door, DoorKeyForm form)
{
    const bool project = form == DoorKeyForm::Project;
    PageKeyReader read(ini, section, model, door);
    // The nominative comes first: its reaction derives the forms and the short description,
    // which the file's own keys then replace where it has them.
    read.text("name0", Field::Nominative);
    read.text("name1", Field::Genitive);
    read.text("name2", Field::Dative);
    read.text("name3", Field::Accusative);
    read.text("name4", Field::Instrumental);
    read.text("name5", Field::Prepositional);

    model.setGender(door, Gender::None);
    // A project writes no sex line for a door without a gender; a template without one is a man's.
    const std::string sex = read.value("sex", project ? "" : "0");
    const char* genders[] = {"0", "1", "2", "3"};
    for (int g = 0; g < 4; ++g) {
        if (sex == genders[g])
            model.setGender(door, static_cast<Gender>(g));
    }

    read.text("desc", Field::ShortDescription);
    if (!read.list("mat1", Field::Material))
        return read.error;
    model.RefillMaterialKinds(door); // setting a list from code runs no reaction
    // Read after the refill, so the kind is an entry of the list the material offers.
    if (!read.list("mat2", Field::MaterialKind))
        return read.error;
    read.text("weight", Field::Weight);
    read.text("volume", Field::Volume);
    read.flag("open", Field::CanOpen);
    if (project) {
        // Only a locked door's password is written, so a non-empty one means the lock was set.
        const DoorRecord& d = model.door(door);
        const std::string password =
            read.value("password", d.hasLock ? d.lockPassword : std::string());
        model.setFlag(door, Field::HasLock, !password.empty());
        model.setText(door, Field::LockPassword, password);
    } else {
        read.flag("password", Field::HasLock); // the password's text itself is never loaded
    }
    read.flag("napr", Field::Directional);
    if (project) {
        // Rooms set from code make no door code, and the saved code comes after them anyway.
        read.text("door_place", Field::FromRoom);
        read.text("door", Field::ToRoom);
        read.text("kod", Field::DoorCode);
    }
    if (!read.list("side", Field::Side) || !read.list("status", Field::PassStatus) ||
        !read.list("deistv", Field::Actions))
        return read.error;
    read.text("tpl1", Field::EntryTemplate);
    read.text("tpl2", Field::ExitTemplate);
    read.text("tpl3", Field::FlyInTemplate);
    read.text("tpl4", Field::FlyOutTemplate);
    return std::nullopt;
}

namespace
{

template <class Keys>
bool AnyPresent(const IniFile& ini, std::string_view section, const Keys& keys)
{
    for (const char* key : keys) {
        if (ini.readString(section, key, kAbsent) != kAbsent)
            return true;
    }
    return false;
}

} // namespace

bool HoldsDoorKeys(const IniFile& ini, std::string_view section)
{
    return AnyPresent(ini, section, kDoorKeys);
}

bool HoldsAnyKey(const IniFile& ini, std::string_view section,
                 std::initializer_list<const char*> keys)
{
    return AnyPresent(ini, section, keys);
}
