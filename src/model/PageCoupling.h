// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The index of the opposite side for each index of SideCatalogue; it holds indexes, so it is
// right only with the side list in exactly its catalogue order.
inline constexpr std::array<unsigned char, 11> OppositeSide = {0, 2, 1, 4, 3, 8, 10, 9, 5, 7, 6};
