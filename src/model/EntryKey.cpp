// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EntryKey.h"

std::string EntryKey(std::string_view text)
{
    return std::string(text.substr(0, text.find(' ')));
}
