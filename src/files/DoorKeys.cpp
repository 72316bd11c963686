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
#include <set>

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

// The keys a project holds beside a template's.
constexpr const char* kLockedWithoutPassword = "zamok";
constexpr const char* kFullDescription = "full";

// Blanks an INI read takes off a value's ends.
bool IsIniBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\r';
}

// A piece of a multi-line text stays well within what any INI read returns (2047 here).
constexpr std::size_t kPieceLength = 1024;

// The numbers of a comma-separated list; anything else in it is passed over.
std::set<int> NumbersOf(const std::string& list)
{
    std::set<int> numbers;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (const auto number =
                ParseIntegerValue(std::string_view(list).substr(start, end - start)))
            numbers.insert(*number);
        start = end + 1;
    }
    return numbers;
}

} // namespace

void WriteKeys(IniFile& ini, std::string_view section, const WizardModel& model, Page page,
               FileKeys keys, bool withProjectKeys)
{
    for (const FileKey& k : keys) {
        if (k.projectOnly && !withProjectKeys)
            continue;
        switch (k.form) {
        case KeyForm::Text:
            ini.writeString(section, k.key,
                            withProjectKeys ? ExactValue(model.text(page, k.field))
                                            : model.text(page, k.field));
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
        case KeyForm::Password: {
            // The game takes the lock's password in clear; an unlocked door stores an empty one.
            const std::string password =
                model.flag(page, k.field) ? model.text(page, Field::LockPassword) : std::string();
            ini.writeString(section, k.key, withProjectKeys ? ExactValue(password) : password);
            break;
        }
        }
    }
}

void WriteDoorKeys(IniFile& ini, std::string_view section, const WizardModel& model, Page door,
                   bool withPlaces)
{
    WriteKeys(ini, section, model, door, kDoorKeys, withPlaces);
}

std::string ExactValue(std::string value)
{
    const bool blankAtAnEnd =
        !value.empty() && (IsIniBlank(value.front()) || IsIniBlank(value.back()));
    const bool enclosed = value.size() >= 2 && value.front() == value.back() &&
                          (value.front() == '"' || value.front() == '\'');
    if (blankAtAnEnd || enclosed)
        return '"' + value + '"';
    return value;
}

bool HoldsKey(const IniFile& ini, std::string_view section, std::string_view key)
{
    return ini.readString(section, key, kAbsent) != kAbsent;
}

void WriteTextLines(IniFile& ini, std::string_view section, std::string_view key,
                    const std::string& text)
{
    const std::string name(key);
    if (text.empty() && !HoldsKey(ini, section, name))
        return;
    std::vector<std::string> pieces;
    std::string joins;
    for (std::size_t start = 0; !text.empty();) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        std::size_t at = 0;
        do {
            if (at > 0)
                joins += (joins.empty() ? "" : ",") + std::to_string(pieces.size() + 1);
            pieces.push_back(line.substr(at, kPieceLength));
            at += kPieceLength;
        } while (at < line.size());
        if (end == std::string::npos)
            break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    ini.writeString(section, name, std::to_string(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        ini.writeString(section, name + std::to_string(i + 1), ExactValue(pieces[i]));
    if (!joins.empty() || HoldsKey(ini, section, name + "_join"))
        ini.writeString(section, name + "_join", joins);
}

std::optional<std::string> ReadTextLines(const IniFile& ini, std::string_view section,
                                         std::string_view key)
{
    const std::string name(key);
    if (!HoldsKey(ini, section, name))
        return std::nullopt;
    const int count = ParseIntegerValue(ini.readString(section, name, "")).value_or(0);
    const std::set<int> joins = NumbersOf(ini.readString(section, name + "_join", ""));
    std::string text;
    // A piece that is missing ends the text: a count edited by hand never runs on for long.
    for (int i = 1; i <= count && HoldsKey(ini, section, name + std::to_string(i)); ++i) {
        if (i > 1 && joins.count(i) == 0)
            text += '\n';
        text += ini.readString(section, name + std::to_string(i), "");
    }
    return text;
}

void WriteDoorProjectKeys(IniFile& ini, std::string_view section, const WizardModel& model,
                          Page door)
{
    const DoorRecord& d = model.door(door);
    const bool lockedWithoutPassword = d.hasLock && d.lockPassword.empty();
    if (lockedWithoutPassword || HoldsKey(ini, section, kLockedWithoutPassword))
        ini.writeString(section, kLockedWithoutPassword, Flag(lockedWithoutPassword));
    WriteTextLines(ini, section, kFullDescription, d.fullDescription);
}

std::optional<FileError> FlushOrFail(IniFile& ini)
{
    if (ini.flush())
        return std::nullopt;
    FileError error{QStringLiteral("Unable to write to %1").arg(ShownPath(ini.path())),
                    ini.error(), QString()};
    const QString backup = QDir::toNativeSeparators(ini.backupPath());
    if (error.cause == FileErrc::BackupInTheWay || error.cause == FileErrc::BackupNameTaken ||
        (error.cause == FileErrc::RestoreFailed && QFileInfo::exists(backup)))
        error.backup = backup;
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
            const bool lockedWithoutPassword = read.value(kLockedWithoutPassword, "0") == "1";
            model.setFlag(door, Field::HasLock, !password.empty() || lockedWithoutPassword);
            model.setText(door, Field::LockPassword, password);
        } else if (key.form == KeyForm::Password) {
            read.flag(key.key, key.field); // the password's text itself is never loaded
        } else if (!read.read(key)) {
            return read.error;
        }
    }
    if (project) {
        if (auto description = ReadTextLines(ini, section, kFullDescription))
            model.setText(door, Field::FullDescription, std::move(*description));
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
