// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Records.h"

#include "model/Catalogues.h"
#include "model/Cp1251.h"

#include <tuple>

// Supplies the behaviour behind the location and door records: default message templates, texts
// for list indexes, and equality. Each template is converted from UTF-8 to Windows-1251 once, on
// the first call, and every later call returns a reference to that same string. A new door copies
// all four into its own fields, so editing a door leaves the defaults untouched.
const std::string& DefaultMessageTemplates::entry()
{
    static const std::string text = Cp1251FromUtf8("\\ufM0 приш\\uf[ел,ла,ло,ли] из \\ofn1.");
    return text;
}

const std::string& DefaultMessageTemplates::exit()
{
    static const std::string text = Cp1251FromUtf8("\\ufM0 уходит\\uf[,,,е] в \\ofn3.");
    return text;
}

const std::string& DefaultMessageTemplates::flyIn()
{
    static const std::string text = Cp1251FromUtf8("\\ufM0 прилетел\\uf[,а,о,и] из \\ofn1.");
    return text;
}

const std::string& DefaultMessageTemplates::flyOut()
{
    static const std::string text = Cp1251FromUtf8("\\ufM0 летит\\uf[,,,е] в \\ofn3.");
    return text;
}

std::string LocationRecord::locationTypeText() const
{
    return EntryText(LocationTypeCatalogue(), locationType);
}

DoorRecord::DoorRecord()
    : entryTemplate(DefaultMessageTemplates::entry()),
      exitTemplate(DefaultMessageTemplates::exit()),
      flyInTemplate(DefaultMessageTemplates::flyIn()),
      flyOutTemplate(DefaultMessageTemplates::flyOut())
{
}

std::string DoorRecord::materialText() const
{
    return EntryText(MaterialCatalogue(), material);
}

std::string DoorRecord::materialKindText() const
{
    // The index means something only together with materialKindList: the same materialKind can
    // name another entry once the list number changes, so the two must be kept in step.
    return EntryText(MaterialKindList(materialKindList), materialKind);
}

std::string DoorRecord::sideText() const
{
    return EntryText(SideCatalogue(), side);
}

std::string DoorRecord::passStatusText() const
{
    return EntryText(PassStatusCatalogue(), passStatus);
}

std::string DoorRecord::actionsText() const
{
    return EntryText(ActionCatalogue(), actions);
}

bool operator==(const EditableList& a, const EditableList& b)
{
    // Equal text is not enough: a zone picked from the list (index 3, say) differs from the same
    // text typed by hand (index -1).
    return a.text == b.text && a.index == b.index;
}

bool operator==(const LocationRecord& a, const LocationRecord& b)
{
    return a.id == b.id && a.names == b.names && a.zone == b.zone &&
           a.locationType == b.locationType;
}

bool operator==(const DoorRecord& a, const DoorRecord& b)
{
    // Ties references, so no string is copied. A member added to DoorRecord must be added here
    // too, or doors differing only in it compare equal.
    const auto members = [](const DoorRecord& d) {
        return std::tie(d.templateChoice, d.names, d.gender, d.fullDescription, d.shortDescription,
                        d.material, d.materialKindList, d.materialKind, d.weight, d.volume,
                        d.canOpen, d.hasLock, d.lockPassword, d.lockPasswordEnabled, d.fromRoom,
                        d.toRoom, d.doorCode, d.directional, d.side, d.passStatus, d.actions,
                        d.entryTemplate, d.exitTemplate, d.flyInTemplate, d.flyOutTemplate);
    };
    return members(a) == members(b);
}
