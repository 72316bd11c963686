// LoadDoorTemplate on arbitrary file bytes, as the preset House.ini beside the program.
//
// The input's length picks the page (door in or door out) and whether case auto-fill is on, and
// whether the page held a chosen material before. Checked after the load:
//  - the result is either no error or exactly "'<value>' is not a valid integer value", where
//    <value> is text that really is no integer;
//  - the other door page and the location are unchanged, and so are the loaded page's rooms,
//    door code, full description, template choice and password text;
//  - every single-line field is still one line, every list names an entry or none, the password
//    box is enabled exactly while the lock is ticked;
//  - the script generated from the loaded model has no line holding CR or LF.

#include "FuzzSupport.h"
#include "ModelChecks.h"

#include "files/DoorTemplates.h"
#include "files/IntegerValue.h"

#include <cstdint>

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

    const std::optional<QString> error = LoadDoorTemplate(model, page, 1, folder);

    CheckError(error);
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
    FUZZ_CHECK(after.lockPassword == pageBefore.lockPassword,
                "the load changed the password text");
    fuzz::CheckModel(model);

    for (ResultKind kind : {ResultKind::DoorInOnly, ResultKind::DoorOutOnly}) {
        model.setResultKind(kind);
        fuzz::CheckScript(model);
    }
    return 0;
}
