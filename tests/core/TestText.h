// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Cp1251.h"

#include <cstddef>
#include <string>
#include <vector>

// Expectations are written as readable UTF-8 literals and compared as Windows-1251 bytes.
inline std::string W(const char* utf8)
{
    return Cp1251FromUtf8(utf8);
}

inline std::vector<std::string> W(std::initializer_list<const char*> utf8Lines)
{
    std::vector<std::string> lines;
    for (const char* line : utf8Lines)
        lines.push_back(Cp1251FromUtf8(line));
    return lines;
}

// `piece` `times` times over: long values, beyond what one INI line gives back.
inline std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}
