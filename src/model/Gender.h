// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order of the "Род" buttons gives the values; None (all buttons clear) arises only from a
// template that names no valid gender.
enum class Gender { None = -1, Masculine = 0, Feminine = 1, Neuter = 2, Plural = 3 };
