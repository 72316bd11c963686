// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CaseForms.h"
#include "model/Gender.h"

// Russian declension of a place's or a door's name: adjectives and their noun agree, a tail after
// the noun ("логово дракона", "дверь в подвал") stays as typed, and so do hyphenated, Latin and
// numeric words, capitals and "ё". The names are things, never beings: the accusative of the
// masculine, the neuter and the plural is the nominative.
//
// `gender` is what a door page has chosen; it decides only what the noun's ending leaves open
// (a noun in -ь, a plural in -а/-я), and only where no adjective of the name shows it ("старая
// дверь"). Gender::None lets the word decide, as on the location page.
//
// Writes the five oblique forms and returns true; returns false and changes nothing when the name
// has no noun the rules know how to decline.
bool DeclineByRules(CaseForms& forms, Gender gender);

// The declension mode's fill: by the rules, or by FillCaseForms for a name they cannot decline.
// An empty nominative changes nothing.
void FillCaseFormsByRules(CaseForms& forms, Gender gender);
