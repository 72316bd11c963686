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

constexpr Field kObliqueCases[] = {Field::Genitive, Field::Dative, Field::Accusative,
                                   Field::Instrumental, Field::Prepositional};

// A single-line box holds one line; what follows a line break never reaches the field.
std::string FirstLine(std::string text)
{
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.erase(end);
    return text;
}

} // namespace

WizardModel::WizardModel() : roomList_(RoomCatalogue())
{
    // The window's first picks, made after its controls hold their form values.
    setListIndex(Page::Location, Field::Zone, 0);
    setListIndex(Page::Location, Field::LocationType, 13);
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        setListIndex(door, Field::Side, 0);
        setListIndex(door, Field::PassStatus, 0);
        setListIndex(door, Field::Actions, 0);
    }
    watchScript();
}

WizardModel::WizardModel(const WizardModel& other)
    : QObject(), location_(other.location_), doorIn_(other.doorIn_), doorOut_(other.doorOut_),
      autoCases_(other.autoCases_), declineByRules_(other.declineByRules_),
      resultKind_(other.resultKind_),
      commandScript_(other.commandScript_), statusLine_(other.statusLine_),
      generatedStatus_(other.generatedStatus_), scriptMade_(other.scriptMade_),
      scriptOutOfDate_(other.scriptOutOfDate_), findings_(other.findings_),
      roomList_(other.roomList_), otherProjects_(other.otherProjects_)
{
    watchScript();
}

void WizardModel::reset()
{
    const WizardModel fresh;
    location_ = fresh.location_;
    doorIn_ = fresh.doorIn_;
    doorOut_ = fresh.doorOut_;
    autoCases_ = fresh.autoCases_;
    filledForms_.clear();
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
        Q_EMIT fieldChanged(Page::Location, field);
    for (Page page : {Page::DoorIn, Page::DoorOut}) {
        for (Field field : kDoorFields)
            Q_EMIT fieldChanged(page, field);
    }
}

const DoorRecord& WizardModel::door(Page page) const
{
    assert(IsDoor(page));
    return page == Page::DoorIn ? doorIn_ : doorOut_;
}

DoorRecord& WizardModel::mutableDoor(Page page)
{
    assert(IsDoor(page));
    return page == Page::DoorIn ? doorIn_ : doorOut_;
}

void WizardModel::setReactions(QObject* context, Reactions reactions)
{
    reactionsContext_ = context;
    reactions_ = std::move(reactions);
}

// --- Where each field lives -------------------------------------------------------------------

template <class T, class Self> auto WizardModel::slot(Self& self, Page page, Field field)
{
    using Result = std::conditional_t<std::is_const_v<Self>, const T, T>*;
    if (!StandsOn(FieldInfoOf(field), page))
        return Result{nullptr};
    // The wizard's own fields, which belong to no record.
    if constexpr (std::is_same_v<T, bool>) {
        if (field == Field::AutoCases)
            return Result{&self.autoCases_};
    }
    switch (page) {
    case Page::Location:
        return Result{FieldValue<T>(self.location_, field)};
    case Page::DoorIn:
        return Result{FieldValue<T>(self.doorIn_, field)};
    case Page::DoorOut:
        return Result{FieldValue<T>(self.doorOut_, field)};
    case Page::Result:
        break;
    }
    return Result{nullptr};
}

const Catalogue& WizardModel::listCatalogue(Page page, Field field) const
{
    static const Catalogue none;
    if (field == Field::FromRoom || field == Field::ToRoom)
        return roomList_;
    if (field == Field::MaterialKind)
        return MaterialKindList(door(page).materialKindList);
    const FieldInfo& info = FieldInfoOf(field);
    return info.catalogue ? info.catalogue() : none;
}

// --- Reading ----------------------------------------------------------------------------------

std::string WizardModel::text(Page page, Field field) const
{
    switch (FieldInfoOf(field).kind) {
    case FieldKind::Text:
    case FieldKind::Lines:
        if (const std::string* value = slot<std::string>(*this, page, field))
            return *value;
        break;
    case FieldKind::EditableList:
        if (const EditableList* list = slot<EditableList>(*this, page, field))
            return list->text;
        break;
    case FieldKind::PickList:
        if (const int* index = slot<int>(*this, page, field))
            return EntryText(listCatalogue(page, field), *index);
        break;
    case FieldKind::Output:
        return field == Field::CommandScript ? commandScript_ : statusLine_;
    case FieldKind::Flag:
    case FieldKind::OneOf:
        break;
    }
    return {};
}

bool WizardModel::flag(Page page, Field field) const
{
    const bool* value = slot<bool>(*this, page, field);
    assert(value && "not a flag");
    return value && *value;
}

int WizardModel::listIndex(Page page, Field field) const
{
    if (const int* index = slot<int>(*this, page, field))
        return *index;
    if (const EditableList* list = slot<EditableList>(*this, page, field))
        return list->index;
    assert(false && "not a list field");
    return -1;
}

// --- Writing from code ------------------------------------------------------------------------

void WizardModel::setText(Page page, Field field, std::string text)
{
    const FieldKind kind = FieldInfoOf(field).kind;
    if (kind == FieldKind::EditableList) {
        setListText(page, field, std::move(text));
        return;
    }
    std::string* value = slot<std::string>(*this, page, field);
    assert(value && "not a text field");
    if (!value)
        return;
    if (kind != FieldKind::Lines)
        text = FirstLine(std::move(text));
    if (*value == text)
        return;
    *value = std::move(text);
    Q_EMIT fieldChanged(page, field);
    react(page, field);
}

void WizardModel::setFlag(Page page, Field field, bool on)
{
    bool* value = slot<bool>(*this, page, field);
    assert(value && "not a flag");
    if (!value || *value == on)
        return;
    *value = on;
    Q_EMIT fieldChanged(page, field);
    react(page, field);
}

void WizardModel::setGender(Page page, Gender gender)
{
    DoorRecord& d = mutableDoor(page);
    if (d.gender == gender)
        return;
    d.gender = gender;
    Q_EMIT fieldChanged(page, Field::Gender);
}

void WizardModel::userChoseGender(Page page, Gender gender)
{
    if (door(page).gender == gender)
        return;
    setGender(page, gender);
    react(page, Field::Gender);
}

void WizardModel::setResultKind(ResultKind kind)
{
    if (resultKind_ == kind)
        return;
    resultKind_ = kind;
    Q_EMIT fieldChanged(Page::Result, Field::ResultKind);
    react(Page::Result, Field::ResultKind);
}

void WizardModel::setListIndex(Page page, Field field, int index)
{
    const Catalogue& entries = listCatalogue(page, field);
    if (!HasEntry(entries, index))
        index = -1;
    if (EditableList* list = slot<EditableList>(*this, page, field)) {
        const std::string& text = EntryText(entries, index);
        if (list->index == index && list->text == text)
            return;
        const bool codeFollows = codeFollowsRooms(page, field);
        list->index = index;
        list->text = text;
        Q_EMIT fieldChanged(page, field);
        if (codeFollows)
            MakeDoorCode();
        return;
    }
    int* value = slot<int>(*this, page, field);
    assert(value && "not a list");
    if (!value || *value == index)
        return;
    *value = index;
    Q_EMIT fieldChanged(page, field);
}

void WizardModel::setListText(Page page, Field field, std::string text)
{
    EditableList* list = slot<EditableList>(*this, page, field);
    assert(list && "not an editable list");
    if (!list)
        return;
    text = FirstLine(std::move(text));
    if (list->text == text && list->index == -1)
        return;
    const bool codeFollows = codeFollowsRooms(page, field);
    list->text = std::move(text);
    list->index = -1;
    Q_EMIT fieldChanged(page, field);
    if (codeFollows)
        MakeDoorCode();
}

// --- The user's edits of lists ----------------------------------------------------------------

void WizardModel::userPicked(Page page, Field field, int index)
{
    setListIndex(page, field, index);
    react(page, field);
}

int WizardModel::userTyped(Page page, Field field, const std::string& typed, Typing typing)
{
    EditableList* list = slot<EditableList>(*this, page, field);
    assert(list && "not an editable list");
    if (!list)
        return -1;
    const std::string line = FirstLine(typed);
    if (typing == Typing::Complete) {
        const Catalogue& entries = listCatalogue(page, field);
        const int match = FindEntryByPrefix(entries, line);
        if (match >= 0) {
            // The field holds the entry's own letters, whatever case they were typed in: a room
            // or zone the game knows. Only the box shows the typed letters while typing goes on.
            const int before = list->index;
            const std::string& entry = EntryText(entries, match);
            if (list->index != match || list->text != entry) {
                list->index = match;
                list->text = entry;
                Q_EMIT fieldChanged(page, field);
            }
            if (before != match)
                react(page, field);
            return match;
        }
    }
    if (list->text != line || list->index != -1) {
        list->text = line;
        list->index = -1;
        Q_EMIT fieldChanged(page, field);
    }
    react(page, field);
    return -1;
}

// --- Reactions --------------------------------------------------------------------------------

void WizardModel::react(Page page, Field field)
{
    if (reactionsContext_ && reactions_ && reactions_(page, field))
        return;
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
        if (page == Page::DoorIn)
            MakeDoorCode();
        break;
    case Reaction::DoorTemplate:
        break; // the window loads it: it knows the template folder and shows the errors
    case Reaction::Generate:
        Generate();
        break;
    }
}

void WizardModel::LockPasswordFollowsLock(Page page)
{
    DoorRecord& d = mutableDoor(page);
    if (d.lockPasswordEnabled == d.hasLock)
        return;
    d.lockPasswordEnabled = d.hasLock;
    Q_EMIT fieldChanged(page, Field::LockPassword);
}

void WizardModel::NominativeChanged(Page page)
{
    const std::string nominative = text(page, Field::Nominative);
    if (page != Page::Location && nominative.empty())
        return;
    if (autoCases_) {
        CaseForms forms;
        forms.nominative = nominative;
        if (declineByRules_)
            FillCaseFormsByRules(forms, IsDoor(page) ? door(page).gender : Gender::None);
        else
            FillCaseForms(forms);
        if (!nominative.empty())
            fillForms(page, forms, false);
    }
    if (page != Page::Location)
        setText(page, Field::ShortDescription, ShortDescription(nominative));
}

void WizardModel::GenderChanged(Page page)
{
    const std::string& nominative = door(page).names.nominative;
    if (!autoCases_ || !declineByRules_ || nominative.empty())
        return;
    CaseForms forms;
    forms.nominative = nominative;
    FillCaseFormsByRules(forms, door(page).gender);
    fillForms(page, forms, true);
}

void WizardModel::fillForms(Page page, const CaseForms& forms, bool keepTyped)
{
    for (Field field : kObliqueCases) {
        std::string& filled = filledForms_[{page, field}];
        const std::string now = text(page, field);
        if (keepTyped && !now.empty() && now != filled)
            continue; // typed by hand since the program filled it
        filled = *forms.form(field);
        setText(page, field, filled);
    }
}

void WizardModel::RefillMaterialKinds(Page page)
{
    DoorRecord& d = mutableDoor(page);
    if (d.material < 1 || d.material > 8)
        return;
    d.materialKindList = d.material;
    d.materialKind = -1;
    Q_EMIT fieldChanged(page, Field::MaterialKind);
}

void WizardModel::Generate()
{
    GeneratedScript result = GenerateCommandScript(location_, doorIn_, doorOut_, resultKind_);
    commandScript_ = JoinScriptLines(result.CommandScript);
    generatedStatus_ = result.StatusLine;
    statusLine_ = std::move(result.StatusLine);
    scriptMade_ = true;
    scriptOutOfDate_ = false;
    Q_EMIT fieldChanged(Page::Result, Field::CommandScript);
    Q_EMIT fieldChanged(Page::Result, Field::StatusLine);
    findings_ = CheckInput(location_, doorIn_, doorOut_, resultKind_);
    if (findings_.empty() || findings_.front().kind != FindingKind::Missing)
        CheckAgainstProjects(findings_, location_, doorIn_, doorOut_, resultKind_, roomList_,
                             otherProjects_);
    Q_EMIT findingsChanged();
    Q_EMIT resultStateChanged();
}

// --- The result page's state ------------------------------------------------------------------

void WizardModel::clearResult()
{
    const WizardModel fresh;
    commandScript_ = fresh.commandScript_;
    statusLine_ = fresh.statusLine_;
    generatedStatus_ = fresh.generatedStatus_;
    scriptMade_ = false;
    scriptOutOfDate_ = false;
    findings_.clear();
    // Announced even when unchanged: the command box may hold the user's own text.
    Q_EMIT fieldChanged(Page::Result, Field::CommandScript);
    Q_EMIT fieldChanged(Page::Result, Field::StatusLine);
    Q_EMIT findingsChanged();
    Q_EMIT resultStateChanged();
}

bool WizardModel::scriptPartial() const
{
    return scriptMade_ && !IsCompleteStatus(generatedStatus_);
}

void WizardModel::NoteEmptyCopy()
{
    showStatus(Cp1251FromUtf8("Нечего копировать: поле команд пусто!"));
}

void WizardModel::NoteCopied()
{
    showStatus(generatedStatus_);
}

void WizardModel::showStatus(std::string status)
{
    if (statusLine_ == status)
        return;
    statusLine_ = std::move(status);
    Q_EMIT fieldChanged(Page::Result, Field::StatusLine);
}

void WizardModel::watchScript()
{
    // Every change of the input is announced, whoever makes it; the result page's own fields are
    // the script's outputs, and its kind regenerates when it changes.
    connect(this, &WizardModel::fieldChanged, this, [this](Page page, Field) {
        if (page != Page::Result)
            checkScriptCurrent();
    });
}

void WizardModel::checkScriptCurrent()
{
    if (!scriptMade_)
        return;
    const GeneratedScript now = GenerateCommandScript(location_, doorIn_, doorOut_, resultKind_);
    const bool outOfDate =
        now.StatusLine != generatedStatus_ || JoinScriptLines(now.CommandScript) != commandScript_;
    if (outOfDate == scriptOutOfDate_)
        return;
    scriptOutOfDate_ = outOfDate;
    Q_EMIT resultStateChanged();
}
