// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CaseForms.h"

#include "model/FieldTable.h"

std::string* CaseForms::form(Field field)
{
    const auto* member = std::get_if<std::string CaseForms::*>(&FieldInfoOf(field).member);
    return member ? &(this->**member) : nullptr;
}

const std::string* CaseForms::form(Field field) const
{
    const auto* member = std::get_if<std::string CaseForms::*>(&FieldInfoOf(field).member);
    return member ? &(this->**member) : nullptr;
}

bool operator==(const CaseForms& a, const CaseForms& b)
{
    return a.nominative == b.nominative && a.genitive == b.genitive && a.dative == b.dative &&
           a.accusative == b.accusative && a.instrumental == b.instrumental &&
           a.prepositional == b.prepositional;
}
