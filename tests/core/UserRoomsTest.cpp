// SPDX-License-Identifier: GPL-3.0-or-later
// The builder's own rooms: the list the room boxes offer (the catalogue's rooms and the user's),
// and the file they are kept in.
#include "core/TestText.h"
#include "files/UserRoomFile.h"
#include "model/Catalogues.h"
#include "model/UserRooms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The catalogue's own order is the rule the merged list follows.
TEST(UserRooms, TheCataloguesOrderIsTheSortRule)
{
    const Catalogue& rooms = RoomCatalogue();
    for (std::size_t i = 1; i < rooms.size(); ++i)
        EXPECT_FALSE(ShownBefore(rooms[i], rooms[i - 1]))
            << Utf8FromCp1251(rooms[i - 1]) << " / " << Utf8FromCp1251(rooms[i]);
}

TEST(UserRooms, OrderIgnoresCaseAndPutsBlankBeforeDigitsAndUnderscoreBeforeLetters)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"arena_001      a", "arena_0010     a"}, // a blank before a digit
        {"bath1", "bath_1"},                      // a digit before "_"
        {"bath_1", "batha"},                      // "_" before a letter
        {"Mill", "mill_2"},                       // letter case ignored
        {"mill", "MILL2"},
        {"ворота", "ДВЕРЬ"},                      // Cyrillic letter case ignored too
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ShownBefore(W(c.before), W(c.after))) << c.before << " / " << c.after;
        EXPECT_FALSE(ShownBefore(W(c.after), W(c.before))) << c.after << " / " << c.before;
    }
}

TEST(UserRooms, AnEntryIsWrittenAsTheCatalogueWritesItsRooms)
{
    EXPECT_EQ(RoomEntryText({"forest_glade", W("лесная поляна")}), W("forest_glade   лесная поляна"));
    EXPECT_EQ(RoomEntryText({"astral_temple12", W("храм")}), W("astral_temple12 храм"));
    EXPECT_EQ(RoomEntryText({"a_very_long_room_key", W("зал")}), W("a_very_long_room_key зал"));
    EXPECT_EQ(RoomEntryText({"mill", ""}), "mill");
}

TEST(UserRooms, MergedListSortedWithoutTwiceTheSameKey)
{
    const Catalogue catalogue = W({"arena_001      арена", "bath1          баня", "mill           мельница"});
    const std::vector<UserRoom> user = {
        {"forest_glade", W("лесная поляна")},
        {"mill", W("моя мельница")},          // the catalogue's key: left out
        {"Bath_2", W("вторая баня")},         // sorted letter case ignored
        {"forest_glade", W("другая поляна")}, // the first of the user's wins
        {"", W("без ключа")},                 // no key, no entry
        {"zz", ""},
        {"arena_0", W("нулевая")},
    };
    const Catalogue expected = W({
        "arena_0        нулевая",
        "arena_001      арена",
        "bath1          баня",
        "Bath_2         вторая баня",
        "forest_glade   лесная поляна",
        "mill           мельница",
        "zz",
    });
    EXPECT_EQ(MergeRoomLists(catalogue, user), expected);
    EXPECT_EQ(MergeRoomLists(catalogue, {}), catalogue);
    EXPECT_EQ(FindRoomByKey(expected, "forest_glade"), 4);
    EXPECT_EQ(FindRoomByKey(expected, "forest"), -1);
    EXPECT_EQ(FindRoomByKey(expected, ""), -1);
}

TEST(UserRoomFile, LinesReadAsRoomsDamagedOnesSkipped)
{
    const std::string file = W("# мои комнаты\n"
                               "forest_glade   лесная поляна\n"
                               "\n"
                               "   indented  с отступом\n"  // damaged: begins with a blank
                               "x_mill\tмельница  \r\n"     // a tab, trailing blanks, CR LF
                               "bad\x01key    управляющий\n" // damaged: a control character
                               "lonely\n"
                               "last           без конца строки");
    const std::vector<UserRoom> expected = {
        {"forest_glade", W("лесная поляна")},
        {"x_mill", W("мельница")},
        {"lonely", ""},
        {"last", W("без конца строки")},
    };
    EXPECT_EQ(ParseUserRooms(file), expected);
    EXPECT_TRUE(ParseUserRooms("").empty());
    EXPECT_TRUE(ParseUserRooms(std::string("\0\0\0", 3)).empty());
}

TEST(UserRoomFile, Utf8FilesReadAsTheUserWroteThem)
{
    const std::vector<UserRoom> expected = {{"forest_glade", W("лесная поляна")}};
    EXPECT_EQ(ParseUserRooms("forest_glade   лесная поляна\n"), expected);
    EXPECT_EQ(ParseUserRooms("\xEF\xBB\xBF" "forest_glade   лесная поляна\n"), expected);
    EXPECT_EQ(ParseUserRooms(W("forest_glade   лесная поляна\n")), expected);
}

class UserRoomFileOnDisk : public testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("data/kelvaro/rooms.txt")); }
    std::string content() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    void write(const std::string& bytes)
    {
        QDir().mkpath(QFileInfo(path()).path());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir dir;
};

TEST_F(UserRoomFileOnDisk, MissingOrNoFileReadsAsNoRooms)
{
    EXPECT_TRUE(ReadUserRooms(path()).empty());
    QDir().mkpath(path()); // a folder in its place
    EXPECT_TRUE(ReadUserRooms(path()).empty());
    EXPECT_TRUE(AddUserRoom(path(), {"mill", ""})); // refused, and said so
}

TEST_F(UserRoomFileOnDisk, AddingMakesTheFileThenAppendsOrRenamesTheLine)
{
    EXPECT_FALSE(AddUserRoom(path(), {"forest_glade", W("лесная поляна")}));
    EXPECT_EQ(content(), W("forest_glade   лесная поляна\n"));
    EXPECT_FALSE(AddUserRoom(path(), {"x_mill", W("мельница")}));
    EXPECT_FALSE(AddUserRoom(path(), {"forest_glade", W("поляна")})); // the name changed
    EXPECT_FALSE(AddUserRoom(path(), {"x_mill", W("мельница")}));     // known as it is
    EXPECT_EQ(content(), W("forest_glade   поляна\n"
                           "x_mill         мельница\n"));
    const std::vector<UserRoom> expected = {{"forest_glade", W("поляна")},
                                            {"x_mill", W("мельница")}};
    EXPECT_EQ(ReadUserRooms(path()), expected);
}

TEST_F(UserRoomFileOnDisk, AddingKeepsTheUsersOtherLinesAndEncoding)
{
    // UTF-8 with a comment, a damaged line and no line end after the last line.
    write("# зона\n  сломано\nforest_glade лесная поляна");
    EXPECT_FALSE(AddUserRoom(path(), {"x_mill", W("мельница")}));
    EXPECT_EQ(content(), "# зона\n  сломано\nforest_glade лесная поляна\n"
                         "x_mill         мельница\n");
    // Windows-1251 with CR LF line ends.
    write(W("x_mill  мельница\r\n"));
    EXPECT_FALSE(AddUserRoom(path(), {"forest_glade", W("лесная поляна")}));
    EXPECT_EQ(content(), W("x_mill  мельница\r\nforest_glade   лесная поляна\r\n"));
}

} // namespace
