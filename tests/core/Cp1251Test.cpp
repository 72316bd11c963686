// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestText.h"

#include <gtest/gtest.h>

// Checks the Windows-1251 conversions in both directions, then the case-insensitive helpers that
// work on such bytes. The first test sends all 256 byte values to UTF-16 and back, the next two
// pin known pairs and the question mark that replaces a character without a byte. The tests share
// no state, so they can run in any order.
TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = FromCp1251(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1251(text), all);
    EXPECT_EQ(text[0x98].unicode(), 0x0098); // the code page's one hole keeps its byte
}

TEST(Cp1251, KnownCharacters)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"Ок", "\xCE\xEA"}, {"ё", "\xB8"}, {"Ё", "\xA8"},   {"€", "\x88"},    {"№", "\xB9"},
        {"я", "\xFF"},      {"А", "\xC0"}, {"+с", "+\xF1"}, {"\\uf", "\\uf"}, {"\xC2\xA0", "\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251FromUtf8(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(Utf8FromCp1251(c.bytes), c.utf8);
    }
}

TEST(Cp1251, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    // The literal is split because a \x escape takes every hex digit that follows it: written as
    // one piece, "\xB9b" would be read as a single escape.
    EXPECT_EQ(Cp1251FromUtf8("a\xE2\x82\xB9"
                             "b"),
              "a?b");                                   // ₹
    EXPECT_EQ(Cp1251FromUtf8("\xF0\x9F\x98\x80"), "?"); // one emoji, a surrogate pair
    EXPECT_EQ(Cp1251FromUtf8("ä漢"), "??");
    EXPECT_EQ(ToCp1251(QString(QChar(0xD800))), "?"); // a lone surrogate
}

TEST(Cp1251, CaseInsensitivePrefix)
{
    EXPECT_TRUE(StartsWithIgnoringCase(W("Арвест"), W("арв")));
    EXPECT_TRUE(StartsWithIgnoringCase(W("ёлка"), W("Ё")));
    EXPECT_TRUE(StartsWithIgnoringCase("ForestTemple", "forest"));
    EXPECT_TRUE(StartsWithIgnoringCase("abc", ""));
    EXPECT_FALSE(StartsWithIgnoringCase("ab", "abc"));
    EXPECT_FALSE(StartsWithIgnoringCase("town_bash", "town bash"));
    EXPECT_EQ(LowerCp1251(0xDF), 0xFF);
    EXPECT_EQ(LowerCp1251('_'), '_');
}
