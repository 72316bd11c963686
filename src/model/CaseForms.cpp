// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CaseForms.h"

std::string* CaseForms::form(Field field)
{
    switch (field) {
    case Field::Nominative:
        return &nominative;
    case Field::Genitive:
        return &genitive;
    case Field::Dative:
        return &dative;
    case Field::Accusative:
        return &accusative;
    case Field::Instrumental:
        return &instrumental;
    case Field::Prepositional:
        return &prepositional;
    default:
        return nullptr;
    }
}

const std::string* CaseForms::form(Field field) const
{
    return const_cast<CaseForms*>(this)->form(field);
}
