// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five choices of "Тип результата", in the order of their buttons.
enum class ResultKind {
    LocationAndBothDoors,
    LocationOnly,
    BothDoorsOnly,
    DoorInOnly,
    DoorOutOnly,
};
