// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The case forms and short description a nominative must give, written here in bytes,
// independently of the library's table.

#include "model/Records.h"

#include <string>

namespace fuzz
{

// The endings by the name's last byte, in Windows-1251 bytes.
struct Row {
    char last;
    bool onStem; // false: the endings follow the whole name
    const char* genitive;
    const char* dative;
    const char* accusative; // nullptr: the name itself
    const char* instrumental;
    const char* prepositional;
};
inline const Row kRows[] = {
    {'\xFC', true, "\xE8", "\xE8", nullptr, "\xFC\xFE", "\xE8"},
    {'\xE0', true, "\xFB", "\xE5", "\xF3", "\xEE\xE9", "\xE5"},
    {'\xFF', true, "\xE8", "\xE5", "\xFE", "\xE5\xE9", "\xE5"},
    {'\xEE', true, "\xE0", "\xF3", nullptr, "\xEE\xEC", "\xE5"},
    {'\xFB', true, "", "\xE0\xEC", nullptr, "\xE0\xEC\xE8", "\xE0\xF5"},
};
inline const Row kOtherRow = {0, false, "\xE0", "\xF3", nullptr, "\xEE\xEC", "\xE5"};

inline CaseForms ExpectedForms(const std::string& name)
{
    CaseForms forms;
    forms.nominative = name;
    const Row* row = &kOtherRow;
    for (const Row& r : kRows) {
        if (name.back() == r.last) {
            row = &r;
            break;
        }
    }
    const std::string base = row->onStem ? name.substr(0, name.size() - 1) : name;
    forms.genitive = base + row->genitive;
    forms.dative = base + row->dative;
    forms.accusative = row->accusative ? base + row->accusative : name;
    forms.instrumental = base + row->instrumental;
    forms.prepositional = base + row->prepositional;
    return forms;
}

inline std::string ExpectedShortDescription(const std::string& name)
{
    if (name.empty())
        return "";
    unsigned char first = static_cast<unsigned char>(name[0]);
    if (first >= 0xE0)
        first = static_cast<unsigned char>(first - 0x20);
    return std::string(1, static_cast<char>(first)) + name.substr(1, 100) + ".";
}

} // namespace fuzz
