// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/IntegerValue.h"

#include <cstdint>

namespace
{

// Answers -1 for a character that is no hexadecimal digit; ParseIntegerValue takes a negative
// digit as the refusal of the whole text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<int> ParseIntegerValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view digits = text.substr(i);
    bool hex = false;
    // The sign is already gone, so "-$10" gives -16, while "$-10" fails at its minus sign.
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        hex = true;
        digits.remove_prefix(1);
    } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        hex = true;
        digits.remove_prefix(2);
    }
    // A sign or a prefix with nothing after it, such as "-" or "0x", is no number.
    if (digits.empty())
        return std::nullopt;

    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16u : 10u) + static_cast<unsigned>(digit);
        // Checked after each digit, so the value is below 2^32 before the next multiplication and
        // the 64-bit sum cannot wrap, however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    std::int64_t result;
    if (hex) {
        // A hexadecimal number is the 32 bits of the integer, so "$FFFFFFFF" is -1.
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    } else {
        result = static_cast<std::int64_t>(value);
        // Only a minus sign lets the magnitude reach 2147483648: "-2147483648" passes,
        // "2147483648" does not.
        if (result > (negative ? 2147483648LL : 2147483647LL))
            return std::nullopt;
    }
    return static_cast<int>(negative ? -result : result);
}
