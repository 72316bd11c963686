// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Records.h"

#include "model/Catalogues.h"
#include "model/Cp1251.h"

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
