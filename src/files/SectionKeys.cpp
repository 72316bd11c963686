// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SectionKeys.h"

#include "files/IniFile.h"
#include "files/IntegerValue.h"
#include "model/Cp1251.h"
#include "model/FieldTable.h"
#include "wizard/WizardModel.h"

#include <set>
#include <vector>

namespace
{

// A piece stays well within what any INI read returns (2047 here).
constexpr std::size_t kPieceLength = 1024;

// Blanks an INI read takes off a value's ends.
bool IsIniBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\r';
}

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

std::string Numbered(std::string_view key, std::size_t number)
{
    return std::string(key) + std::to_string(number);
}

// The pieces of a long single-line text: `key`, then `key`_2, `key`_3, ...
std::string PieceKey(std::string_view key, std::size_t number)
{
    return number == 1 ? std::string(key) : std::string(key) + "_" + std::to_string(number);
}

// Removes `name(first)`, `name(first + 1)`, ... as long as the section holds them: what a
// reader would take for more pieces.
template <class Name>
void RemoveFrom(IniFile& ini, std::string_view section, std::size_t first, Name name)
{
    for (std::size_t n = first; HoldsKey(ini, section, name(n)); ++n)
        ini.removeKey(section, name(n));
}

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

void WriteRow(IniFile& ini, std::string_view section, const FileKeyRow& row, FileKind kind,
              const WizardModel& model, Page page)
{
    const bool project = kind == FileKind::Project;
    switch (row.form) {
    case ValueForm::Text:
        WriteLongText(ini, section, row.key, model.text(page, row.field), project);
        break;
    case ValueForm::EntryIndex:
        ini.writeString(section, row.key, std::to_string(model.listIndex(page, row.field)));
        break;
    case ValueForm::Flag:
        ini.writeString(section, row.key, Flag(model.flag(page, row.field)));
        break;
    case ValueForm::Gender: {
        const Gender gender = *FieldValue<Gender>(model.door(page), row.field);
        if (gender != Gender::None)
            ini.writeString(section, row.key, std::to_string(static_cast<int>(gender)));
        else if (project) // a project reads a missing line as no gender
            ini.removeKey(section, row.key);
        // A template reads a missing line as a man's: an existing one keeps its value.
        break;
    }
    case ValueForm::Password: {
        // The game takes the lock's password in clear; an unlocked door stores an empty one.
        const std::string password =
            model.flag(page, row.field) ? model.text(page, Field::LockPassword) : std::string();
        WriteLongText(ini, section, row.key, password, project);
        break;
    }
    case ValueForm::Lines:
        WriteTextLines(ini, section, row.key, model.text(page, row.field));
        break;
    case ValueForm::TypedZone: {
        const EditableList& zone = model.location().zone;
        if (zone.index < 0 && !zone.text.empty())
            WriteLongText(ini, section, row.key, zone.text, true);
        else
            RemoveLongText(ini, section, row.key);
        break;
    }
    case ValueForm::NoPassword: {
        const DoorRecord& d = model.door(page);
        if (d.hasLock && d.lockPassword.empty())
            ini.writeString(section, row.key, "1");
        else
            ini.removeKey(section, row.key);
        break;
    }
    }
}

// Reads one row; false, with `error` set, when a list value is no integer.
bool ReadRow(const IniFile& ini, std::string_view section, KeySection keys, const FileKeyRow& row,
             FileKind kind, WizardModel& model, Page page, std::optional<QString>& error)
{
    const bool project = kind == FileKind::Project;
    switch (row.form) {
    case ValueForm::Text:
        // A missing key leaves the field as it is, however long, and runs no reaction.
        if (auto text = ReadLongText(ini, section, row.key))
            model.setText(page, row.field, std::move(*text));
        return true;
    case ValueForm::EntryIndex: {
        const std::optional<std::string> read = ini.find(section, row.key);
        if (!read)
            return true; // the list stays as it is, and no refill runs
        const std::optional<int> index = ParseIntegerValue(*read);
        if (!index) {
            error = QStringLiteral("'%1' is not a valid integer value").arg(FromCp1251(*read));
            return false;
        }
        model.setListIndex(page, row.field, *index);
        // Setting a list from code runs no reaction; the material's refill must follow it.
        if (FieldInfoOf(row.field).reaction == Reaction::MaterialKinds)
            model.RefillMaterialKinds(page);
        return true;
    }
    case ValueForm::Flag:
        model.setFlag(page, row.field, ini.readString(section, row.key, "0") == "1");
        return true;
    case ValueForm::Gender: {
        model.setGender(page, Gender::None);
        // A project writes no sex line for a door without a gender; a template without one is a
        // man's.
        const std::string sex = ini.readString(section, row.key, project ? "" : "0");
        const char* genders[] = {"0", "1", "2", "3"};
        for (int g = 0; g < 4; ++g) {
            if (sex == genders[g])
                model.setGender(page, static_cast<Gender>(g));
        }
        return true;
    }
    case ValueForm::Password: {
        if (!project) {
            // A template ticks the lock when the value is "1" and never loads the text.
            model.setFlag(page, row.field, ini.readString(section, row.key, "0") == "1");
            return true;
        }
        // Only a locked door's password is written, so a non-empty one means the lock was set.
        const DoorRecord& d = model.door(page);
        const std::string password = ReadLongText(ini, section, row.key)
                                         .value_or(d.hasLock ? d.lockPassword : std::string());
        const FileKeyRow* noPassword = FileKeyOfForm(keys, ValueForm::NoPassword);
        const bool lockedWithoutPassword =
            noPassword && ini.readString(section, noPassword->key, "0") == "1";
        model.setFlag(page, row.field, !password.empty() || lockedWithoutPassword);
        model.setText(page, Field::LockPassword, password);
        return true;
    }
    case ValueForm::NoPassword:
        return true; // read with the password
    case ValueForm::Lines:
        if (auto text = ReadTextLines(ini, section, row.key))
            model.setText(page, row.field, std::move(*text));
        return true;
    case ValueForm::TypedZone:
        if (model.location().zone.index < 0) {
            if (auto text = ReadLongText(ini, section, row.key))
                model.setListText(page, row.field, std::move(*text));
        }
        return true;
    }
    return true;
}

} // namespace

void WriteSectionKeys(IniFile& ini, std::string_view section, KeySection keys, FileKind kind,
                      const WizardModel& model, Page page)
{
    for (const FileKeyRow& row : FileKeysOf(keys)) {
        if (Carries(kind, row))
            WriteRow(ini, section, row, kind, model, page);
    }
}

std::optional<QString> ReadSectionKeys(const IniFile& ini, std::string_view section,
                                       KeySection keys, FileKind kind, WizardModel& model,
                                       Page page)
{
    std::optional<QString> error;
    for (const FileKeyRow& row : FileKeysOf(keys)) {
        if (Carries(kind, row) && !ReadRow(ini, section, keys, row, kind, model, page, error))
            return error;
    }
    return std::nullopt;
}

bool HoldsSectionKeys(const IniFile& ini, std::string_view section, KeySection keys)
{
    for (const FileKeyRow& row : FileKeysOf(keys)) {
        if (row.files != KeyFiles::ProjectAddition && HoldsKey(ini, section, row.key))
            return true;
    }
    return false;
}

bool HoldsKey(const IniFile& ini, std::string_view section, std::string_view key)
{
    return ini.find(section, key).has_value();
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

void WriteLongText(IniFile& ini, std::string_view section, std::string_view key,
                   const std::string& text, bool exact)
{
    std::size_t pieces = 1;
    if (text.size() <= IniFile::MaxValueLength) {
        ini.writeString(section, key, exact ? ExactValue(text) : text);
    } else {
        // Cut pieces go in quotes in any file: a piece may end or start in a blank.
        pieces = (text.size() + kPieceLength - 1) / kPieceLength;
        for (std::size_t n = 1; n <= pieces; ++n)
            ini.writeString(section, PieceKey(key, n),
                            ExactValue(text.substr((n - 1) * kPieceLength, kPieceLength)));
    }
    RemoveFrom(ini, section, pieces + 1, [key](std::size_t n) { return PieceKey(key, n); });
}

std::optional<std::string> ReadLongText(const IniFile& ini, std::string_view section,
                                        std::string_view key)
{
    std::optional<std::string> text = ini.find(section, key);
    if (!text)
        return std::nullopt;
    for (std::size_t n = 2;; ++n) {
        const std::optional<std::string> piece = ini.find(section, PieceKey(key, n));
        if (!piece)
            break;
        *text += *piece;
    }
    return text;
}

void RemoveLongText(IniFile& ini, std::string_view section, std::string_view key)
{
    RemoveFrom(ini, section, 1, [key](std::size_t n) { return PieceKey(key, n); });
}

void WriteTextLines(IniFile& ini, std::string_view section, std::string_view key,
                    const std::string& text)
{
    const std::string join = std::string(key) + "_join";
    const auto pieceName = [key](std::size_t n) { return Numbered(key, n); };
    if (text.empty()) {
        ini.removeKey(section, key);
        ini.removeKey(section, join);
        RemoveFrom(ini, section, 1, pieceName);
        return;
    }
    std::vector<std::string> pieces;
    std::string joins;
    for (std::size_t start = 0;;) {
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
    ini.writeString(section, key, std::to_string(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        ini.writeString(section, pieceName(i + 1), ExactValue(pieces[i]));
    RemoveFrom(ini, section, pieces.size() + 1, pieceName);
    if (!joins.empty())
        ini.writeString(section, join, joins);
    else
        ini.removeKey(section, join);
}

std::optional<std::string> ReadTextLines(const IniFile& ini, std::string_view section,
                                         std::string_view key)
{
    const std::optional<std::string> counted = ini.find(section, key);
    if (!counted)
        return std::nullopt;
    const int count = ParseIntegerValue(*counted).value_or(0);
    const std::set<int> joins = NumbersOf(ini.readString(section, std::string(key) + "_join", ""));
    std::string text;
    // A piece that is missing ends the text: a count edited by hand never runs on for long.
    for (int i = 1; i <= count; ++i) {
        const std::optional<std::string> piece = ini.find(section, Numbered(key, i));
        if (!piece)
            break;
        if (i > 1 && joins.count(i) == 0)
            text += '\n';
        text += *piece;
    }
    return text;
}
