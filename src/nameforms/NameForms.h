// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CaseForms.h"

#include <string>
#include <string_view>

// Writes the five oblique forms of `forms` from its nominative, by the nominative's last byte.
// An empty nominative changes nothing.
void FillCaseForms(CaseForms& forms);

// A lower-case Cyrillic byte (0xE0..0xFF) becomes its capital; every other byte is returned as is.
unsigned char UpcaseCyrillic(unsigned char byte);

// A door's short description: the first byte upper-cased, at most 100 further bytes, then ".".
// Empty for an empty name.
std::string ShortDescription(std::string_view nominative);
