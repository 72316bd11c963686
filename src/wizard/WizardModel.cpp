// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/WizardModel.h"

#include "generator/CommandScript.h"
#include "model/Catalogues.h"
#include "nameforms/NameForms.h"

#include <cassert>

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

WizardModel::WizardModel()
{
    // The window's first picks, made after its controls hold their form values.
    setListIndex(Page::Location, Field::Zone, 0);
    setListIndex(Page::Location, Field::LocationType, 13);
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        setListIndex(door, Field::Side, 0);
        setListIndex(door, Field::PassStatus, 0);
        setListIndex(door, Field::Actions, 0);
    }
}

const DoorRecord& WizardModel::door(Page page) const
{
    assert(IsDoor(page));
    return page == Page::DoorIn ? doorIn_ : doorOut_;
}

DoorRecord& WizardModel::mutableDoor(Page page)
{
    return const_cast<DoorRecord&>(door(page));
}

void WizardModel::addListener(Listener listener)
{
    listeners_.push_back(std::move(listener));
}

void WizardModel::notify(Page page, Field field)
{
    for (const Listener& listener : listeners_)
        listener(page, field);
}

// --- Where each field lives -------------------------------------------------------------------

std::string* WizardModel::textSlot(Page page, Field field)
{
    if (page == Page::Location) {
        if (field == Field::Id)
            return &location_.id;
        return location_.names.form(field);
    }
    if (!IsDoor(page))
        return nullptr;
    DoorRecord& d = mutableDoor(page);
    if (std::string* form = d.names.form(field))
        return form;
    switch (field) {
    case Field::FullDescription:
        return &d.fullDescription;
    case Field::ShortDescription:
        return &d.shortDescription;
    case Field::Weight:
        return &d.weight;
    case Field::Volume:
        return &d.volume;
    case Field::LockPassword:
        return &d.lockPassword;
    case Field::DoorCode:
        return &d.doorCode;
    case Field::EntryTemplate:
        return &d.entryTemplate;
    case Field::ExitTemplate:
        return &d.exitTemplate;
    case Field::FlyInTemplate:
        return &d.flyInTemplate;
    case Field::FlyOutTemplate:
        return &d.flyOutTemplate;
    default:
        return nullptr;
    }
}

bool* WizardModel::flagSlot(Page page, Field field)
{
    if (page == Page::Location)
        return field == Field::AutoCases ? &autoCases_ : nullptr;
    if (!IsDoor(page))
        return nullptr;
    DoorRecord& d = mutableDoor(page);
    switch (field) {
    case Field::CanOpen:
        return &d.canOpen;
    case Field::HasLock:
        return &d.hasLock;
    case Field::Directional:
        return &d.directional;
    default:
        return nullptr;
    }
}

int* WizardModel::listSlot(Page page, Field field)
{
    if (page == Page::Location)
        return field == Field::LocationType ? &location_.locationType : nullptr;
    if (!IsDoor(page))
        return nullptr;
    DoorRecord& d = mutableDoor(page);
    switch (field) {
    case Field::TemplateChoice:
        return &d.templateChoice;
    case Field::Material:
        return &d.material;
    case Field::MaterialKind:
        return &d.materialKind;
    case Field::Side:
        return &d.side;
    case Field::PassStatus:
        return &d.passStatus;
    case Field::Actions:
        return &d.actions;
    default:
        return nullptr;
    }
}

EditableList* WizardModel::editableSlot(Page page, Field field)
{
    if (page == Page::Location)
        return field == Field::Zone ? &location_.zone : nullptr;
    if (!IsDoor(page))
        return nullptr;
    DoorRecord& d = mutableDoor(page);
    if (field == Field::FromRoom)
        return &d.fromRoom;
    if (field == Field::ToRoom)
        return &d.toRoom;
    return nullptr;
}

const Catalogue& WizardModel::listCatalogue(Page page, Field field) const
{
    static const Catalogue none;
    switch (field) {
    case Field::Zone:
        return ZoneCatalogue();
    case Field::LocationType:
        return LocationTypeCatalogue();
    case Field::TemplateChoice:
        return TemplateCatalogue();
    case Field::Material:
        return MaterialCatalogue();
    case Field::MaterialKind:
        return MaterialKindList(door(page).materialKindList);
    case Field::FromRoom:
    case Field::ToRoom:
        return RoomCatalogue();
    case Field::Side:
        return SideCatalogue();
    case Field::PassStatus:
        return PassStatusCatalogue();
    case Field::Actions:
        return ActionCatalogue();
    default:
        return none;
    }
}

// --- Reading ----------------------------------------------------------------------------------

std::string WizardModel::text(Page page, Field field) const
{
    auto* self = const_cast<WizardModel*>(this);
    if (const std::string* slot = self->textSlot(page, field))
        return *slot;
    if (const EditableList* list = self->editableSlot(page, field))
        return list->text;
    if (const int* index = self->listSlot(page, field))
        return EntryText(listCatalogue(page, field), *index);
    if (field == Field::CommandScript)
        return commandScript_;
    if (field == Field::StatusLine)
        return statusLine_;
    return {};
}

bool WizardModel::flag(Page page, Field field) const
{
    const bool* slot = const_cast<WizardModel*>(this)->flagSlot(page, field);
    assert(slot);
    return slot && *slot;
}

int WizardModel::listIndex(Page page, Field field) const
{
    auto* self = const_cast<WizardModel*>(this);
    if (const int* index = self->listSlot(page, field))
        return *index;
    if (const EditableList* list = self->editableSlot(page, field))
        return list->index;
    assert(false && "not a list field");
    return -1;
}

// --- Writing from code ------------------------------------------------------------------------

void WizardModel::setText(Page page, Field field, std::string text)
{
    if (editableSlot(page, field)) {
        setListText(page, field, std::move(text));
        return;
    }
    std::string* slot = textSlot(page, field);
    assert(slot && "not a text field");
    if (!slot)
        return;
    if (field != Field::FullDescription)
        text = FirstLine(std::move(text));
    if (*slot == text)
        return;
    *slot = std::move(text);
    notify(page, field);
    reactToText(page, field);
}

void WizardModel::setFlag(Page page, Field field, bool on)
{
    bool* slot = flagSlot(page, field);
    assert(slot && "not a flag");
    if (!slot || *slot == on)
        return;
    *slot = on;
    notify(page, field);
    reactToFlag(page, field);
}

void WizardModel::setGender(Page page, Gender gender)
{
    DoorRecord& d = mutableDoor(page);
    if (d.gender == gender)
        return;
    d.gender = gender;
    notify(page, Field::Gender);
}

void WizardModel::setResultKind(ResultKind kind)
{
    if (resultKind_ == kind)
        return;
    resultKind_ = kind;
    notify(Page::Result, Field::ResultKind);
    Generate();
}

void WizardModel::setListIndex(Page page, Field field, int index)
{
    const Catalogue& entries = listCatalogue(page, field);
    if (!HasEntry(entries, index))
        index = -1;
    if (EditableList* list = editableSlot(page, field)) {
        const std::string& text = EntryText(entries, index);
        if (list->index == index && list->text == text)
            return;
        list->index = index;
        list->text = text;
        notify(page, field);
        return;
    }
    int* slot = listSlot(page, field);
    assert(slot && "not a list");
    if (!slot || *slot == index)
        return;
    *slot = index;
    notify(page, field);
}

void WizardModel::setListText(Page page, Field field, std::string text)
{
    EditableList* list = editableSlot(page, field);
    assert(list && "not an editable list");
    if (!list)
        return;
    text = FirstLine(std::move(text));
    if (list->text == text && list->index == -1)
        return;
    list->text = std::move(text);
    list->index = -1;
    notify(page, field);
}

// --- The user's edits of lists ----------------------------------------------------------------

void WizardModel::userPicked(Page page, Field field, int index)
{
    setListIndex(page, field, index);
    reactToList(page, field);
}

int WizardModel::userTyped(Page page, Field field, const std::string& typed, Typing typing)
{
    EditableList* list = editableSlot(page, field);
    assert(list && "not an editable list");
    if (!list)
        return -1;
    const std::string line = FirstLine(typed);
    if (typing == Typing::Complete) {
        const int match = FindEntryByPrefix(listCatalogue(page, field), line);
        if (match >= 0) {
            const int before = list->index;
            setListIndex(page, field, match);
            if (before != match)
                reactToList(page, field);
            return match;
        }
    }
    if (list->text != line || list->index != -1) {
        list->text = line;
        list->index = -1;
        notify(page, field);
    }
    reactToList(page, field);
    return -1;
}

// --- Reactions --------------------------------------------------------------------------------

void WizardModel::reactToText(Page page, Field field)
{
    if (field == Field::Nominative)
        NominativeChanged(page);
}

void WizardModel::reactToFlag(Page page, Field field)
{
    if (field != Field::HasLock)
        return;
    DoorRecord& d = mutableDoor(page);
    if (d.lockPasswordEnabled == d.hasLock)
        return;
    d.lockPasswordEnabled = d.hasLock;
    notify(page, Field::LockPassword);
}

void WizardModel::reactToList(Page page, Field field)
{
    if (field == Field::Material)
        RefillMaterialKinds(page);
    else if (page == Page::DoorIn && (field == Field::FromRoom || field == Field::ToRoom))
        MakeDoorCode();
    // A template pick is loaded by the window, which knows the template folder and shows errors.
}

void WizardModel::NominativeChanged(Page page)
{
    const std::string nominative = text(page, Field::Nominative);
    if (page != Page::Location && nominative.empty())
        return;
    if (autoCases_) {
        CaseForms forms;
        forms.nominative = nominative;
        FillCaseForms(forms);
        if (!nominative.empty()) {
            for (Field field : kObliqueCases)
                setText(page, field, *forms.form(field));
        }
    }
    if (page != Page::Location)
        setText(page, Field::ShortDescription, ShortDescription(nominative));
}

void WizardModel::RefillMaterialKinds(Page page)
{
    DoorRecord& d = mutableDoor(page);
    if (d.material < 1 || d.material > 8)
        return;
    d.materialKindList = d.material;
    d.materialKind = -1;
    notify(page, Field::MaterialKind);
}

void WizardModel::Generate()
{
    GeneratedScript result = GenerateCommandScript(location_, doorIn_, doorOut_, resultKind_);
    commandScript_ = JoinScriptLines(result.CommandScript);
    statusLine_ = std::move(result.StatusLine);
    notify(Page::Result, Field::CommandScript);
    notify(Page::Result, Field::StatusLine);
}
