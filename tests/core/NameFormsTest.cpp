// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameforms/NameForms.h"

#include "core/TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct CaseRow {
    const char* nominative;
    const char* genitive;
    const char* dative;
    const char* accusative;
    const char* instrumental;
    const char* prepositional;
};

std::vector<std::string> Oblique(const CaseForms& forms)
{
    return {forms.genitive, forms.dative, forms.accusative, forms.instrumental,
            forms.prepositional};
}

CaseForms FormsOf(const std::string& nominative)
{
    CaseForms forms;
    forms.nominative = nominative;
    FillCaseForms(forms);
    return forms;
}

} // namespace

TEST(NameFormsCases, EndingsByLastLetter)
{
    const CaseRow rows[] = {
        {"дверь", "двери", "двери", "дверь", "дверью", "двери"},
        {"стена", "стены", "стене", "стену", "стеной", "стене"},
        // No spelling rule: after "к" the genitive still takes "ы".
        {"арка", "аркы", "арке", "арку", "аркой", "арке"},
        {"земля", "земли", "земле", "землю", "землей", "земле"},
        {"окно", "окна", "окну", "окно", "окном", "окне"},
        {"палаты", "палат", "палатам", "палаты", "палатами", "палатах"},
        {"люк", "люка", "люку", "люк", "люком", "люке"},
        // Only the last word changes.
        {"старая дверь", "старая двери", "старая двери", "старая дверь", "старая дверью",
         "старая двери"},
        // Capitals fall to the last row.
        {"ДВЕРЬ", "ДВЕРЬа", "ДВЕРЬу", "ДВЕРЬ", "ДВЕРЬом", "ДВЕРЬе"},
        // A one-byte name has an empty stem.
        {"я", "и", "е", "ю", "ей", "е"},
        {"ы", "", "ам", "ы", "ами", "ах"},
        // A trailing blank is the last byte, so the name is kept whole.
        {"дверь ", "дверь а", "дверь у", "дверь ", "дверь ом", "дверь е"},
        // "ё" and Latin letters are no row of their own.
        {"ёлкё", "ёлкёа", "ёлкёу", "ёлкё", "ёлкёом", "ёлкёе"},
        {"door", "doorа", "doorу", "door", "doorом", "doorе"},
        {"Я", "Яа", "Яу", "Я", "Яом", "Яе"},
    };
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(row.nominative);
        const CaseForms forms = FormsOf(W(row.nominative));
        EXPECT_EQ(forms.nominative, W(row.nominative));
        const std::vector<std::string> expected = {W(row.genitive), W(row.dative),
                                                   W(row.accusative), W(row.instrumental),
                                                   W(row.prepositional)};
        EXPECT_EQ(Oblique(forms), expected);
    }
}

TEST(NameFormsCases, EveryFormIsRewrittenFromTheCurrentName)
{
    CaseForms forms;
    forms.nominative = W("стена");
    forms.genitive = W("правка");
    forms.dative = W("правка");
    forms.accusative = W("правка");
    forms.instrumental = W("правка");
    forms.prepositional = W("правка");
    FillCaseForms(forms);
    EXPECT_EQ(Oblique(forms), W({"стены", "стене", "стену", "стеной", "стене"}));

    // A later name replaces the forms of the earlier one, including the accusative.
    forms.nominative = W("окно");
    FillCaseForms(forms);
    EXPECT_EQ(Oblique(forms), W({"окна", "окну", "окно", "окном", "окне"}));
}

TEST(NameFormsCases, EmptyNominativeChangesNothing)
{
    CaseForms forms;
    forms.genitive = W("двери");
    forms.dative = W("двери");
    forms.accusative = W("дверь");
    forms.instrumental = W("дверью");
    forms.prepositional = W("двери");
    FillCaseForms(forms);
    EXPECT_EQ(forms.nominative, "");
    EXPECT_EQ(Oblique(forms), W({"двери", "двери", "дверь", "дверью", "двери"}));
}

TEST(NameFormsShortDescription, FirstLetterUpperCasedAndPeriodAdded)
{
    const struct {
        const char* name;
        const char* expected;
    } rows[] = {
        {"дверь", "Дверь."},
        {"арка", "Арка."},   // 0xE0, the first lower-case letter
        {"ящик", "Ящик."},   // 0xFF, the last one
        {"ёлка", "ёлка."},   // "ё" stands outside the range
        {"door", "door."},   // Latin stays as typed
        {"Дверь", "Дверь."}, // already a capital
        {"старая дверь", "Старая дверь."},
        {" дверь", " дверь."},
        {"я", "Я."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortDescription(W(row.name)), W(row.expected));
    }
}

TEST(NameFormsShortDescription, EmptyNameGivesEmptyText)
{
    EXPECT_EQ(ShortDescription(""), "");
}

TEST(NameFormsShortDescription, KeepsAtMostHundredAndOneBytes)
{
    // Distinct bytes, so that a cut in the wrong place shows.
    auto name = [](std::size_t length) {
        std::string text = W("д");
        for (std::size_t i = 1; i < length; ++i)
            text.push_back(static_cast<char>('0' + i % 10));
        return text;
    };
    for (std::size_t length :
         {std::size_t{100}, std::size_t{101}, std::size_t{102}, std::size_t{150}}) {
        SCOPED_TRACE(length);
        const std::string full = name(length);
        const std::size_t kept = std::min<std::size_t>(length, 101);
        const std::string expected = W("Д") + full.substr(1, kept - 1) + ".";
        const std::string shortText = ShortDescription(full);
        EXPECT_EQ(shortText, expected);
        EXPECT_EQ(shortText.size(), kept + 1);
    }
}

TEST(NameFormsUpcase, OnlyLowerCaseCyrillicChanges)
{
    for (int value = 0; value <= 0xFF; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        const unsigned char expected =
            value >= 0xE0 ? static_cast<unsigned char>(value - 0x20) : byte;
        EXPECT_EQ(UpcaseCyrillic(byte), expected) << "byte " << value;
    }
}

TEST(NameFormsUpcase, LetterPairs)
{
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"а", "А"}, {"б", "Б"}, {"п", "П"}, {"р", "Р"}, {"ь", "Ь"}, {"ы", "Ы"},
        {"ю", "Ю"}, {"я", "Я"}, {"ё", "ё"}, {"Ж", "Ж"}, {"z", "z"}, {"7", "7"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.lower);
        const std::string lower = W(pair.lower);
        ASSERT_EQ(lower.size(), 1u);
        EXPECT_EQ(static_cast<char>(UpcaseCyrillic(static_cast<unsigned char>(lower[0]))),
                  W(pair.upper)[0]);
    }
}
