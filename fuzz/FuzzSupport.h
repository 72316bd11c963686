// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the fuzz targets: a scratch folder, whole-file I/O, a failing check that
// libFuzzer records as a crash, and the INI value rules written out independently of IniFile.

#include "model/Cp1251.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz
{

// A violated property aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace fuzz

// The detail is built only when the property fails: the checks run thousands of times per input.
#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzz::Fail(__VA_ARGS__);                                                             \
    } while (false)

namespace fuzz
{

// Printable form of bytes for failure messages.
inline std::string Show(std::string_view bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

// One folder per process, in memory when the machine has /dev/shm: the targets write a file on
// every input, and a disk would make that the whole cost.
inline const QString& ScratchFolder()
{
    static const QString folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        const QString path =
            base + QStringLiteral("/kelvaro-fuzz-%1").arg(static_cast<qint64>(::getpid()));
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

inline void WriteFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write the scratch file", path.toStdString());
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        Fail("short write of the scratch file", path.toStdString());
}

inline std::string ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read back the scratch file", path.toStdString());
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// --- INI rules, as IniFile.h documents them --------------------------------------------------

inline bool IsFileBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\r';
}

inline std::string_view TrimFileBlanks(std::string_view text)
{
    while (!text.empty() && IsFileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsFileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

inline std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(LowerCp1251(static_cast<unsigned char>(c)));
    return out;
}

// A name as a caller passes it, compared as the file compares names.
inline std::string NameKey(std::string_view name)
{
    return Lower(TrimSpaces(name));
}

// What a read returns for a raw value: blanks around it dropped, one matching pair of quotes
// dropped, at most 2047 bytes.
inline std::string ValueAsRead(std::string_view raw)
{
    std::string_view value = TrimFileBlanks(raw);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, 2047));
}

// The lines of a file, each with its line end (LF, so CR LF too); the last one may have none.
inline std::vector<std::string_view> LinesWithEnds(std::string_view content)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t lf = content.find('\n', pos);
        const std::size_t next = lf == std::string_view::npos ? content.size() : lf + 1;
        lines.push_back(content.substr(pos, next - pos));
        pos = next;
    }
    return lines;
}

// A line's text without its line end (LF, or CR LF).
inline std::string_view LineText(std::string_view line)
{
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    }
    return line;
}

// The names a file's lines could answer to: every header's name and every text before an "=",
// as written there. The reads then cover every section and key the file may hold.
struct NameCandidates {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
};

inline NameCandidates CandidatesOf(std::string_view content, std::size_t limit)
{
    NameCandidates names;
    for (std::string_view line : LinesWithEnds(content)) {
        std::string_view text = LineText(line);
        while (!text.empty() && IsFileBlank(text.front()))
            text.remove_prefix(1);
        if (text.empty())
            continue;
        if (text.front() == '[') {
            std::string_view name = text.substr(1);
            name = TrimFileBlanks(name.substr(0, name.find(']')));
            if (names.sections.size() < limit)
                names.sections.emplace_back(name);
            continue;
        }
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos && names.keys.size() < limit)
            names.keys.emplace_back(TrimFileBlanks(text.substr(0, equals)));
    }
    return names;
}

} // namespace fuzz
