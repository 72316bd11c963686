// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The program's record of the user's saved projects, for the checks across them: one project a
// line, its identifier, door-in code, door-out code and full path, separated by tabs, in UTF-8.
// A line that does not read so is skipped.
struct ProjectRecord {
    std::string id;     // Windows-1251, as the fields hold them
    std::string codeIn;
    std::string codeOut;
    QString path;

    bool operator==(const ProjectRecord& other) const
    {
        return id == other.id && codeIn == other.codeIn && codeOut == other.codeOut &&
               path == other.path;
    }
};

// $XDG_DATA_HOME/kelvaro/projects.txt
QString SavedProjectsFilePath();

std::vector<ProjectRecord> ParseProjectRecords(std::string_view bytes);
// The records of the file; none when it is missing or cannot be read.
std::vector<ProjectRecord> ReadProjectRecords(const QString& path);
// Puts `record` in place of the line of the same path, or adds it; the folder is made when
// missing. The error says why the file is unchanged.
std::error_code StoreProjectRecord(const QString& path, const ProjectRecord& record);
