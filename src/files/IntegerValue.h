// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// A list index as files hold it: optional leading blanks, an optional sign, then decimal digits
// within the signed 32-bit range, or a hexadecimal number of at most 32 bits after "$", "x" or
// "0x" (x in either case; "$FFFFFFFF" is -1). Anything else, the empty text included, is no
// integer.
std::optional<int> ParseIntegerValue(std::string_view text);
