// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the fuzz targets: a scratch folder, whole-file I/O, a failing check that
// libFuzzer records as a crash, and the INI rules written out independently of IniFile: a
// reference reader over the file decoded whole, letter case from Qt's Unicode tables, and the
// integer rule of list values.

#include "model/Cp1251.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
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

// Every name in the scratch folder, hidden ones included: what a save may leave behind.
inline QStringList ScratchEntries()
{
    return QDir(ScratchFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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

// Runs `body` while the system refuses to write beyond `limit` bytes into any file, as a full disk
// would: the signal ignored as with `ulimit -f`, so the write fails with EFBIG.
template <class Body> void WithFileSizeLimit(rlim_t limit, Body body)
{
    struct rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limitedSize = saved;
    limitedSize.rlim_cur = limit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limitedSize);
    body();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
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

// The text without the characters around it for which `blank` holds.
template <class IsBlank> std::string_view TrimWhere(std::string_view text, IsBlank blank)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline std::string_view TrimFileBlanks(std::string_view text)
{
    return TrimWhere(text, IsFileBlank);
}

inline std::string_view TrimSpaces(std::string_view text)
{
    return TrimWhere(text, [](char c) { return c == ' '; });
}

// Letter case from Qt's Unicode tables, not from the program's own Windows-1251 table.
inline unsigned char LowerByte(unsigned char byte)
{
    static const std::string table = [] {
        std::string lower(256, '\0');
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const std::string folded = ToCp1251(FromCp1251(std::string_view(&c, 1)).toLower());
            lower[static_cast<std::size_t>(b)] =
                folded.size() == 1 && folded != "?" ? folded[0] : c;
        }
        return lower;
    }();
    return static_cast<unsigned char>(table[byte]);
}

inline std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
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

// The lines of a file, each with its line end (LF, CR LF or a lone CR); the last may have none.
inline std::vector<std::string_view> LinesWithEnds(std::string_view content)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        else if (content[i] != '\r' && content[i] != '\n')
            continue;
        lines.push_back(content.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < content.size())
        lines.push_back(content.substr(start));
    return lines;
}

// A line's text without its line end.
inline std::string_view LineText(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// A line's text without its line end and the blanks before it: what the rules look at.
inline std::string_view LineContent(std::string_view line)
{
    std::string_view text = LineText(line);
    while (!text.empty() && IsFileBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// A header's name, when the line (without its line end and leading blanks) is a header: "[",
// then a "]" somewhere after it.
inline std::optional<std::string_view> HeaderName(std::string_view text)
{
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimFileBlanks(text.substr(1, close - 1));
}

// How a file is held: its mark, and its text in its own 8-bit form (Windows-1251, or UTF-8 for
// the Unicode files, UTF-16 converted).
struct FileForm {
    // Unreadable: marked UTF-16 but no UTF-16; never written.
    enum Kind { Cp1251, Utf8, Utf16Le, Utf16Be, Unreadable } kind = Cp1251;
    std::string mark;
    std::string text;
};

inline FileForm FormOf(std::string_view raw)
{
    FileForm form;
    const auto startsWith = [raw](std::string_view mark) {
        return raw.substr(0, 2) == mark || raw.substr(0, 3) == mark;
    };
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") {
        form.kind = FileForm::Utf8;
        form.mark = "\xEF\xBB\xBF";
        form.text = std::string(raw.substr(3));
        return form;
    }
    for (const bool le : {true, false}) {
        if (!startsWith(le ? "\xFF\xFE" : "\xFE\xFF"))
            continue;
        const QStringConverter::Encoding encoding =
            le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        const QByteArray body(raw.data() + 2, static_cast<qsizetype>(raw.size() - 2));
        QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
        const QString text = decode(body);
        QStringEncoder encode(encoding, QStringConverter::Flag::Stateless);
        // Valid UTF-16 only: every surrogate in a pair.
        bool paired = true;
        for (qsizetype i = 0; i < text.size() && paired; ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                paired = false;
        }
        if (body.size() % 2 == 0 && !decode.hasError() && paired &&
            QByteArray(encode(text)) == body) {
            const QByteArray utf8 = text.toUtf8();
            form.kind = le ? FileForm::Utf16Le : FileForm::Utf16Be;
            form.mark = std::string(raw.substr(0, 2));
            form.text = std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
            return form;
        }
        form.kind = FileForm::Unreadable;
        return form;
    }
    bool high = false;
    for (unsigned char c : raw)
        high = high || c >= 0x80;
    if (high) {
        QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decode(QByteArray(raw.data(), static_cast<qsizetype>(raw.size())));
        // Valid UTF-8 is taken for UTF-8 only when it holds a letter of the Russian alphabet.
        bool russian = false;
        for (const QChar c : text)
            russian = russian || (c.unicode() >= 0x410 && c.unicode() <= 0x44F) ||
                      c.unicode() == 0x401 || c.unicode() == 0x451;
        if (!decode.hasError() && russian)
            form.kind = FileForm::Utf8;
    }
    form.text = std::string(raw);
    return form;
}

// Program text (Windows-1251) in a file's 8-bit form, and back.
inline std::string ToForm(const FileForm& form, std::string_view cp1251)
{
    if (form.kind == FileForm::Cp1251)
        return std::string(cp1251);
    const QByteArray utf8 = FromCp1251(cp1251).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

inline std::string FromForm(const FileForm& form, std::string_view text)
{
    if (form.kind == FileForm::Cp1251)
        return std::string(text);
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decode(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return ToCp1251(decoded);
}

// The whole file as the program sees it: Windows-1251 text.
inline std::string DecodedFile(std::string_view raw)
{
    const FileForm form = FormOf(raw);
    return FromForm(form, form.text);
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
        const std::string_view text = LineContent(line);
        if (text.empty())
            continue;
        if (const std::optional<std::string_view> name = HeaderName(text)) {
            if (names.sections.size() < limit)
                names.sections.emplace_back(*name);
            continue;
        }
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos && names.keys.size() < limit)
            names.keys.emplace_back(TrimFileBlanks(text.substr(0, equals)));
    }
    return names;
}

// Reference reader over Windows-1251 text (a file decoded whole): a straight reading of the rules
// in IniFile.h, kept free of IniFile's indexes.
class ReferenceIni
{
public:
    explicit ReferenceIni(std::string_view content)
    {
        std::map<std::string, bool> seenSections;
        bool inReadSection = false;
        std::string current;
        for (std::string_view line : LinesWithEnds(content)) {
            const std::string_view text = LineContent(line);
            if (text.empty())
                continue;
            if (const std::optional<std::string_view> name = HeaderName(text)) {
                current = Lower(*name);
                inReadSection = seenSections.emplace(current, true).second;
                continue;
            }
            if (!inReadSection || text.front() == ';')
                continue;
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos)
                continue;
            const std::string key = Lower(TrimFileBlanks(text.substr(0, equals)));
            values_.emplace(std::make_pair(current, key), ValueAsRead(text.substr(equals + 1)));
        }
    }

    std::optional<std::string> find(std::string_view section, std::string_view key) const
    {
        const auto found = values_.find({NameKey(section), NameKey(key)});
        if (found == values_.end())
            return std::nullopt;
        return found->second;
    }

    std::string read(std::string_view section, std::string_view key,
                     std::string_view defaultValue) const
    {
        const std::optional<std::string> value = find(section, key);
        return value ? *value : std::string(defaultValue.substr(0, 2047));
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// A list value as an integer: optional spaces, an optional sign and decimal digits within the
// signed 32-bit range, or a hexadecimal number of at most 32 bits after "$", "x" or "0x".
inline std::optional<int> ReferenceInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    text.remove_prefix(i);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (base == 16) {
        const long long signedValue = value > 0x7FFFFFFFLL ? value - 0x100000000LL : value;
        return static_cast<int>(negative ? -signedValue : signedValue);
    }
    if (negative ? value > 0x80000000LL : value > 0x7FFFFFFFLL)
        return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

} // namespace fuzz
