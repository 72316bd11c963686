// SPDX-License-Identifier: GPL-3.0-or-later
// A project keeps everything typed: the full descriptions, a zone typed by hand, a lock without a
// password, values with blanks at either end or in quotes. Projects of the earlier form open and
// save as before.
#include "files/ProjectFile.h"

#include "core/TestFiles.h"
#include "files/IniFile.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

// The lines of a CR LF file, the line ends taken off.
std::vector<std::string> FileLines(const std::string& bytes)
{
    // A final CR LF adds no empty line: "a\r\nb\r\n" gives "a" and "b", because the loop stops
    // once pos reaches the size. Empty lines in the middle are kept.
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(pos, end - pos));
        // For a last line without an end, this lands two past the size, which also ends the loop.
        pos = end + 2;
    }
    return lines;
}

// Compares whole lines as raw bytes, so "full=4" is not found in "full=42", and Cyrillic text has
// to be passed through W first. Sections are ignored; a caller that cares which door holds the
// line cuts the bytes beforehand.
bool HoldsLine(const std::string& bytes, const std::string& line)
{
    for (const std::string& l : FileLines(bytes)) {
        if (l == line)
            return true;
    }
    return false;
}

class ProjectExactTest : public ProgramFolderTest
{
protected:
    // The model saved and opened again in a fresh model; the file's bytes in `bytes`.
    WizardModel reopened(const WizardModel& m, std::string* bytes = nullptr)
    {
        // The bytes go to a second file and are opened from there, so the fresh model can know
        // nothing but what the save wrote.
        const std::string file = saved(m);
        if (bytes)
            *bytes = file;
        WizardModel opened;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a failed load the test goes on with whatever the model holds.
        EXPECT_EQ(LoadProject(opened, write("reopened.ini", file)), std::nullopt);
        return opened;
    }
};

} // namespace

TEST_F(ProjectExactTest, AwkwardFullDescriptionsComeBackExactly)
{
    const std::string longLine = Repeated(W("абвгд "), 700); // 4200 bytes, beyond one INI value
    // The texts cover what a line-based key=value file could lose or misread: empty lines, text
    // made of line breaks alone, blanks and quotes at the ends, lines that look like sections,
    // keys or comments, and lengths of exactly one and two full values of 1024 bytes.
    const std::vector<std::string> texts = {
        W("Одна строка."),
        W("Две строки:\nвторая."),
        W("Пустая строка\n\nмежду."),
        "\n",
        "\n\n",
        W("В конце перевод строки\n"),
        W("\nВ начале перевод строки"),
        W("   ведущие пробелы"),
        W("хвостовые пробелы   "),
        W("\tтабуляция\t"),
        W("\"в кавычках\""),
        W("'в апострофах'"),
        W("\" \n '"),
        "=",
        W("ключ=значение; и [скобки]"),
        W("[Door]\nname0=чужое\n[Room]\nid=evil"),
        W("; похоже на комментарий\n# и это"),
        W("\\ufM0 с обратной чертой\\"),
        longLine,
        longLine + "\n" + longLine + "\n\n" + W(" хвост "),
        Repeated("x", 1024),
        Repeated("y", 2048),
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        WizardModel m;
        m.setText(Page::DoorIn, Field::FullDescription, texts[i]);
        // DoorOut takes the list from its other end, so each file holds two different texts: with
        // 22 entries, entry 0 is paired with entry 21. A mix-up of the two door sections would
        // show.
        m.setText(Page::DoorOut, Field::FullDescription, texts[texts.size() - 1 - i]);
        std::string bytes;
        const WizardModel opened = reopened(m, &bytes);
        EXPECT_EQ(opened.doorIn().fullDescription, texts[i]);
        EXPECT_EQ(opened.doorOut().fullDescription, texts[texts.size() - 1 - i]);
        // One value per key: the description adds no section and no line that is no key.
        int headers = 0;
        // A blank line goes to the else branch and fails there too, as it has no '='. A
        // description line such as "[Room]" must therefore stand behind a key, or it would be
        // counted as a header.
        for (const std::string& line : FileLines(bytes)) {
            if (!line.empty() && line[0] == '[')
                ++headers;
            else
                EXPECT_NE(line.find('='), std::string::npos) << Utf8FromCp1251(line);
        }
        // Room, Door and Door2.
        EXPECT_EQ(headers, 3);
    }
}

TEST_F(ProjectExactTest, TheDescriptionsEncodingIsOneKeyPerLineWithACount)
{
    WizardModel m;
    // Three line breaks make four lines, the last one empty, hence full=4 with an empty full4. The
    // third line has blanks at both ends and is the one that gets quotes.
    m.setText(Page::DoorIn, Field::FullDescription, W("Первая\n\n  третья \n"));
    m.setText(Page::DoorOut, Field::FullDescription, Repeated("z", 1500));
    const std::string bytes = saved(m);
    const std::string door = bytes.substr(bytes.find("[Door]\r\n"));
    for (const char* line : {"full=4", "full1=Первая", "full2=", "full3=\"  третья \"", "full4="}) {
        // Door2 uses the same key names, so the search is cut off at its header.
        EXPECT_TRUE(HoldsLine(door.substr(0, door.find("[Door2]")), W(line))) << line;
    }
    const std::string door2 = bytes.substr(bytes.find("[Door2]\r\n"));
    EXPECT_TRUE(HoldsLine(door2, "full=2"));
    // A single line of 1500 bytes is stored as two values, 1024 + 476. The count in full is thus
    // of stored values and not of text lines, and full_join=2 accompanies the split.
    EXPECT_TRUE(HoldsLine(door2, "full1=" + Repeated("z", 1024)));
    EXPECT_TRUE(HoldsLine(door2, "full2=" + Repeated("z", 476)));
    EXPECT_TRUE(HoldsLine(door2, "full_join=2"));
}

TEST_F(ProjectExactTest, ADescriptionEmptiedSinceTheLastSaveIsEmptyInTheFile)
{
    WizardModel m;
    m.setText(Page::DoorIn, Field::FullDescription, W("Было\nописание"));
    m.setText(Page::DoorOut, Field::FullDescription, Repeated("z", 1500));
    const QString path = pathOf("project.ini");
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    // The second save goes over the first file, where DoorIn has two lines and DoorOut two parts.
    // What the shorter texts no longer need must not be read back as part of them.
    m.setText(Page::DoorIn, Field::FullDescription, "");
    m.setText(Page::DoorOut, Field::FullDescription, "short");
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    WizardModel opened;
    ASSERT_EQ(LoadProject(opened, path), std::nullopt);
    EXPECT_EQ(opened.doorIn().fullDescription, "");
    EXPECT_EQ(opened.doorOut().fullDescription, "short");
}

TEST_F(ProjectExactTest, ATypedZoneComesBackAndAPickedOneNeedsNoText)
{
    const std::vector<std::string> typed = {"my_zone", W("моя зона"), " zone ", "\"q\"", W("-1")};
    for (const std::string& zone : typed) {
        SCOPED_TRACE(zone);
        WizardModel m;
        // NoCompletion keeps the text from being completed to a catalogue entry, which would give
        // the zone an index.
        m.userTyped(Page::Location, Field::Zone, zone, WizardModel::Typing::NoCompletion);
        std::string bytes;
        const WizardModel opened = reopened(m, &bytes);
        EXPECT_EQ(opened.location().zone.text, zone);
        EXPECT_EQ(opened.location().zone.index, -1);
        // The same index is written for each typed zone, so it cannot tell them apart and the text
        // has to be kept separately. The typed text "-1" checks that it is not taken for the
        // index.
        EXPECT_TRUE(HoldsLine(bytes, "zona=-1"));
    }

    WizardModel picked;
    picked.userPicked(Page::Location, Field::Zone, 3);
    std::string bytes;
    const WizardModel opened = reopened(picked, &bytes);
    EXPECT_EQ(opened.location().zone.index, 3);
    // The index alone identifies a picked entry, so no text is written beside it.
    EXPECT_EQ(bytes.find("zona_text"), std::string::npos);

    // Picked after a save of a typed zone: the old text does not come back.
    WizardModel m;
    m.userTyped(Page::Location, Field::Zone, "typed", WizardModel::Typing::NoCompletion);
    const QString path = pathOf("zone.ini");
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    // With the typed text replaced by an empty one, a zona_text line left over from the first save
    // would bring "typed" back on loading.
    m.setListText(Page::Location, Field::Zone, "");
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    WizardModel again;
    ASSERT_EQ(LoadProject(again, path), std::nullopt);
    EXPECT_EQ(again.location().zone.text, "");
}

TEST_F(ProjectExactTest, ALockWithAnEmptyPasswordComesBackLocked)
{
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        WizardModel m;
        m.setFlag(door, Field::HasLock, true);
        std::string bytes;
        const WizardModel opened = reopened(m, &bytes);
        EXPECT_TRUE(opened.door(door).hasLock);
        EXPECT_TRUE(opened.door(door).lockPasswordEnabled);
        EXPECT_EQ(opened.door(door).lockPassword, "");
        // An empty password by itself reads as an unlocked door, as the project of the earlier
        // form below shows, so the lock needs this key of its own.
        EXPECT_TRUE(HoldsLine(bytes, "zamok=1"));
        EXPECT_TRUE(HoldsLine(bytes, "password="));
    }
    // Unlocked after such a save: the key goes, and the door comes back unlocked.
    WizardModel m;
    m.setFlag(Page::DoorIn, Field::HasLock, true);
    const QString path = pathOf("lock.ini");
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    m.setFlag(Page::DoorIn, Field::HasLock, false);
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    // Comparing the whole file with what the same model gives through saved() shows that no zamok
    // line stays behind from the first save.
    EXPECT_EQ(ReadBytes(path), saved(m));
    WizardModel opened;
    ASSERT_EQ(LoadProject(opened, path), std::nullopt);
    EXPECT_FALSE(opened.doorIn().hasLock);
}

TEST_F(ProjectExactTest, ValuesWithBlanksOrQuotesComeBackAsTyped)
{
    // A value is wrapped in double quotes when it has a blank or tab at either end, or when the
    // same quote mark stands at both ends: '5' becomes "'5'". A lone quote mark, or two different
    // ones as in "5', is written as it is, and so is a blank in the middle.
    const struct {
        Page page;
        Field field;
        const char* value;
        const char* line; // as the file holds it
    } cases[] = {
        {Page::DoorIn, Field::Weight, " 20", "weight=\" 20\""},
        {Page::DoorIn, Field::Volume, "100 ", "volume=\"100 \""},
        {Page::DoorIn, Field::Weight, "\"20\"", "weight=\"\"20\"\""},
        {Page::DoorOut, Field::Volume, "'5'", "volume=\"'5'\""},
        {Page::DoorOut, Field::Volume, "\"5'", "volume=\"5'"},
        {Page::DoorOut, Field::Volume, "\"", "volume=\""},
        {Page::DoorIn, Field::ShortDescription, "\tКалитка.", "desc=\"\tКалитка.\""},
        {Page::DoorIn, Field::Nominative, "калитка ", "name0=\"калитка \""},
        {Page::DoorIn, Field::EntryTemplate, "\\ufM0 вошел ", "tpl1=\"\\ufM0 вошел \""},
        {Page::DoorIn, Field::FromRoom, " arena", "door_place=\" arena\""},
        {Page::DoorOut, Field::DoorCode, "'k'", "kod=\"'k'\""},
        {Page::Location, Field::Id, " hall", "id=\" hall\""},
        {Page::Location, Field::Prepositional, "о зале ", "name3=\"о зале \""},
        {Page::DoorIn, Field::Weight, "2 0", "weight=2 0"}, // comes back already: as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WizardModel m;
        m.setText(c.page, c.field, W(c.value));
        std::string bytes;
        const WizardModel opened = reopened(m, &bytes);
        EXPECT_EQ(opened.text(c.page, c.field), W(c.value));
        EXPECT_TRUE(HoldsLine(bytes, W(c.line)));
    }
    // A password too, on a locked door.
    WizardModel m;
    // The lock is needed here, because an unlocked door's password is not written.
    m.setFlag(Page::DoorOut, Field::HasLock, true);
    m.setText(Page::DoorOut, Field::LockPassword, W(" тайна "));
    std::string bytes;
    const WizardModel opened = reopened(m, &bytes);
    EXPECT_EQ(opened.doorOut().lockPassword, W(" тайна "));
    EXPECT_TRUE(HoldsLine(bytes, W("password=\" тайна \"")));
    EXPECT_EQ(bytes.find("zamok"), std::string::npos); // its password says it is locked
}

TEST_F(ProjectExactTest, TheQuotingIsUndoneByAnyIniReadOfTheFile)
{
    // What another program reading the file with the platform's rules sees.
    WizardModel m;
    m.setText(Page::DoorIn, Field::Weight, " 20");
    m.setText(Page::DoorIn, Field::FullDescription, W(" а\nб "));
    // The file is read through IniFile and not LoadProject, so the added quotes have to come off
    // in the plain INI read, without any step that belongs to projects.
    const IniFile ini(write("read.ini", saved(m)));
    EXPECT_EQ(ini.readString("Door", "weight", ""), " 20");
    EXPECT_EQ(ini.readString("Door", "full", ""), "2");
    EXPECT_EQ(ini.readString("Door", "full1", ""), W(" а"));
    EXPECT_EQ(ini.readString("Door", "full2", ""), W("б "));
}

TEST_F(ProjectExactTest, AProjectOfTheEarlierFormOpensAndSavesAsBefore)
{
    // As the earlier program wrote it: a typed zone as -1, a locked door without a password as an
    // unlocked one, values trimmed by the read, no descriptions.
    const std::string earlier = Crlf({
        "[Room]",
        "id=hall_7",
        "name0=зал",
        "name1=зала",
        "name2=залу",
        "name3=о зале",
        "name4=зал",
        "name5=залом",
        "zona=-1",
        "type=5",
        "[Door]",
        "name0=калитка",
        "name1=калитки",
        "name2=калитке",
        "name3=калитку",
        "name4=калиткой",
        "name5=калитке",
        "sex=1",
        "desc=Калитка.",
        "mat1=1",
        "mat2=3",
        "weight= 20",
        "volume=100 ",
        "open=1",
        "password=",
        "napr=0",
        "door_place=arena_001      арена",
        "door=hall_7",
        "kod=arena_001hall_7",
        "side=5",
        "status=0",
        "deistv=0",
        "tpl1=\"в кавычках\"",
        "[Door2]",
        "name0=люк",
        "password=тайна",
        "side=8",
    });
    const QString path = write("earlier.ini", earlier);
    WizardModel m;
    // Set beforehand so that the load has something to clear; the file holds no full key for
    // either door.
    m.setText(Page::DoorIn, Field::FullDescription, W("остаток"));
    ASSERT_EQ(LoadProject(m, path), std::nullopt);
    EXPECT_EQ(m.location().zone.text, "");
    EXPECT_EQ(m.location().zone.index, -1);
    // The blanks in "weight= 20" and "volume=100 " are outside any quotes, so the read drops them.
    // Likewise the template below loses its one pair of quotes.
    EXPECT_EQ(m.doorIn().weight, "20");
    EXPECT_EQ(m.doorIn().volume, "100");
    EXPECT_EQ(m.doorIn().entryTemplate, W("в кавычках"));
    // Without a zamok key the password decides: the empty one in Door means unlocked, while the
    // filled one in Door2 means locked.
    EXPECT_FALSE(m.doorIn().hasLock);
    EXPECT_EQ(m.doorIn().fullDescription, ""); // what a fresh start holds
    EXPECT_TRUE(m.doorOut().hasLock);
    EXPECT_EQ(m.doorOut().lockPassword, W("тайна"));
    EXPECT_EQ(m.doorOut().fullDescription, "");

    // Saved over itself, it gains no key: what it holds comes back exactly with the earlier keys.
    ASSERT_EQ(SaveProject(m, path), std::nullopt);
    // The search runs over the whole file, and "full" also matches full1 and full_join.
    const std::string after = ReadBytes(path);
    for (const char* added : {"zona_text", "zamok", "full"})
        EXPECT_EQ(after.find(added), std::string::npos) << added;
    // The model now holds the trimmed and unquoted values, which need no quotes, so they are
    // written bare.
    EXPECT_TRUE(HoldsLine(after, "weight=20"));
    EXPECT_TRUE(HoldsLine(after, W("tpl1=в кавычках")));
}
