// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/CommandScript.h"

#include "generator/RequiredFields.h"

#include "model/Cp1251.h"
#include "model/EntryKey.h"

#include <iterator>
#include <utility>

namespace
{

// Every fixed text of the script and the status line, in Windows-1251. The game reads these
// bytes as commands, so a blank more or less changes their meaning.
struct ScriptTexts {
    // IsCompleteStatus compares a whole status line with this text, so no incomplete-data message
    // may equal it.
    std::string ok = Cp1251FromUtf8("Ок");
    std::string locationIncomplete = Cp1251FromUtf8("Не полностью указаны сведения о локации!");
    std::string doorInIncomplete =
        Cp1251FromUtf8("Не полностью указаны сведения о двери в локацию!");
    std::string doorOutIncomplete =
        Cp1251FromUtf8("Не полностью указаны сведения о двери из локации!");

    std::string createLocation = Cp1251FromUtf8("!локсоз");
    std::string locationFlags = "7";

    std::string doorStart = Cp1251FromUtf8("+с");
    std::string doorEnd = Cp1251FromUtf8("+з");
    // From here on, a text ending in a blank, apart from nameSeparator, is a prefix whose value
    // follows directly; one without a blank is a whole line.
    std::string names = Cp1251FromUtf8("+д назв ");
    std::string nameSeparator = ", ";
    std::string masculine = Cp1251FromUtf8("+д род муж");
    std::string feminine = Cp1251FromUtf8("+д род жен");
    std::string neuter = Cp1251FromUtf8("+д род сре");
    std::string plural = Cp1251FromUtf8("+д род мно");
    std::string fullStart = Cp1251FromUtf8("+д полн");
    std::string fullEnd = Cp1251FromUtf8("/с");
    std::string shortDescription = Cp1251FromUtf8("+д опис ");
    std::string material = Cp1251FromUtf8("+д мат ");
    std::string weight = Cp1251FromUtf8("+д вес ");
    std::string volume = Cp1251FromUtf8("+д объ ");
    std::string canOpen = Cp1251FromUtf8("+д откры открыто");
    std::string unlocked = Cp1251FromUtf8("+д замок отперто");
    std::string password = Cp1251FromUtf8("+д пароль ");
    std::string fromRoom = Cp1251FromUtf8("+д дверь_место ");
    std::string toRoom = Cp1251FromUtf8("+д дверь ");
    std::string doorCode = Cp1251FromUtf8("+д дверь_код ");
    std::string directional = Cp1251FromUtf8("+д дверь_направление");
    std::string side = Cp1251FromUtf8("+д дверь_сторона ");
    std::string passStatus = Cp1251FromUtf8("+д дверь_статус ");
    std::string walk = Cp1251FromUtf8("+д дверь_дейст stand");
    std::string fly = Cp1251FromUtf8("+д дверь_дейст fly");
    std::string entryTemplate = Cp1251FromUtf8("+д дверь_вход_шаблон ");
    std::string exitTemplate = Cp1251FromUtf8("+д дверь_выход_шаблон ");
    std::string flyInTemplate = Cp1251FromUtf8("+д дверь_вход_полет_шаблон ");
    std::string flyOutTemplate = Cp1251FromUtf8("+д дверь_выход_полет_шаблон ");
};

// Built at the first call and kept until the program ends, so the conversions run once and the
// pointers GenderLine returns into it stay valid.
const ScriptTexts& Texts()
{
    static const ScriptTexts texts;
    return texts;
}

// Entries of the two lists whose index, not text, decides a line.
constexpr int kUnknownMaterial = 0;
constexpr int kNoSide = 0;

constexpr int kWalkAndFly = 0;
constexpr int kWalkOnly = 1;
constexpr int kFlyOnly = 2;

// Writes eleven lines whose values carry no prefix, so only a line's position tells what it holds.
// Adding, dropping or moving one shifts the meaning of those after it.
void AppendLocation(const LocationRecord& location, std::vector<std::string>& lines)
{
    const ScriptTexts& t = Texts();
    const CaseForms& n = location.names;
    lines.push_back(t.createLocation);
    lines.push_back(location.id);
    lines.push_back(n.nominative);
    lines.push_back(n.genitive);
    lines.push_back(n.dative);
    lines.push_back(n.accusative);
    lines.push_back(n.instrumental);
    lines.push_back(n.prepositional);
    // Zone and type are written as the key EntryKey makes of their text, not as the text itself.
    lines.push_back(EntryKey(location.zone.text));
    lines.push_back(EntryKey(location.locationTypeText()));
    lines.push_back(t.locationFlags);
}

// Points into Texts(), so the caller must not free it. Gender::None gives null, on which
// AppendDoor writes no gender line.
const std::string* GenderLine(Gender gender)
{
    const ScriptTexts& t = Texts();
    switch (gender) {
    case Gender::Masculine:
        return &t.masculine;
    case Gender::Feminine:
        return &t.feminine;
    case Gender::Neuter:
        return &t.neuter;
    case Gender::Plural:
        return &t.plural;
    case Gender::None:
        break;
    }
    return nullptr;
}

// A template equal to its default gets no line. The comparison is exact, so one differing blank
// writes the line, and an emptied template with a non-empty default writes the prefix alone.
void AppendTemplate(const std::string& prefix, const std::string& value,
                    const std::string& defaultValue, std::vector<std::string>& lines)
{
    if (value != defaultValue)
        lines.push_back(prefix + value);
}

// Unlike the location block, each door line names its own command, so optional lines can be left
// out without shifting the others.
void AppendDoor(const DoorRecord& door, std::vector<std::string>& lines)
{
    const ScriptTexts& t = Texts();
    const CaseForms& n = door.names;
    const std::string& sep = t.nameSeparator;

    lines.push_back(t.doorStart);
    lines.push_back(t.names + n.nominative + sep + n.genitive + sep + n.dative + sep +
                    n.accusative + sep + n.instrumental + sep + n.prepositional);
    if (const std::string* gender = GenderLine(door.gender))
        lines.push_back(*gender);

    // Splitting keeps line breaks out of the script's elements. The result is a local copy, so its
    // strings can be moved out below. An empty description writes neither the start nor the end
    // line, while a lone "\n" gives one empty line between them.
    std::vector<std::string> description = TextLines(door.fullDescription);
    if (!description.empty()) {
        lines.push_back(t.fullStart);
        lines.insert(lines.end(), std::make_move_iterator(description.begin()),
                     std::make_move_iterator(description.end()));
        lines.push_back(t.fullEnd);
    }

    lines.push_back(t.shortDescription + door.shortDescription);
    // Material and kind share one prefix, so only their order tells them apart: first the
    // material, then its kind. Entry 0 stops after the first line.
    lines.push_back(t.material + door.materialText());
    if (door.material != kUnknownMaterial)
        lines.push_back(t.material + door.materialKindText());
    lines.push_back(t.weight + door.weight);
    lines.push_back(t.volume + door.volume);
    if (door.canOpen)
        lines.push_back(t.canOpen);
    // The password line goes out even when the password is empty; CheckLock in InputCheck.cpp
    // warns about that.
    if (door.hasLock) {
        lines.push_back(t.unlocked);
        lines.push_back(t.password + door.lockPassword);
    }
    lines.push_back(t.fromRoom + EntryKey(door.fromRoom.text));
    lines.push_back(t.toRoom + EntryKey(door.toRoom.text));
    lines.push_back(t.doorCode + door.doorCode);
    if (door.directional)
        lines.push_back(t.directional);
    if (door.side != kNoSide)
        lines.push_back(t.side + door.sideText());
    lines.push_back(t.passStatus + door.passStatusText());

    // Value 0 passes both tests and writes the walk line, then the fly line; 1 writes only the
    // first and 2 only the second.
    if (door.actions == kWalkAndFly || door.actions == kWalkOnly)
        lines.push_back(t.walk);
    if (door.actions == kWalkAndFly || door.actions == kFlyOnly)
        lines.push_back(t.fly);

    AppendTemplate(t.entryTemplate, door.entryTemplate, DefaultMessageTemplates::entry(), lines);
    AppendTemplate(t.exitTemplate, door.exitTemplate, DefaultMessageTemplates::exit(), lines);
    AppendTemplate(t.flyInTemplate, door.flyInTemplate, DefaultMessageTemplates::flyIn(), lines);
    AppendTemplate(t.flyOutTemplate, door.flyOutTemplate, DefaultMessageTemplates::flyOut(), lines);
    lines.push_back(t.doorEnd);
}

} // namespace

// Blocks come in a fixed order: location, way in, way back. If all three are asked for and the way
// in is incomplete, the result holds the eleven location lines and the way in's message, and the
// way back is not tested.
GeneratedScript GenerateCommandScript(const LocationRecord& location, const DoorRecord& doorIn,
                                      const DoorRecord& doorOut, ResultKind kind)
{
    const ScriptTexts& t = Texts();
    GeneratedScript result;
    result.StatusLine = t.ok;

    // Each block is tested whole before any of its lines is written, so a run that stops keeps
    // exactly the blocks before the incomplete one.
    if (WritesBlock(kind, Page::Location)) {
        if (!MissingFields(location).empty()) {
            result.StatusLine = t.locationIncomplete;
            return result;
        }
        AppendLocation(location, result.CommandScript);
    }
    if (WritesBlock(kind, Page::DoorIn)) {
        if (!MissingFields(doorIn).empty()) {
            result.StatusLine = t.doorInIncomplete;
            return result;
        }
        AppendDoor(doorIn, result.CommandScript);
    }
    if (WritesBlock(kind, Page::DoorOut)) {
        if (!MissingFields(doorOut).empty()) {
            result.StatusLine = t.doorOutIncomplete;
            return result;
        }
        AppendDoor(doorOut, result.CommandScript);
    }
    return result;
}

// The 2 added per line is its CR LF, so the reserved size is exact and the text is allocated at
// most once: "a" and "bc" make 3 + 4 = 7 bytes. No lines give an empty text.
std::string JoinScriptLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Each pass takes the text up to the next break, then steps over that break. "a\r\n\nb" gives "a",
// an empty line and "b"; in "a\n" the step reaches the end of the text, so no empty line follows
// "a".
std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text, start, end - start);
        if (end == size)
            break; // a last line without a line break
        start = end + 1;
        // CR LF is one break: without this step "a\r\nb" would gain an empty line in the middle.
        // The size test covers a CR that ends the text.
        if (text[end] == '\r' && start < size && text[start] == '\n')
            ++start;
    }
    return lines;
}

// Compares Windows-1251 bytes, so a status line already converted to UTF-8 does not match.
bool IsCompleteStatus(const std::string& statusLine)
{
    return statusLine == Texts().ok;
}
