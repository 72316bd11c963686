// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileError.h"
#include "files/IniFile.h"
#include "model/Cp1251.h"

#include "core/TestFiles.h"
#include "core/TestSaveCalls.h"
#include "files/DoorTemplates.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace
{

// A text as an editor saves it in UTF-16: the byte order mark, then each unit in that order.
std::string Utf16(std::u16string_view text, bool littleEndian)
{
    // The mark is U+FEFF in the chosen byte order. Neither of its bytes is zero, so the string can
    // be built from a plain literal without a length.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        // A unit is split into two bytes before it is ordered. "д" is U+0434, high byte 04 and low
        // byte 34, so it becomes 34 04 in little-endian and 04 34 in big-endian. A character
        // outside the basic plane arrives as two units and is written as two pairs.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Holds the two round trips that the suites below build on: bytes to a file to a value, and bytes
// plus writes to a file to bytes. IniRead, IniWrite, IniSave and IniRemove are aliases of this one
// class, so a change to a helper reaches all of them, while the test report still groups the tests
// by alias.
class IniTest : public FileTest
{
protected:
    // A file with `before` saved with the given writes; returns what the file holds afterwards.
    std::string saved(const std::string& before,
                      const std::vector<std::vector<std::string>>& writes)
    {
        // Table tests call this once per row with the same file name, so the file of the previous
        // row is removed before the new bytes are put down.
        const QString path = pathOf("saved.ini");
        QFile::remove(path);
        WriteBytes(path, before);
        IniFile ini(path);
        // A write is {section, key, value} and is indexed without a size check, so a row with
        // fewer than three strings would read past the end of its vector.
        for (const auto& w : writes)
            ini.writeString(w[0], w[1], w[2]);
        // An ASSERT cannot stand in a function that returns a value. A failed flush is therefore
        // recorded here and the caller still compares the bytes, which shows what the failure left
        // on disk.
        EXPECT_TRUE(ini.flush());
        return ReadBytes(path);
    }

    // The "<default>" marker stands in no file content of the tables, so getting it back means the
    // key counted as absent. A key that is present and empty gives "" instead, and the two must
    // stay apart.
    std::string readFrom(const std::string& content, const std::string& section,
                         const std::string& key, const std::string& defaultValue = "<default>")
    {
        const QString path = pathOf("read.ini");
        WriteBytes(path, content);
        // A new IniFile is made for the one read, so nothing collected or read for an earlier row
        // can leak into this one.
        return IniFile(path).readString(section, key, defaultValue);
    }
};

// ----------------------------------------------------------------------------------------------
// Reading

using IniRead = IniTest;

TEST_F(IniRead, HandWrittenFileReadsAsThePlatformReadsIt)
{
    // Upper-case names, blanks around "=", a quoted value, comments, LF line ends.
    const std::string file = W("; шаблон двери, правлен вручную\n"
                               "[DOOR]\n"
                               "  NAME0 =  Дверь  \n"
                               "Desc\t=\t\"  старая дверь \"\n"
                               ";name1=комментарий\n"
                               "Name1=двери\n"
                               "MAT1=3\n");
    const QString path = pathOf("hand.ini");
    WriteBytes(path, file);
    const IniFile ini(path);
    // Section and key both differ in case from the file. The blanks before the name, around "="
    // and at the end of the line are dropped, including the two trailing spaces.
    EXPECT_EQ(ini.readString("Door", "name0", "x"), W("Дверь"));
    // Tabs surround the "=", and the quotes protect the blanks inside them: the outer blanks go
    // first, then the pair of quotes, and "  старая дверь " keeps its own spaces.
    EXPECT_EQ(ini.readString("Door", "desc", "x"), W("  старая дверь "));
    // The commented ;name1 line stands before the real one. Were it taken for a key line, the
    // first match would give "комментарий".
    EXPECT_EQ(ini.readString("door", "name1", "x"), W("двери"));
    EXPECT_EQ(ini.readString("Door", "mat1", "x"), "3");
    // Here the section exists and the key does not; on the next line the section itself is
    // missing. Both give back the caller's default.
    EXPECT_EQ(ini.readString("Door", "mat2", "-1"), "-1");
    EXPECT_EQ(ini.readString("Room", "name0", "x"), "x");
}

// One row of a reading table. The content is the raw bytes of the file, while section and key are
// what the caller passes, so the two may differ in case, blanks and encoding.
struct ReadCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::string expected; // "<default>" when the key counts as absent
};

// A header needs its closing bracket: what follows the bracket is ignored, and a line without one
// is an ordinary line, so "[a=b" is the key "[a". Blanks and tabs around names in the file are
// dropped, but from the caller's names only spaces are, so "\tDoor" finds nothing. The search ends
// with the first section of the name: with [s], then [S] holding j=3, a read of j gives the
// default.
TEST_F(IniRead, LinesAndNames)
{
    // The row with a NUL passes its length, 9 bytes, because a string built from the bare literal
    // would end at the NUL and leave an empty file.
    const std::vector<ReadCase> cases = {
        {"CR LF line ends", "[Door]\r\nname0=a\r\nname1=b\r\n", "Door", "name1", "b"},
        {"last line without a line end", "[Door]\r\nname0=a", "Door", "name0", "a"},
        {"stray CR before the line end", "[Door]\r\nname0=a\r\r\n", "Door", "name0", "a"},
        {"Cyrillic section name in another case", W("[ДВЕРЬ]\nk=v\n"), W("дверь"), "k", "v"},
        {"Cyrillic key in another case", W("[s]\nЁЖ=v\n"), "s", W("ёж"), "v"},
        {"blanks before the header", " \t[Door]\nk=v\n", "Door", "k", "v"},
        {"blanks inside the brackets", "[ \tDoor ]\nk=v\n", "Door", "k", "v"},
        {"text after the closing bracket", "[Door] old door\nk=v\n", "Door", "k", "v"},
        {"key on the header line is no key", "[Door]k=v\n", "Door", "k", "<default>"},
        {"lone CR line ends", "[Door]\rname0=a\rname1=b\r", "Door", "name1", "b"},
        {"lone CR before a header", "k=1\r[Door]\rk=v", "Door", "k", "v"},
        {"header without a closing bracket is no header", "[Door\nk=v\n", "Door", "k", "<default>"},
        {"it does not end the section before it", "[s]\n[Door\nk=v\n", "s", "k", "v"},
        {"it can be a key line", "[s]\n[a=b\n", "s", "[a", "b"},
        {"caller's names lose their spaces", "[Door]\nk=v\n", " Door ", " k ", "v"},
        {"caller's tab is part of the name", "[Door]\nk=v\n", "\tDoor", "k", "<default>"},
        {"empty section name", "[]\nk=v\n", "", "k", "v"},
        {"empty key name", "[s]\n=v\n", "s", "", "v"},
        {"key before any section", "k=v\n[s]\nj=w\n", "s", "k", "<default>"},
        {"key before any section, empty name", "k=v\n[s]\n", "", "k", "<default>"},
        {"comment line", "[s]\n;k=v\n", "s", "k", "<default>"},
        {"comment after blanks", "[s]\n \t;k=v\n", "s", "k", "<default>"},
        {"a hash starts no comment", "[s]\n#k=v\n", "s", "#k", "v"},
        {"line without =", "[s]\nk\n", "s", "k", "<default>"},
        {"first of two keys", "[s]\nk=1\nK=2\n", "s", "k", "1"},
        {"first of two sections", "[s]\nk=1\n[S]\nk=2\nj=3\n", "s", "k", "1"},
        {"key only in a repeated section", "[s]\nk=1\n[S]\nj=3\n", "s", "j", "<default>"},
        {"key of another section", "[a]\nk=1\n[b]\nj=2\n", "b", "k", "<default>"},
        {"a NUL is no blank before a header", std::string("\0[s]\nk=v\n", 9), "s", "k",
         "<default>"},
        {"UTF-8 byte order mark before the first header", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
    };
    // The trace puts the row's description into a failure message, and EXPECT lets the remaining
    // rows run after a mismatch.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readFrom(c.content, c.section, c.key), c.expected);
    }
}

// The order of the steps matters: first the blanks around the value go, vertical tab included,
// then one pair of equal quotes, and what is inside is left alone. So ""a"" becomes "a" with its
// inner quotes, and a single quote character stays because it cannot be both ends of a pair. Only
// the first "=" divides the line, and a semicolon after it is text.
TEST_F(IniRead, Values)
{
    // The lengths in the NUL row count the whole content: 4 bytes for the header line and 6 for
    // k=a, NUL, b and the line end make 10. The expected value is 3 bytes long with the NUL in the
    // middle.
    const std::vector<ReadCase> cases = {
        {"present and empty is not absent", "[s]\nk=\n", "s", "k", ""},
        {"only blanks is empty", "[s]\nk= \t \n", "s", "k", ""},
        {"blanks around dropped, inside kept", "[s]\nk= \t a  b \v\n", "s", "k", "a  b"},
        {"double quotes dropped", "[s]\nk=\" a \"\n", "s", "k", " a "},
        {"single quotes dropped", "[s]\nk=' a '\n", "s", "k", " a "},
        {"blanks outside the quotes dropped", "[s]\nk=  \"a\"  \n", "s", "k", "a"},
        {"only the outer pair dropped", "[s]\nk=\"\"a\"\"\n", "s", "k", "\"a\""},
        {"a pair of quotes is empty", "[s]\nk=\"\"\n", "s", "k", ""},
        {"one quote kept", "[s]\nk=\"a\n", "s", "k", "\"a"},
        {"a lone quote kept", "[s]\nk=\"\n", "s", "k", "\""},
        {"closing quote only kept", "[s]\nk=a'\n", "s", "k", "a'"},
        {"different quotes kept", "[s]\nk=\"a'\n", "s", "k", "\"a'"},
        {"quotes inside kept", "[s]\nk=a \"b\" c\n", "s", "k", "a \"b\" c"},
        {"further = belong to the value", "[s]\nk=a=b\n", "s", "k", "a=b"},
        {"a semicolon in a value is text", "[s]\nk=a ;b\n", "s", "k", "a ;b"},
        {"a value starting with ; is text", "[s]\nk=;b\n", "s", "k", ";b"},
        {"Cyrillic value", W("[s]\nk=Железная дверь\n"), "s", "k", W("Железная дверь")},
        {"NUL is an ordinary byte", std::string("[s]\nk=a\0b\n", 10), "s", "k",
         std::string("a\0b", 3)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readFrom(c.content, c.section, c.key), c.expected);
    }
}

// Files saved back by a text editor in UTF-8 or UTF-16 read as the text the user sees, held in
// Windows-1251; every other file is Windows-1251 byte for byte. The file contents here are the
// UTF-8 of this source, or UTF-16 units from the compiler.
TEST_F(IniRead, FilesSavedByEditorsInUnicode)
{
    const std::vector<ReadCase> cases = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF[Door]\r\nname0=Дверь\r\n", "Door", "name0", W("Дверь")},
        {"UTF-8 without a mark", "[Door]\nname0=Железная дверь\n", "Door", "name0",
         W("Железная дверь")},
        {"UTF-8 names in another case", "[Дверь]\nКлюч=значение\n", W("ДВЕРЬ"), W("ключ"),
         W("значение")},
        {"UTF-8 character Windows-1251 lacks", "[s]\nk=日本 ёж №1\n", "s", "k", W("?? ёж №1")},
        {"UTF-8 quotes and blanks", "[s]\nk= \"  дверь \" \n", "s", "k", W("  дверь ")},
        {"UTF-8 cut to 2047 characters",
         "[s]\nk=" + std::string(1000, 'a') +
             [] {
                 // The letter takes two bytes in UTF-8, so it cannot be repeated with the fill
                 // constructor of std::string, which repeats a single char.
                 std::string letters;
                 // With the 1000 "a" the value has 3000 characters in 5000 bytes. The cut falls
                 // after 2047 characters of the converted text, leaving 1000 "a" and 1047 letters
                 // of one byte each. A cut on the UTF-8 bytes would leave 523 letters and half of
                 // another.
                 for (int i = 0; i < 2000; ++i)
                     letters += "д";
                 return letters;
             }() +
             "\n",
         "s", "k", std::string(1000, 'a') + std::string(1047, '\xE4')},
        {"UTF-16 little-endian", Utf16(u"[Door]\r\nname0=Дверь\r\n", true), "Door", "name0",
         W("Дверь")},
        {"UTF-16 big-endian", Utf16(u"[Door]\r\nname0=Дверь\r\n", false), "Door", "name0",
         W("Дверь")},
        {"Windows-1251 Cyrillic", W("[Дверь]\nk=Дверь\n"), W("дверь"), "k", W("Дверь")},
        {"UTF-8 spoilt by a Windows-1251 byte is Windows-1251", "[s]\nk=Дв\xE4\n", "s", "k",
         "\xD0\x94\xD0\xB2\xE4"},
        {"an overlong form is no UTF-8", "[s]\nk=\xC0\xAF\n", "s", "k", "\xC0\xAF"},
        {"an encoded surrogate is no UTF-8", "[s]\nk=\xED\xA0\x80\n", "s", "k", "\xED\xA0\x80"},
        {"a UTF-16 mark on bytes that are no UTF-16 is unreadable", "\xFF\xFE\n[s]\nk=v\n", "s",
         "k", "<default>"},
        // Windows-1251 that happens to be valid UTF-8: every Cyrillic letter followed by a byte
        // 80..BF. It decodes to no Russian letter, so it stays Windows-1251.
        {"Windows-1251 \"ВЁ\" that is valid UTF-8", W("[s]\nk=ВЁ\n"), "s", "k", W("ВЁ")},
        {"Windows-1251 \"Я—\" that is valid UTF-8", W("[s]\nk=Я—\n"), "s", "k", W("Я—")},
        {"Windows-1251 \"ВЁ Я— ГЁ\" that is valid UTF-8", W("[s]\nk=ВЁ Я— ГЁ\n"), "s", "k",
         W("ВЁ Я— ГЁ")},
        {"Windows-1251 \"ВЁВЁ\" that is valid UTF-8", W("[ВЁВЁ]\nk=ВЁВЁ\n"), W("ВЁВЁ"), "k",
         W("ВЁВЁ")},
        {"UTF-8 with Russian letters and signs", "[s]\nk=«Дверь» — №5\n", "s", "k",
         W("«Дверь» — №5")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readFrom(c.content, c.section, c.key), c.expected);
    }
}

// Follows an editor's UTF-8 file through the template loader into the model, so that the
// conversion is checked where the program uses it and not just in IniFile.
TEST_F(IniRead, TemplateSavedAsUtf8ByAnEditorLoads)
{
    // The loader is given the test folder as its base and finds Door.ini in this subfolder, so the
    // folder's spelling has to stay exactly as it is.
    const QString presets = pathOf("Standart_Templates");
    ASSERT_TRUE(QDir().mkpath(presets));
    WriteBytes(presets + "/Door.ini", "\xEF\xBB\xBF[Door]\r\nname0=Калитка\r\nname1=калитки\r\n"
                                      "desc=Старая калитка.\r\nmat1=3\r\nmat2=2\r\n"
                                      "tpl1=$n вошел.\r\n");
    WizardModel model;
    // An empty optional means that the load reported no problem. The test stops here otherwise,
    // since the fields below would say nothing about the file.
    ASSERT_EQ(LoadDoorTemplate(model, Page::DoorIn, 2, folder()), std::nullopt);
    const DoorRecord& door = model.door(Page::DoorIn);
    // The model holds Windows-1251, hence W() around the expected texts although the file was
    // UTF-8. These checks also fix which key fills which field: name0 the nominative, name1 the
    // genitive, desc the short description, mat1 and mat2 the two material numbers, tpl1 the entry
    // template.
    EXPECT_EQ(door.names.nominative, W("Калитка"));
    EXPECT_EQ(door.names.genitive, W("калитки"));
    EXPECT_EQ(door.shortDescription, W("Старая калитка."));
    EXPECT_EQ(door.material, 3);
    EXPECT_EQ(door.materialKind, 2);
    EXPECT_EQ(door.entryTemplate, W("$n вошел."));
}

TEST_F(IniRead, DefaultComesBackAsGivenOnlyWhenTheKeyIsAbsent)
{
    // The key is there with nothing after "=", so the result is empty and the "0" is not used. A
    // caller that wants a number must handle the empty text itself.
    EXPECT_EQ(readFrom("[s]\nk=\n", "s", "k", "0"), "");
    // The trimming and unquoting done to file values are not applied to the default: its blanks
    // come back here, and its quotes in the next check, where the section is the missing part.
    EXPECT_EQ(readFrom("[s]\nk=v\n", "s", "other", " a b  "), " a b  ");
    EXPECT_EQ(readFrom("[s]\nk=v\n", "t", "k", "\"q\""), "\"q\"");
    EXPECT_EQ(readFrom("", "s", "k", ""), "");
}

TEST_F(IniRead, ValuesAreCutTo2047Bytes)
{
    // Two alternating bytes make a shifted cut visible. An E4 followed by "a" is not valid UTF-8,
    // so the file counts as Windows-1251, where a byte is a character. Index 2046 is even, so the
    // expected text ends in "a".
    std::string value;
    for (int i = 0; i < 3000; ++i)
        value += static_cast<char>(i % 2 ? '\xE4' : 'a'); // "a" and the Cyrillic "д" in turn
    const std::string first2047 = value.substr(0, 2047);

    EXPECT_EQ(readFrom("[s]\nk=" + value + "\n", "s", "k"), first2047);
    // The quotes go before the cut. Cutting first would keep the opening quote with 2046 bytes of
    // the value and lose the closing one.
    EXPECT_EQ(readFrom("[s]\nk=\"" + value + "\"\n", "s", "k"), first2047);
    // The two sides of the limit: 2047 bytes pass whole, and 2048 lose their last byte.
    EXPECT_EQ(readFrom("[s]\nk=" + value.substr(0, 2047) + "\n", "s", "k"), first2047);
    EXPECT_EQ(readFrom("[s]\nk=" + value.substr(0, 2048) + "\n", "s", "k"), first2047);
    // The default obeys the same limit, the one change made to it when the key is absent.
    EXPECT_EQ(readFrom("[s]\n", "s", "k", value), first2047);
    // A key after the long line is still found.
    EXPECT_EQ(readFrom("[s]\nk=" + value + "\nj=v\n", "s", "j"), "v");
}

TEST_F(IniRead, OddFilesReadAsDefinedContent)
{
    // A file that does not exist, an empty one, one with nothing but blank lines and a folder in
    // place of the file all read as having no keys. A read reports no failure; it just gives the
    // default.
    EXPECT_EQ(IniFile(pathOf("missing.ini")).readString("s", "k", "d"), "d");
    EXPECT_EQ(readFrom("", "s", "k", "d"), "d");
    EXPECT_EQ(readFrom("\r\n\n  \n", "s", "k", "d"), "d");

    ASSERT_TRUE(QDir(folder()).mkdir("folder.ini"));
    EXPECT_EQ(IniFile(pathOf("folder.ini")).readString("s", "k", "d"), "d");

    // The seed is fixed and the output of mt19937 is laid down by the C++ standard, so the same
    // 65536 bytes come out on each run and platform.
    std::mt19937 random(1251);
    std::string garbage;
    for (int i = 0; i < 65536; ++i)
        garbage += static_cast<char>(random() & 0xFF);
    EXPECT_EQ(readFrom(garbage, "s", "k", "d"), "d");
    // Garbage before a line end does not spoil what follows it.
    EXPECT_EQ(readFrom(garbage + "\n[s]\nk=v\n", "s", "k", "d"), "v");

    // The length covers 8 bytes for the first section, 4 for the line of NULs, 4 for the [t]
    // header and 5 for j with its NUL value, 21 in all. The NUL line must neither end the file nor
    // hide the section after it.
    const std::string withNul("[s]\nk=v\n\0\0\0\n[t]\nj=\0w\n", 21);
    EXPECT_EQ(readFrom(withNul, "s", "k", "d"), "v");
    // A NUL is not a blank, so it is not trimmed from the start of the value and the result has
    // two bytes.
    EXPECT_EQ(readFrom(withNul, "t", "j", "d"), std::string("\0w", 2));
}

// ----------------------------------------------------------------------------------------------
// Writing

using IniWrite = IniTest;

TEST_F(IniWrite, NewFileHoldsTheWrittenKeysWithCrLf)
{
    const QString path = pathOf("new.ini");
    IniFile ini(path);
    ini.writeString("Door", "name0", W("Дверь"));
    ini.writeString("Door", "sex", "1");
    // An empty value is still a write: it yields the line "password=" and not a missing key.
    // Taking a key out is the job of removeKey.
    ini.writeString("Door", "password", "");
    ini.writeString("Door", "tpl1", W("$n вошел."));
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is written before the flush";
    ASSERT_TRUE(ini.flush());
    // With no line end in a file to copy, the lines end in CR LF.
    EXPECT_EQ(ReadBytes(path), W("[Door]\r\nname0=Дверь\r\nsex=1\r\npassword=\r\n"
                                 "tpl1=$n вошел.\r\n"));
}

// Writes to different sections may be mixed freely. Room, Door and Door2 appear in the order in
// which they were first named, and the later zona and name1 join the section they belong to
// instead of opening it a second time.
TEST_F(IniWrite, NewSectionsInTheOrderOfTheirFirstWrite)
{
    EXPECT_EQ(saved("", {{"Room", "id", "r1"},
                         {"Door", "name0", "a"},
                         {"Room", "zona", "0"},
                         {"Door2", "name0", "b"},
                         {"Door", "name1", "c"}}),
              "[Room]\r\nid=r1\r\nzona=0\r\n[Door]\r\nname0=a\r\nname1=c\r\n"
              "[Door2]\r\nname0=b\r\n");
}

TEST_F(IniWrite, SaveOverAProjectFileKeepsEveryOtherByte)
{
    // The file is laid out to catch writes that land in the wrong place: [Door] and [Door2] share
    // the keys name0, sex and kod, and a comment and an empty line stand between the last key of
    // [Door] and the next header.
    const std::string before = W("; проект\r\n"
                                 "[Room]\r\n"
                                 "id=hall\r\n"
                                 "name0=Зал\r\n"
                                 "\r\n"
                                 "[Door]\r\n"
                                 "name0=Дверь\r\n"
                                 "sex=2\r\n"
                                 "door_place=arena_001      арена\r\n"
                                 "door=hall\r\n"
                                 "kod=ah\r\n"
                                 "; дальше дверь из локации\r\n"
                                 "\r\n"
                                 "[Door2]\r\n"
                                 "name0=Дверь\r\n"
                                 "sex=2\r\n"
                                 "kod=ha\r\n");
    const std::string after = saved(before, {{"Door", "name0", W("Ворота")},
                                             {"Door", "name1", W("ворот")},
                                             {"Door", "mat1", "-1"},
                                             {"Door", "door_place", ""},
                                             {"Door", "tpl1", W("$n вошел.")}});
    // Present keys are replaced where they stand. The new ones go right after kod=ah, the last key
    // line of [Door], in the order of the writes, so the comment and the empty line stay in front
    // of [Door2]. The empty door_place keeps its line.
    EXPECT_EQ(after, W("; проект\r\n"
                       "[Room]\r\n"
                       "id=hall\r\n"
                       "name0=Зал\r\n"
                       "\r\n"
                       "[Door]\r\n"
                       "name0=Ворота\r\n"
                       "sex=2\r\n"
                       "door_place=\r\n"
                       "door=hall\r\n"
                       "kod=ah\r\n"
                       "name1=ворот\r\n"
                       "mat1=-1\r\n"
                       "tpl1=$n вошел.\r\n"
                       "; дальше дверь из локации\r\n"
                       "\r\n"
                       "[Door2]\r\n"
                       "name0=Дверь\r\n"
                       "sex=2\r\n"
                       "kod=ha\r\n"));
}

TEST_F(IniWrite, SaveOverATemplateAddsKeysAndSections)
{
    // A door template saved over by a project: the missing keys join the end of [Door], the
    // missing sections the end of the file.
    EXPECT_EQ(saved("[Door]\r\nname0=a\r\nsex=0\r\n", {{"Room", "id", "r"},
                                                       {"Door", "name0", "b"},
                                                       {"Door", "door_place", "p"},
                                                       {"Door2", "name0", "c"}}),
              "[Door]\r\nname0=b\r\nsex=0\r\ndoor_place=p\r\n[Room]\r\nid=r\r\n"
              "[Door2]\r\nname0=c\r\n");
}

// One row of a writing table. Both texts are whole files and are compared byte for byte, so line
// ends and a missing final line end count too.
struct WriteCase {
    const char* what;
    std::string before;
    std::vector<std::vector<std::string>> writes; // section, key, value
    std::string after;
};

// Added lines take the first line end found in the file, or CR LF if it has none. A replaced line
// keeps its own end, or its lack of one. It is rebuilt from the file's spelling of the name, "="
// and the given value, so a tab before NAME0 goes. New keys follow the last key line of the
// section, or its header if it has no keys, which puts them above a comment standing there.
TEST_F(IniWrite, ExistingFiles)
{
    // In the lone CR row with an LF following, adding "j=2" and a CR in front of the empty line
    // would fuse CR and LF into one line end and swallow that line. The added line therefore ends
    // in CR LF. In the last row the lengths 15 and 19 take in the closing NUL of the literal, so
    // both files end in that byte, and the difference of 4 is the line j=1.
    const std::vector<WriteCase> cases = {
        {"LF file gets LF lines",
         "[s]\nk=1\n",
         {{"s", "j", "2"}, {"t", "i", "3"}},
         "[s]\nk=1\nj=2\n[t]\ni=3\n"},
        {"the first line end decides", "[s]\r\nk=1\n", {{"s", "j", "2"}}, "[s]\r\nk=1\nj=2\r\n"},
        {"no final line end before a new key",
         "[s]\r\nk=1",
         {{"s", "j", "2"}},
         "[s]\r\nk=1\r\nj=2\r\n"},
        {"no final line end before a new section, LF file",
         "[s]\nk=1",
         {{"t", "j", "2"}},
         "[s]\nk=1\n[t]\nj=2\n"},
        {"no line end at all", "[s]", {{"s", "k", "1"}}, "[s]\r\nk=1\r\n"},
        {"a replaced last line keeps having no line end",
         "[s]\r\nk=1",
         {{"s", "k", "2"}},
         "[s]\r\nk=2"},
        {"empty file", "", {{"s", "k", "1"}}, "[s]\r\nk=1\r\n"},
        {"a present key keeps its place and its line end",
         "[s]\nk=1\r\nj=2\n",
         {{"s", "k", "x"}},
         "[s]\nk=x\r\nj=2\n"},
        {"a present key's line loses its blanks, keeps its spelling",
         "[s]\n\t NAME0  =  old  \n",
         {{"s", "name0", " new"}},
         "[s]\nNAME0= new\n"},
        {"a section without keys gets them after its header",
         "[s]\n; c\n\n[t]\nk=1\n",
         {{"s", "a", "1"}, {"s", "b", "2"}},
         "[s]\na=1\nb=2\n; c\n\n[t]\nk=1\n"},
        {"a section in another case is the same section",
         "[DOOR]\nk=1\n",
         {{"Door", "j", "2"}},
         "[DOOR]\nk=1\nj=2\n"},
        {"a new section keeps the caller's case",
         "[a]\n",
         {{"DoOr", "k", "1"}},
         "[a]\n[DoOr]\nk=1\n"},
        {"the first of two keys is updated",
         "[s]\nk=1\nk=2\n",
         {{"s", "K", "3"}},
         "[s]\nk=3\nk=2\n"},
        {"the first of two sections is updated",
         "[s]\nk=1\n[t]\n[s]\nk=2\nj=3\n",
         {{"s", "k", "4"}, {"s", "j", "5"}},
         "[s]\nk=4\nj=5\n[t]\n[s]\nk=2\nj=3\n"},
        {"a commented key is no key line", "[s]\n;k=1\n", {{"s", "k", "2"}}, "[s]\nk=2\n;k=1\n"},
        {"a line without = is no key line", "[s]\nk\n", {{"s", "k", "2"}}, "[s]\nk=2\nk\n"},
        {"keys before any section stay", "k=1\n[s]\n", {{"s", "k", "2"}}, "k=1\n[s]\nk=2\n"},
        {"a later write of a key wins",
         "[s]\nk=1\n",
         {{"s", "k", "2"}, {"s", "K", "3"}},
         "[s]\nk=3\n"},
        {"a new key written twice is one line",
         "",
         {{"s", "k", "2"}, {"s", "k", "3"}},
         "[s]\r\nk=3\r\n"},
        {"names lose their spaces, values keep them",
         "",
         {{" s ", " k ", " v "}},
         "[s]\r\nk= v \r\n"},
        {"values are written as given",
         "",
         {{"s", "q", "\"x\""}, {"s", "e", ""}},
         "[s]\r\nq=\"x\"\r\ne=\r\n"},
        {"lone CR file gets lone CR lines",
         "[s]\rk=1\r",
         {{"s", "j", "2"}, {"t", "i", "3"}},
         "[s]\rk=1\rj=2\r[t]\ri=3\r"},
        {"an added lone CR does not join the LF that follows",
         "a\r[s]\n\nx",
         {{"s", "j", "2"}},
         "a\r[s]\nj=2\r\n\nx"},
        {"a present key before a lone CR keeps it",
         "[s]\rk=1\rj=2",
         {{"s", "k", "x"}},
         "[s]\rk=x\rj=2"},
        {"a \"[\" line without \"]\" hides no key",
         "[s]\n[x\nk=1\n",
         {{"s", "k", "2"}, {"s", "j", "3"}},
         "[s]\n[x\nk=2\nj=3\n"},
        {"bytes the file held stay, NUL and garbage included",
         std::string("\xFF\x00\x01\n[s]\nk=\x00\n\x80\x98", 15),
         {{"s", "j", "1"}},
         std::string("\xFF\x00\x01\n[s]\nk=\x00\nj=1\n\x80\x98", 19)},
    };
    // The rows share one file name but not their state, since saved() starts each of them with a
    // new file and a new IniFile.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saved(c.before, c.writes), c.after);
    }
}

// Writing into a file an editor saved as UTF-8 or UTF-16 keeps its encoding and its mark; the
// values given in Windows-1251 land in that encoding, every other line stays byte for byte.
TEST_F(IniWrite, UnicodeFilesKeepTheirEncoding)
{
    // The three writes cover a key that is present, a new key with signs beyond ASCII, and a
    // section whose name is itself Cyrillic, so names as well as values have to pass through the
    // conversion.
    const std::vector<std::vector<std::string>> writes = {{"Door", "name0", W("Ворота")},
                                                          {"Door", "desc", W("№1 «ворота»")},
                                                          {W("Комната"), "id", W("зал")}};
    // One pair of texts serves both byte orders. Utf16 adds the mark to the text before and after,
    // so the comparison also fails if the save drops or doubles the mark.
    const char16_t* before16 = u"; шаблон\r\n[Door]\r\nname0=Дверь\r\nsex=1\r\n";
    const char16_t* after16 = u"; шаблон\r\n[Door]\r\nname0=Ворота\r\nsex=1\r\n"
                              u"desc=№1 «ворота»\r\n[Комната]\r\nid=зал\r\n";
    // In the row with [КОМНАТА] the section must be matched after conversion and without regard to
    // case; otherwise a second one would be appended. The ASCII row has no byte that speaks for
    // UTF-8, so the file is Windows-1251 and the Cyrillic text goes in as single bytes.
    const std::vector<WriteCase> cases = {
        {"UTF-8 with a mark: no second [Door]",
         "\xEF\xBB\xBF; шаблон\r\n[Door]\r\nname0=Дверь\r\nsex=1\r\n", writes,
         "\xEF\xBB\xBF; шаблон\r\n[Door]\r\nname0=Ворота\r\nsex=1\r\ndesc=№1 «ворота»\r\n"
         "[Комната]\r\nid=зал\r\n"},
        {"UTF-8 without a mark", "; шаблон\n[Door]\nname0=Дверь\nsex=1\n", writes,
         "; шаблон\n[Door]\nname0=Ворота\nsex=1\ndesc=№1 «ворота»\n[Комната]\nid=зал\n"},
        {"UTF-16 little-endian", Utf16(before16, true), writes, Utf16(after16, true)},
        {"UTF-16 big-endian", Utf16(before16, false), writes, Utf16(after16, false)},
        {"a UTF-8 section found by its Windows-1251 name", "[КОМНАТА]\nid=старый\n", writes,
         "[КОМНАТА]\nid=зал\n[Door]\nname0=Ворота\ndesc=№1 «ворота»\n"},
        {"an ASCII file stays Windows-1251", "[Door]\nname0=x\n", writes,
         W("[Door]\nname0=Ворота\ndesc=№1 «ворота»\n[Комната]\nid=зал\n")},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saved(c.before, c.writes), c.after);
    }
}

// A file without a mark is UTF-8 or Windows-1251 by what its decoded characters are, whether or
// not it holds a Russian letter: what a key reads as, and the bytes a save adds in one line and in
// a new one, follow that one encoding.
TEST_F(IniWrite, TheEncodingFollowsWhatTheCharactersAre)
{
    // The utf8 flag says which encoding the save must use, and reads is what the caller gets. They
    // are separate because a UTF-8 text can lose characters on the way to Windows-1251.
    struct Case {
        const char* what;
        std::string value; // the bytes of k's value in the file
        bool utf8;
        std::string reads; // k as the program holds it, in Windows-1251
    };
    // Valid UTF-8 is not proof enough. In Windows-1251 "ВЁ" is C2 A8, which as UTF-8 would be the
    // single character U+00A8, a bare diaeresis, and "Я—" is DF 97, which would be U+07D7. Such
    // characters are implausible here, so the file stays Windows-1251, while dashes, quotes, "№"
    // or the euro sign on their own are enough for UTF-8.
    const std::vector<Case> cases = {
        {"UTF-8 Latin letter with a diacritic", "Tür", true, "T?r"},
        {"UTF-8 dash", "a — b", true, W("a — b")},
        {"UTF-8 quotes", "«a»", true, W("«a»")},
        {"UTF-8 number sign", "№5", true, W("№5")},
        {"UTF-8 euro", "5 €", true, W("5 €")},
        {"UTF-8 degree and ellipsis", "90° …", true, W("90° …")},
        {"UTF-8 Ukrainian and Belarusian letters", "і ї є ґ ў", true, W("і ї є ґ ў")},
        {"UTF-8 Russian letters", "Дверь", true, W("Дверь")},
        {"Windows-1251 \"ВЁ\": a lone diaeresis", W("ВЁ"), false, W("ВЁ")},
        {"Windows-1251 \"Я—\": an NKo letter", W("Я—"), false, W("Я—")},
        {"Windows-1251 \"ВЁ Я— ГЁ\"", W("ВЁ Я— ГЁ"), false, W("ВЁ Я— ГЁ")},
        {"Windows-1251 \"ВЁВЁ\"", W("ВЁВЁ"), false, W("ВЁВЁ")},
        {"Windows-1251 \"Ф…\": an Armenian letter", W("Ф…"), false, W("Ф…")},
        {"Windows-1251 \"ВЂ\": a C1 control", W("ВЂ"), false, W("ВЂ")},
        {"ASCII", "plain", false, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything around the value is ASCII, so the value alone decides the encoding of the
        // file.
        const std::string before = "[s]\nk=" + c.value + "\n";
        EXPECT_EQ(readFrom(before, "s", "k"), c.reads);
        // The literals of this source are UTF-8, so the word is used as it stands for a UTF-8 file
        // and goes through W() for a Windows-1251 one.
        const std::string door = c.utf8 ? std::string("дверь") : W("дверь");
        // Writes back what was read with a word added, as a program that edits a value would. For
        // "Tür" the caller holds "T?r", so the file then has the question mark: a character lost
        // in reading does not return on saving. The new key n shows that an added line follows the
        // same encoding as the replaced one.
        EXPECT_EQ(saved(before, {{"s", "k", c.reads + W(" дверь")}, {"s", "n", W("дверь")}}),
                  "[s]\nk=" + (c.utf8 ? Utf8FromCp1251(c.reads) : c.reads) + " " + door +
                      "\nn=" + door + "\n");
    }
}

TEST_F(IniWrite, ReadsSeeTheWritesAsTheFileWillReadBack)
{
    const QString path = pathOf("pending.ini");
    const std::string before = "[s]\r\nk=old\r\n";
    WriteBytes(path, before);
    IniFile ini(path);
    // The three pending writes cover a replaced key, a section named in another case and a section
    // the file does not have yet.
    ini.writeString("s", "k", "new");
    ini.writeString("S", "quoted", "  \"a b\" ");
    ini.writeString("t", "long", std::string(3000, 'x'));
    EXPECT_EQ(ini.readString("s", "K", "d"), "new");
    // Pending values get the same treatment as file values: the outer blanks and the pair of
    // quotes go, and the 3000 characters of the next check come back as 2047. Without this a value
    // would change between the read before the flush and the one after it.
    EXPECT_EQ(ini.readString("s", "quoted", "d"), "a b");
    EXPECT_EQ(ini.readString("t", "long", "d"), std::string(2047, 'x'));
    EXPECT_EQ(ReadBytes(path), before) << "the file is untouched until the flush";

    ASSERT_TRUE(ini.flush());
    // A second object has to get its values from the disk, so equal answers show that the first
    // one predicted the file correctly.
    const IniFile reread(path);
    for (const char* key : {"k", "quoted"})
        EXPECT_EQ(reread.readString("s", key, "d"), ini.readString("s", key, "d")) << key;
    EXPECT_EQ(reread.readString("t", "long", "d"), std::string(2047, 'x'));
}

TEST_F(IniWrite, FlushWithoutWritesTouchesNothing)
{
    const QString path = pathOf("none.ini");
    // With nothing collected a flush succeeds without opening a new file, so a caller may flush
    // without checking whether it wrote anything.
    EXPECT_TRUE(IniFile(path).flush());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(IniWrite, FlushAgainWritesOnlyTheNewWrites)
{
    const QString path = pathOf("twice.ini");
    IniFile ini(path);
    ini.writeString("s", "k", "1");
    ASSERT_TRUE(ini.flush());
    // After the first flush k is a line of the file, so it is replaced in its place. The new j
    // goes after it, although it was written earlier in this round.
    ini.writeString("s", "j", "2");
    ini.writeString("s", "k", "3");
    ASSERT_TRUE(ini.flush());
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=3\r\nj=2\r\n");
}

TEST_F(IniWrite, LargeFileKeepsEveryByte)
{
    // Many sections and a long one; the writes land in the first, a middle and the last section.
    std::string before;
    // Gives 2000 sections with 20 keys each. The number s * 100 + k differs for each line because
    // k stays below 100; section 1000 and key 19 give 100019. The replacements below can therefore
    // find their spot by text.
    for (int s = 0; s < 2000; ++s) {
        before += "[sec" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 20; ++k)
            before += "key" + std::to_string(k) + "=value " + std::to_string(s * 100 + k) + "\r\n";
    }
    std::vector<std::vector<std::string>> writes;
    std::string expected = before;
    // Builds the expected file by plain text search, independently of IniFile. The check comes
    // before the replacement because replace() throws on npos; a failed ASSERT leaves just this
    // lambda, so the test goes on with the text unchanged.
    const auto replace = [&expected](const std::string& from, const std::string& to) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    writes.push_back({"sec0", "key3", "x"});
    replace("[sec0]\r\nkey0=value 0\r\nkey1=value 1\r\nkey2=value 2\r\nkey3=value 3\r\n",
            "[sec0]\r\nkey0=value 0\r\nkey1=value 1\r\nkey2=value 2\r\nkey3=x\r\n");
    writes.push_back({"sec1000", "new", "y"});
    // key19 is the last key of its section, so this is where the new key has to appear, ahead of
    // the next header.
    replace("key19=value 100019\r\n", "key19=value 100019\r\nnew=y\r\n");
    writes.push_back({"sec1999", "key19", "z"});
    replace("key19=value 199919\r\n", "key19=z\r\n");
    writes.push_back({"added", "k", "w"});
    expected += "[added]\r\nk=w\r\n";

    // Compares the whole file, so a byte lost or doubled anywhere between the four changes is
    // noticed.
    EXPECT_EQ(saved(before, writes), expected);
}

// ----------------------------------------------------------------------------------------------
// Saving safely

using IniSave = IniTest;

// Covers three ways in which a target path can be unusable. In each of them flush must return
// false and leave the disk as it was, without making folders or removing what is in the way.
TEST_F(IniSave, PathThatCannotBeWrittenFailsAndChangesNothing)
{
    const QString existing = pathOf("plain.ini");
    WriteBytes(existing, "[s]\r\nk=1\r\n");
    ASSERT_TRUE(QDir(folder()).mkdir("folder.ini"));
    // The folder is given content, so the checks at the end can tell whether a save emptied or
    // replaced it.
    WriteBytes(pathOf("folder.ini/inside.txt"), "x");

    const std::vector<QString> paths = {
        pathOf("no such folder/new.ini"), // a folder that does not exist is not created
        existing + "/new.ini",            // a file where a folder should be
        pathOf("folder.ini"),             // a folder where the file should be
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        IniFile ini(path);
        ini.writeString("s", "k", "2");
        EXPECT_FALSE(ini.flush());
        // A failed save keeps the path the object was made with, so a caller can still name it in
        // a message.
        EXPECT_EQ(ini.path(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(pathOf("no such folder")));
    EXPECT_EQ(ReadBytes(existing), "[s]\r\nk=1\r\n");
    EXPECT_TRUE(QFileInfo(pathOf("folder.ini")).isDir());
    EXPECT_EQ(FolderEntries(pathOf("folder.ini")), QStringList{"inside.txt"});
    // The complete listing is compared, so a temporary file left by one of the three attempts
    // would show up here.
    EXPECT_EQ(FolderEntries(folder()), (QStringList{"folder.ini", "plain.ini"}));
}

TEST_F(IniSave, FailureMidwayLeavesTheOldFileWhole)
{
    const QString path = pathOf("door.ini");
    const std::string before = W("[Door]\r\nname0=Дверь\r\nsex=1\r\n[Door2]\r\nkod=ab\r\n");
    WriteBytes(path, before);

    IniFile ini(path);
    ini.writeString("Door", "name0", W("Ворота"));
    ini.writeString("Door", "desc", W("ворота"));
    ini.writeString("Room", "id", "r");
    // The limit is half the size of the old file, and the new content is longer than the old, so
    // the writing breaks off partway through. Writing straight into door.ini would leave it
    // damaged at this point.
    EXPECT_FALSE(ini.flush(TestCalls().writesFailAfter(before.size() / 2)));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FolderEntries(folder()), QStringList{"door.ini"}) << "no partial file is left behind";

    // The writes stay collected: once the disk is back, the same object saves them once.
    ASSERT_TRUE(ini.flush());
    EXPECT_EQ(ReadBytes(path), W("[Door]\r\nname0=Ворота\r\nsex=1\r\ndesc=ворота\r\n"
                                 "[Door2]\r\nkod=ab\r\n[Room]\r\nid=r\r\n"));
    EXPECT_EQ(FolderEntries(folder()), QStringList{"door.ini"});
}

TEST_F(IniSave, FailureMidwayCreatesNoNewFile)
{
    IniFile ini(pathOf("new.ini"));
    ini.writeString("s", "k", "v");
    // The complete content would be "[s]", "k=v" and two CR LF, 10 bytes, so a limit of 4 stops
    // inside it. Neither new.ini nor a partial file may remain.
    EXPECT_FALSE(ini.flush(TestCalls().writesFailAfter(4)));
    EXPECT_TRUE(FolderEntries(folder()).isEmpty());
}

TEST_F(IniSave, UnreadableFileIsNotWrittenOver)
{
    // A folder stands for any file that exists but cannot be read: its content was never seen.
    ASSERT_TRUE(QDir(folder()).mkdir("dir.ini"));
    IniFile ini(pathOf("dir.ini"));
    ini.writeString("s", "k", "v");
    // A missing file may be treated as empty and created, but one that exists and cannot be read
    // may not: saving would replace unknown content with just the collected keys.
    EXPECT_FALSE(ini.flush());
    EXPECT_TRUE(QFileInfo(pathOf("dir.ini")).isDir());
}

TEST_F(IniSave, ExistingFileKeepsItsPermissions)
{
    const QString path = pathOf("perm.ini");
    WriteBytes(path, "[s]\nk=1\n");
    // These rights are 0640. A replacement file made with common default rights, such as 0644,
    // would differ from them, so the test notices if the old rights are not carried over.
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));

    IniFile ini(path);
    ini.writeString("s", "k", "2");
    ASSERT_TRUE(ini.flush());
    EXPECT_EQ(ReadBytes(path), "[s]\nk=2\n");
    // The user bits show up twice in Qt's permissions; compare the owner, group and other bits.
    const auto bits = [](QFileDevice::Permissions p) {
        return p & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    // The content check above showed that the file was really saved, so equal bits mean the rights
    // were kept across the write and not that nothing happened.
    EXPECT_EQ(bits(QFileInfo(path).permissions()), bits(permissions));
}

TEST_F(IniSave, SaveThroughSymbolicLinkUpdatesItsTarget)
{
    ASSERT_TRUE(QDir(folder()).mkdir("real"));
    const QString target = pathOf("real/door.ini");
    WriteBytes(target, "[Door]\r\nsex=0\r\n");
    const QString link = pathOf("link.ini");
    const QString linkToLink = pathOf("link2.ini");
    // A relative target counts from the folder of the link, not from the working directory, so the
    // text "real/door.ini" holds wherever the test is run.
    ASSERT_TRUE(QFile::link("real/door.ini", link)); // relative, as users make them
    ASSERT_TRUE(QFile::link(link, linkToLink));

    // The save starts two links away from the file: link2.ini leads to link.ini, and that leads to
    // real/door.ini. Following just one step would replace link.ini.
    IniFile ini(linkToLink);
    EXPECT_EQ(ini.readString("Door", "sex", "d"), "0");
    ini.writeString("Door", "sex", "1");
    ASSERT_TRUE(ini.flush());

    // The new value must be in the target itself. A save that put a new file at the given path
    // would turn the link into a plain file and leave sex=0 here.
    EXPECT_EQ(ReadBytes(target), "[Door]\r\nsex=1\r\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(linkToLink).isSymLink());
    EXPECT_EQ(QFileInfo(linkToLink).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    // Nothing but the target may be left in its folder, so a temporary file made beside it has to
    // be gone as well.
    EXPECT_EQ(FolderEntries(pathOf("real")), QStringList{"door.ini"});
}

TEST_F(IniSave, SaveThroughDanglingLinkCreatesItsTarget)
{
    const QString link = pathOf("link.ini");
    // The link is made while its target does not exist. Such a path counts as a new file and not
    // as an unreadable one, so the flush succeeds and the file appears where the link points.
    ASSERT_TRUE(QFile::link(pathOf("target.ini"), link));
    IniFile ini(link);
    ini.writeString("s", "k", "v");
    ASSERT_TRUE(ini.flush());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(pathOf("target.ini")), "[s]\r\nk=v\r\n");
}

TEST_F(IniSave, LoopOfLinksFails)
{
    const QString a = pathOf("a.ini");
    const QString b = pathOf("b.ini");
    // The first link names b.ini before it exists, and the second closes the circle, so following
    // either one comes to no file.
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    IniFile ini(a);
    // Reading gives the default as for a missing file, but the flush must fail: there is no target
    // to create, and replacing one of the links would destroy it.
    EXPECT_EQ(ini.readString("s", "k", "d"), "d");
    ini.writeString("s", "k", "v");
    EXPECT_FALSE(ini.flush());
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_TRUE(QFileInfo(b).isSymLink());
}

} // namespace

// A file marked UTF-16 whose bytes are no UTF-16 (an odd length, a lone surrogate) cannot be
// read, so a save does not write it and says why; it used to report success while the next read
// still returned the old value.
TEST_F(IniSave, AUtf16FileThatDoesNotDecodeIsNotWritten)
{
    // Lengths are given because the bytes contain NULs. In the first text 7 bytes follow the mark,
    // so the final line feed lacks its second byte. In the second the first unit is D800, a high
    // surrogate followed by "k" instead of a low surrogate.
    for (const std::string& bytes : {std::string("\xFF\xFE[\0s\0]\0\n", 9),
                                     std::string("\xFF\xFE\x00\xD8k\0=\0v\0", 10)}) {
        const QString path = pathOf("broken.ini");
        WriteBytes(path, bytes);
        IniFile ini(path);
        ini.writeString("s", "k", "w");
        EXPECT_FALSE(ini.flush());
        // The code tells an encoding problem apart from a disk that refuses the write, so a caller
        // can report the real cause.
        EXPECT_EQ(ini.error(), make_error_code(FileErrc::NotDecodable));
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

// Removing a key, as the platform does when a write is given no value.
using IniRemove = IniTest;

// A removal takes the line together with its line end, and it does so for each repeat of the key
// in the first section of that name. A later section of the same name keeps its lines, since a
// read would not reach them.
TEST_F(IniRemove, TheKeysLinesGoAndEveryOtherByteStays)
{
    struct Removal {
        const char* what;
        std::string before;
        std::vector<std::vector<std::string>> steps; // {section, key} removes, {.., .., value} writes
        std::string after;
    };
    // In the row with a lone CR, taking out "k=1" with its whole CR LF would put the CR of the
    // header against the LF of the empty line, and two line ends would become one. One LF stays,
    // so the empty line survives. Names are compared whole: removing full3 leaves full. A key
    // removed and then written returns to its old place, while one written and then removed is
    // gone.
    const std::vector<Removal> cases = {
        {"a key among others, its comment kept", "[Door]\r\n; c\r\nfull=3\r\nfull3=x\r\nkod=1\r\n",
         {{"Door", "full3"}}, "[Door]\r\n; c\r\nfull=3\r\nkod=1\r\n"},
        {"the name's case and blanks do not matter", "[Door]\r\n  FULL2 =a\r\nb=2\r\n",
         {{" door ", "Full2"}}, "[Door]\r\nb=2\r\n"},
        {"every line of a repeated key", "[s]\r\nk=1\r\nj=2\r\nk=3\r\n", {{"s", "k"}},
         "[s]\r\nj=2\r\n"},
        {"only in the section a read sees", "[s]\r\nk=1\r\n[t]\r\nk=2\r\n[s]\r\nk=3\r\n",
         {{"s", "k"}}, "[s]\r\n[t]\r\nk=2\r\n[s]\r\nk=3\r\n"},
        {"the last line without a line end", "[s]\r\nj=2\r\nk=1", {{"s", "k"}}, "[s]\r\nj=2\r\n"},
        {"LF line ends", "[s]\nk=1\nj=2\n", {{"s", "k"}}, "[s]\nj=2\n"},
        {"a lone CR before and an LF after stay two line ends", "[s]\rk=1\r\n\nj=2\r",
         {{"s", "k"}}, "[s]\r\n\nj=2\r"},
        {"a key the file lacks", "[s]\r\nk=1\r\n", {{"s", "x"}, {"x", "k"}}, "[s]\r\nk=1\r\n"},
        {"removed, then written: in its place", "[s]\r\nk=1\r\nj=2\r\n",
         {{"s", "k"}, {"s", "k", "5"}}, "[s]\r\nk=5\r\nj=2\r\n"},
        {"written, then removed: gone", "[s]\r\nk=1\r\n", {{"s", "j", "2"}, {"s", "j"}, {"s", "k"}},
         "[s]\r\n"},
        {"beside writes, new keys after the last one left", "[s]\r\nk=1\r\nj=2\r\n[t]\r\n",
         {{"s", "j"}, {"s", "n", "3"}}, "[s]\r\nk=1\r\nn=3\r\n[t]\r\n"},
        {"a UTF-8 file", "\xEF\xBB\xBF[s]\r\nk=ключ\r\nj=2\r\n", {{"s", "k"}},
         "\xEF\xBB\xBF[s]\r\nj=2\r\n"},
    };
    for (const Removal& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = pathOf("removed.ini");
        WriteBytes(path, c.before);
        IniFile ini(path);
        for (const auto& step : c.steps) {
            // The number of strings picks the call: two remove, three write. An empty third string
            // is still a write and would leave "k=" in the file.
            if (step.size() == 2)
                ini.removeKey(step[0], step[1]);
            else
                ini.writeString(step[0], step[1], step[2]);
        }
        // A failed flush ends the whole test here, so the rows after it are not run.
        ASSERT_TRUE(ini.flush());
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

TEST_F(IniRemove, AReadSeesTheKeyAbsentBeforeAndAfterTheFlush)
{
    const QString path = pathOf("absent.ini");
    // The key stands twice on purpose. If just its first line were removed, the reads below would
    // find k=2 and not the default.
    WriteBytes(path, "[s]\r\nk=1\r\nk=2\r\n");
    IniFile ini(path);
    ini.removeKey("s", "k");
    EXPECT_EQ(ini.readString("s", "k", "none"), "none");
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\nk=2\r\n") << "untouched until the flush";
    ASSERT_TRUE(ini.flush());
    // The object that did the flush must agree with the file: the key may not come back from what
    // it read before the removal. The next line asks a new object, which sees the disk alone.
    EXPECT_EQ(ini.readString("s", "k", "none"), "none");
    EXPECT_EQ(IniFile(path).readString("s", "k", "none"), "none");
}

TEST_F(IniRemove, RemovingFromAMissingFileMakesNoFile)
{
    const QString path = pathOf("missing.ini");
    IniFile ini(path);
    ini.removeKey("s", "k");
    // A removal with nothing to remove counts as done, so the flush reports success. It must not
    // leave an empty file behind, which a later check for existence would take for a saved one.
    EXPECT_TRUE(ini.flush());
    EXPECT_FALSE(QFileInfo::exists(path));
}
