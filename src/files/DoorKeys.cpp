// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorKeys.h"

#include "files/IniFile.h"
#include "files/ScratchFile.h"
#include "files/IntegerValue.h"
#include "model/Cp1251.h"
#include "model/FieldTable.h"
#include "wizard/WizardModel.h"

#include <QDir>
#include <QFileInfo>

#include <cassert>

namespace
{

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

using F = Field;
using K = KeyForm;

constexpr FileKey kDoorKeys[] = {
    {"name0", F::Nominative, K::Text},
    {"name1", F::Genitive, K::Text},
    {"name2", F::Dative, K::Text},
    {"name3", F::Accusative, K::Text},
    {"name4", F::Instrumental, K::Text},
    {"name5", F::Prepositional, K::Text},
    {"sex", F::Gender, K::Gender},
    {"desc", F::ShortDescription, K::Text},
    {"mat1", F::Material, K::EntryIndex},
    {"mat2", F::MaterialKind, K::EntryIndex},
    {"weight", F::Weight, K::Text},
    {"volume", F::Volume, K::Text},
    {"open", F::CanOpen, K::Flag},
    {"password", F::HasLock, K::Password},
    {"napr", F::Directional, K::Flag},
    // Rooms set from code make no door code, and the saved code comes after them anyway.
    {"door_place", F::FromRoom, K::Text, true},
    {"door", F::ToRoom, K::Text, true},
    {"kod", F::DoorCode, K::Text, true},
    {"side", F::Side, K::EntryIndex},
    {"status", F::PassStatus, K::EntryIndex},
    {"deistv", F::Actions, K::EntryIndex},
    {"tpl1", F::EntryTemplate, K::Text},
    {"tpl2", F::ExitTemplate, K::Text},
    {"tpl3", F::FlyInTemplate, K::Text},
    {"tpl4", F::FlyOutTemplate, K::Text},
};

// No value read from a file holds a line break, so this default tells a missing key apart.
constexpr std::string_view kAbsent = "\n";

} // namespace

void WriteKeys(IniFile& ini, std::string_view section, const WizardModel& model, Page page,
               FileKeys keys, bool withProjectKeys)
{
    for (const FileKey& k : keys) {
        if (k.projectOnly && !withProjectKeys)
            continue;
        switch (k.form) {
        case KeyForm::Text:
            ini.writeString(section, k.key, model.text(page, k.field));
            break;
        case KeyForm::EntryIndex:
            ini.writeString(section, k.key, std::to_string(model.listIndex(page, k.field)));
            break;
        case KeyForm::Flag:
            ini.writeString(section, k.key, Flag(model.flag(page, k.field)));
            break;
        case KeyForm::Gender: {
            const Gender gender = *FieldValue<Gender>(model.door(page), k.field);
            if (gender != Gender::None) // no gender, no line: an existing one keeps its value
                ini.writeString(section, k.key, std::to_string(static_cast<int>(gender)));
            break;
        }
        case KeyForm::Password:
            // The game takes the lock's password in clear; an unlocked door stores an empty one.
            ini.writeString(section, k.key,
                            model.flag(page, k.field) ? model.text(page, Field::LockPassword)
                                                      : std::string());
            break;
        }
    }
}

void WriteDoorKeys(IniFile& ini, std::string_view section, const WizardModel& model, Page door,
                   bool withPlaces)
{
    WriteKeys(ini, section, model, door, kDoorKeys, withPlaces);
}

std::optional<FileError> FlushOrFail(IniFile& ini)
{
    if (ini.flush())
        return std::nullopt;
    FileError error{QStringLiteral("Unable to write to %1").arg(ShownPath(ini.path())),
                    ini.error(), QString()};
    if (error.cause == FileErrc::RestoreFailed || error.cause == FileErrc::BackupInTheWay) {
        const QFileInfo file(ShownPath(ini.path()));
        const QString backup = QDir(file.absolutePath())
                                   .filePath(QFile::decodeName(BackupName(
                                       QFile::encodeName(file.fileName()).toStdString())
                                                                   .c_str()));
        if (QFileInfo::exists(backup))
            error.backup = QDir::toNativeSeparators(backup);
    }
    return error;
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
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

bool PageKeyReader::read(const FileKey& key)
{
    switch (key.form) {
    case KeyForm::Text:
        text(key.key, key.field);
        return true;
    case KeyForm::EntryIndex:
        if (ini_.readString(section_, key.key, kAbsent) == kAbsent)
            return true; // the list stays as it is, and no refill runs
        if (!list(key.key, key.field))
            return false;
        if (FieldInfoOf(key.field).reaction == Reaction::MaterialKinds)
            model_.RefillMaterialKinds(page_);
        return true;
    case KeyForm::Flag:
        flag(key.key, key.field);
        return true;
    case KeyForm::Gender:
    case KeyForm::Password:
        break;
    }
    assert(false && "a key the section's reader reads itself");
    return true;
}

void PageKeyReader::text(const char* key, Field field)
{
    // A missing key leaves the field as it is, however long, and runs no reaction.
    const std::string read = value(key, kAbsent);
    if (read != kAbsent)
        model_.setText(page_, field, read);
}

bool PageKeyReader::list(const char* key, Field field)
{
    const std::string read = value(key, kAbsent);
    if (read == kAbsent)
        return true;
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

std::optional<QString> ReadKeys(const IniFile& ini, std::string_view section, WizardModel& model,
                                Page page, FileKeys keys)
{
    PageKeyReader read(ini, section, model, page);
    for (const FileKey& key : keys) {
        if (!read.read(key))
            return read.error;
    }
    return std::nullopt;
}

std::optional<QString> ReadDoorKeys(const IniFile& ini, std::string_view section,
                                    WizardModel& model, Page door, DoorKeyForm form)
{
    const bool project = form == DoorKeyForm::Project;
    PageKeyReader read(ini, section, model, door);
    // The nominative comes first: its reaction derives the forms and the short description,
    // which the file's own keys then replace where it has them. The material comes before its
    // kind, so the kind is an entry of the list the material offers.
    for (const FileKey& key : kDoorKeys) {
        if (key.projectOnly && !project)
            continue;
        if (key.form == KeyForm::Gender) {
            model.setGender(door, Gender::None);
            // A project writes no sex line for a door without a gender; a template without one
            // is a man's.
            const std::string sex = read.value(key.key, project ? "" : "0");
            const char* genders[] = {"0", "1", "2", "3"};
            for (int g = 0; g < 4; ++g) {
                if (sex == genders[g])
                    model.setGender(door, static_cast<Gender>(g));
            }
        } else if (key.form == KeyForm::Password && project) {
            // Only a locked door's password is written, so a non-empty one means the lock was set.
            const DoorRecord& d = model.door(door);
            const std::string password =
                read.value(key.key, d.hasLock ? d.lockPassword : std::string());
            model.setFlag(door, Field::HasLock, !password.empty());
            model.setText(door, Field::LockPassword, password);
        } else if (key.form == KeyForm::Password) {
            read.flag(key.key, key.field); // the password's text itself is never loaded
        } else if (!read.read(key)) {
            return read.error;
        }
    }
    return std::nullopt;
}

bool HoldsAnyKey(const IniFile& ini, std::string_view section, FileKeys keys)
{
    for (const FileKey& key : keys) {
        if (ini.readString(section, key.key, kAbsent) != kAbsent)
            return true;
    }
    return false;
}

bool HoldsDoorKeys(const IniFile& ini, std::string_view section)
{
    return HoldsAnyKey(ini, section, kDoorKeys);
}
