// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"

#include <QString>

// Why a file could not be saved or read, in words for the error box's detail; empty when the
// cause is unknown.
QString FailureReason(const FileError& error);
