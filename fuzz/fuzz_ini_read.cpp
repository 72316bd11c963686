// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader on arbitrary file bytes.
//
// Checked for every section name and key name the file's lines could answer to (and the
// program's own names):
//  - the value IniFile reads equals the value of a reference reader written from the rules in
//    IniFile.h, over the file decoded whole with Qt's converters (first section of a name, first
//    line of a key, blanks and one pair of quotes dropped, 2047 characters at most, ";" comments,
//    names matched regardless of letter case by Qt's Unicode tables, LF, CR LF and lone CR line
//    ends, "[" without "]" no header);
//  - the caller's default comes back exactly when the reference finds no key;
//  - the names are asked for as written and in upper and lower case;
//  - no value holds a line feed or is longer than 2047 bytes.

#include "FuzzSupport.h"

#include "files/IniFile.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace
{

const char* const kProgramSections[] = {"Door", "Room", "Door2", " door ", "DOOR"};
const char* const kProgramKeys[] = {"name0", "sex",        "desc", "mat1", "mat2",
                                    "open",  "password",   "napr", "side", "deistv",
                                    "tpl1",  "door_place", "kod",  "zona", "type"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const QString path = fuzz::ScratchFolder() + QStringLiteral("/read.ini");
    fuzz::WriteFile(path, content);

    const IniFile ini(path);
    // The reference reads the file decoded whole (UTF-8 and UTF-16 files as Windows-1251 text).
    const std::string decoded = fuzz::DecodedFile(content);
    const fuzz::ReferenceIni reference(decoded);

    fuzz::NameCandidates names = fuzz::CandidatesOf(decoded, 48);
    for (const char* s : kProgramSections)
        names.sections.emplace_back(s);
    for (const char* k : kProgramKeys)
        names.keys.emplace_back(k);
    // Each name in the other letter case too (Qt's Unicode tables), so that case folding counts.
    const auto otherCase = [](std::vector<std::string>& list) {
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            const QString text = FromCp1251(list[i]);
            list.push_back(ToCp1251(text.toUpper()));
            list.push_back(ToCp1251(text.toLower()));
        }
    };
    otherCase(names.sections);
    otherCase(names.keys);

    // Two defaults that no value can be confused with: one is longer than any value.
    const std::string defaultA = "\x01<absent>";
    const std::string defaultB(2047, '\x02');
    for (const std::string& section : names.sections) {
        for (const std::string& key : names.keys) {
            const std::string a = ini.readString(section, key, defaultA);
            const std::string b = ini.readString(section, key, defaultB);
            const std::optional<std::string> expected = reference.find(section, key);
            const std::string where = "[" + fuzz::Show(section) + "] " + fuzz::Show(key);
            if (!expected) {
                FUZZ_CHECK(a == defaultA && b == defaultB, "an absent key must give the default",
                           where + " read " + fuzz::Show(a));
                continue;
            }
            FUZZ_CHECK(a == *expected, "value differs from the documented rules",
                       where + " read " + fuzz::Show(a) + " expected " + fuzz::Show(*expected));
            FUZZ_CHECK(a == b, "a present key must not depend on the default", where);
            FUZZ_CHECK(a.size() <= IniFile::MaxValueLength, "value longer than 2047 bytes", where);
            FUZZ_CHECK(a.find('\n') == std::string::npos, "value holds a line feed", where);
        }
    }
    return 0;
}
