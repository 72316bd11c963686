// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Catalogues.h"
#include "model/EntryKey.h"

#include "core/TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Lower-cases a copy byte by byte. The catalogues hold Windows-1251 text, where one byte is one
// letter, so Cyrillic folds as Latin does. The cast to unsigned char matters: where char is
// signed, Cyrillic bytes would otherwise reach LowerCp1251 as negative numbers.
std::string Lowered(const std::string& text)
{
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(LowerCp1251(static_cast<unsigned char>(c)));
    return lowered;
}

// Matches the whole entry, padding and caption included, with case respected. Gives -1 when no
// entry is equal, so a caller can tell absence from position 0.
int IndexOf(const Catalogue& catalogue, const std::string& entry)
{
    const auto it = std::find(catalogue.begin(), catalogue.end(), entry);
    return it == catalogue.end() ? -1 : static_cast<int>(it - catalogue.begin());
}

// Finds a row by its key alone, with exact case, so the tests below need not repeat a caption or
// write a position that shifts when a room is added. The first match wins; -1 when there is none.
int IndexOfKey(const Catalogue& catalogue, const std::string& key)
{
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (EntryKey(catalogue[i]) == key)
            return static_cast<int>(i);
    }
    return -1;
}

// The room keys every build must carry, in the order the list shows them.
// clang-format off
const std::vector<std::string> kKnownRoomKeys = {
    "arena_001", "arena_002", "arena_003", "arena_004", "astral_temple1", "astral_temple2",
    "bath1", "bath2", "bath3", "book_1", "bridge", "c_forest", "cabinet", "cellar",
    "city_kladb_1", "city_kladb_dor", "coast", "corr1", "corr2", "corr3", "costwood", "deep",
    "dor_burelom", "dor_canyon", "dor_corr", "dor_hall", "dor_jungl1", "dor_jungl2",
    "dor_ledge1", "dor_ledge2", "dor_les1", "dor_les2", "dor_les3", "dor_les4", "dor_lowerbief",
    "dor_obr1", "dor_obr2", "dor_ovrag", "dor_waterfall", "east_st_1", "east_st_2", "exit",
    "ForestTempleCorridor", "ForestTempleHall", "garden1", "garden2-veg", "garden3", "garden4",
    "garden5", "garden6", "garden7", "glade2", "grot", "hall2", "Helmount1", "Helmount2",
    "Helmount3", "HelMountAir1", "holm", "Hur_For1", "Hur_For2", "Hur_For3", "Hur_For4",
    "Hur_For5", "HurForCen", "HurForOnly", "HurForOnly1", "HurForOnly2", "HurForOnly3",
    "HurIsle", "hurpol", "hurric", "hurrsecret", "hurtree", "HurZl", "HurZlNext", "kap_1",
    "kap_2", "kap_3", "kap_sklad", "kap_sleep", "kit_chaft1", "kit_chaft2", "kit_hole1",
    "kit_hole2", "kit_hole3", "kit_hole4", "kit_hole5", "kitchen", "kitoboycave", "kl1", "kl2",
    "kl3", "kl4", "kl5", "library", "lumbermill_1", "lumbermill_2", "Lunahome", "Lunahomecom",
    "LunaHomeWork", "Lunamarsh", "main", "mentor", "mer_kor", "mesto1", "nemir1", "north_st_1",
    "north_st_2", "ozero", "pek_podv", "publichall", "RazAstral", "RazAstralF1", "RazAstralF2",
    "RazAstralF3", "RazAstralF4", "RazAstralF5", "RazAstralPol", "river1", "river2-isle",
    "river3", "river4", "river5", "road_1", "road_2", "road_3", "runecircle", "school_1",
    "school_2", "school_3", "school_4", "school_5", "school_6", "school_7", "shal",
    "south_st_1", "south_st_2", "Spider_Home", "stall", "start", "telega", "terrar_1",
    "terrar_2", "terrar_3", "terrar_4", "test", "thenn_1", "thenn_2", "thenn_3", "tia_1",
    "tia_2", "town_bash", "town_bash_d", "town_cen", "town_fon", "town_mer", "town_mus",
    "town_patharena", "town_pek", "town_sad_1", "town_sleep", "town_sleep2", "town_tavern",
    "town_tir", "traun_area", "traun_cabinet", "traun_guest", "traun_podval", "truba",
    "w_s_per_1", "west_st_1", "west_st_2"
};
// clang-format on

struct Telling {
    const char* name;
    // A reference, so that a row of the table names a catalogue without holding its own copy of
    // the list.
    const Catalogue& catalogue;
    int index;
    // Written in UTF-8 as the source is; W turns it into the catalogue's own bytes before the
    // comparison.
    const char* utf8;
};

} // namespace

// Pins the sizes, so that an entry added or lost by accident shows up even where no other test
// names it.
TEST(CatalogueTest, EveryCatalogueHasItsFixedSize)
{
    struct Case {
        const char* name;
        const Catalogue& catalogue;
        std::size_t size;
    };
    // MaterialKindList takes a position in MaterialCatalogue: 1 is wood, 3 is metal, 8 is the
    // last. Position 0, the unknown material, has no kinds, and neither has a number outside the
    // list such as -1 or 9; these give an empty list. The 181 rooms are the 173 known keys plus
    // the 8 personal rooms checked further down.
    const Case cases[] = {
        {"zone", ZoneCatalogue(), 24},        {"location type", LocationTypeCatalogue(), 15},
        {"template", TemplateCatalogue(), 7}, {"material", MaterialCatalogue(), 9},
        {"side", SideCatalogue(), 11},        {"pass status", PassStatusCatalogue(), 5},
        {"action", ActionCatalogue(), 4},     {"room", RoomCatalogue(), 181},
        {"kinds 1", MaterialKindList(1), 14}, {"kinds 2", MaterialKindList(2), 15},
        {"kinds 3", MaterialKindList(3), 10}, {"kinds 4", MaterialKindList(4), 7},
        {"kinds 5", MaterialKindList(5), 5},  {"kinds 6", MaterialKindList(6), 4},
        {"kinds 7", MaterialKindList(7), 6},  {"kinds 8", MaterialKindList(8), 4},
        {"kinds 0", MaterialKindList(0), 0},  {"kinds -1", MaterialKindList(-1), 0},
        {"kinds 9", MaterialKindList(9), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.catalogue.size(), c.size) << c.name;
}

// Checks chosen entries at exact positions, mostly the first and last of a list, so that a shift
// or a swap is caught without repeating the long lists whole. The zones are not in alphabetical
// order at their end: "mforest" at 22 follows "waterfall" at 21, so sorting that list would break
// these rows.
TEST(CatalogueTest, TellingEntriesAreExact)
{
    const Telling cases[] = {
        {"zone", ZoneCatalogue(), 0, "default - неизвестно"},
        {"zone", ZoneCatalogue(), 1, "Hel_Mounting - горы \"Хэлдэрмор\""},
        {"zone", ZoneCatalogue(), 3, "arvest - город Арвест"},
        {"zone", ZoneCatalogue(), 21, "waterfall - водопад"},
        {"zone", ZoneCatalogue(), 22, "mforest - волшебный лес"},
        {"zone", ZoneCatalogue(), 23, "attan_house - дом Аттана"},
        {"type", LocationTypeCatalogue(), 0, "0 - помещение"},
        {"type", LocationTypeCatalogue(), 9, "9 - подземная вода (поверхность)"},
        {"type", LocationTypeCatalogue(), 13, "13 - освещенное помещение"},
        {"type", LocationTypeCatalogue(), 14, "14 - открытое помещение"},
        {"material", MaterialCatalogue(), 0, "неизвестный материал"},
        {"material", MaterialCatalogue(), 8, "разное"},
        {"kinds 1", MaterialKindList(1), 0, "бальза"},
        {"kinds 1", MaterialKindList(1), 3, "дуб"},
        {"kinds 1", MaterialKindList(1), 13, "ясень"},
        {"kinds 2", MaterialKindList(2), 0, "неизвестный камень"},
        {"kinds 2", MaterialKindList(2), 14, "топаз"},
        {"kinds 3", MaterialKindList(3), 0, "алюминий"},
        {"kinds 3", MaterialKindList(3), 9, "чугун"},
        {"kinds 4", MaterialKindList(4), 0, "красная глина"},
        {"kinds 4", MaterialKindList(4), 6, "фарфор"},
        {"kinds 5", MaterialKindList(5), 0, "стекло"},
        {"kinds 5", MaterialKindList(5), 4, "хрусталь"},
        {"kinds 6", MaterialKindList(6), 0, "бумага"},
        {"kinds 6", MaterialKindList(6), 3, "пергамент"},
        {"kinds 7", MaterialKindList(7), 0, "выделанная кожа"},
        {"kinds 7", MaterialKindList(7), 5, "кружево"},
        {"kinds 8", MaterialKindList(8), 0, "воск"},
        {"kinds 8", MaterialKindList(8), 3, "янтарь"},
    };
    for (const Telling& c : cases)
        EXPECT_EQ(EntryText(c.catalogue, c.index), W(c.utf8)) << c.name << " #" << c.index;
}

// Compares short lists whole, so a change of spelling, order or length fails. The order of the
// materials carries meaning, since a material's position picks its list of kinds. The templates
// and the sides begin with an empty entry, which moves the first named one to position 1.
TEST(CatalogueTest, ShortListsAreExactAndInOrder)
{
    struct Case {
        const char* name;
        const Catalogue& catalogue;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"template", TemplateCatalogue(),
         W({"", "Дом", "Дверь", "Север", "Юг", "Запад", "Восток"})},
        {"material", MaterialCatalogue(),
         W({"неизвестный материал", "дерево", "минерал", "металл", "глина", "стекло", "бумага",
            "ткань", "разное"})},
        {"side", SideCatalogue(),
         W({"", "вверх", "вниз", "восток", "запад", "север", "северо-восток", "северо-запад", "юг",
            "юго-восток", "юго-запад"})},
        {"pass status", PassStatusCatalogue(),
         W({"гость", "житель", "привилегированный житель", "строитель", "бог"})},
        {"action", ActionCatalogue(),
         W({"идти и лететь", "только идти", "только лететь", "ничего"})},
        {"metals", MaterialKindList(3),
         W({"алюминий", "бронза", "железо", "золото", "медь", "мифрил", "платина", "серебро",
            "сталь", "чугун"})},
        {"clays", MaterialKindList(4),
         W({"красная глина", "белая глина", "обожженная глина", "закаленная глина", "фаянс",
            "керамика", "фарфор"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.catalogue, c.entries) << c.name;
}

// The number written in the text must agree with the position, so an entry can't be inserted in
// the middle without renumbering those after it.
TEST(CatalogueTest, LocationTypeNumberIsItsIndex)
{
    const Catalogue& types = LocationTypeCatalogue();
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(EntryKey(types[i]), std::to_string(i));
        // Looks at the three characters right after the number, however many digits it has: for "9
        // - ..." they start at 1, for "13 - ..." at 2.
        EXPECT_EQ(types[i].substr(EntryKey(types[i]).size(), 3), " - ") << i;
    }
}

// The file names run parallel to TemplateCatalogue: position 1, "Дом", gives House.ini and
// position 3, "Север", gives North.ini. A reordering of one list needs the same in the other.
TEST(CatalogueTest, TemplateEntriesNameTheirFiles)
{
    const char* const expected[] = {"",          "House.ini", "Door.ini", "North.ini",
                                    "South.ini", "West.ini",  "East.ini"};
    // The 7 is the size of TemplateCatalogue. Wrapping the result in std::string makes the check
    // compare characters; two plain char pointers would be compared by address.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::string(TemplateFileName(i)), expected[i]) << i;
    // Both neighbours of the valid range 0 to 6 give the same empty name as the empty template at
    // 0.
    EXPECT_EQ(std::string(TemplateFileName(-1)), "");
    EXPECT_EQ(std::string(TemplateFileName(7)), "");
}

TEST(CatalogueTest, EntryTextOutsideTheListIsEmpty)
{
    const Catalogue& zones = ZoneCatalogue();
    // There are 24 zones, so 24 is the first position past the end and 23, checked below, the last
    // valid one.
    for (int index : {-1, 24, 1000, -1000}) {
        EXPECT_EQ(EntryText(zones, index), "") << index;
        EXPECT_FALSE(HasEntry(zones, index)) << index;
    }
    EXPECT_TRUE(HasEntry(zones, 0));
    EXPECT_TRUE(HasEntry(zones, 23));
    // In an empty list even position 0 is outside.
    EXPECT_FALSE(HasEntry(MaterialKindList(0), 0));
    EXPECT_EQ(EntryText(MaterialKindList(0), 0), "");
    // The empty first side entry is an entry, unlike an index past the end.
    EXPECT_TRUE(HasEntry(SideCatalogue(), 0));
}

// The rows are compared with their padding but may stand anywhere in the list; their order is the
// next test's matter. Only the two ends are pinned to a place.
TEST(CatalogueRoomTest, TellingRowsArePresent)
{
    for (const char* row :
         {"arena_001      арена", "astral_temple1 вход в храм",
          "exit           неизвестное пространство", "ForestTempleCorridor коридор",
          "ForestTempleHall зал", "Helmount1      горы", "start          нексус",
          "test           тестовая комната", "town_bash      башня", "town_bash_d    подвал",
          "west_st_2      западная улица", "bridge         мост"})
        EXPECT_NE(IndexOf(RoomCatalogue(), W(row)), -1) << row;
    EXPECT_EQ(RoomCatalogue().front(), W("arena_001      арена"));
    EXPECT_EQ(RoomCatalogue().back(), W("west_st_2      западная улица"));
}

// The strict comparison also rules out two rows that are equal once case is ignored. Folding to
// small letters, not to capitals, decides where "_" goes: its byte lies after the capitals but
// before the small letters.
TEST(CatalogueRoomTest, SortedCaseInsensitivelyByWholeText)
{
    const Catalogue& rooms = RoomCatalogue();
    for (std::size_t i = 1; i < rooms.size(); ++i)
        EXPECT_LT(Lowered(rooms[i - 1]), Lowered(rooms[i]))
            << Utf8FromCp1251(rooms[i - 1]) << " / " << Utf8FromCp1251(rooms[i]);

    // One pair for each part of the rule: a blank before "_", "_" before letters,
    // digits before letters, capitals no earlier than small letters.
    const std::pair<const char*, const char*> pairs[] = {
        {"town_bash", "town_bash_d"}, {"c_forest", "cabinet"}, {"kap_3", "kap_sklad"},
        {"Hur_For5", "HurForCen"},    {"HurZl", "HurZlNext"},  {"Lunahomecom", "LunaHomeWork"},
    };
    // In "town_bash" and "town_bash_d" the padding blank meets "_" and is the smaller byte.
    // "Lunahomecom" comes before "LunaHomeWork" only because case is folded: "c" is less than "w",
    // while the raw bytes would put the capital "H" first.
    for (const auto& [first, second] : pairs)
        EXPECT_LT(IndexOfKey(rooms, first), IndexOfKey(rooms, second)) << first << " " << second;
}

// Walks the catalogue once beside the table of known keys. A room whose key is the next one
// expected moves the table on; any other room is set aside. The personal rooms may therefore stand
// anywhere between the known ones.
TEST(CatalogueRoomTest, KnownKeysInOrderPlusEightPersonalRooms)
{
    const Catalogue& rooms = RoomCatalogue();
    std::vector<std::string> others;
    // The count of known keys matched so far, and so also the position of the next one expected.
    // If a key is missing or out of order, it stays there and the rooms after it land in the
    // others.
    std::size_t next = 0;
    for (const std::string& room : rooms) {
        const std::string key = EntryKey(room);
        // The bound is tested first, because rooms may still follow when the whole table has been
        // matched.
        if (next < kKnownRoomKeys.size() && key == kKnownRoomKeys[next])
            ++next;
        else
            others.push_back(room);
    }
    ASSERT_EQ(kKnownRoomKeys.size(), 173u);
    // The message is built only when the check fails; next is then below the table's size, so the
    // subscript is valid.
    EXPECT_EQ(next, kKnownRoomKeys.size()) << "missing or misplaced: " << kKnownRoomKeys[next];
    ASSERT_EQ(others.size(), 8u);
    for (const std::string& room : others) {
        // Skips the key and its padding: in "arena_001      арена" the first blank is at 9 and the
        // first character after the blanks at 15. The row must have a caption, or substr throws.
        const std::string caption = room.substr(room.find_first_not_of(' ', room.find(' ')));
        EXPECT_TRUE(caption.rfind(W("комната "), 0) == 0 || caption.rfind(W("покои "), 0) == 0)
            << Utf8FromCp1251(room);
    }
}

// The layout of a room row: a key, blanks up to column 15, then the caption. EntryKey relies on
// the blank to find where the key ends.
TEST(CatalogueRoomTest, KeysAreUniqueAndPaddedToColumn15)
{
    std::set<std::string> keys;
    for (const std::string& room : RoomCatalogue()) {
        const std::string key = EntryKey(room);
        SCOPED_TRACE(Utf8FromCp1251(room));
        // Keys are folded before they are compared, so two that differ only in case count as
        // duplicates. insert reports false when the key is already in the set.
        EXPECT_TRUE(keys.insert(Lowered(key)).second) << "duplicate key";
        ASSERT_FALSE(key.empty());
        for (char c : key) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9') || c == '_' || c == '-';
            EXPECT_TRUE(allowed) << "key character " << c;
        }
        // The 9 characters of "arena_001" are followed by 6 blanks, the 14 of "astral_temple1" by
        // one. "ForestTempleCorridor" has 20 and passes the column, so its caption follows a
        // single blank, at 21.
        const std::size_t captionStart = key.size() < 15 ? 15 : key.size() + 1;
        // Ends the test here if the row has no caption, since the checks below read up to and
        // including captionStart.
        ASSERT_GT(room.size(), captionStart);
        EXPECT_EQ(room.substr(key.size(), captionStart - key.size()),
                  std::string(captionStart - key.size(), ' '));
        // Together with the check above, this makes the number of blanks exact: one more would put
        // a blank here.
        EXPECT_NE(room[captionStart], ' ');
    }
}

// Only a blank ends a key. A tab is part of it, a leading blank leaves it empty, and text without
// a blank is its own key.
TEST(EntryKeyTest, TextUpToTheFirstBlank)
{
    struct Case {
        const char* utf8;
        const char* key;
    };
    const Case cases[] = {
        {"ForestTempleCorridor коридор", "ForestTempleCorridor"},
        {"town_bash      башня", "town_bash"},
        {"Hel_Mounting - горы \"Хэлдэрмор\"", "Hel_Mounting"},
        {"13 - освещенное помещение", "13"},
        {"", ""},
        {" town_bash", ""},
        {"town\tbash", "town\tbash"},
        {"town\tbash  tail", "town\tbash"},
        {"мост", "мост"},
        {"bridge", "bridge"},
        {"мой мост", "мой"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryKey(W(c.utf8)), W(c.key)) << c.utf8;
    EXPECT_EQ(EntryKey(EntryText(SideCatalogue(), 0)), "");
}

// The search compares from the start of an entry and gives the lowest position that fits, or -1.
TEST(CatalogueFindTest, FirstEntryBeginningWithPrefixIgnoringCase)
{
    struct Case {
        const char* name;
        const Catalogue& catalogue;
        const char* prefix;
        int index;
    };
    // "arv" fits "arvest - ..." at 3 before the entry at 4, while "Arvest_" passes over 3, where a
    // blank follows the name. "m" stops at 12, and one more letter, "mf", leads to 22. A prefix
    // longer than the entry fails, as "бог и царь" does against "бог". An empty prefix finds
    // nothing, even among the sides, whose first entry is empty.
    const Case cases[] = {
        {"zone", ZoneCatalogue(), "arv", 3},
        {"zone", ZoneCatalogue(), "ARV", 3},
        {"zone", ZoneCatalogue(), "Arvest_", 4},
        {"zone", ZoneCatalogue(), "hel_MOUNTING - ГОРЫ \"хэл", 1},
        {"zone", ZoneCatalogue(), "m", 12},
        {"zone", ZoneCatalogue(), "mf", 22},
        {"zone", ZoneCatalogue(), "arvestt", -1},
        {"zone", ZoneCatalogue(), "zzz", -1},
        {"zone", ZoneCatalogue(), "", -1},
        {"material", MaterialCatalogue(), "ДЕР", 1},
        {"material", MaterialCatalogue(), "мЕт", 3},
        {"side", SideCatalogue(), "СЕВЕР", 5},
        {"side", SideCatalogue(), "северо-З", 7},
        {"side", SideCatalogue(), "ю", 8},
        {"side", SideCatalogue(), "", -1},
        {"pass status", PassStatusCatalogue(), "бог и царь", -1},
        {"room", RoomCatalogue(), "FORESTtemple",
         IndexOfKey(RoomCatalogue(), "ForestTempleCorridor")},
        {"room", RoomCatalogue(), "bridge ", IndexOfKey(RoomCatalogue(), "bridge")},
        {"room", RoomCatalogue(), "Town_Bash_", IndexOfKey(RoomCatalogue(), "town_bash_d")},
        {"kinds", MaterialKindList(0), "а", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindEntryByPrefix(c.catalogue, W(c.prefix)), c.index)
            << c.name << " " << c.prefix;
}
