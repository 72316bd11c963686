// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestText.h"

#include <string>
#include <vector>

// The door block of the калитка example (door in only, feminine, oak, "bridge" to "garden_02"),
// as the generator must write it whether the door was filled by code or through the window.
inline const std::vector<std::string>& GateDoorBlock()
{
    static const std::vector<std::string> lines = W({
        "+с",
        "+д назв калитка, калитки, калитке, калитку, калиткой, калитке",
        "+д род жен",
        "+д опис Калитка.",
        "+д мат дерево",
        "+д мат дуб",
        "+д вес 20",
        "+д объ 100",
        "+д откры открыто",
        "+д дверь_место bridge",
        "+д дверь garden_02",
        "+д дверь_код bridgegarden_02",
        "+д дверь_сторона север",
        "+д дверь_статус гость",
        "+д дверь_дейст stand",
        "+з",
    });
    return lines;
}
