// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/IniFile.h"

#include "files/FileError.h"
#include "files/ScratchFile.h"
#include "files/WholeFile.h"
#include "model/Cp1251.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace
{

const std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Blanks around names and values in a file. CR counts too, so that a stray CR before the line end
// (a file converted twice) does not end up in a value.
bool IsFileBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\r';
}

std::string_view TrimFileBlanks(std::string_view text)
{
    while (!text.empty() && IsFileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsFileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The platform drops only spaces from the names a caller passes.
std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(LowerCp1251(static_cast<unsigned char>(c)));
    return lowered;
}

// A value as the platform hands it back: no blanks around it, one matching pair of quotes
// dropped (the length cut follows, in characters).
std::string_view Unquoted(std::string_view raw)
{
    std::string_view value = TrimFileBlanks(raw);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

// What a decoded character says about a file that is valid UTF-8. Windows-1251 text is valid
// UTF-8 only where every letter from "А" on is followed by bytes 80..BF (a sign, "Ё", "і"...):
// "ВЁ" decodes to a lone diaeresis, "Я—" to an NKo letter. Such characters are never in a text a
// builder writes, while the characters of real UTF-8 text are.
enum class Evidence { None, Utf8, Cp1251 };

Evidence WhatItSays(unsigned point)
{
    // C1 controls; the spacing diacritics ¨ ¯ ´ ¸; the scripts from Armenian to NKo, which
    // Windows-1251 "Ф".."Я" followed by a sign decode to; private use.
    if ((point >= 0x80 && point <= 0x9F) || point == 0xA8 || point == 0xAF || point == 0xB4 ||
        point == 0xB8 || (point >= 0x530 && point <= 0x7FF) || (point >= 0xE000 && point <= 0xF8FF))
        return Evidence::Cp1251;
    // Latin-1 signs and letters, Latin letters with diacritics, Cyrillic (Ukrainian and
    // Belarusian letters included), dashes, quotes and the other typographic signs, currency
    // signs ("€"), letterlike signs ("№", "™").
    if ((point >= 0xA0 && point <= 0x24F) || (point >= 0x400 && point <= 0x4FF) ||
        (point >= 0x2010 && point <= 0x205E) || (point >= 0x20A0 && point <= 0x20CF) ||
        (point >= 0x2100 && point <= 0x214F))
        return Evidence::Utf8;
    return Evidence::None;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) holding at least one
// character real UTF-8 text holds and none that only Windows-1251 read as UTF-8 produces. Plain
// ASCII stays Windows-1251.
bool PlausiblyUtf8(std::string_view text)
{
    bool utf8 = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        unsigned point = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            point = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            point = c & 0x0Fu;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            point = c & 0x07u;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return false;
            point = point << 6 | (bytes[i + k] & 0x3Fu);
        }
        switch (WhatItSays(point)) {
        case Evidence::Cp1251:
            return false;
        case Evidence::Utf8:
            utf8 = true;
            break;
        case Evidence::None:
            break;
        }
        i += length;
    }
    return utf8;
}

// A UTF-16 file's text as UTF-8, when it converts both ways without a loss.
std::optional<std::string> Utf16AsUtf8(std::string_view bytes, QStringConverter::Encoding encoding)
{
    if (bytes.size() % 2)
        return std::nullopt;
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
    const QString text = decode(raw);
    if (decode.hasError())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    QStringEncoder encode(encoding, QStringConverter::Flag::Stateless);
    if (QString::fromUtf8(utf8) != text || QByteArray(encode(text)) != raw)
        return std::nullopt;
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace

IniFile::IniFile(const QString& path, Use use) : path_(path)
{
    FileContent file = use == Use::ReadOnly ? ReadFileOnly(path) : ReadWholeFile(path);
    existed_ = file.status == FileReadStatus::Read;
    writable_ = use == Use::ReadAndSave &&
                (file.status == FileReadStatus::Read || file.status == FileReadStatus::Missing);
    target_ = std::move(file.target);
    readStatus_ = file.status;
    if (!writable_)
        error_ = file.cause ? file.cause : std::make_error_code(std::errc::operation_not_permitted);
    if (!existed_)
        return;
    const std::string_view bytes = file.bytes;
    const auto marked = [&bytes](std::string_view mark) {
        return bytes.substr(0, mark.size()) == mark;
    };
    if (marked(kUtf8Mark)) {
        encoding_ = Encoding::Utf8WithMark;
        content_ = std::string(bytes.substr(kUtf8Mark.size()));
        return;
    }
    for (const auto& [mark, encoding, converter] :
         {std::tuple{std::string_view("\xFF\xFE"), Encoding::Utf16Le, QStringConverter::Utf16LE},
          std::tuple{std::string_view("\xFE\xFF"), Encoding::Utf16Be, QStringConverter::Utf16BE}}) {
        if (!marked(mark))
            continue;
        if (std::optional<std::string> text = Utf16AsUtf8(bytes.substr(2), converter)) {
            encoding_ = encoding;
            content_ = std::move(*text);
            return;
        }
        // Marked UTF-16 but no UTF-16 (an odd length, a lone surrogate): its text cannot be
        // seen, so it holds no key and is never written.
        existed_ = false;
        writable_ = false;
        readStatus_ = FileReadStatus::Failed;
        error_ = make_error_code(FileErrc::NotDecodable);
        return;
    }
    if (PlausiblyUtf8(bytes))
        encoding_ = Encoding::Utf8;
    content_ = std::move(file.bytes);
}

QString IniFile::backupPath() const
{
    return BackupPathOf(target_);
}

std::string IniFile::toFile(std::string_view cp1251) const
{
    if (encoding_ == Encoding::Cp1251)
        return std::string(cp1251);
    const QByteArray utf8 = FromCp1251(cp1251).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::string IniFile::fromFile(std::string_view fileText) const
{
    if (encoding_ == Encoding::Cp1251)
        return std::string(fileText);
    // A U+FEFF inside the text is a character like any other (the mark is already gone).
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom);
    return ToCp1251(
        decode(QByteArrayView(fileText.data(), static_cast<qsizetype>(fileText.size()))));
}

std::string IniFile::valueAsRead(std::string_view raw) const
{
    std::string value = fromFile(Unquoted(raw));
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    return value;
}

std::string IniFile::lowerName(std::string_view fileText) const
{
    return encoding_ == Encoding::Cp1251 ? Lowered(fileText) : Lowered(fromFile(fileText));
}

std::string IniFile::encoded(const std::string& text) const
{
    switch (encoding_) {
    case Encoding::Cp1251:
    case Encoding::Utf8:
        return text;
    case Encoding::Utf8WithMark:
        return std::string(kUtf8Mark) + text;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const bool le = encoding_ == Encoding::Utf16Le;
        QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::Stateless);
        const QByteArray bytes = encode(QString(
            QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom)(
                QByteArrayView(text.data(), static_cast<qsizetype>(text.size())))));
        return std::string(le ? "\xFF\xFE" : "\xFE\xFF") +
               std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    }
    return text;
}

void IniFile::ensureIndexed() const
{
    if (!indexed_)
        index();
}

void IniFile::index() const
{
    lines_.clear();
    sections_.clear();
    sectionIndex_.clear();

    // A line ends in LF, CR LF or a lone CR (a file from an old Mac, or one converted twice).
    const std::size_t size = content_.size();
    for (std::size_t pos = 0; pos < size;) {
        // A plain scan: find_first_of tests every byte against the set with a call of its own.
        std::size_t at = pos;
        while (at < size && content_[at] != '\n' && content_[at] != '\r')
            ++at;
        Line line{pos, size, size};
        if (at < size) {
            line.end = at;
            line.next =
                content_[at] == '\r' && at + 1 < size && content_[at + 1] == '\n' ? at + 2 : at + 1;
        }
        lines_.push_back(line);
        pos = line.next;
    }

    lineEnd_ = lines_.empty() || lines_.front().end == lines_.front().next
                   ? "\r\n"
                   : content_.substr(lines_.front().end, lines_.front().next - lines_.front().end);

    // Only the headers here; a section's keys wait until the section is used.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t current = none; // a repeated section is never read
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view text = lineText(i);
        while (!text.empty() && IsFileBlank(text.front()))
            text.remove_prefix(1);
        // "[" without "]" is an ordinary line: taking it for a header would hide the keys after it.
        if (text.empty() || text.front() != '[')
            continue;
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            continue;
        if (current != none)
            sections_[current].endLine = i;
        const auto [it, added] = sectionIndex_.emplace(
            lowerName(TrimFileBlanks(text.substr(1, close - 1))), sections_.size());
        current = none;
        if (added) {
            current = it->second;
            Section section;
            section.headerLine = i;
            section.endLine = lines_.size();
            sections_.push_back(std::move(section));
        }
    }
    indexed_ = true;
}

const IniFile::Section* IniFile::findSection(const std::string& lowered) const
{
    ensureIndexed();
    const auto found = sectionIndex_.find(lowered);
    if (found == sectionIndex_.end())
        return nullptr;
    Section& section = sections_[found->second];
    if (!section.keysIndexed) {
        section.lastKeyLine = section.headerLine;
        for (std::size_t i = section.headerLine + 1; i < section.endLine; ++i) {
            std::string_view text = lineText(i);
            while (!text.empty() && IsFileBlank(text.front()))
                text.remove_prefix(1);
            if (text.empty() || text.front() == ';')
                continue;
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos)
                continue;
            section.lastKeyLine = i;
            std::string key = lowerName(TrimFileBlanks(text.substr(0, equals)));
            if (section.keyLines.count(key))
                section.repeatedKeyLines.emplace(std::move(key), i);
            else
                section.keyLines.emplace(std::move(key), i);
        }
        section.keysIndexed = true;
    }
    return &section;
}

std::string_view IniFile::lineText(std::size_t line) const
{
    const Line& l = lines_[line];
    return std::string_view(content_).substr(l.begin, l.end - l.begin);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    if (std::optional<std::string> value = find(section, key))
        return std::move(*value);
    return std::string(defaultValue.substr(0, MaxValueLength));
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const
{
    const std::string sectionName = Lowered(TrimSpaces(section));
    const std::string keyName = Lowered(TrimSpaces(key));

    const auto written = writeIndex_.find({sectionName, keyName});
    if (written != writeIndex_.end() && writes_[written->second].removed)
        return std::nullopt;
    if (written != writeIndex_.end()) {
        std::string value(Unquoted(writes_[written->second].value));
        if (value.size() > MaxValueLength)
            value.resize(MaxValueLength);
        return value;
    }

    if (const Section* s = findSection(sectionName)) {
        const auto foundKey = s->keyLines.find(keyName);
        if (foundKey != s->keyLines.end()) {
            const std::string_view text = lineText(foundKey->second);
            return valueAsRead(text.substr(text.find('=') + 1));
        }
    }
    return std::nullopt;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    collect(section, key, value, false);
}

void IniFile::removeKey(std::string_view section, std::string_view key)
{
    collect(section, key, {}, true);
}

void IniFile::collect(std::string_view section, std::string_view key, std::string_view value,
                      bool removed)
{
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    const auto [it, added] =
        writeIndex_.emplace(std::make_pair(Lowered(section), Lowered(key)), writes_.size());
    if (added) {
        writes_.push_back(
            Write{std::string(section), std::string(key), std::string(value), removed});
    } else {
        writes_[it->second].value = std::string(value);
        writes_[it->second].removed = removed;
    }
}

bool IniFile::flush(const SaveCalls& calls)
{
    if (writes_.empty())
        return true;
    if (!writable_)
        return false;

    // Decide where every write goes, then build the new content in one pass over the lines.
    std::unordered_map<std::size_t, std::string> replacedLines;
    std::set<std::size_t> removedLines;
    std::unordered_map<std::size_t, std::vector<const Write*>> addedAfterLine;
    std::vector<std::vector<const Write*>> newSections;
    std::unordered_map<std::string, std::size_t> newSectionIndex;
    for (const Write& write : writes_) {
        const std::string sectionName = Lowered(write.section);
        const Section* found = findSection(sectionName);
        if (write.removed) {
            // Every line of the key goes, or a later one would be read in its place.
            if (!found)
                continue; // nothing to remove, and no section to add
            const std::string keyName = Lowered(write.key);
            const auto first = found->keyLines.find(keyName);
            if (first != found->keyLines.end())
                removedLines.insert(first->second);
            const auto [from, to] = found->repeatedKeyLines.equal_range(keyName);
            for (auto it = from; it != to; ++it)
                removedLines.insert(it->second);
            continue;
        }
        if (!found) {
            const auto [it, added] = newSectionIndex.emplace(sectionName, newSections.size());
            if (added)
                newSections.emplace_back();
            newSections[it->second].push_back(&write);
            continue;
        }
        const Section& section = *found;
        const auto foundKey = section.keyLines.find(Lowered(write.key));
        if (foundKey == section.keyLines.end()) {
            addedAfterLine[section.lastKeyLine].push_back(&write);
            continue;
        }
        const std::string_view text = lineText(foundKey->second);
        const std::string_view fileKey = TrimFileBlanks(text.substr(0, text.find('=')));
        std::string line(fileKey);
        line += '=';
        line += toFile(write.value);
        replacedLines[foundKey->second] = std::move(line);
    }

    const bool onlyRemovals = std::all_of(writes_.begin(), writes_.end(),
                                          [](const Write& write) { return write.removed; });
    if (onlyRemovals && removedLines.empty()) {
        // Nothing the file holds goes: it stays as it is, and a missing one is not made.
        writes_.clear();
        writeIndex_.clear();
        return true;
    }

    std::string out;
    out.reserve(content_.size() + 64 * writes_.size());
    const auto appendKeyLine = [&](const Write& write) {
        out += toFile(write.key);
        out += '=';
        out += toFile(write.value);
        out += lineEnd_;
    };
    bool lastLineOpen = false; // the last line copied has no line end
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const auto replaced = replacedLines.find(i);
        if (removedLines.count(i)) {
            // A lone CR before the line and an LF after it would make one line end of two.
            if (!out.empty() && out.back() == '\r' && line.next < content_.size() &&
                content_[line.next] == '\n')
                out += '\n';
        } else {
            if (replaced != replacedLines.end())
                out += replaced->second;
            else
                out.append(content_, line.begin, line.end - line.begin);
            out.append(content_, line.end, line.next - line.end);
            lastLineOpen = line.next == line.end;
        }
        const auto added = addedAfterLine.find(i);
        if (added != addedAfterLine.end()) {
            if (lastLineOpen)
                out += lineEnd_;
            lastLineOpen = false;
            for (const Write* write : added->second)
                appendKeyLine(*write);
            // A lone CR right before an LF of the next line would join it into one CR LF.
            if (line.next < content_.size() && content_[line.next] == '\n' && out.back() == '\r')
                out += '\n';
        }
    }
    for (const auto& keys : newSections) {
        if (lastLineOpen)
            out += lineEnd_;
        lastLineOpen = false;
        out += '[';
        out += toFile(keys.front()->section);
        out += ']';
        out += lineEnd_;
        for (const Write* write : keys)
            appendKeyLine(*write);
    }

    // Only a mark or UTF-16 needs a copy of the content as the disk holds it.
    const bool asHeld = encoding_ == Encoding::Cp1251 || encoding_ == Encoding::Utf8;
    const std::string oldCopy = existed_ && !asHeld ? encoded(content_) : std::string();
    const std::string newCopy = asHeld ? std::string() : encoded(out);
    std::optional<std::string_view> old;
    if (existed_)
        old = asHeld ? std::string_view(content_) : std::string_view(oldCopy);
    error_ = SaveWholeFile(target_, asHeld ? std::string_view(out) : std::string_view(newCopy), old,
                           calls);
    if (error_)
        return false;

    content_ = std::move(out);
    existed_ = true;
    writes_.clear();
    writeIndex_.clear();
    indexed_ = false; // the new content is indexed when it is next used
    return true;
}
