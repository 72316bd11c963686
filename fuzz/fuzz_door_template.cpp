// SPDX-License-Identifier: GPL-3.0-or-later
// LoadDoorTemplate on arbitrary file bytes, as the preset House.ini beside the program.
//
// The input's length picks the page (door in or door out) and whether case auto-fill is on, and
// whether the page held a chosen material before. Checked after the load:
//  - the page holds exactly the door worked out here from the file, independently of the loader:
//    the reference reader (FuzzSupport.h) over the file decoded whole, the keys in their order
//    with their defaults, the integer rule, the nominative's derivations from the endings table
//    (NameFormsTable.h), the material change (only when mat1 is there); and the result is no error, or exactly
//    "'<value>' is not a valid integer value" for the first list value that is no integer, with
//    no later key applied;
//  - the other door page and the location are unchanged, and so are the loaded page's rooms,
//    door code, full description, template choice and password text;
//  - every single-line field is still one line, every list names an entry or none, the password
//    box is enabled exactly while the lock is ticked;
//  - the script generated from the loaded model has no line holding CR or LF;
//  - saved again with SaveDoorTemplate and loaded into a fresh page, the door comes back as a
//    template holds it (see CheckRoundTrip).

#include "FuzzSupport.h"
#include "ModelChecks.h"
#include "NameFormsTable.h"

#include "files/DoorTemplates.h"
#include "files/IntegerValue.h"

#include <cstdint>
#include <utility>

namespace
{

const QString kSuffix = QStringLiteral("' is not a valid integer value");

void CheckError(const std::optional<QString>& error)
{
    if (!error)
        return;
    const QString& message = *error;
    FUZZ_CHECK(message.startsWith(QLatin1Char('\'')) && message.endsWith(kSuffix) &&
                   message.size() >= 1 + kSuffix.size(),
               "unexpected error message", ToCp1251(message));
    const std::string value = ToCp1251(message.mid(1, message.size() - 1 - kSuffix.size()));
    FUZZ_CHECK(!ParseIntegerValue(value).has_value(), "an integer was refused", fuzz::Show(value));
}

struct ExpectedLoad {
    DoorRecord door;
    std::optional<std::string> badValue; // the list value that stops the load
};

ExpectedLoad Expect(const DoorRecord& before, bool autoCases, const fuzz::ReferenceIni& file)
{
    ExpectedLoad expected{before, std::nullopt};
    DoorRecord& d = expected.door;
    // A missing key leaves the field as it is, however long.
    const auto read = [&file](const char* key, const std::string& current) {
        const std::optional<std::string> value = file.find("Door", key);
        return value ? *value : current;
    };
    const std::string name = read("name0", d.names.nominative);
    if (name != d.names.nominative && !name.empty()) {
        if (autoCases)
            d.names = fuzz::ExpectedForms(name);
        d.shortDescription = fuzz::ExpectedShortDescription(name);
    }
    d.names.nominative = name;
    d.names.genitive = read("name1", d.names.genitive);
    d.names.dative = read("name2", d.names.dative);
    d.names.accusative = read("name3", d.names.accusative);
    d.names.instrumental = read("name4", d.names.instrumental);
    d.names.prepositional = read("name5", d.names.prepositional);
    const std::string sex = read("sex", "0");
    d.gender = Gender::None;
    for (int g = 0; g < 4; ++g) {
        if (sex == std::to_string(g))
            d.gender = static_cast<Gender>(g);
    }
    d.shortDescription = read("desc", d.shortDescription);
    // A list: the entry named, or none; false when the value is no integer.
    const auto list = [&](const char* key, int& index, const Catalogue& entries) {
        const std::string value = read(key, std::to_string(index));
        const std::optional<int> parsed = fuzz::ReferenceInteger(value);
        if (!parsed) {
            expected.badValue = value;
            return false;
        }
        index = HasEntry(entries, *parsed) ? *parsed : -1;
        return true;
    };
    // A missing key leaves its field as it is and runs nothing: no refill without mat1.
    const bool hasMaterial = file.find("Door", "mat1").has_value();
    if (!list("mat1", d.material, MaterialCatalogue()))
        return expected;
    if (hasMaterial && d.material >= 1 && d.material <= 8) {
        d.materialKindList = d.material;
        d.materialKind = -1;
    }
    if (!list("mat2", d.materialKind, MaterialKindList(d.materialKindList)))
        return expected;
    d.weight = read("weight", d.weight);
    d.volume = read("volume", d.volume);
    d.canOpen = read("open", "0") == "1";
    d.hasLock = read("password", "0") == "1";
    d.lockPasswordEnabled = d.hasLock;
    d.directional = read("napr", "0") == "1";
    if (!list("side", d.side, SideCatalogue()) ||
        !list("status", d.passStatus, PassStatusCatalogue()) ||
        !list("deistv", d.actions, ActionCatalogue()))
        return expected;
    d.entryTemplate = read("tpl1", d.entryTemplate);
    d.exitTemplate = read("tpl2", d.exitTemplate);
    d.flyInTemplate = read("tpl3", d.flyInTemplate);
    d.flyOutTemplate = read("tpl4", d.flyOutTemplate);
    return expected;
}

// Saving the loaded page and loading that file into a fresh page gives the same door, as far as
// a template holds it: texts as a read returns them (blanks around them and one pair of quotes
// dropped, 2047 bytes at most), no gender read as masculine, the lock ticked exactly when the
// saved password is "1", and the lists at the same entries.
void CheckRoundTrip(const DoorRecord& loaded, Page page)
{
    const QString path = fuzz::ScratchFolder() + QStringLiteral("/saved-template.ini");
    QFile::remove(path);
    WizardModel source;
    // The page as loaded, written field by field through the model, then saved. The nominative
    // goes first, so its derivations are overwritten like the loader's.
    const CaseForms& n = loaded.names;
    const std::pair<Field, const std::string*> texts[] = {
        {Field::Nominative, &n.nominative},
        {Field::Genitive, &n.genitive},
        {Field::Dative, &n.dative},
        {Field::Accusative, &n.accusative},
        {Field::Instrumental, &n.instrumental},
        {Field::Prepositional, &n.prepositional},
        {Field::ShortDescription, &loaded.shortDescription},
        {Field::Weight, &loaded.weight},
        {Field::Volume, &loaded.volume},
        {Field::LockPassword, &loaded.lockPassword},
        {Field::EntryTemplate, &loaded.entryTemplate},
        {Field::ExitTemplate, &loaded.exitTemplate},
        {Field::FlyInTemplate, &loaded.flyInTemplate},
        {Field::FlyOutTemplate, &loaded.flyOutTemplate},
    };
    for (const auto& [field, value] : texts)
        source.setText(page, field, *value);
    source.setGender(page, loaded.gender);
    source.setListIndex(page, Field::Material, loaded.material);
    source.RefillMaterialKinds(page);
    source.setListIndex(page, Field::MaterialKind, loaded.materialKind);
    source.setFlag(page, Field::CanOpen, loaded.canOpen);
    source.setFlag(page, Field::HasLock, loaded.hasLock);
    source.setFlag(page, Field::Directional, loaded.directional);
    source.setListIndex(page, Field::Side, loaded.side);
    source.setListIndex(page, Field::PassStatus, loaded.passStatus);
    source.setListIndex(page, Field::Actions, loaded.actions);
    const DoorRecord& saved = source.door(page);
    FUZZ_CHECK(!SaveDoorTemplate(source, page, path), "saving the loaded door failed");

    const QString folder = fuzz::ScratchFolder() + QStringLiteral("/again");
    QDir().mkpath(TemplateFolder(folder));
    const QString preset = QDir(TemplateFolder(folder)).filePath(QStringLiteral("Door.ini"));
    QFile::remove(preset);
    FUZZ_CHECK(QFile::copy(path, preset), "cannot copy the saved template");
    WizardModel again;
    FUZZ_CHECK(!LoadDoorTemplate(again, page, 2, folder), "a saved template does not load");
    const DoorRecord& back = again.door(page);

    const auto same = [](const std::string& got, const std::string& written, const char* what) {
        FUZZ_CHECK(got == fuzz::ValueAsRead(written), "a text does not survive save and load",
                   std::string(what) + ": wrote " + fuzz::Show(written) + " read " +
                       fuzz::Show(got));
    };
    same(back.names.nominative, saved.names.nominative, "name0");
    same(back.names.genitive, saved.names.genitive, "name1");
    same(back.names.dative, saved.names.dative, "name2");
    same(back.names.accusative, saved.names.accusative, "name3");
    same(back.names.instrumental, saved.names.instrumental, "name4");
    same(back.names.prepositional, saved.names.prepositional, "name5");
    same(back.shortDescription, saved.shortDescription, "desc");
    same(back.weight, saved.weight, "weight");
    same(back.volume, saved.volume, "volume");
    same(back.entryTemplate, saved.entryTemplate, "tpl1");
    same(back.exitTemplate, saved.exitTemplate, "tpl2");
    same(back.flyInTemplate, saved.flyInTemplate, "tpl3");
    same(back.flyOutTemplate, saved.flyOutTemplate, "tpl4");
    const Gender gender = saved.gender == Gender::None ? Gender::Masculine : saved.gender;
    FUZZ_CHECK(back.gender == gender, "the gender does not survive save and load");
    FUZZ_CHECK(back.material == saved.material, "the material does not survive save and load");
    if (saved.material >= 1 && saved.material <= 8)
        FUZZ_CHECK(back.materialKind == saved.materialKind,
                   "the material kind does not survive save and load");
    FUZZ_CHECK(back.canOpen == saved.canOpen && back.directional == saved.directional,
               "a flag does not survive save and load");
    const bool locked = fuzz::ValueAsRead(saved.hasLock ? saved.lockPassword : "") == "1";
    FUZZ_CHECK(back.hasLock == locked, "the lock is not ticked exactly for the password 1");
    FUZZ_CHECK(back.side == saved.side && back.passStatus == saved.passStatus &&
                   back.actions == saved.actions,
               "a list does not survive save and load");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = [] {
        const QString programFolder = fuzz::ScratchFolder() + QStringLiteral("/program");
        QDir().mkpath(TemplateFolder(programFolder));
        return programFolder;
    }();
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(QDir(TemplateFolder(folder)).filePath(QStringLiteral("House.ini")), content);

    const Page page = size % 2 ? Page::DoorOut : Page::DoorIn;
    const Page other = page == Page::DoorIn ? Page::DoorOut : Page::DoorIn;
    WizardModel model;
    if ((size / 2) % 2)
        model.setFlag(Page::Location, Field::AutoCases, false);
    if ((size / 4) % 2) {
        model.userPicked(page, Field::Material, 3);
        model.setListIndex(page, Field::MaterialKind, 1);
        model.setText(page, Field::Nominative, Cp1251FromUtf8("дверь"));
        model.setText(page, Field::LockPassword, "secret");
        model.setText(page, Field::FullDescription, "line one\nline two");
        model.setListText(page, Field::FromRoom, "arena_001      x");
        model.setListText(page, Field::ToRoom, "garden_02");
        model.setText(page, Field::Weight, "20");
        model.setText(page, Field::Volume, "100");
        model.setText(page, Field::DoorCode, "code");
    }
    const std::string otherBefore = fuzz::Snapshot(model.door(other));
    const std::string locationBefore = fuzz::Snapshot(model.location());
    const DoorRecord pageBefore = model.door(page);

    const ExpectedLoad expected =
        Expect(pageBefore, model.autoCases(), fuzz::ReferenceIni(fuzz::DecodedFile(content)));
    const std::optional<QString> error = LoadDoorTemplate(model, page, 1, folder);

    CheckError(error);
    FUZZ_CHECK(fuzz::Snapshot(model.door(page)) == fuzz::Snapshot(expected.door),
               "the loaded page differs from the file's door",
               "got " + fuzz::Show(fuzz::Snapshot(model.door(page))) + "\nexpected " +
                   fuzz::Show(fuzz::Snapshot(expected.door)));
    FUZZ_CHECK(error.has_value() == expected.badValue.has_value() &&
                   (!error || ToCp1251(*error) == "'" + *expected.badValue + kSuffix.toStdString()),
               "the load reports another error than the file's first bad list value",
               error ? ToCp1251(*error) : std::string("no error"));
    FUZZ_CHECK(fuzz::Snapshot(model.door(other)) == otherBefore, "the other door page changed");
    FUZZ_CHECK(fuzz::Snapshot(model.location()) == locationBefore, "the location changed");
    const DoorRecord& after = model.door(page);
    FUZZ_CHECK(after.fromRoom.text == pageBefore.fromRoom.text &&
                   after.fromRoom.index == pageBefore.fromRoom.index &&
                   after.toRoom.text == pageBefore.toRoom.text &&
                   after.toRoom.index == pageBefore.toRoom.index,
               "the load changed a room");
    FUZZ_CHECK(after.doorCode == pageBefore.doorCode, "the load changed the door code");
    FUZZ_CHECK(after.fullDescription == pageBefore.fullDescription,
               "the load changed the full description");
    FUZZ_CHECK(after.templateChoice == pageBefore.templateChoice,
               "the load changed the template choice");
    FUZZ_CHECK(after.lockPassword == pageBefore.lockPassword, "the load changed the password text");
    fuzz::CheckModel(model);

    for (ResultKind kind : {ResultKind::DoorInOnly, ResultKind::DoorOutOnly}) {
        model.setResultKind(kind);
        fuzz::CheckScript(model);
    }
    if (!error)
        CheckRoundTrip(after, page);
    return 0;
}
