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
        // An editable list's pick counts beside its text: a typed zone is saved unlike a picked
        // one.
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

SavedInput::SavedInput(const WizardModel& model) : model_(model)
{
    markSaved();
    QObject::connect(&model_, &WizardModel::fieldChanged, &context_,
                     [this](Page page, Field field) { compare(page, field); });
}

void SavedInput::markSaved()
{
    saved_ = std::make_unique<const WizardModel>(model_);
    differing_.clear();
    restored_ = false;
}

void SavedInput::compare(Page page, Field field)
{
    const FieldInfo& info = FieldInfoOf(field);
    if (page == Page::Result || !StandsOn(info, page))
        return;
    if (SameField(model_, *saved_, page, info))
        differing_.erase({page, field});
    else
        differing_.insert({page, field});
}
