// SPDX-License-Identifier: GPL-3.0-or-later
// Writing keys into an arbitrary existing file.
//
// The input's last bytes choose up to 12 writes and removals (section and key from the program's
// names and a few variants of spelling, letter case and blanks; values from a pool of awkward
// texts and slices of the file itself, never holding CR or LF, as the program's single-line texts
// never do); the rest is the file's content. After flush() succeeds:
//  1. every written key reads back, in a new IniFile on the saved file, as its last written
//     value reads (blanks around it and one pair of quotes dropped, 2047 bytes at most); a key
//     whose last step was a removal reads as absent;
//  2. every other section and key the old file answered to reads the same as before;
//  3. (without removals) line by line, the saved file is the old file with only these changes: the line of a
//     written key that was present became "key=value" (the file's spelling of the key, the same
//     line end), and the lines added are "key=value" lines of written keys and "[section]"
//     headers of written sections; a last line without a line end may have gained one;
//  4. saving the same writes and removals again changes no byte.
// Lines are compared in the file's own form: Windows-1251 or UTF-8 as they are, UTF-16 as UTF-8,
// the mark kept; the written names and values in that form.
//
// Some inputs save through a second hard link (the file is then rewritten in place), and some
// under a file-size limit (as a full disk): a save that fails must leave every name of the file
// with its old bytes and nothing beside it; a save that succeeds must fit under the limit.

#include "FuzzSupport.h"

#include "files/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>
#include <utility>

namespace
{

const char* const kSections[] = {"Door", "Room", "Door2", "door", "DOOR", " Door ", "x", "a b", ""};
const char* const kKeys[] = {"name0", "name1", "sex",   "desc",  "mat1", "password", "napr",
                             "kod",   "tpl4",  "NAME0", " sex ", "k",    "a b",      ""};

struct Write {
    std::string section;
    std::string key;
    std::string value;
    bool removed = false;
};

std::string Cp1251Names(const char* utf8)
{
    return Cp1251FromUtf8(utf8);
}

std::string NoLineBreaks(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
        text.end());
    return text;
}

std::string PoolValue(int choice, std::string_view content, std::size_t offset, std::size_t length)
{
    switch (choice) {
    case 0:
        return "";
    case 1:
        return "1";
    case 2:
        return "-1";
    case 3:
        return "  padded\t ";
    case 4:
        return "\"quoted\"";
    case 5:
        return "'single'";
    case 6:
        return "\"";
    case 7:
        return std::string(3000, 'x');
    case 8:
        return Cp1251Names("Дверь из дуба");
    case 9:
        return "a=b";
    case 10:
        return "[Door]";
    case 11:
        return ";not a comment";
    case 12:
        return std::string("nul\0byte", 8);
    default: {
        if (content.empty())
            return "";
        offset %= content.size();
        return NoLineBreaks(std::string(content.substr(offset, length)));
    }
    }
}

using NamePair = std::pair<std::string, std::string>;

// A write as the file holds it: names without their outer spaces, all in the file's form.
struct FileWrite {
    std::string lowerKey; // as the program compares names
    std::string key;
    std::string value;
    std::string section;
};

// Is `line` (with its line end) one that a save may add?
bool IsAddedLine(std::string_view line, const std::vector<FileWrite>& writes)
{
    const std::string_view text = fuzz::LineText(line);
    for (const FileWrite& w : writes) {
        if (text == w.key + "=" + w.value || text == "[" + w.section + "]")
            return true;
    }
    return false;
}

// Is `now` what the save makes of the present key line with text `oldText`, followed by `end`?
// The text keeps the file's spelling of the key, takes the last written value and keeps the line
// end; a last line without one may have gained one.
bool IsReplacedLine(const fuzz::FileForm& form, std::string_view oldText, std::string_view end,
                    std::string_view now, const std::vector<FileWrite>& writes)
{
    if (now.size() < end.size() || now.substr(now.size() - end.size()) != end)
        return false;
    const std::string_view nowText = now.substr(0, now.size() - end.size());
    const std::size_t equals = oldText.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view fileKey = fuzz::TrimFileBlanks(oldText.substr(0, equals));
    for (const FileWrite& w : writes) {
        if (fuzz::Lower(fuzz::FromForm(form, fileKey)) == w.lowerKey &&
            nowText == std::string(fileKey) + "=" + w.value)
            return true;
    }
    return false;
}

void CheckLines(const fuzz::FileForm& form, std::string_view before, std::string_view after,
                const std::vector<FileWrite>& writes)
{
    const auto oldLines = fuzz::LinesWithEnds(before);
    const auto newLines = fuzz::LinesWithEnds(after);
    std::size_t j = 0;
    for (std::size_t i = 0; i < oldLines.size(); ++i) {
        const std::string_view old = oldLines[i];
        const bool lastWithoutEnd =
            i + 1 == oldLines.size() && old.back() != '\n' && old.back() != '\r';
        for (;; ++j) {
            FUZZ_CHECK(j < newLines.size(), "a line of the old file is missing",
                       "line " + std::to_string(i) + ": " + fuzz::Show(old));
            const std::string_view now = newLines[j];
            if (now == old)
                break;
            if (lastWithoutEnd &&
                (now == std::string(old) + "\r\n" || now == std::string(old) + "\n" ||
                 now == std::string(old) + "\r"))
                break;
            if (!lastWithoutEnd) {
                const std::string_view text = fuzz::LineText(old);
                if (IsReplacedLine(form, text, old.substr(text.size()), now, writes))
                    break;
            } else if (IsReplacedLine(form, old, "", now, writes) ||
                       IsReplacedLine(form, old, "\n", now, writes) ||
                       IsReplacedLine(form, old, "\r\n", now, writes) ||
                       IsReplacedLine(form, old, "\r", now, writes)) {
                break;
            }
            FUZZ_CHECK(IsAddedLine(now, writes),
                       "a line changed or was added that no write explains",
                       "old line " + std::to_string(i) + ": " + fuzz::Show(old) + "\nnew line " +
                           std::to_string(j) + ": " + fuzz::Show(now));
        }
        ++j;
    }
    for (; j < newLines.size(); ++j)
        FUZZ_CHECK(IsAddedLine(newLines[j], writes),
                   "a line was added at the end that no write explains", fuzz::Show(newLines[j]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    // Integral choices come from the end of the input, so a seed file stays whole at its front.
    struct Choice {
        std::size_t section, key;
        int value;
        std::size_t offset, length;
    };
    std::vector<Choice> choices(provider.ConsumeIntegralInRange<std::size_t>(1, 12));
    for (Choice& c : choices) {
        c.section = provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kSections) + 1);
        c.key = provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) + 1);
        c.value = provider.ConsumeIntegralInRange<int>(0, 15);
        c.offset = provider.ConsumeIntegral<std::uint16_t>();
        c.length = provider.ConsumeIntegralInRange<std::size_t>(0, 64);
    }
    // 0-3 a plain save, 4-5 through a second hard link, 6 under a file-size limit, 7 both.
    const int mode = provider.ConsumeIntegralInRange<int>(0, 7);
    const bool linked = mode == 4 || mode == 5 || mode == 7;
    const bool limited = mode >= 6;
    const std::size_t limit = provider.ConsumeIntegral<std::uint16_t>();
    const std::string before = provider.ConsumeRemainingBytesAsString();

    std::vector<Write> writes;
    for (const Choice& c : choices) {
        Write w;
        w.section = c.section < std::size(kSections)    ? kSections[c.section]
                    : c.section == std::size(kSections) ? Cp1251Names("Дверь")
                                                        : Cp1251Names("дверь");
        w.key = c.key < std::size(kKeys)    ? kKeys[c.key]
                : c.key == std::size(kKeys) ? Cp1251Names("Ключ")
                                            : Cp1251Names("КЛЮЧ");
        w.removed = c.value == 15;
        if (!w.removed)
            w.value = PoolValue(c.value, before, c.offset, c.length);
        writes.push_back(std::move(w));
    }

    // Replaying a crash: KELVARO_FUZZ_VERBOSE=1 shows the file and the writes it was given.
    static const bool verbose = qEnvironmentVariableIsSet("KELVARO_FUZZ_VERBOSE");
    if (verbose) {
        std::fprintf(stderr, "file %s\n", fuzz::Show(before).c_str());
        for (const Write& w : writes)
            std::fprintf(stderr, "%s [%s] %s = %s\n", w.removed ? "remove" : "write",
                         fuzz::Show(w.section).c_str(), fuzz::Show(w.key).c_str(),
                         fuzz::Show(w.value).c_str());
    }

    const QString path = fuzz::ScratchFolder() + QStringLiteral("/write.ini");
    const QString secondName = fuzz::ScratchFolder() + QStringLiteral("/write-link.ini");
    QFile::remove(secondName);
    fuzz::WriteFile(path, before);
    if (linked &&
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(secondName).constData()) != 0)
        fuzz::Fail("cannot link the scratch file");
    const QStringList entries = fuzz::ScratchEntries();
    const IniFile old(path);

    const auto apply = [&writes](IniFile& file) {
        for (const Write& w : writes) {
            if (w.removed)
                file.removeKey(w.section, w.key);
            else
                file.writeString(w.section, w.key, w.value);
        }
    };
    IniFile ini(path);
    apply(ini);
    bool flushed = false;
    if (limited)
        fuzz::WithFileSizeLimit(limit, [&] { flushed = ini.flush(); });
    else
        flushed = ini.flush();
    const std::string after = fuzz::ReadFile(path);
    FUZZ_CHECK(!linked || fuzz::ReadFile(secondName) == after, "the two names of a file differ");
    FUZZ_CHECK(fuzz::ScratchEntries() == entries, "a save left a file beside the saved one");
    QFile::remove(secondName);
    const bool unreadable = fuzz::FormOf(before).kind == fuzz::FileForm::Unreadable;
    FUZZ_CHECK(!unreadable || !flushed, "a file that cannot be decoded was written");
    if (!flushed) {
        FUZZ_CHECK(limited || unreadable, "flush failed on a writable file");
        FUZZ_CHECK(after == before, "a failed save changed the file",
                   "before " + fuzz::Show(before) + "\nafter " + fuzz::Show(after));
        return 0;
    }
    FUZZ_CHECK(!limited || after.size() <= limit, "a save beyond the file-size limit succeeded");

    // The file keeps its encoding. A Windows-1251 file can only turn into valid UTF-8 (or, when it
    // starts with "яю", into UTF-16) when written values make it so (slices of the file itself,
    // here): it then reads as that, which the read-back checks cannot follow.
    const fuzz::FileForm form = fuzz::FormOf(before);
    const fuzz::FileForm formAfter = fuzz::FormOf(after);
    const bool turnedUtf8 =
        form.kind == fuzz::FileForm::Cp1251 && formAfter.kind != fuzz::FileForm::Cp1251;
    FUZZ_CHECK(turnedUtf8 || (formAfter.kind == form.kind && formAfter.mark == form.mark),
               "the save changed the file's encoding",
               "before " + fuzz::Show(before) + "\nafter " + fuzz::Show(after));
    const IniFile saved(path);

    // 1. The last write of each key wins, names compared as the file compares them.
    std::map<NamePair, std::optional<std::string>> lastValue; // nothing: removed
    for (const Write& w : writes)
        lastValue[{fuzz::NameKey(w.section), fuzz::NameKey(w.key)}] =
            w.removed ? std::nullopt : std::optional<std::string>(w.value);
    if (turnedUtf8)
        return 0;
    const std::string absent = "\x01<absent>";
    for (const Write& w : writes) {
        const std::optional<std::string>& last =
            lastValue[{fuzz::NameKey(w.section), fuzz::NameKey(w.key)}];
        const std::string value = last.value_or(absent);
        const std::string read = saved.readString(w.section, w.key, absent);
        FUZZ_CHECK(read == (last ? fuzz::ValueAsRead(value) : absent),
                   "a written key does not read back as written, or a removed one as absent",
                   "[" + fuzz::Show(w.section) + "] " + fuzz::Show(w.key) + " wrote " +
                       fuzz::Show(value) + " read " + fuzz::Show(read) + "\nfile before " +
                       fuzz::Show(before) + "\nfile after " + fuzz::Show(after));
    }

    // 2. Everything else answers as before.
    fuzz::NameCandidates names = fuzz::CandidatesOf(fuzz::DecodedFile(before), 48);
    for (const Write& w : writes) {
        names.sections.push_back(w.section);
        names.keys.push_back(w.key);
    }
    for (const std::string& s : names.sections) {
        for (const std::string& k : names.keys) {
            if (lastValue.count({fuzz::NameKey(s), fuzz::NameKey(k)}))
                continue;
            const std::string was = old.readString(s, k, absent);
            const std::string is = saved.readString(s, k, absent);
            FUZZ_CHECK(was == is, "a key that was not written changed",
                       "[" + fuzz::Show(s) + "] " + fuzz::Show(k) + " was " + fuzz::Show(was) +
                           " is " + fuzz::Show(is) + "\nfile before " + fuzz::Show(before) +
                           "\nfile after " + fuzz::Show(after));
        }
    }

    // 3. Only the lines of the writes differ. A key keeps the spelling of its first write and
    // takes the value of its last.
    std::vector<Write> effective;
    std::map<NamePair, std::size_t> effectiveIndex;
    for (const Write& w : writes) {
        const auto [it, added] = effectiveIndex.emplace(
            NamePair{fuzz::NameKey(w.section), fuzz::NameKey(w.key)}, effective.size());
        if (added) {
            effective.push_back(w);
        } else {
            effective[it->second].value = w.value;
            effective[it->second].removed = w.removed;
        }
    }
    std::vector<FileWrite> fileWrites;
    const bool removals = std::any_of(effective.begin(), effective.end(),
                                      [](const Write& w) { return w.removed; });
    for (const Write& w : effective)
        fileWrites.push_back(FileWrite{
            fuzz::NameKey(w.key), fuzz::ToForm(form, fuzz::TrimSpaces(w.key)),
            fuzz::ToForm(form, w.value), fuzz::ToForm(form, fuzz::TrimSpaces(w.section))});
    if (!removals) // a removal's lines are checked by the reads above and by the unit tests
        CheckLines(form, form.text, formAfter.text, fileWrites);

    // 4. The same writes again are already in place.
    IniFile again(path);
    apply(again);
    FUZZ_CHECK(again.flush(), "second flush failed");
    const std::string twice = fuzz::ReadFile(path);
    FUZZ_CHECK(twice == after, "saving the same writes again changed the file",
               "after once " + fuzz::Show(after) + "\nafter twice " + fuzz::Show(twice));
    return 0;
}
