// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/UserRooms.h"

#include <QString>

#include <string_view>
#include <system_error>
#include <vector>

// The user's room list: a text file they may also edit, one room a line, the key, blanks or a tab,
// then the caption. Windows-1251, or UTF-8 where the file is (a mark, or valid UTF-8 that is not
// plain ASCII); additions keep the file's encoding and every other line as it is. Empty lines and
// lines starting with "#" are passed over; a damaged line (one starting with a blank, or holding
// a control character) is skipped.

// $XDG_DATA_HOME/kelvaro: the user's own data of Kelvaro.
QString UserDataFolder();
// $XDG_DATA_HOME/kelvaro/rooms.txt
QString UserRoomFilePath();

// The rooms of a file's bytes, in file order (Windows-1251).
std::vector<UserRoom> ParseUserRooms(std::string_view bytes);
// The rooms of the file; none when it is missing or cannot be read.
std::vector<UserRoom> ReadUserRooms(const QString& path);

// Adds the room as a new last line, or, where a line has its key, gives that line the room's
// caption; the folder is made when missing. The error says why the file is unchanged.
std::error_code AddUserRoom(const QString& path, const UserRoom& room);
