// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// The longest file name the file systems take, in bytes.
constexpr int kMaxFileNameBytes = 255;

// The name a save proposes: the location's identifier (Windows-1251) with `suffix`, or `fallback`
// with it when the identifier names no file. A separator in it would name a folder, so it becomes
// "_". A long identifier is cut at a character boundary so that the name fits the file system's
// limit.
QString ProposedFileName(const std::string& locationId, const QString& fallback,
                         const QString& suffix);

// The name the project save proposes: ProposedFileName with "project" and ".ini".
QString ProposedProjectName(const std::string& locationId);
// The name the script save proposes: ProposedFileName with "script" and ".txt".
QString ProposedScriptName(const std::string& locationId);

// The window's title: the program's name, and the project file's name once there is one, with
// Qt's mark of unsaved edits after it.
QString WindowTitle(const QString& projectFile);
