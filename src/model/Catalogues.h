// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

// The fixed lists the wizard's list fields take their entries from. Entry texts are
// Windows-1251; an entry's index is its position. Files and the generator rely on both, so
// no code may change a catalogue.
using Catalogue = std::vector<std::string>;

const Catalogue& ZoneCatalogue();         // 24, editable list, in catalogue (not sorted) order
const Catalogue& LocationTypeCatalogue(); // 15
const Catalogue& TemplateCatalogue();     // 7, the first empty
const Catalogue& MaterialCatalogue();     // 9
const Catalogue& SideCatalogue();         // 11, the first empty; shown sorted
const Catalogue& PassStatusCatalogue();   // 5
const Catalogue& ActionCatalogue();       // 4
const Catalogue& RoomCatalogue();         // 181; shown sorted

// The index of the opposite side for each index of SideCatalogue; it holds indexes, so it is
// right only with the side list in exactly its catalogue order.
inline constexpr std::array<unsigned char, 11> OppositeSide = {0, 2, 1, 4, 3, 8, 10, 9, 5, 7, 6};

// The kinds of material 1..8; an empty list for any other index.
const Catalogue& MaterialKindList(int material);

// The entry at `index`, or the empty text when the index names no entry.
const std::string& EntryText(const Catalogue& catalogue, int index);

// Whether `index` names an entry.
bool HasEntry(const Catalogue& catalogue, int index);

// The first entry in list order that begins with `prefix`, letter case ignored; -1 for none,
// and for an empty prefix.
int FindEntryByPrefix(const Catalogue& catalogue, const std::string& prefix);

// The template file that an entry of TemplateCatalogue loads ("House.ini" …); empty for entry 0.
const char* TemplateFileName(int templateIndex);
