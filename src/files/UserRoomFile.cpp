// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/UserRoomFile.h"

#include "files/WholeFile.h"
#include "model/Cp1251.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

#include <optional>

namespace
{

// Reads the user's room list and adds rooms to it without disturbing the other lines. LayoutOf
// settles the encoding once for the whole file; lines are then converted to Windows-1251 for
// RoomOfLine, which does the parsing for both reading and adding. WithRoom builds the complete new
// bytes in memory, and RewriteWholeFile saves them only if they differ from the old ones.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsAscii(std::string_view bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool IsUtf8(std::string_view bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decode.hasError();
}

// How the file's lines are written.
struct Layout {
    bool utf8 = false;
    bool mark = false;
};

Layout LayoutOf(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return {true, true};
    // Plain ASCII is valid in both encodings and is taken as Windows-1251, so a Cyrillic caption
    // added to such a file is written in Windows-1251.
    return {!IsAscii(bytes) && IsUtf8(bytes), false};
}

std::string ToWindows1251(std::string_view line, const Layout& layout)
{
    return layout.utf8 ? Cp1251FromUtf8(line) : std::string(line);
}

std::string InFileEncoding(const std::string& line, const Layout& layout)
{
    return layout.utf8 ? Utf8FromCp1251(line) : line;
}

// The room of one line (Windows-1251, no line end); nothing for a comment, an empty or a damaged
// line.
std::optional<UserRoom> RoomOfLine(std::string_view line)
{
    // The trim comes first, so a line of blanks alone ends up empty, and the "\r" of a CR LF file
    // is gone before the control character check, which would reject it.
    while (!line.empty() && (line.back() == '\r' || IsBlank(line.back())))
        line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || IsBlank(line.front()))
        return std::nullopt;
    for (char c : line) {
        // The cast matters where char is signed: a Cyrillic byte such as 0xC0 would be negative
        // there and pass for a control character.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return std::nullopt;
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    std::size_t caption = end;
    // "hall", two blanks, "Main hall" gives the key "hall" and the caption "Main hall": blanks
    // inside the caption stay. A key alone gives an empty caption.
    while (caption < line.size() && IsBlank(line[caption]))
        ++caption;
    return UserRoom{std::string(line.substr(0, end)), std::string(line.substr(caption))};
}

// The lines of a file, each without its "\n".
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    // "a\nb\n" gives two lines, not a third empty one. The views point into `text`, whose bytes
    // must outlive them.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The file's bytes with the room added, or given its line's caption.
std::string WithRoom(const std::string& bytes, const UserRoom& room)
{
    const Layout layout = LayoutOf(bytes);
    std::string_view body(bytes);
    if (layout.mark)
        body.remove_prefix(kUtf8Mark.size());
    // One CR LF anywhere makes the new line end in CR LF too; the existing lines keep their own
    // "\r", as LinesOf cuts only at "\n".
    const bool crlf = body.find("\r\n") != std::string_view::npos;
    const std::string newLine = InFileEncoding(RoomEntryText(room), layout) + (crlf ? "\r" : "");

    std::string out(layout.mark ? kUtf8Mark : std::string_view());
    bool placed = false;
    for (std::string_view line : LinesOf(body)) {
        const auto held = RoomOfLine(ToWindows1251(line, layout));
        // The first line with the key decides; later duplicates are copied as they are.
        if (!placed && held && held->key == room.key) {
            if (held->caption == room.caption)
                return bytes; // known already, as it is
            out += newLine;
            placed = true;
        } else {
            out += line;
        }
        out += '\n';
    }
    if (!body.empty() && body.back() != '\n')
        out.pop_back(); // the last line had no line end, and keeps none unless one follows
    // With "a 1" as the whole file, the loop's extra "\n" was taken off above, so the missing line
    // end is put in here before the new line.
    if (!placed) {
        if (!body.empty() && body.back() != '\n')
            out += crlf ? "\r\n" : "\n";
        out += newLine + '\n';
    }
    return out;
}

} // namespace

QString UserDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("kelvaro"));
}

QString UserRoomFilePath()
{
    return QDir(UserDataFolder()).filePath(QStringLiteral("rooms.txt"));
}

std::vector<UserRoom> ParseUserRooms(std::string_view bytes)
{
    const Layout layout = LayoutOf(bytes);
    if (layout.mark)
        bytes.remove_prefix(kUtf8Mark.size());
    std::vector<UserRoom> rooms;
    for (std::string_view line : LinesOf(bytes)) {
        if (auto room = RoomOfLine(ToWindows1251(line, layout)))
            rooms.push_back(std::move(*room));
    }
    return rooms;
}

std::vector<UserRoom> ReadUserRooms(const QString& path)
{
    // A missing file and a failed read both give nothing here, so the caller sees an empty list
    // either way.
    const std::optional<std::string> bytes = ReadBytesIfAny(path);
    return bytes ? ParseUserRooms(*bytes) : std::vector<UserRoom>();
}

std::error_code AddUserRoom(const QString& path, const UserRoom& room)
{
    return RewriteWholeFile(path,
                            [&room](const std::string& bytes) { return WithRoom(bytes, room); });
}
