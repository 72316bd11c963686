// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UserRooms.h"

#include "model/Cp1251.h"
#include "model/EntryKey.h"

#include <algorithm>
#include <set>

namespace
{

// Builds the room list from the catalogue and the user's rooms, and finds rooms in it by key.
// Merging drops repeated keys, formats each remaining user room as an entry and sorts the whole;
// the search reads the key back out of each entry with EntryKey.
constexpr std::size_t kCaptionColumn = 15;

} // namespace

bool ShownBefore(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Cyrillic bytes lie above 0x7F and would be negative where char is signed, hence the
        // casts.
        return LowerCp1251(static_cast<unsigned char>(x)) <
               LowerCp1251(static_cast<unsigned char>(y));
    });
}

std::string RoomEntryText(const UserRoom& room)
{
    if (room.caption.empty())
        return room.key;
    std::string entry = room.key;
    // A 4-character key gets 11 blanks; one of 15 or more gets a single blank.
    entry.append(room.key.size() < kCaptionColumn ? kCaptionColumn - room.key.size() : 1, ' ');
    return entry + room.caption;
}

Catalogue MergeRoomLists(const Catalogue& catalogue, const std::vector<UserRoom>& userRooms)
{
    Catalogue merged = catalogue;
    std::set<std::string> keys;
    for (const std::string& entry : catalogue)
        keys.insert(EntryKey(entry));
    for (const UserRoom& room : userRooms) {
        // The insert both tests and records the key, letter case included.
        if (room.key.empty() || !keys.insert(room.key).second)
            continue;
        merged.push_back(RoomEntryText(room));
    }
    // Stable: entries equal but for letter case keep the catalogue's first.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const std::string& a, const std::string& b) { return ShownBefore(a, b); });
    return merged;
}

int FindRoomByKey(const Catalogue& rooms, std::string_view key)
{
    if (key.empty())
        return -1;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (EntryKey(rooms[i]) == key)
            return static_cast<int>(i);
    }
    return -1;
}
