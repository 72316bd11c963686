// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CaseForms.h"
#include "model/Gender.h"

#include <string>

// Russian declension of a place's or a door's name: adjectives and their noun agree, a tail after
// the noun ("логово дракона", "дверь в подвал") stays as typed, and so do hyphenated, Latin and
// numeric words, capitals and "ё". The names are things, never beings: the accusative of the
// masculine, the neuter and the plural is the nominative.
//
// `gender` is what a door page has chosen; it decides only what neither the noun nor the name
// shows: a noun's own gender from the word lists ("дверь" feminine, "ворота" plural, "камень"
// masculine) comes first, then an adjective of the name ("старая …"), and only then the door's
// choice, for a noun in -ь or in -а/-я that the lists do not know. Gender::None lets the word
// decide, as on the location page. Adjectives agree before the noun ("северо-западная башня",
// "Ведьмин Лог", "волчий овраг") and after it ("озеро Светлое").
//
// Writes the five oblique forms and returns true; returns false and changes nothing when the name
// has no noun the rules know how to decline.
bool DeclineByRules(CaseForms& forms, Gender gender);

// The declension mode's fill: by the rules, or by FillCaseForms for a name they cannot decline.
// An empty nominative changes nothing.
void FillCaseFormsByRules(CaseForms& forms, Gender gender);

// The gender the name itself shows, whatever a door's buttons say: its noun's own gender where the
// rules know it (the word lists, or an ending that allows one gender only: "люк", "окно",
// "руины"), else that of an adjective agreeing with the noun ("старая …"); Gender::None when
// nothing in it shows one or the rules cannot read the name. `word`, when given, receives the
// word that shows it, as typed.
Gender GenderShownByName(const std::string& nominative, std::string* word = nullptr);
