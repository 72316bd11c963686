// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class HeardChanges;

// Why this run has no accessibility bus (the tests skip then); empty when it has one.
const std::string& AccessibilityBusFailure();
// What the listener on that bus heard.
HeardChanges& Heard();
