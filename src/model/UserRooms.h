// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Catalogues.h"

#include <string>
#include <string_view>
#include <vector>

// A room of the builder's own: a location saved in one of their projects (Windows-1251).
struct UserRoom {
    std::string key;     // the location's identifier
    std::string caption; // the location's name

    bool operator==(const UserRoom& other) const
    {
        return key == other.key && caption == other.caption;
    }
};

// Whether `a` stands before `b` in a sorted room list: letter case ignored, then byte order, which
// puts a blank before digits and "_", and "_" before letters.
bool ShownBefore(std::string_view a, std::string_view b);

// A user room as a list entry, written as the catalogue writes its rooms: the key padded with
// blanks to column 15 (one blank after a longer key), then the caption; the key alone without one.
std::string RoomEntryText(const UserRoom& room);

// The catalogue's rooms and the user's, in the sorted list's order. A user room whose key the
// catalogue (or an earlier user room) already has is left out.
Catalogue MergeRoomLists(const Catalogue& catalogue, const std::vector<UserRoom>& userRooms);

// The list entry whose key is `key`, or -1.
int FindRoomByKey(const Catalogue& rooms, std::string_view key);
