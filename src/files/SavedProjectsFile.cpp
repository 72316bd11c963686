// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SavedProjectsFile.h"

#include "files/UserRoomFile.h"
#include "files/WholeFile.h"
#include "model/Cp1251.h"

#include <QDir>

#include <optional>

namespace
{

constexpr char kTab = '\t';

// Cuts at the first three tabs only and takes all the rest as the path, so a path with a tab in it
// comes back whole. The three texts may be empty: a line of three tabs and "/a" is a record with
// only a path.
std::optional<ProjectRecord> RecordOfLine(std::string_view line)
{
    // In a file with CRLF line ends the carriage return would otherwise become the last character
    // of the path, and the path would match no record.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        const std::size_t tab = line.find(kTab);
        if (tab == std::string_view::npos)
            return std::nullopt;
        part = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    // The path is what StoreProjectRecord finds a record by, so a line without one is no record.
    if (line.empty())
        return std::nullopt;
    return ProjectRecord{Cp1251FromUtf8(parts[0]), Cp1251FromUtf8(parts[1]),
                         Cp1251FromUtf8(parts[2]),
                         QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))};
}

// A text of the fields as it goes into a line: what would split the line is a blank there.
std::string Cell(const std::string& cp1251)
{
    std::string utf8 = Utf8FromCp1251(cp1251);
    for (char& c : utf8) {
        if (c == kTab || c == '\n' || c == '\r')
            c = ' ';
    }
    return utf8;
}

// The path is written unchanged, unlike the cells: it stands last, where a tab does no harm, and
// StoreProjectRecord has already refused one with a line break.
std::string LineOf(const ProjectRecord& record)
{
    const QByteArray path = record.path.toUtf8();
    return Cell(record.id) + kTab + Cell(record.codeIn) + kTab + Cell(record.codeOut) + kTab +
           std::string(path.constData(), static_cast<std::size_t>(path.size())) + '\n';
}

} // namespace

QString SavedProjectsFilePath()
{
    return QDir(UserDataFolder()).filePath(QStringLiteral("projects.txt"));
}

std::vector<ProjectRecord> ParseProjectRecords(std::string_view bytes)
{
    std::vector<ProjectRecord> records;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // Without a newline `end` is npos and substr takes all that is left, so an unterminated
        // last line is read too.
        if (auto record = RecordOfLine(bytes.substr(0, end)))
            records.push_back(std::move(*record));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return records;
}

std::vector<ProjectRecord> ReadProjectRecords(const QString& path)
{
    const std::optional<std::string> bytes = ReadBytesIfAny(path);
    return bytes ? ParseProjectRecords(*bytes) : std::vector<ProjectRecord>();
}

std::error_code StoreProjectRecord(const QString& path, const ProjectRecord& record)
{
    // A path with a line break in it cannot stand in a line.
    if (record.path.contains(QLatin1Char('\n')) || record.path.contains(QLatin1Char('\r')))
        return std::make_error_code(std::errc::invalid_argument);
    // The new content is built from the bytes handed to the callback, not from records read
    // earlier. Lines that stay are copied byte for byte rather than parsed and written again.
    return RewriteWholeFile(path, [&record](const std::string& bytes) {
        std::string out;
        std::string_view rest(bytes);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            const auto held = RecordOfLine(line);
            // Each line with this path is dropped, duplicates included, and the new record goes to
            // the end, so the order of lines changes: storing A into A, B gives B, A.
            if (!held || held->path != record.path) // a damaged line stays for the user to see
                out.append(line).append("\n");
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
        return out + LineOf(record);
    });
}
