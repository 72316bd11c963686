// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/WizardModel.h"

#include "generator/CommandScript.h"
#include "generator/ProjectWarnings.h"
#include "model/Catalogues.h"
#include "model/Cp1251.h"
#include "model/FieldTable.h"
#include "nameforms/Declension.h"
#include "nameforms/NameForms.h"

#include <cassert>
#include <type_traits>

namespace
{

// Stores the wizard's input and turns each accepted write into a field signal, a note to the
// result tracker and, where the field calls for it, further writes. Setters open a Change, store
// the value, announce it and may then react, so the writes of a reaction nest inside the change
// that caused them. When the outermost Change ends, the tracker settles its marks and completion
// is signalled. Text and flag setters react by themselves; the list and gender setters leave that
// to the user's entry points.
constexpr Field kObliqueCases[] = {Field::Genitive, Field::Dative, Field::Accusative,
                                   Field::Instrumental, Field::Prepositional};

// A single-line box holds one line; what follows a line break never reaches the field.
std::string FirstLine(std::string text)
{
    // Either character ends the line, so "ab\r\ncd" becomes "ab".
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.erase(end);
    return text;
}

} // namespace

WizardModel::WizardModel() : state_(WizardState::StartUp()), roomList_(RoomCatalogue())
{
    connectResult();
}

// The QObject base starts new, because a QObject can be neither copied nor moved. The tracker
// watches this object's own state, so it only adopts the other's result, and its signals are
// connected afresh. Connections others made to the source do not come along.
WizardModel::WizardModel(WizardModel&& other)
    : QObject(), state_(other.state_), roomList_(other.roomList_),
      otherProjects_(other.otherProjects_)
{
    result_.adopt(other.result_);
    connectResult();
}

void WizardModel::connectResult()
{
    // The tracker's output passes through announce, which reports it back to the tracker as a
    // change. NoteDone sets its flag only after this signal, so its message is not taken back at
    // once.
    connect(&result_, &GenerationTracker::outputChanged, this,
            [this](Field field) { announce(Page::Result, field); });
    connect(&result_, &GenerationTracker::findingsChanged, this, &WizardModel::findingsChanged);
    connect(&result_, &GenerationTracker::marksChanged, this, &WizardModel::resultStateChanged);
}

WizardModel::Change::Change(WizardModel& model) : model_(model)
{
    ++model_.changeDepth_;
}

WizardModel::Change::~Change()
{
    // Only the outermost change goes on. A picked room whose reaction makes the door code runs at
    // depth 1, MakeDoorCode at 2 and its setText at 3; listeners hear of completion once, when the
    // count is back at 0.
    if (--model_.changeDepth_ > 0)
        return;
    // The result decides its marks first, so that whoever hears of the change reads them decided.
    model_.result_.changeCompleted();
    // Sent even when a setter found nothing to change, so it does not prove that a field differs.
    Q_EMIT model_.changeCompleted();
}

void WizardModel::announce(Page page, Field field)
{
    // The new value must already be in the state, as listeners and the tracker's comparison read
    // it from there.
    Q_EMIT fieldChanged(page, field);
    result_.inputChanged(page, field);
}

void WizardModel::reset()
{
    const Change change(*this);
    const WizardState fresh = WizardState::StartUp();
    // Assigned part by part, so that the result kind and declineByRules keep their values. All
    // parts are in place before the first announcement, and no listener sees old and new fields
    // mixed.
    state_.location = fresh.location;
    state_.doorIn = fresh.doorIn;
    state_.doorOut = fresh.doorOut;
    state_.autoCases = fresh.autoCases;
    // The remembered forms belong to the old names; kept, they would decide wrongly which forms of
    // the next name were typed by hand.
    filledForms_.clear();
    // Every field listed is announced, changed or not, and no reaction runs. A field missing from
    // these lists would be reset without a word to its box.
    static constexpr Field kLocationFields[] = {
        Field::Id,           Field::Nominative,   Field::Genitive,      Field::Dative,
        Field::Accusative,   Field::Instrumental, Field::Prepositional, Field::Zone,
        Field::LocationType, Field::AutoCases,
    };
    static constexpr Field kDoorFields[] = {
        Field::TemplateChoice,  Field::Nominative,
        Field::Genitive,        Field::Dative,
        Field::Accusative,      Field::Instrumental,
        Field::Prepositional,   Field::Gender,
        Field::FullDescription, Field::ShortDescription,
        Field::Material,        Field::MaterialKind,
        Field::Weight,          Field::Volume,
        Field::CanOpen,         Field::HasLock,
        Field::LockPassword,    Field::FromRoom,
        Field::ToRoom,          Field::DoorCode,
        Field::Directional,     Field::Side,
        Field::PassStatus,      Field::Actions,
        Field::EntryTemplate,   Field::ExitTemplate,
        Field::FlyInTemplate,   Field::FlyOutTemplate,
    };
    for (Field field : kLocationFields)
        announce(Page::Location, field);
    for (Page page : {Page::DoorIn, Page::DoorOut}) {
        for (Field field : kDoorFields)
            announce(page, field);
    }
}

std::string WizardModel::text(Page page, Field field) const
{
    // Output fields live in the tracker, not in the state.
    if (FieldInfoOf(field).kind == FieldKind::Output)
        return field == Field::CommandScript ? commandScript() : statusLine();
    return state_.text(page, field);
}

// --- The result page ----------------------------------------------------------------------------

void WizardModel::Generate()
{
    const Change change(*this);
    // The builder's other projects and own rooms are the model's, not the input's: the complete
    // run's warnings against them are added here.
    result_.Generate([this](std::vector<Finding>& findings) {
        // The first finding stands for the run, since an incomplete run lists its missing fields
        // and a complete one its warnings. An empty list is a complete run without warnings and is
        // checked too.
        if (findings.empty() || findings.front().kind != FindingKind::Missing)
            CheckAgainstProjects(findings, state_.location, state_.doorIn, state_.doorOut,
                                 state_.resultKind, roomList_, otherProjects_);
    });
}

void WizardModel::clearResult()
{
    const Change change(*this);
    result_.clearResult();
}

void WizardModel::NoteEmptyCopy()
{
    const Change change(*this);
    result_.NoteEmptyCopy();
}

void WizardModel::NoteCopied()
{
    const Change change(*this);
    result_.NoteCopied();
}

void WizardModel::NoteDone(std::string status)
{
    const Change change(*this);
    result_.NoteDone(std::move(status));
}

// --- Writing from code ------------------------------------------------------------------------

void WizardModel::setText(Page page, Field field, std::string text)
{
    const Change change(*this);
    const FieldKind kind = FieldInfoOf(field).kind;
    // An editable list holds an index beside its text, so its own setter must write both.
    if (kind == FieldKind::EditableList) {
        setListText(page, field, std::move(text));
        return;
    }
    std::string* value = state_.value<std::string>(page, field);
    // A wrong field stops a debug build here; with assertions off the call does nothing.
    assert(value && "not a text field");
    if (!value)
        return;
    if (kind != FieldKind::Lines)
        text = FirstLine(std::move(text));
    // Stopping at an equal value also keeps reactions that write back from going round forever.
    if (*value == text)
        return;
    *value = std::move(text);
    announce(page, field);
    react(page, field);
}

void WizardModel::setFlag(Page page, Field field, bool on)
{
    const Change change(*this);
    bool* value = state_.value<bool>(page, field);
    assert(value && "not a flag");
    if (!value || *value == on)
        return;
    *value = on;
    announce(page, field);
    react(page, field);
}

void WizardModel::setGender(Page page, Gender gender)
{
    const Change change(*this);
    DoorRecord& d = mutableDoor(page);
    // No reaction follows, so code can set a gender and leave the case forms alone;
    // userChoseGender adds the reaction.
    if (d.gender == gender)
        return;
    d.gender = gender;
    announce(page, Field::Gender);
}

void WizardModel::userChoseGender(Page page, Gender gender)
{
    const Change change(*this);
    if (door(page).gender == gender)
        return;
    setGender(page, gender);
    react(page, Field::Gender);
}

void WizardModel::setResultKind(ResultKind kind)
{
    const Change change(*this);
    if (state_.resultKind == kind)
        return;
    state_.resultKind = kind;
    announce(Page::Result, Field::ResultKind);
    react(Page::Result, Field::ResultKind);
}

void WizardModel::setListIndex(Page page, Field field, int index)
{
    const Change change(*this);
    const Catalogue& entries = listCatalogue(page, field);
    // An index the catalogue lacks becomes -1, no entry picked.
    if (!HasEntry(entries, index))
        index = -1;
    if (EditableList* list = state_.value<EditableList>(page, field)) {
        const std::string& text = EntryText(entries, index);
        if (list->index == index && list->text == text)
            return;
        // Asked before the write, while code and rooms still belong together. With room keys 12
        // and 34 the code is 1234; once the first key is 56 the rooms give 5634, and the old code
        // would pass for one typed by hand.
        const bool codeFollows = codeFollowsRooms(page, field);
        list->index = index;
        list->text = text;
        announce(page, field);
        if (codeFollows)
            MakeDoorCode();
        return;
    }
    int* value = state_.value<int>(page, field);
    assert(value && "not a list");
    if (!value || *value == index)
        return;
    *value = index;
    announce(page, field);
}

void WizardModel::setListText(Page page, Field field, std::string text)
{
    const Change change(*this);
    EditableList* list = state_.value<EditableList>(page, field);
    assert(list && "not an editable list");
    if (!list)
        return;
    text = FirstLine(std::move(text));
    // The same letters under a picked entry still count as a change: the index drops to -1 and the
    // text becomes a typed one.
    if (list->text == text && list->index == -1)
        return;
    const bool codeFollows = codeFollowsRooms(page, field);
    list->text = std::move(text);
    list->index = -1;
    announce(page, field);
    if (codeFollows)
        MakeDoorCode();
}

// --- The user's edits of lists ----------------------------------------------------------------

void WizardModel::userPicked(Page page, Field field, int index)
{
    const Change change(*this);
    setListIndex(page, field, index);
    // Runs even when the same entry is picked again, so a field that loads a template asks for it
    // once more.
    react(page, field);
}

int WizardModel::userTyped(Page page, Field field, const std::string& typed, Typing typing)
{
    const Change change(*this);
    EditableList* list = state_.value<EditableList>(page, field);
    assert(list && "not an editable list");
    if (!list)
        return -1;
    const std::string line = FirstLine(typed);
    if (typing == Typing::Complete) {
        const Catalogue& entries = listCatalogue(page, field);
        // With completion on, a prefix that fits an entry is taken as a pick of it, and the
        // entry's index is returned; otherwise the line is kept as typed and -1 returned.
        const int match = FindEntryByPrefix(entries, line);
        if (match >= 0) {
            // The field holds the entry's own letters, whatever case they were typed in: a room
            // or zone the game knows. Only the box shows the typed letters while typing goes on.
            const int before = list->index;
            const std::string& entry = EntryText(entries, match);
            if (list->index != match || list->text != entry) {
                list->index = match;
                list->text = entry;
                announce(page, field);
            }
            // Further letters of the entry already held change nothing, so the reaction waits for
            // a different entry.
            if (before != match)
                react(page, field);
            return match;
        }
    }
    if (list->text != line || list->index != -1) {
        list->text = line;
        list->index = -1;
        announce(page, field);
    }
    react(page, field);
    return -1;
}

// --- Reactions --------------------------------------------------------------------------------

void WizardModel::react(Page page, Field field)
{
    switch (FieldInfoOf(field).reaction) {
    case Reaction::None:
        break;
    case Reaction::NameForms:
        NominativeChanged(page);
        break;
    case Reaction::LockPassword:
        LockPasswordFollowsLock(page);
        break;
    case Reaction::MaterialKinds:
        RefillMaterialKinds(page);
        break;
    case Reaction::CaseFormsByGender:
        GenderChanged(page);
        break;
    case Reaction::DoorCode:
        // Made without asking codeFollowsRooms, so this reaction replaces even a code typed by
        // hand. The door out makes none.
        if (page == Page::DoorIn)
            MakeDoorCode();
        break;
    case Reaction::DoorTemplate:
        // Loaded by whoever knows the template folder and shows the errors.
        Q_EMIT templateRequested(page, door(page).templateChoice);
        break;
    case Reaction::Generate:
        Generate();
        break;
    }
}

void WizardModel::LockPasswordFollowsLock(Page page)
{
    const Change change(*this);
    DoorRecord& d = mutableDoor(page);
    // Only whether the password can be edited changes; its text stays. The password field is
    // announced all the same, so that its box reads the flag again.
    if (d.lockPasswordEnabled == d.hasLock)
        return;
    d.lockPasswordEnabled = d.hasLock;
    announce(page, Field::LockPassword);
}

void WizardModel::NominativeChanged(Page page)
{
    const Change change(*this);
    const std::string nominative = text(page, Field::Nominative);
    // A door whose name is emptied keeps its forms and short description.
    if (page != Page::Location && nominative.empty())
        return;
    if (state_.autoCases) {
        CaseForms forms;
        forms.nominative = nominative;
        if (state_.declineByRules)
            FillCaseFormsByRules(forms, IsDoor(page) ? door(page).gender : Gender::None);
        else
            FillCaseForms(forms);
        // Only a location can be empty here, and it too keeps its old forms. The false lets a new
        // name replace forms typed by hand, as those belonged to the old one.
        if (!nominative.empty())
            fillForms(page, forms, false);
    }
    if (page != Page::Location)
        setText(page, Field::ShortDescription, ShortDescription(nominative));
}

void WizardModel::GenderChanged(Page page)
{
    const Change change(*this);
    const std::string& nominative = door(page).names.nominative;
    // The gender counts only where forms are declined by rules; without them, or without a name,
    // there is nothing to refill.
    if (!state_.autoCases || !state_.declineByRules || nominative.empty())
        return;
    CaseForms forms;
    forms.nominative = nominative;
    FillCaseFormsByRules(forms, door(page).gender);
    fillForms(page, forms, true);
}

void WizardModel::fillForms(Page page, const CaseForms& forms, bool keepTyped)
{
    for (Field field : kObliqueCases) {
        // A form never filled gets an empty entry here, so any text it already has counts as typed
        // by hand.
        std::string& filled = filledForms_[{page, field}];
        const std::string now = text(page, field);
        // If the program filled "стола" and it still stands, it is replaced; changed to "столу",
        // it is kept; emptied, it is filled again.
        if (keepTyped && !now.empty() && now != filled)
            continue; // typed by hand since the program filled it
        filled = *forms.form(field);
        setText(page, field, filled);
    }
}

void WizardModel::RefillMaterialKinds(Page page)
{
    const Change change(*this);
    DoorRecord& d = mutableDoor(page);
    // A material outside this range leaves the kind and its list as they were.
    if (d.material < 1 || d.material > 8)
        return;
    d.materialKindList = d.material;
    // The old kind was an index into the former list and means nothing in the new one. Whoever
    // wants a certain kind must set it after this call, as CopyDoorItself does.
    d.materialKind = -1;
    announce(page, Field::MaterialKind);
}
