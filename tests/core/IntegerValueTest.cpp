// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/IntegerValue.h"

#include <gtest/gtest.h>

#include <optional>

TEST(IntegerValue, TakesTheFormsOfASigned32BitInteger)
{
    struct Row {
        const char* text;
        std::optional<int> value;
    };
    const Row rows[] = {
        // Decimal, with leading blanks and a sign.
        {"0", 0},
        {"13", 13},
        {"-1", -1},
        {"+7", 7},
        {"-0", 0},
        {" 3", 3},
        {"   -12", -12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"000000000000000000042", 42},
        // Hexadecimal after "$", "x" or "0x", either case; the 32 bits of the integer.
        {"$FF", 255},
        {"$ff", 255},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {" +0x7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$0000000000000001", 1},
        // No integer.
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"3 ", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"- 1", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"0x-1", std::nullopt},
        {"$$1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"1,5", std::nullopt},
        {"\t3", std::nullopt}, // only spaces lead in
        {"3\r", std::nullopt},
        {"abc", std::nullopt},
        {"0b1", std::nullopt},
        {"h10", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseIntegerValue(row.text), row.value) << '"' << row.text << '"';
}
