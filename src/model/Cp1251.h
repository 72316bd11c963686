// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Windows-1251 is the only text encoding of the program: every record, script and file holds it.
// These conversions are used at the window's edge (widgets, clipboard, messages) and to write
// readable UTF-8 literals in tables and tests.
//
// Every byte 0x00..0xFF maps to one Unicode character and back, so a round trip is lossless.
// Byte 0x98 has no character in Windows-1251; it maps to U+0098 (a C1 control) so that it survives.
//
// Unicode text that Windows-1251 cannot hold: each such character (a surrogate pair counts as one)
// becomes "?" (0x3F), the default character Windows itself substitutes. The window shows the
// converted text back, so a field always displays exactly the bytes the script will carry.

QString FromCp1251(std::string_view bytes);
std::string ToCp1251(const QString& text);

// UTF-8 to Windows-1251, for the constant tables and for tests.
std::string Cp1251FromUtf8(std::string_view utf8);
// Windows-1251 to UTF-8, for test failure messages.
std::string Utf8FromCp1251(std::string_view bytes);

// Letter case of Windows-1251 as the platform's case-insensitive comparison sees it:
// Latin A-Z, Cyrillic А-Я (C0-DF) and Ё (A8), plus the few other Cyrillic pairs of the code page.
unsigned char LowerCp1251(unsigned char byte);
// Whether `text` begins with `prefix`, letter case ignored.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
