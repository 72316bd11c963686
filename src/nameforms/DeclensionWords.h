// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Gender.h"

#include <string_view>
#include <vector>

// The word lists and exception tables of the declension mode, as data in one place
// (DeclensionWords.cpp), so that a speaker can extend them without reading the rules. Every list
// is lower-case UTF-8 text, words separated by blanks; "ё" and "е" count as one letter.
namespace DeclensionWords
{

// Nouns of one gender.
struct NounGroup {
    Gender gender;
    std::string_view words;
};

std::string_view IndeclinableNouns();
std::string_view IrregularNouns(); // one noun a line: the nominative, then its five oblique forms
const std::vector<NounGroup>& NounGenders();
std::string_view FeminineSoftEndings();
std::string_view MasculineSoftEndings();
std::string_view StressedSoftMasculine();
std::string_view PluralGenitives(); // pairs: the nominative plural, then its genitive
std::string_view SteadyVowel();
std::string_view UnstressedAfterTse();
std::string_view UnstressedAfterTseEndings();
std::string_view NounAdjectives();
std::string_view SoftSignAdjectiveStems();
std::string_view SoftSignAdjectiveStemEndings();
std::string_view StressedHissingStems();
std::string_view NotAdjectivesAfterNoun();

} // namespace DeclensionWords
