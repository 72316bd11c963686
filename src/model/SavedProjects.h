// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What another of the builder's saved projects holds that a new project must not repeat
// (Windows-1251).
struct SavedProject {
    std::string fileName; // how the warnings name it
    std::string id;       // its location's identifier
    std::vector<std::string> doorCodes;
};
