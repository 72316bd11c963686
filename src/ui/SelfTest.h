// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class TForm1;

// An installed copy can prove that it finds its presets: with KELVARO_SELFTEST=load-template:<n>
// in the environment, the program loads preset n into the door-in page of its window, prints
// "nominative=<name>" and ends with 0, or with 3 when the preset is missing or fails to load.
// Without the variable it returns nothing and the program runs as usual.
std::optional<int> RunSelfTest(TForm1& window);
