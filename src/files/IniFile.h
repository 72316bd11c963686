// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SaveCalls.h"
#include "files/WholeFile.h"

#include <QString>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

// An INI file, read and written the way the Windows profile functions (GetPrivateProfileString /
// WritePrivateProfileString) read and write it, so that templates written by other programs or by
// hand load as they would there. Callers see Windows-1251 only.
//
// One object serves one load or one save: the constructor reads the file once; writes are
// collected in memory (later reads see them) and flush() writes the file once, in one pass over
// its lines, all-or-nothing (SaveWholeFile): a save either replaces the whole content or leaves
// the file exactly as it was.
//
// Encoding
// - A file is Windows-1251 unless it starts with a UTF-8 byte order mark (UTF-8), or with a
//   UTF-16 one (UTF-16, either byte order; a file so marked whose bytes are no UTF-16 is
//   unreadable, and is not written), or is valid UTF-8 that is plausibly text in UTF-8 (UTF-8
//   without a mark). Windows-1251 Cyrillic can be valid UTF-8 ("ВЁ", "Я—"), so validity alone
//   does not decide: the decoded characters do. Cyrillic letters (Ukrainian and Belarusian ones
//   too), Latin letters with diacritics and typographic signs ("—", "«»", "№", "€", "°", "…")
//   mean UTF-8; characters only Windows-1251 read as UTF-8 gives (a lone "¨", NKo or Arabic
//   letters, C1 controls) mean Windows-1251 (see PlausiblyUtf8 in IniFile.cpp).
// - Values and names of a UTF-8 or UTF-16 file are read as Windows-1251, a character it lacks
//   becoming "?"; written values are stored in the file's own encoding, its mark kept.
//
// Reading
// - Lines end in LF, CR LF or a lone CR. Blanks are space, tab and vertical tab (and CR). A line
//   is a section header when, after blanks, it starts with "[" and holds a "]"; the name runs to
//   the first "]", blanks around it dropped, and whatever follows the "]" is ignored. A line that
//   starts with "[" but has no "]" is an ordinary line.
// - Section and key names match regardless of letter case (Latin and Cyrillic). The names a caller
//   passes lose their leading and trailing spaces, as the platform drops them.
// - A key line is a line of a section holding "=": the key is the text before the first "=", the
//   value the text after it, both without the blanks around them. Blanks inside a value stay.
// - A value wrapped in a matching pair of double or single quotes is read without them; a single
//   quote, or two different ones, stay as they are.
// - A value is cut to its first 2047 characters (one byte each in Windows-1251).
// - Only ";" starts a comment line (blanks may precede it); "#" is ordinary text, as there.
// - Lines before the first section, lines without "=", and blank lines hold no key.
// - A name that occurs twice: the first section of that name is the only one read, and in it the
//   first line of a key. An empty key name is a name like any other ("=value").
// - The caller's default comes back only when the key is absent (file, section or key missing),
//   as given: its trailing blanks are kept, so a field read with its own text as the default stays
//   unchanged. It too is cut to 2047 bytes, since a read never returns more.
// - A missing file, an empty one, a folder, pipe or device, or a file that cannot be read holds
//   no key; only a regular file is ever read. Any bytes are accepted: a NUL is an ordinary byte,
//   a last line without a line end is a line.
//
// Writing
// - Writes go to the first section of that name and the first line of that key, the ones a read
//   sees. A later write or removal of the same key replaces the earlier one in memory.
// - A present key's line becomes "key=value" (the file's own spelling of the key, no blanks) with
//   its own line end, in its place.
// - A missing key is added as "key=value" right after the last key line of its section (after the
//   header when it has none), so comments and blank lines that lead into the next section stay
//   with it. Several new keys keep the order of the writes.
// - A missing section is added at the end of the file as "[section]" with the caller's spelling,
//   followed by its keys in the order of the writes, with no blank line before it.
// - Added lines use the file's own line end (that of its first line); a file without one, and a
//   new file, get CR LF. A last line without a line end gets one before anything is added after it.
// - Names (without their outer spaces) and values are written as given: a value with blanks
//   around it or in quotes reads back without them, as with the platform; the program's texts
//   are single-line.
// - A removed key (as the platform removes it when given no value) loses every line of it in the
//   section a read sees, each with its line end, so that the key then reads as absent; a removal
//   of a key the file lacks changes nothing. Where a line so removed stood between a line ending
//   in a lone CR and a line starting with an LF, the CR gets an LF, so the two stay two lines.
// - Every other byte of the file stays as it was.
// - The file saved is the one a read of the path opens, links followed as the system follows them
//   (a link's target may not exist yet); links stay links. A loop of links cannot be saved.
// - A file that exists but could not be read, or is no regular file, or whose mode has no write
//   bit, or was changed by another program since it was read, is not written: flush() fails and
//   error() says why. Owner, group, mode, access list, extended attributes and hard links of a
//   saved file stay (see SaveWholeFile).
class IniFile
{
public:
    static constexpr std::size_t MaxValueLength = 2047;

    // What the file is read for: a file that may be saved back is read through the save's own
    // path resolution, which notes the file for that save; a file only read (a preset) is read
    // with one plain open, and flush() refuses it.
    enum class Use { ReadAndSave, ReadOnly };

    // Reads the whole file once; a missing or unreadable file, or a folder, reads as empty.
    explicit IniFile(const QString& path, Use use = Use::ReadAndSave);

    // The value of key in section, or defaultValue only when the key is absent; at most 2047 bytes.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // The same value, or nothing when the key is absent: one look where a presence check and a
    // read would take two.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    // Collected in memory until flush(); later reads see it.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Collected like a write; later reads see the key absent.
    void removeKey(std::string_view section, std::string_view key);
    // Writes the file once with all collected writes (nothing at all when there are none). false
    // when it could not be written: the file is then exactly as it was and the writes stay
    // collected. The caller reports "Unable to write to" with the path, and error() as the
    // reason. The system calls are the caller's to give (tests pass failing ones).
    bool flush(const SaveCalls& calls = SaveCalls::System());
    // Why the last flush failed, or why the file could not be read (then it is never written).
    const std::error_code& error() const { return error_; }

    const QString& path() const { return path_; }
    // Where a rewrite in place keeps the old bytes: beside the file the save goes to (the link's
    // target, not the link). Empty when the path leads nowhere.
    QString backupPath() const;
    // How the constructor's read went: Read (a file that decodes), Missing, NotRegular, or Failed
    // (error() says why: a system error, TooLarge, NotDecodable).
    FileReadStatus readStatus() const { return readStatus_; }

    enum class Encoding { Cp1251, Utf8, Utf8WithMark, Utf16Le, Utf16Be };
    Encoding encoding() const { return encoding_; }

private:
    struct Line {
        std::size_t begin; // first byte of the text
        std::size_t end;   // end of the text, where the line end starts
        std::size_t next;  // start of the next line
    };
    // A section's keys are indexed only when the section is first read or written, so a large
    // file costs one pass over its lines, not a string per key of every section.
    struct Section {
        std::size_t headerLine = 0;
        std::size_t endLine = 0; // the next header, or the end of the file
        bool keysIndexed = false;
        std::size_t lastKeyLine = 0;
        std::unordered_map<std::string, std::size_t> keyLines; // lower-case key -> first line
        std::unordered_multimap<std::string, std::size_t> repeatedKeyLines; // the later lines
    };
    // The program's text (Windows-1251) as the file holds it, and back.
    std::string toFile(std::string_view cp1251) const;
    std::string fromFile(std::string_view fileText) const;
    std::string valueAsRead(std::string_view raw) const;
    std::string lowerName(std::string_view fileText) const;
    // The content as it goes to the disk: the mark and the encoding put back.
    std::string encoded(const std::string& text) const;

    struct Write {
        std::string section;
        std::string key;
        std::string value;
        bool removed = false;
    };
    void collect(std::string_view section, std::string_view key, std::string_view value,
                 bool removed);

    // The index is built at the first read or flush, and again after a flush changed the content.
    void ensureIndexed() const;
    void index() const;
    const Section* findSection(const std::string& lowered) const;
    std::string_view lineText(std::size_t line) const;

    QString path_;
    Encoding encoding_ = Encoding::Cp1251;
    std::string content_; // Windows-1251 as read, or UTF-8 without its mark
    bool existed_ = false;
    bool writable_ = true; // false: a file whose content could not be seen whole
    SaveTarget target_;    // the file read, which a flush writes
    FileReadStatus readStatus_ = FileReadStatus::Missing;
    std::error_code error_;
    mutable bool indexed_ = false;
    mutable std::string lineEnd_;
    mutable std::vector<Line> lines_;
    mutable std::vector<Section> sections_;
    mutable std::unordered_map<std::string, std::size_t> sectionIndex_; // lower-case -> first one
    std::vector<Write> writes_;
    std::map<std::pair<std::string, std::string>, std::size_t> writeIndex_; // lower-case names
};
