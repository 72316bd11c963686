// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameforms/NameForms.h"

#include "model/Cp1251.h"

#include <algorithm>
#include <array>

namespace
{

// What follows the stem in each oblique form. `keepsLast` forms are built on the whole name
// rather than the stem; an accusative of nullptr is the name itself.
struct EndingRow {
    const char* lastLetter; // nullptr: any other byte
    bool keepsLast;
    const char* genitive;
    const char* dative;
    const char* accusative;
    const char* instrumental;
    const char* prepositional;
};

// The rows are tried in this order; the last one catches every byte the others miss.
constexpr std::array<EndingRow, 6> kEndingRowsUtf8 = {{
    {"ь", false, "и", "и", nullptr, "ью", "и"},
    {"а", false, "ы", "е", "у", "ой", "е"},
    {"я", false, "и", "е", "ю", "ей", "е"},
    {"о", false, "а", "у", nullptr, "ом", "е"},
    {"ы", false, "", "ам", nullptr, "ами", "ах"},
    {nullptr, true, "а", "у", nullptr, "ом", "е"},
}};

struct Endings {
    char lastLetter = 0;
    bool matchesAny = false;
    bool keepsLast = false;
    bool accusativeIsName = false;
    std::string genitive;
    std::string dative;
    std::string accusative;
    std::string instrumental;
    std::string prepositional;
};

// The table is written in readable UTF-8 and turned into Windows-1251 once.
const std::array<Endings, kEndingRowsUtf8.size()>& EndingRows()
{
    static const std::array<Endings, kEndingRowsUtf8.size()> rows = [] {
        std::array<Endings, kEndingRowsUtf8.size()> converted{};
        for (std::size_t i = 0; i < kEndingRowsUtf8.size(); ++i) {
            const EndingRow& row = kEndingRowsUtf8[i];
            Endings& out = converted[i];
            out.matchesAny = row.lastLetter == nullptr;
            if (!out.matchesAny)
                out.lastLetter = Cp1251FromUtf8(row.lastLetter).at(0);
            out.keepsLast = row.keepsLast;
            out.accusativeIsName = row.accusative == nullptr;
            out.genitive = Cp1251FromUtf8(row.genitive);
            out.dative = Cp1251FromUtf8(row.dative);
            if (!out.accusativeIsName)
                out.accusative = Cp1251FromUtf8(row.accusative);
            out.instrumental = Cp1251FromUtf8(row.instrumental);
            out.prepositional = Cp1251FromUtf8(row.prepositional);
        }
        return converted;
    }();
    return rows;
}

const Endings& RowFor(char last)
{
    const auto& rows = EndingRows();
    for (const Endings& row : rows) {
        if (row.matchesAny || row.lastLetter == last)
            return row;
    }
    return rows.back();
}

constexpr std::size_t kShortDescriptionTail = 100;

} // namespace

void FillCaseForms(CaseForms& forms)
{
    const std::string& name = forms.nominative;
    if (name.empty())
        return;
    const Endings& row = RowFor(name.back());
    const std::string base = row.keepsLast ? name : name.substr(0, name.size() - 1);
    forms.genitive = base + row.genitive;
    forms.dative = base + row.dative;
    forms.accusative = row.accusativeIsName ? name : base + row.accusative;
    forms.instrumental = base + row.instrumental;
    forms.prepositional = base + row.prepositional;
}

unsigned char UpcaseCyrillic(unsigned char byte)
{
    if (byte >= 0xE0)
        return static_cast<unsigned char>(byte - 0x20);
    return byte;
}

std::string ShortDescription(std::string_view nominative)
{
    if (nominative.empty())
        return {};
    std::string text;
    text.reserve(std::min(nominative.size(), kShortDescriptionTail + 1) + 1);
    text.push_back(
        static_cast<char>(UpcaseCyrillic(static_cast<unsigned char>(nominative.front()))));
    text.append(nominative.substr(1, kShortDescriptionTail));
    text.push_back('.');
    return text;
}
