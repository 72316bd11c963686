// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The key of a catalogue text: the text up to, not including, its first blank (0x20; a tab is no
// separator); the whole text when it holds no blank; empty when it is empty or begins with a blank.
std::string EntryKey(std::string_view text);
