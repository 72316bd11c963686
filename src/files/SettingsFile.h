// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

// The program's settings file, which Qt reads whole at its first use: a pipe there would hang the
// start, and a file of gigabytes would take the memory or end it. Kelvaro's own settings take a
// few hundred bytes.
constexpr std::int64_t kMaxSettingsFileSize = std::int64_t{4} << 20;

// Where the settings of this user live ($XDG_CONFIG_HOME/kelvaro/Kelvaro.conf).
QString SettingsFilePath();

// Before the settings are first used: a settings file at `path` that is no regular file or is
// larger than kMaxSettingsFileSize is moved aside to PATH.unfit (never opened), so that the
// program starts with fresh settings. The Russian sentence that says so, once, or nothing when
// the file is fit or missing.
std::optional<QString> SetAsideUnfitSettingsFile(const QString& path);

// Writes one setting and syncs it to the file at once (an invalid value removes the key), so a
// write that fails is known while the user is there. The watcher set last hears of each failure;
// the window says it in its status line.
void WriteSetting(const QString& key, const QVariant& value);
void WatchSettingsWrites(std::function<void()> onFailure); // empty: nobody is told
