// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/IniFile.h"

#include "model/Cp1251.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace
{

std::function<bool()>& FlushInterruption()
{
    static std::function<bool()> interruption;
    return interruption;
}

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
// dropped, at most 2047 bytes.
std::string ValueAsRead(std::string_view raw)
{
    std::string_view value = TrimFileBlanks(raw);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, IniFile::MaxValueLength));
}

// The file a save must replace: a symbolic link is followed to its target, even a target that
// does not exist yet, so the link itself is never replaced by a plain file.
QString SaveTarget(const QString& path)
{
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymbolicLink())
            return target;
        target = info.symLinkTarget();
    }
    return QString(); // a loop of links: nothing to write to
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        QFile file(path);
        if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
            readable_ = false;
        } else {
            const QByteArray bytes = file.readAll();
            if (file.error() == QFileDevice::NoError)
                content_.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            else
                readable_ = false;
        }
    }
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

    const std::size_t size = content_.size();
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t lf = content_.find('\n', pos);
        Line line{pos, size, size};
        if (lf != std::string::npos) {
            line.next = lf + 1;
            line.end = (lf > pos && content_[lf - 1] == '\r') ? lf - 1 : lf;
        }
        lines_.push_back(line);
        pos = line.next;
    }

    const std::size_t firstLf = content_.find('\n');
    lineEnd_ = (firstLf != std::string::npos && (firstLf == 0 || content_[firstLf - 1] != '\r'))
                   ? "\n"
                   : "\r\n";

    // Only the headers here; a section's keys wait until the section is used.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t current = none; // a repeated section is never read
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view text = lineText(i);
        while (!text.empty() && IsFileBlank(text.front()))
            text.remove_prefix(1);
        if (text.empty() || text.front() != '[')
            continue;
        if (current != none)
            sections_[current].endLine = i;
        std::string_view name = text.substr(1);
        name = name.substr(0, name.find(']'));
        const auto [it, added] =
            sectionIndex_.emplace(Lowered(TrimFileBlanks(name)), sections_.size());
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

const IniFile::Section* IniFile::findSection(const std::string& lowerName) const
{
    ensureIndexed();
    const auto found = sectionIndex_.find(lowerName);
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
            section.keyLines.emplace(Lowered(TrimFileBlanks(text.substr(0, equals))), i);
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
    const std::string sectionName = Lowered(TrimSpaces(section));
    const std::string keyName = Lowered(TrimSpaces(key));

    const auto written = writeIndex_.find({sectionName, keyName});
    if (written != writeIndex_.end())
        return ValueAsRead(writes_[written->second].value);

    if (const Section* s = findSection(sectionName)) {
        const auto foundKey = s->keyLines.find(keyName);
        if (foundKey != s->keyLines.end()) {
            const std::string_view text = lineText(foundKey->second);
            return ValueAsRead(text.substr(text.find('=') + 1));
        }
    }
    return std::string(defaultValue.substr(0, MaxValueLength));
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    const auto [it, added] =
        writeIndex_.emplace(std::make_pair(Lowered(section), Lowered(key)), writes_.size());
    if (added)
        writes_.push_back(Write{std::string(section), std::string(key), std::string(value)});
    else
        writes_[it->second].value = std::string(value);
}

bool IniFile::flush()
{
    if (writes_.empty())
        return true;
    if (!readable_)
        return false;
    const QString target = SaveTarget(path_);
    if (target.isEmpty())
        return false;

    // Decide where every write goes, then build the new content in one pass over the lines.
    std::unordered_map<std::size_t, std::string> replacedLines;
    std::unordered_map<std::size_t, std::vector<const Write*>> addedAfterLine;
    std::vector<std::vector<const Write*>> newSections;
    std::unordered_map<std::string, std::size_t> newSectionIndex;
    for (const Write& write : writes_) {
        const std::string sectionName = Lowered(write.section);
        const Section* found = findSection(sectionName);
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
        line += write.value;
        replacedLines[foundKey->second] = std::move(line);
    }

    std::string out;
    out.reserve(content_.size() + 64 * writes_.size());
    const auto appendKeyLine = [&](const Write& write) {
        out += write.key;
        out += '=';
        out += write.value;
        out += lineEnd_;
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const auto replaced = replacedLines.find(i);
        if (replaced != replacedLines.end())
            out += replaced->second;
        else
            out.append(content_, line.begin, line.end - line.begin);
        out.append(content_, line.end, line.next - line.end);
        const auto added = addedAfterLine.find(i);
        if (added != addedAfterLine.end()) {
            if (line.next == line.end)
                out += lineEnd_;
            for (const Write* write : added->second)
                appendKeyLine(*write);
        }
    }
    for (const auto& keys : newSections) {
        if (!out.empty() && out.back() != '\n')
            out += lineEnd_;
        out += '[';
        out += keys.front()->section;
        out += ']';
        out += lineEnd_;
        for (const Write* write : keys)
            appendKeyLine(*write);
    }

    // QSaveFile writes a new file beside the old one and renames it over it only on commit, with
    // the old file's permissions; on any failure the old file is left untouched.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 total = static_cast<qint64>(out.size());
    const qint64 half = total / 2;
    if (file.write(out.data(), half) != half) {
        file.cancelWriting();
        return false;
    }
    if (FlushInterruption() && !FlushInterruption()()) {
        file.cancelWriting();
        return false;
    }
    if (file.write(out.data() + half, total - half) != total - half) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;

    content_ = std::move(out);
    readable_ = true;
    writes_.clear();
    writeIndex_.clear();
    indexed_ = false; // the new content is indexed when it is next used
    return true;
}

void IniFile::setFlushInterruptionForTesting(std::function<bool()> interruption)
{
    FlushInterruption() = std::move(interruption);
}
