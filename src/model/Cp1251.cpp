// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Cp1251.h"

#include <array>

namespace
{

// Unicode of bytes 0x80..0xFF; 0x98 is unassigned and kept as U+0098.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

constexpr char kReplacement = '?';

char16_t UnicodeOf(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    return kHighHalf[byte - 0x80];
}

// Inverse of UnicodeOf; false when the character has no byte.
bool ByteOf(char32_t ch, unsigned char& byte)
{
    if (ch < 0x80) {
        byte = static_cast<unsigned char>(ch);
        return true;
    }
    if (ch >= 0x0410 && ch <= 0x044F) {
        byte = static_cast<unsigned char>(0xC0 + (ch - 0x0410));
        return true;
    }
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == ch) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

QString FromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = QChar(UnicodeOf(static_cast<unsigned char>(c)));
    return text;
}

std::string ToCp1251(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t ch = text[i].unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        unsigned char byte = 0;
        bytes.push_back(ByteOf(ch, byte) ? static_cast<char>(byte) : kReplacement);
    }
    return bytes;
}

std::string Cp1251FromUtf8(std::string_view utf8)
{
    return ToCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Utf8FromCp1251(std::string_view bytes)
{
    return FromCp1251(bytes).toStdString();
}

unsigned char LowerCp1251(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte + 0x20);
    if (byte >= 0xC0 && byte <= 0xDF)
        return static_cast<unsigned char>(byte + 0x20);
    switch (byte) {
    case 0x80:
        return 0x90; // Ђ ђ
    case 0x81:
        return 0x83; // Ѓ ѓ
    case 0x8A:
        return 0x9A; // Љ љ
    case 0x8C:
        return 0x9C; // Њ њ
    case 0x8D:
        return 0x9D; // Ќ ќ
    case 0x8E:
        return 0x9E; // Ћ ћ
    case 0x8F:
        return 0x9F; // Џ џ
    case 0xA1:
        return 0xA2; // Ў ў
    case 0xA3:
        return 0xBC; // Ј ј
    case 0xA5:
        return 0xB4; // Ґ ґ
    case 0xA8:
        return 0xB8; // Ё ё
    case 0xAA:
        return 0xBA; // Є є
    case 0xAF:
        return 0xBF; // Ї ї
    case 0xB2:
        return 0xB3; // І і
    case 0xBD:
        return 0xBE; // Ѕ ѕ
    default:
        return byte;
    }
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerCp1251(static_cast<unsigned char>(text[i])) !=
            LowerCp1251(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}
