// SPDX-License-Identifier: GPL-3.0-or-later
// SaveProject on a model made from arbitrary edits, into a new file and over arbitrary bytes.
//
// The input's front drives the edits (texts, list indexes, flags, gender, rooms on all three
// pages); its rest is the existing file. Checked:
//  - into a new file, the save writes exactly the bytes worked out here from the model's fields:
//    sections Room, Door, Door2 in that order, every key in the order of its table, "sex" only
//    when a gender is chosen, the password only while locked, lists as decimal indexes, CR LF;
//    a text that a read would not give back (blanks at either end, enclosed in a pair of quotes)
//    in double quotes; "zona_text" for a zone that is no entry, "zamok" for a lock without a
//    password, "full" for a description, each only then or where the old file has the key;
//  - over the existing bytes, every key the save wrote reads back (through the reference reader
//    over the file decoded whole) as its value reads, and every other key reads as before;
//  - under a file-size limit (as a full disk), a save that fails reports "Unable to write to
//    <full path>" and leaves the file's bytes as they were; one that succeeds fits the limit.

#include "FuzzSupport.h"
#include "ModelChecks.h"

#include "files/ProjectFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFileInfo>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// A text as a project writes it: in double quotes where a read would lose its outer blanks or
// its enclosing quotes, which the read then takes off.
std::string Exact(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\r'; };
    const bool outerBlank = !text.empty() && (blank(text.front()) || blank(text.back()));
    const bool enclosed = text.size() >= 2 && text.front() == text.back() &&
                          (text.front() == '"' || text.front() == '\'');
    return outerBlank || enclosed ? '"' + text + '"' : text;
}

// Whether the file saved over (none for a new file) holds the key.
bool OldHolds(const fuzz::ReferenceIni* old, const std::string& section, const std::string& key)
{
    const std::string absent = "\x01<absent>";
    return old && old->read(section, key, absent) != absent;
}

KeyValues RoomKeys(const LocationRecord& l, const fuzz::ReferenceIni* old)
{
    // In Room the last three forms stand in page order: prepositional, accusative, instrumental.
    KeyValues keys = {{"id", Exact(l.id)},
                      {"name0", Exact(l.names.nominative)},
                      {"name1", Exact(l.names.genitive)},
                      {"name2", Exact(l.names.dative)},
                      {"name3", Exact(l.names.prepositional)},
                      {"name4", Exact(l.names.accusative)},
                      {"name5", Exact(l.names.instrumental)},
                      {"zona", std::to_string(l.zone.index)},
                      {"type", std::to_string(l.locationType)}};
    if ((l.zone.index < 0 && !l.zone.text.empty()) || OldHolds(old, "Room", "zona_text"))
        keys.emplace_back("zona_text", Exact(l.zone.text));
    return keys;
}

KeyValues DoorKeys(const DoorRecord& d, const std::string& section, const fuzz::ReferenceIni* old)
{
    KeyValues keys = {
        {"name0", Exact(d.names.nominative)},   {"name1", Exact(d.names.genitive)},
        {"name2", Exact(d.names.dative)},       {"name3", Exact(d.names.accusative)},
        {"name4", Exact(d.names.instrumental)}, {"name5", Exact(d.names.prepositional)}};
    if (d.gender != Gender::None)
        keys.emplace_back("sex", std::to_string(static_cast<int>(d.gender)));
    const KeyValues rest = {{"desc", Exact(d.shortDescription)},
                            {"mat1", std::to_string(d.material)},
                            {"mat2", std::to_string(d.materialKind)},
                            {"weight", Exact(d.weight)},
                            {"volume", Exact(d.volume)},
                            {"open", d.canOpen ? "1" : "0"},
                            {"password", Exact(d.hasLock ? d.lockPassword : "")},
                            {"napr", d.directional ? "1" : "0"},
                            {"door_place", Exact(d.fromRoom.text)},
                            {"door", Exact(d.toRoom.text)},
                            {"kod", Exact(d.doorCode)},
                            {"side", std::to_string(d.side)},
                            {"status", std::to_string(d.passStatus)},
                            {"deistv", std::to_string(d.actions)},
                            {"tpl1", Exact(d.entryTemplate)},
                            {"tpl2", Exact(d.exitTemplate)},
                            {"tpl3", Exact(d.flyInTemplate)},
                            {"tpl4", Exact(d.flyOutTemplate)}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    const bool lockedWithoutPassword = d.hasLock && d.lockPassword.empty();
    if (lockedWithoutPassword || OldHolds(old, section, "zamok"))
        keys.emplace_back("zamok", lockedWithoutPassword ? "1" : "0");
    // The edits here never type a full description: only an old count is written over, with 0.
    if (!d.fullDescription.empty())
        keys.emplace_back("full", "<a description>"); // not made by these edits
    else if (OldHolds(old, section, "full"))
        keys.emplace_back("full", "0");
    if (d.fullDescription.empty() && OldHolds(old, section, "full") &&
        OldHolds(old, section, "full_join"))
        keys.emplace_back("full_join", "");
    return keys;
}

std::vector<std::pair<std::string, KeyValues>> Sections(const WizardModel& model,
                                                        const fuzz::ReferenceIni* old = nullptr)
{
    return {{"Room", RoomKeys(model.location(), old)},
            {"Door", DoorKeys(model.doorIn(), "Door", old)},
            {"Door2", DoorKeys(model.doorOut(), "Door2", old)}};
}

std::string NewFileBytes(const WizardModel& model)
{
    std::string out;
    for (const auto& [section, keys] : Sections(model)) {
        out += "[" + section + "]\r\n";
        for (const auto& [key, value] : keys)
            out += key + "=" + value + "\r\n";
    }
    return out;
}

const Field kLocationTexts[] = {Field::Id,           Field::Nominative, Field::Genitive,
                                Field::Dative,       Field::Accusative, Field::Instrumental,
                                Field::Prepositional};
const Field kDoorTexts[] = {Field::Nominative,       Field::Genitive,      Field::Dative,
                            Field::Accusative,       Field::Instrumental,  Field::Prepositional,
                            Field::ShortDescription, Field::Weight,        Field::Volume,
                            Field::LockPassword,     Field::DoorCode,      Field::EntryTemplate,
                            Field::ExitTemplate,     Field::FlyInTemplate, Field::FlyOutTemplate};
const Field kDoorLists[] = {Field::Material, Field::MaterialKind, Field::Side,  Field::PassStatus,
                            Field::Actions,  Field::FromRoom,     Field::ToRoom};
const Field kDoorFlags[] = {Field::CanOpen, Field::HasLock, Field::Directional};

template <typename T, std::size_t N> T Pick(FuzzedDataProvider& in, const T (&items)[N])
{
    return items[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

void Edit(FuzzedDataProvider& in, WizardModel& model)
{
    const int steps = in.ConsumeIntegralInRange<int>(0, 24);
    for (int step = 0; step < steps; ++step) {
        const Page door = in.ConsumeBool() ? Page::DoorIn : Page::DoorOut;
        switch (in.ConsumeIntegralInRange<int>(0, 6)) {
        case 0:
            model.setText(Page::Location, Pick(in, kLocationTexts),
                          in.ConsumeRandomLengthString(64));
            break;
        case 1:
            model.setText(door, Pick(in, kDoorTexts), in.ConsumeRandomLengthString(64));
            break;
        case 2:
            model.userPicked(door, Pick(in, kDoorLists), in.ConsumeIntegralInRange<int>(-2, 60));
            break;
        case 3:
            model.setListIndex(Page::Location, in.ConsumeBool() ? Field::Zone : Field::LocationType,
                               in.ConsumeIntegralInRange<int>(-2, 60));
            break;
        case 4:
            model.setFlag(door, Pick(in, kDoorFlags), in.ConsumeBool());
            break;
        case 5:
            model.setGender(door, static_cast<Gender>(in.ConsumeIntegralInRange<int>(-1, 3)));
            break;
        default:
            model.setListText(door, in.ConsumeBool() ? Field::FromRoom : Field::ToRoom,
                              in.ConsumeRandomLengthString(32));
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    WizardModel model;
    Edit(in, model);
    fuzz::CheckModel(model);
    const bool limited = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    const std::size_t limit = in.ConsumeIntegral<std::uint16_t>() % 4096;
    const bool existing = in.ConsumeBool();
    const std::string before = in.ConsumeRemainingBytesAsString();

    const QString path = fuzz::ScratchFolder() + QStringLiteral("/project.ini");
    QFile::remove(path);
    if (existing)
        fuzz::WriteFile(path, before);

    std::optional<QString> error;
    if (limited)
        fuzz::WithFileSizeLimit(limit, [&] { error = SaveProject(model, path); });
    else
        error = SaveProject(model, path);
    const bool exists = QFileInfo::exists(path);
    const std::string after = exists ? fuzz::ReadFile(path) : std::string();

    const bool unreadable = existing && fuzz::FormOf(before).kind == fuzz::FileForm::Unreadable;
    FUZZ_CHECK(!unreadable || error, "a file that cannot be decoded was written");
    if (error) {
        FUZZ_CHECK(limited || unreadable, "a save into a writable folder failed",
                   ToCp1251(*error));
        FUZZ_CHECK(*error == QStringLiteral("Unable to write to %1")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                   "unexpected error message", ToCp1251(*error));
        FUZZ_CHECK(existing ? exists && after == before : !exists,
                   "a failed save changed the file");
        return 0;
    }
    FUZZ_CHECK(!limited || after.size() <= limit, "a save beyond the file-size limit succeeded");
    if (!existing) {
        const std::string expected = NewFileBytes(model);
        FUZZ_CHECK(after == expected, "the new project file differs from the key tables",
                   "got " + fuzz::Show(after) + "\nexpected " + fuzz::Show(expected));
        return 0;
    }

    const fuzz::FileForm form = fuzz::FormOf(before);
    const fuzz::FileForm formAfter = fuzz::FormOf(after);
    if (form.kind == fuzz::FileForm::Cp1251 && formAfter.kind != fuzz::FileForm::Cp1251)
        return 0; // written values made a Windows-1251 file valid Unicode: it reads as that now
    FUZZ_CHECK(formAfter.kind == form.kind && formAfter.mark == form.mark,
               "the save changed the file's encoding");
    const fuzz::ReferenceIni old(fuzz::DecodedFile(before));
    const fuzz::ReferenceIni now(fuzz::DecodedFile(after));
    std::map<std::pair<std::string, std::string>, bool> written;
    const std::string absent = "\x01<absent>";
    for (const auto& [section, keys] : Sections(model, &old)) {
        for (const auto& [key, value] : keys) {
            written[{fuzz::NameKey(section), key}] = true;
            FUZZ_CHECK(now.read(section, key, absent) == fuzz::ValueAsRead(value),
                       "a written key does not read back",
                       section + " " + key + " wrote " + fuzz::Show(value) + " read " +
                           fuzz::Show(now.read(section, key, absent)));
        }
    }
    const fuzz::NameCandidates names = fuzz::CandidatesOf(fuzz::DecodedFile(before), 32);
    for (const std::string& s : names.sections) {
        for (const std::string& k : names.keys) {
            if (written.count({fuzz::NameKey(s), fuzz::NameKey(k)}))
                continue;
            // A gender left unchosen writes no sex line: the old one stays.
            FUZZ_CHECK(old.read(s, k, absent) == now.read(s, k, absent),
                       "a key the save did not write changed",
                       "[" + fuzz::Show(s) + "] " + fuzz::Show(k));
        }
    }
    return 0;
}
