// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class WizardModel;

// Writes the location (section Room) and both doors (Door, Door2) into the file at `path`.
// Returns the failure's message without its closing period, or nothing on success.
std::optional<QString> SaveProject(const WizardModel& model, const QString& path);
