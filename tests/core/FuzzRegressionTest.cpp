// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs the fuzz targets (fuzz/) ran into, kept as ordinary cases with exact bytes.

#include "files/IniFile.h"
#include "model/Catalogues.h"
#include "wizard/WizardModel.h"

#include "core/TestFiles.h"
#include "core/TestText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class FuzzRegressionIni : public FileTest
{
protected:
    QString path() const { return pathOf("found.ini"); }
};

// A last line ending in a lone CR: the CR is its line end and stays; a key added after it uses the
// file's own line end (LF here, from the first line).
TEST_F(FuzzRegressionIni, AKeyOnALastLineEndingInALoneCrKeepsItsLineEnd)
{
    const std::string before =
        "; a comment\n  [ door ]  trailing\n NAME0 = " + W("\"цитата.") + "\r";
    {
        WriteBytes(path(), before);
        IniFile ini(path());
        EXPECT_EQ(ini.readString("Door", "name0", "<absent>"), W("\"цитата."));
        ini.writeString("Door", "name0", "");
        ASSERT_TRUE(ini.flush());
        EXPECT_EQ(ReadBytes(path()), "; a comment\n  [ door ]  trailing\nNAME0=\r");
    }
    {
        WriteBytes(path(), before);
        IniFile ini(path());
        ini.writeString("Door", "name0", "");
        ini.writeString("Door", "sex", "1");
        ASSERT_TRUE(ini.flush());
        EXPECT_EQ(ReadBytes(path()), "; a comment\n  [ door ]  trailing\nNAME0=\rsex=1\n");
        const IniFile saved(path());
        EXPECT_EQ(saved.readString("Door", "name0", "<absent>"), "");
        EXPECT_EQ(saved.readString("Door", "sex", "<absent>"), "1");
    }
}

// A UTF-16 mark before an even number of bytes holding a lone surrogate (DD69) is no UTF-16 file:
// its text cannot be seen, so it holds no key and is never written.
TEST_F(FuzzRegressionIni, AUtf16MarkBeforeALoneSurrogateIsUnreadable)
{
    const std::string file = "\xFE\xFF"
                             "a=b\n[Door]\nname0=x\xDD"
                             "i\r\n";
    WriteBytes(path(), file);
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Door", "name0", "<absent>"), "<absent>");
    IniFile save(path());
    save.writeString("Door", "name0", "y");
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(ReadBytes(path()), file);
}

// A byte order mark inside a UTF-8 file (here at the start of a value) is the character U+FEFF,
// which Windows-1251 lacks: it reads as "?", and only the file's first mark is dropped.
TEST_F(FuzzRegressionIni, AMarkInsideAUtf8FileIsACharacter)
{
    WriteBytes(path(), "\xEF\xBB\xBF[Door]\r\ntpl3=\xEF\xBB\xBF[Door]type\r\n");
    EXPECT_EQ(IniFile(path()).readString("Door", "tpl3", "<absent>"), "?[Door]type");
    WriteBytes(path(), "\xEF\xBB\xBF\xEF\xBB\xBF[Door]\r\nk=v\r\n");
    EXPECT_EQ(IniFile(path()).readString("Door", "k", "<absent>"), "<absent>")
        << "a second mark is text of the first line, which is then no header";
}

// The script target typed the beginning of a room in other letters than the entry's and found the
// completed room showing the typed letters ("BRIdge"), which names no room of the catalogue. The
// completed field holds the entry itself; the door code and the script follow from it.
TEST(FuzzRegressionModel, ARoomCompletedFromOtherLettersHoldsTheEntry)
{
    WizardModel m;
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        for (Field room : {Field::FromRoom, Field::ToRoom}) {
            SCOPED_TRACE(static_cast<int>(room));
            const int picked = m.userTyped(door, room, "BRI\rx");
            ASSERT_GE(picked, 0);
            EXPECT_EQ(m.text(door, room), W("bridge         мост"));
            EXPECT_EQ(m.text(door, room), EntryText(RoomCatalogue(), picked));
        }
    }
    EXPECT_EQ(m.doorIn().doorCode, "bridgebridge");
    EXPECT_EQ(m.userTyped(Page::Location, Field::Zone, "aRvEsT_w"), 6);
    EXPECT_EQ(m.location().zone.text, W("arvest_west - западная окрестность Арвеста"));
}

} // namespace
