// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Properties of a WizardModel that hold whatever was typed or loaded into it.

#include "FuzzSupport.h"

#include "generator/CommandScript.h"
#include "model/Catalogues.h"
#include "model/Records.h"
#include "wizard/WizardModel.h"

#include <string>

namespace fuzz
{

// Turns door and location records into strings that can be compared whole, and tests a model's
// fields and its generated script against rules that must hold after any input. CheckModel covers
// the location itself and passes both door pages to CheckDoor, which sends texts to
// CheckSingleLine and list positions to CheckIndex. CheckScript generates a script from the same
// model and returns it. Broken rules are reported through FUZZ_CHECK, and the model is only read.
inline void Put(std::string& out, std::string_view value)
{
    // The length prefix keeps neighbouring values apart even if they contain the separators: "ab",
    // "c" gives 2:ab|1:c| while "a", "bc" gives 1:a|2:bc|.
    out += std::to_string(value.size());
    out += ':';
    out += value;
    out += '|';
}

inline std::string Snapshot(const CaseForms& n)
{
    std::string out;
    for (const std::string* form :
         {&n.nominative, &n.genitive, &n.dative, &n.accusative, &n.instrumental, &n.prepositional})
        Put(out, *form);
    return out;
}

// Every field of a door, so that "nothing changed" can be compared whole.
inline std::string Snapshot(const DoorRecord& d)
{
    // The fields are listed by hand, so one added to DoorRecord must be added here too, or
    // comparisons will miss a change to it.
    std::string out = Snapshot(d.names);
    // Flags and the gender become int so that one list can hold them all; -1 is written as 2:-1|.
    for (int value :
         {d.templateChoice, static_cast<int>(d.gender), d.material, d.materialKindList,
          d.materialKind, int(d.canOpen), int(d.hasLock), int(d.lockPasswordEnabled),
          d.fromRoom.index, d.toRoom.index, int(d.directional), d.side, d.passStatus, d.actions})
        Put(out, std::to_string(value));
    // A room's text is recorded as well as its index above, so a change to either one shows.
    for (const std::string* text :
         {&d.fullDescription, &d.shortDescription, &d.weight, &d.volume, &d.lockPassword,
          &d.fromRoom.text, &d.toRoom.text, &d.doorCode, &d.entryTemplate, &d.exitTemplate,
          &d.flyInTemplate, &d.flyOutTemplate})
        Put(out, *text);
    return out;
}

inline std::string Snapshot(const LocationRecord& l)
{
    std::string out = Snapshot(l.names);
    Put(out, l.id);
    Put(out, l.zone.text);
    Put(out, std::to_string(l.zone.index));
    Put(out, std::to_string(l.locationType));
    return out;
}

inline bool HasLineBreak(std::string_view text)
{
    // A lone CR or a lone LF counts, not just the pair; empty text passes.
    return text.find_first_of("\r\n") != std::string_view::npos;
}

inline void CheckSingleLine(std::string_view text, const char* field)
{
    FUZZ_CHECK(!HasLineBreak(text), "a single-line field holds a line break",
               std::string(field) + " = " + Show(text));
}

inline void CheckIndex(int index, const Catalogue& catalogue, const char* field)
{
    // -1 means no choice and passes for every catalogue, even an empty one.
    FUZZ_CHECK(index == -1 || HasEntry(catalogue, index), "a list index names no entry",
               std::string(field) + " = " + std::to_string(index));
}

inline void CheckDoor(const DoorRecord& d)
{
    const CaseForms& n = d.names;
    CheckSingleLine(n.nominative, "nominative");
    CheckSingleLine(n.genitive, "genitive");
    CheckSingleLine(n.dative, "dative");
    CheckSingleLine(n.accusative, "accusative");
    CheckSingleLine(n.instrumental, "instrumental");
    CheckSingleLine(n.prepositional, "prepositional");
    // fullDescription is absent from these checks because it may hold several lines.
    CheckSingleLine(d.shortDescription, "shortDescription");
    CheckSingleLine(d.weight, "weight");
    CheckSingleLine(d.volume, "volume");
    CheckSingleLine(d.lockPassword, "lockPassword");
    CheckSingleLine(d.fromRoom.text, "fromRoom");
    CheckSingleLine(d.toRoom.text, "toRoom");
    CheckSingleLine(d.doorCode, "doorCode");
    CheckSingleLine(d.entryTemplate, "entryTemplate");
    CheckSingleLine(d.exitTemplate, "exitTemplate");
    CheckSingleLine(d.flyInTemplate, "flyInTemplate");
    CheckSingleLine(d.flyOutTemplate, "flyOutTemplate");
    CheckIndex(d.templateChoice, TemplateCatalogue(), "templateChoice");
    CheckIndex(d.material, MaterialCatalogue(), "material");
    // The kinds are looked up through materialKindList, not material, because the two can differ:
    // a material outside 1 to 8 can leave the earlier list in place.
    CheckIndex(d.materialKind, MaterialKindList(d.materialKindList), "materialKind");
    CheckIndex(d.fromRoom.index, RoomCatalogue(), "fromRoom");
    CheckIndex(d.toRoom.index, RoomCatalogue(), "toRoom");
    CheckIndex(d.side, SideCatalogue(), "side");
    CheckIndex(d.passStatus, PassStatusCatalogue(), "passStatus");
    CheckIndex(d.actions, ActionCatalogue(), "actions");
    // Compared as int, since a cast can store a number that matches no enumerator.
    FUZZ_CHECK(static_cast<int>(d.gender) >= -1 && static_cast<int>(d.gender) <= 3,
               "gender out of range");
    FUZZ_CHECK(d.lockPasswordEnabled == d.hasLock,
               "the password box is enabled exactly while locked");
    // With index -1 the room text is free; from 0 up it must equal the entry's text exactly. The
    // index itself is checked above, before this lookup uses it.
    if (d.fromRoom.index >= 0)
        FUZZ_CHECK(d.fromRoom.text == EntryText(RoomCatalogue(), d.fromRoom.index),
                   "a picked room shows another text");
    if (d.toRoom.index >= 0)
        FUZZ_CHECK(d.toRoom.text == EntryText(RoomCatalogue(), d.toRoom.index),
                   "a picked room shows another text");
}

inline void CheckModel(const WizardModel& model)
{
    const LocationRecord& l = model.location();
    CheckSingleLine(l.id, "id");
    for (const std::string* form :
         {&l.names.nominative, &l.names.genitive, &l.names.dative, &l.names.accusative,
          &l.names.instrumental, &l.names.prepositional})
        CheckSingleLine(*form, "location name");
    CheckSingleLine(l.zone.text, "zone");
    CheckIndex(l.zone.index, ZoneCatalogue(), "zone");
    CheckIndex(l.locationType, LocationTypeCatalogue(), "locationType");
    CheckDoor(model.doorIn());
    CheckDoor(model.doorOut());
}

// The script of the model as it stands: no line may hold CR or LF, and the lines survive the
// trip through the command box (joined with CR LF, split again).
inline GeneratedScript CheckScript(const WizardModel& model)
{
    // The result kind comes from the model, so a caller must set it before calling to choose which
    // script is tested.
    GeneratedScript script = GenerateCommandScript(model.location(), model.doorIn(),
                                                   model.doorOut(), model.resultKind());
    // Done before joining, where a CR LF inside a line could no longer be told from a separator;
    // here the report can still name the line.
    for (std::size_t i = 0; i < script.CommandScript.size(); ++i)
        FUZZ_CHECK(!HasLineBreak(script.CommandScript[i]), "a script line holds CR or LF",
                   "line " + std::to_string(i) + ": " + Show(script.CommandScript[i]));
    const std::string joined = JoinScriptLines(script.CommandScript);
    // The whole list is compared, so a lost or extra empty line fails too.
    FUZZ_CHECK(TextLines(joined) == script.CommandScript,
               "the script does not survive CR LF joining");
    // The same inputs are generated again to catch state carried over from one run to the next.
    const GeneratedScript again = GenerateCommandScript(model.location(), model.doorIn(),
                                                        model.doorOut(), model.resultKind());
    FUZZ_CHECK(again.CommandScript == script.CommandScript && again.StatusLine == script.StatusLine,
               "two runs on one model differ");
    return script;
}

} // namespace fuzz
