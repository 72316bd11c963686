// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"

#include <string>

struct CaseForms {
    std::string nominative;
    std::string genitive;
    std::string dative;
    std::string accusative;
    std::string instrumental;
    std::string prepositional;

    // The form a case field names; nullptr for a field that is no case form.
    std::string* form(Field field);
    const std::string* form(Field field) const;
};

bool operator==(const CaseForms& a, const CaseForms& b);
inline bool operator!=(const CaseForms& a, const CaseForms& b)
{
    return !(a == b);
}
