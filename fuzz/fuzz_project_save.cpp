// SPDX-License-Identifier: GPL-3.0-or-later
// SaveProject on a model made from arbitrary edits, into a new file and over arbitrary bytes, and
// the round trip: what a save writes opens as the same input and saves again as the same bytes.
//
// The input's front drives the edits (texts, some longer than an INI read returns, full
// descriptions, list indexes, flags, gender, rooms and a typed zone); its rest is the existing
// file. Checked:
//  - into a new file, the save writes exactly the bytes worked out here from the model's fields:
//    sections Room, Door, Door2 in that order, every key in the order of its table, "sex" only
//    when a gender is chosen, the password only while locked, lists as decimal indexes, CR LF;
//    a text that a read would not give back (blanks at either end, enclosed in a pair of quotes)
//    in double quotes, one longer than 2047 bytes in pieces of 1024 (`key`, `key`_2, ...);
//    "zona_text" for a zone that is no entry, "zamok" for a lock without a password, "full" with
//    its pieces for a description, each only then;
//  - over the existing bytes, every key the save wrote reads back (through the reference reader
//    over the file decoded whole) as its value reads, and every other key reads as before, but
//    for the keys a save removes when it no longer needs them (pieces, markers, "sex");
//  - the saved file opens (LoadProject) with the input saved: every field a project keeps, the
//    description's line breaks as LF; saved again, the file keeps every byte;
//  - under a file-size limit (as a full disk), a save that fails reports "Unable to write to
//    <full path>" and leaves the file's bytes as they were; one that succeeds fits the limit.

#include "FuzzSupport.h"
#include "ModelChecks.h"

#include "files/ProjectFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFileInfo>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace
{

using KeyValues = std::vector<std::pair<std::string, std::string>>;

constexpr std::size_t kReadLimit = 2047;
constexpr std::size_t kPiece = 1024;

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

// A single-line text under `key`: whole, or in pieces beyond what a read returns.
void PutText(KeyValues& keys, const std::string& key, const std::string& text)
{
    if (text.size() <= kReadLimit) {
        keys.emplace_back(key, Exact(text));
        return;
    }
    for (std::size_t at = 0, n = 1; at < text.size(); at += kPiece, ++n)
        keys.emplace_back(n == 1 ? key : key + "_" + std::to_string(n),
                          Exact(text.substr(at, kPiece)));
}

// A description: the count, one piece per line (a long line over several), the joins.
void PutLines(KeyValues& keys, const std::string& text)
{
    if (text.empty())
        return;
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    std::vector<std::string> pieces;
    std::string joins;
    for (const std::string& line : lines) {
        std::size_t at = 0;
        do {
            if (at > 0)
                joins += (joins.empty() ? "" : ",") + std::to_string(pieces.size() + 1);
            pieces.push_back(line.substr(at, kPiece));
            at += kPiece;
        } while (at < line.size());
    }
    keys.emplace_back("full", std::to_string(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        keys.emplace_back("full" + std::to_string(i + 1), Exact(pieces[i]));
    if (!joins.empty())
        keys.emplace_back("full_join", joins);
}

KeyValues RoomKeys(const LocationRecord& l)
{
    // In Room the last three forms stand in page order: prepositional, accusative, instrumental.
    KeyValues keys;
    PutText(keys, "id", l.id);
    PutText(keys, "name0", l.names.nominative);
    PutText(keys, "name1", l.names.genitive);
    PutText(keys, "name2", l.names.dative);
    PutText(keys, "name3", l.names.prepositional);
    PutText(keys, "name4", l.names.accusative);
    PutText(keys, "name5", l.names.instrumental);
    keys.emplace_back("zona", std::to_string(l.zone.index));
    keys.emplace_back("type", std::to_string(l.locationType));
    if (l.zone.index < 0 && !l.zone.text.empty())
        PutText(keys, "zona_text", l.zone.text);
    return keys;
}

KeyValues DoorKeys(const DoorRecord& d)
{
    KeyValues keys;
    PutText(keys, "name0", d.names.nominative);
    PutText(keys, "name1", d.names.genitive);
    PutText(keys, "name2", d.names.dative);
    PutText(keys, "name3", d.names.accusative);
    PutText(keys, "name4", d.names.instrumental);
    PutText(keys, "name5", d.names.prepositional);
    if (d.gender != Gender::None)
        keys.emplace_back("sex", std::to_string(static_cast<int>(d.gender)));
    PutText(keys, "desc", d.shortDescription);
    keys.emplace_back("mat1", std::to_string(d.material));
    keys.emplace_back("mat2", std::to_string(d.materialKind));
    PutText(keys, "weight", d.weight);
    PutText(keys, "volume", d.volume);
    keys.emplace_back("open", d.canOpen ? "1" : "0");
    PutText(keys, "password", d.hasLock ? d.lockPassword : "");
    keys.emplace_back("napr", d.directional ? "1" : "0");
    PutText(keys, "door_place", d.fromRoom.text);
    PutText(keys, "door", d.toRoom.text);
    PutText(keys, "kod", d.doorCode);
    keys.emplace_back("side", std::to_string(d.side));
    keys.emplace_back("status", std::to_string(d.passStatus));
    keys.emplace_back("deistv", std::to_string(d.actions));
    PutText(keys, "tpl1", d.entryTemplate);
    PutText(keys, "tpl2", d.exitTemplate);
    PutText(keys, "tpl3", d.flyInTemplate);
    PutText(keys, "tpl4", d.flyOutTemplate);
    if (d.hasLock && d.lockPassword.empty())
        keys.emplace_back("zamok", "1");
    PutLines(keys, d.fullDescription);
    return keys;
}

// Whether a save may remove the key when it no longer needs it: the pieces of a text or of a
// description, the description's keys, the markers, and the gender of a door without one.
bool MayBeRemoved(const std::string& lowerKey)
{
    static const std::set<std::string> texts = {
        "id",   "name0",      "name1", "name2", "name3", "name4", "name5",    "desc",
        "weight", "volume",   "password", "door_place", "door",  "kod",   "tpl1", "tpl2",
        "tpl3", "tpl4",       "zona_text"};
    if (lowerKey == "sex" || lowerKey == "zamok" || lowerKey == "full_join" ||
        lowerKey == "zona_text")
        return true;
    std::string stem = lowerKey;
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9')
        stem.pop_back();
    if (stem == "full")
        return true;
    return stem.size() > 1 && stem.size() < lowerKey.size() && stem.back() == '_' &&
           texts.count(stem.substr(0, stem.size() - 1)) != 0;
}

std::vector<std::pair<std::string, KeyValues>> Sections(const WizardModel& model)
{
    return {{"Room", RoomKeys(model.location())},
            {"Door", DoorKeys(model.doorIn())},
            {"Door2", DoorKeys(model.doorOut())}};
}

// Everything a project keeps of the pages: the description as the window holds it (line breaks
// as LF), a room by its text, an unlocked door without its password.
std::string KeptInput(const WizardModel& model)
{
    std::string out = fuzz::Snapshot(model.location().names);
    const LocationRecord& l = model.location();
    for (const std::string& value : {l.id, l.zone.text, std::to_string(l.zone.index),
                                     std::to_string(l.locationType)})
        fuzz::Put(out, value);
    for (const DoorRecord* d : {&model.doorIn(), &model.doorOut()}) {
        out += "#";
        out += fuzz::Snapshot(d->names);
        std::string full;
        for (std::size_t i = 0; i < d->fullDescription.size(); ++i) {
            const char c = d->fullDescription[i];
            if (c == '\r' && i + 1 < d->fullDescription.size() && d->fullDescription[i + 1] == '\n')
                continue;
            full += c == '\r' ? '\n' : c;
        }
        for (const std::string& value :
             {full, d->shortDescription, d->weight, d->volume, d->fromRoom.text, d->toRoom.text,
              d->doorCode, d->entryTemplate, d->exitTemplate, d->flyInTemplate, d->flyOutTemplate,
              d->hasLock ? d->lockPassword : std::string()})
            fuzz::Put(out, value);
        for (int value : {static_cast<int>(d->gender), d->material, d->materialKind,
                          int(d->canOpen), int(d->hasLock), int(d->directional), d->side,
                          d->passStatus, d->actions})
            fuzz::Put(out, std::to_string(value));
    }
    return out;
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
        switch (in.ConsumeIntegralInRange<int>(0, 9)) {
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
        case 6:
            model.setListText(door, in.ConsumeBool() ? Field::FromRoom : Field::ToRoom,
                              in.ConsumeRandomLengthString(32));
            break;
        case 7:
            model.setText(door, Field::FullDescription, in.ConsumeRandomLengthString(96));
            break;
        case 8: {
            // A text around or beyond what a read returns: a short one repeated.
            const std::string piece = in.ConsumeRandomLengthString(16);
            const std::size_t times = in.ConsumeIntegralInRange<std::size_t>(1, 700);
            std::string text;
            for (std::size_t i = 0; i < times && !piece.empty(); ++i)
                text += piece;
            const int where = in.ConsumeIntegralInRange<int>(0, 3);
            if (where == 0)
                model.setText(Page::Location, Pick(in, kLocationTexts), text);
            else if (where == 1)
                model.setText(door, Pick(in, kDoorTexts), text);
            else if (where == 2)
                model.setText(door, Field::FullDescription, text + "\n" + text);
            else
                model.setListText(door, Field::ToRoom, text);
            break;
        }
        default:
            model.setListText(Page::Location, Field::Zone, in.ConsumeRandomLengthString(32));
            break;
        }
    }
}

// The file opens as the input saved, and saved again keeps every byte.
void CheckRoundTrip(const WizardModel& model, const QString& path, const std::string& bytes)
{
    WizardModel opened;
    const std::optional<QString> error = LoadProject(opened, path);
    FUZZ_CHECK(!error, "a saved project does not open", error ? ToCp1251(*error) : "");
    FUZZ_CHECK(KeptInput(opened) == KeptInput(model), "the project opens with another input",
               "saved " + fuzz::Show(KeptInput(model)) + "\nopened " +
                   fuzz::Show(KeptInput(opened)));
    const std::optional<FileError> again = SaveProject(opened, path);
    FUZZ_CHECK(!again, "saving the opened project failed");
    const std::string after = fuzz::ReadFile(path);
    FUZZ_CHECK(after == bytes, "saved again, the project changed",
               "first " + fuzz::Show(bytes) + "\nagain " + fuzz::Show(after));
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
        CheckRoundTrip(model, path, after);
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
    for (const auto& [section, keys] : Sections(model)) {
        for (const auto& [key, value] : keys) {
            written[{fuzz::NameKey(section), key}] = true;
            FUZZ_CHECK(now.read(section, key, absent) == fuzz::ValueAsRead(value),
                       "a written key does not read back",
                       section + " " + key + " wrote " + fuzz::Show(value) + " read " +
                           fuzz::Show(now.read(section, key, absent)));
        }
    }
    const std::set<std::string> saved = {"room", "door", "door2"};
    const fuzz::NameCandidates names = fuzz::CandidatesOf(fuzz::DecodedFile(before), 32);
    for (const std::string& s : names.sections) {
        for (const std::string& k : names.keys) {
            if (written.count({fuzz::NameKey(s), fuzz::NameKey(k)}))
                continue;
            if (saved.count(fuzz::NameKey(s)) && MayBeRemoved(fuzz::NameKey(k)))
                continue;
            FUZZ_CHECK(old.read(s, k, absent) == now.read(s, k, absent),
                       "a key the save did not write changed",
                       "[" + fuzz::Show(s) + "] " + fuzz::Show(k));
        }
    }
    CheckRoundTrip(model, path, after);
    return 0;
}
