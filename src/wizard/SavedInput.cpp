// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/SavedInput.h"

#include "model/FieldTable.h"

namespace
{

bool SameField(const WizardModel& a, const WizardModel& b, Page page, const FieldInfo& info)
{
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Lines:
        return a.text(page, info.field) == b.text(page, info.field);
    case FieldKind::PickList:
    case FieldKind::EditableList:
        // An editable list's pick counts beside its text: a typed zone is saved unlike a picked one.
        return a.text(page, info.field) == b.text(page, info.field) &&
               a.listIndex(page, info.field) == b.listIndex(page, info.field);
    case FieldKind::Flag:
        return a.flag(page, info.field) == b.flag(page, info.field);
    case FieldKind::OneOf:
        return info.field != Field::Gender || a.door(page).gender == b.door(page).gender;
    case FieldKind::Output:
        break;
    }
    return true;
}

} // namespace

bool SameInput(const WizardModel& a, const WizardModel& b)
{
    for (const FieldInfo* info = FieldTableBegin(); info != FieldTableEnd(); ++info) {
        for (Page page : {Page::Location, Page::DoorIn, Page::DoorOut}) {
            if (StandsOn(*info, page) && !SameField(a, b, page, *info))
                return false;
        }
    }
    return true;
}

SavedInput::SavedInput(const WizardModel& model) : model_(model)
{
    markSaved();
}

void SavedInput::markSaved()
{
    saved_ = std::make_unique<const WizardModel>(model_);
}

bool SavedInput::unsaved() const
{
    return !SameInput(model_, *saved_);
}
