// SPDX-License-Identifier: GPL-3.0-or-later
// Name forms and the generator on arbitrary bytes.
//
// The input is a sequence of edits through the model's entry points (setText, setListText,
// userTyped, userPicked, setListIndex, flags, gender, result kind, the page coupling), with
// texts of arbitrary bytes, line breaks included, plus direct calls of FillCaseForms and
// ShortDescription. Checked:
//  - FillCaseForms and ShortDescription give exactly the forms of the endings table, written here
//    in bytes, independently of the library's table;
//  - a nominative typed into a page derives exactly those forms (while auto-fill is on) and, on a
//    door, that short description; a nominative cut to nothing or unchanged derives nothing;
//  - single-line fields never hold CR or LF, list indexes always name an entry or none;
//  - a list that typing completes (a room, the zone) holds its entry's own text, in whatever
//    letters the beginning was typed;
//  - for every result kind, no script line holds CR or LF, the lines survive joining with CR LF,
//    the model's command box text is exactly that joining, and the status is one of the four.

#include "FuzzSupport.h"
#include "ModelChecks.h"
#include "NameFormsTable.h"

#include "nameforms/NameForms.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace
{

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

void CheckForms(const CaseForms& got, const CaseForms& expected, const std::string& name)
{
    FUZZ_CHECK(fuzz::Snapshot(got) == fuzz::Snapshot(expected), "case forms differ from the table",
               "nominative " + fuzz::Show(name) + "\ngot " + fuzz::Show(fuzz::Snapshot(got)) +
                   "\nexpected " + fuzz::Show(fuzz::Snapshot(expected)));
}

void CheckDirect(const std::string& name)
{
    CaseForms forms;
    forms.nominative = name;
    forms.genitive = "g";
    forms.dative = "d";
    forms.accusative = "a";
    forms.instrumental = "i";
    forms.prepositional = "p";
    const CaseForms untouched = forms;
    FillCaseForms(forms);
    CheckForms(forms, name.empty() ? untouched : fuzz::ExpectedForms(name), name);
    FUZZ_CHECK(ShortDescription(name) == fuzz::ExpectedShortDescription(name),
               "short description differs", fuzz::Show(name));
}

const Page kPages[] = {Page::Location, Page::DoorIn, Page::DoorOut};
const Field kLocationTexts[] = {Field::Id,           Field::Nominative, Field::Genitive,
                                Field::Dative,       Field::Accusative, Field::Instrumental,
                                Field::Prepositional};
const Field kDoorTexts[] = {Field::Nominative,      Field::Genitive,         Field::Dative,
                            Field::Accusative,      Field::Instrumental,     Field::Prepositional,
                            Field::FullDescription, Field::ShortDescription, Field::Weight,
                            Field::Volume,          Field::LockPassword,     Field::DoorCode,
                            Field::EntryTemplate,   Field::ExitTemplate,     Field::FlyInTemplate,
                            Field::FlyOutTemplate,  Field::FromRoom,         Field::ToRoom};
const Field kDoorLists[] = {Field::TemplateChoice, Field::Material,   Field::MaterialKind,
                            Field::Side,           Field::PassStatus, Field::Actions,
                            Field::FromRoom,       Field::ToRoom};
const Field kDoorFlags[] = {Field::CanOpen, Field::HasLock, Field::Directional};

template <typename T, std::size_t N> T Pick(FuzzedDataProvider& in, const T (&items)[N])
{
    return items[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

Page PickDoor(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? Page::DoorIn : Page::DoorOut;
}

// setText on a nominative, with the derivations it must run.
void TypeNominative(WizardModel& model, Page page, const std::string& typed)
{
    const std::string line = FirstLine(typed);
    const std::string before = model.text(page, Field::Nominative);
    const CaseForms formsBefore =
        page == Page::Location ? model.location().names : model.door(page).names;
    const std::string shortBefore =
        page == Page::Location ? std::string() : model.door(page).shortDescription;

    model.setText(page, Field::Nominative, typed);

    const CaseForms& forms =
        page == Page::Location ? model.location().names : model.door(page).names;
    FUZZ_CHECK(forms.nominative == line, "the nominative is not the typed first line",
               fuzz::Show(typed));
    const bool derives = line != before && !line.empty();
    CaseForms expected = formsBefore;
    expected.nominative = line;
    if (derives && model.autoCases())
        expected = fuzz::ExpectedForms(line);
    CheckForms(forms, expected, line);
    if (page != Page::Location) {
        const std::string expectedShort =
            derives ? fuzz::ExpectedShortDescription(line) : shortBefore;
        FUZZ_CHECK(model.door(page).shortDescription == expectedShort,
                   "the short description is not the name's", fuzz::Show(line));
    }
}

void CheckAllKinds(WizardModel& model)
{
    const std::string statuses[] = {
        Cp1251FromUtf8("Ок"), Cp1251FromUtf8("Не полностью указаны сведения о локации!"),
        Cp1251FromUtf8("Не полностью указаны сведения о двери в локацию!"),
        Cp1251FromUtf8("Не полностью указаны сведения о двери из локации!")};
    for (ResultKind kind :
         {ResultKind::LocationAndBothDoors, ResultKind::LocationOnly, ResultKind::BothDoorsOnly,
          ResultKind::DoorInOnly, ResultKind::DoorOutOnly}) {
        model.setResultKind(kind);
        model.Generate();
        const GeneratedScript script = fuzz::CheckScript(model);
        FUZZ_CHECK(model.commandScript() == JoinScriptLines(script.CommandScript),
                   "the command box differs from the generated lines");
        FUZZ_CHECK(model.statusLine() == script.StatusLine, "the status label differs");
        bool known = false;
        for (const std::string& status : statuses)
            known = known || status == script.StatusLine;
        FUZZ_CHECK(known, "unknown status", fuzz::Show(script.StatusLine));
        FUZZ_CHECK(script.StatusLine != statuses[0] || !script.CommandScript.empty(),
                   "a complete run wrote nothing");
    }
}

// Every field the completeness tests ask for, so that edits start from a model that writes all
// three blocks.
void FillComplete(WizardModel& model)
{
    model.setText(Page::Location, Field::Id, "room_01");
    model.setText(Page::Location, Field::Nominative, Cp1251FromUtf8("комната"));
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        model.setText(door, Field::Nominative, Cp1251FromUtf8("дверь"));
        model.userPicked(door, Field::Material, 1);
        model.setText(door, Field::Weight, "20");
        model.setText(door, Field::Volume, "100");
        model.userPicked(door, Field::FromRoom, 3);
        model.userPicked(door, Field::ToRoom, 4);
        model.setText(door, Field::FullDescription, "one\ntwo");
        model.setFlag(door, Field::HasLock, true);
        model.setFlag(door, Field::CanOpen, true);
        model.setFlag(door, Field::Directional, true);
        model.setListIndex(door, Field::Side, 3);
    }
    model.MakeDoorCode();
    model.setText(Page::DoorOut, Field::DoorCode, "back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    WizardModel model;
    if (in.ConsumeBool())
        FillComplete(model);
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const int op = in.ConsumeIntegralInRange<int>(0, 11);
        switch (op) {
        case 0: { // a name, as typed or loaded
            const Page page = Pick(in, kPages);
            TypeNominative(model, page, in.ConsumeRandomLengthString(300));
            break;
        }
        case 1: {
            const Page page = Pick(in, kPages);
            const Field field =
                page == Page::Location ? Pick(in, kLocationTexts) : Pick(in, kDoorTexts);
            model.setText(page, field, in.ConsumeRandomLengthString(300));
            break;
        }
        case 2: {
            const Page page =
                in.ConsumeIntegralInRange<int>(0, 2) == 0 ? Page::Location : PickDoor(in);
            const Field field = page == Page::Location ? Field::Zone
                                : in.ConsumeBool()     ? Field::FromRoom
                                                       : Field::ToRoom;
            if (in.ConsumeBool()) {
                model.setListText(page, field, in.ConsumeRandomLengthString(64));
            } else {
                const auto typing = in.ConsumeBool() ? WizardModel::Typing::Complete
                                                     : WizardModel::Typing::NoCompletion;
                const std::string typed = in.ConsumeRandomLengthString(64);
                const int picked = model.userTyped(page, field, typed, typing);
                FUZZ_CHECK(picked == -1 || picked == model.listIndex(page, field),
                           "userTyped returned another entry than it picked");
                FUZZ_CHECK(picked == -1 || model.text(page, field) ==
                                               EntryText(model.listCatalogue(page, field), picked),
                           "a completed list holds other letters than its entry's",
                           fuzz::Show(typed));
            }
            break;
        }
        case 3:
        case 4: {
            const bool location = in.ConsumeIntegralInRange<int>(0, 3) == 0;
            const Page page = location ? Page::Location : PickDoor(in);
            const Field field = location ? (in.ConsumeBool() ? Field::Zone : Field::LocationType)
                                         : Pick(in, kDoorLists);
            const int index = in.ConsumeIntegralInRange<int>(-3, 200);
            if (op == 3)
                model.userPicked(page, field, index);
            else
                model.setListIndex(page, field, index);
            break;
        }
        case 5:
            if (in.ConsumeIntegralInRange<int>(0, 3) == 0)
                model.setFlag(Page::Location, Field::AutoCases, in.ConsumeBool());
            else
                model.setFlag(PickDoor(in), Pick(in, kDoorFlags), in.ConsumeBool());
            break;
        case 6:
            model.setGender(PickDoor(in),
                            static_cast<Gender>(in.ConsumeIntegralInRange<int>(-1, 3)));
            break;
        case 7:
            model.setResultKind(static_cast<ResultKind>(in.ConsumeIntegralInRange<int>(0, 4)));
            break;
        case 8:
            if (in.ConsumeBool())
                model.CopyCoupledFields(Page::DoorIn, Page::DoorOut);
            else
                model.CopyCoupledFields(Page::DoorOut, Page::DoorIn);
            break;
        case 9:
            if (in.ConsumeBool())
                model.CarryIdentifier();
            else
                model.MakeDoorCode();
            break;
        case 10: {
            const Page door = PickDoor(in);
            model.RefillMaterialKinds(door);
            break;
        }
        default:
            CheckDirect(in.ConsumeRandomLengthString(300));
            break;
        }
        fuzz::CheckModel(model);
    }
    CheckAllKinds(model);
    return 0;
}
