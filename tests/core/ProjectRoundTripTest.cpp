// SPDX-License-Identifier: GPL-3.0-or-later
// A project gives back exactly what was saved: saved and opened, the pages hold the same input;
// opened and saved again, the file holds the same bytes; in every encoding a project file may
// have. Texts deleted since the last save leave nothing behind in the file, and no value is cut.
#include "files/ProjectFile.h"

#include "core/TestFiles.h"
#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Lines = std::vector<std::pair<std::string, std::string>>;

// Keeps the entries in the order they are added, so two lists can be compared entry by entry and a
// mismatch prints with its name.
void Put(Lines& lines, const std::string& name, const std::string& value)
{
    lines.emplace_back(name, value);
}

// Everything a project keeps of the pages, named, so that a difference shows where it is. The
// description as the window holds it: line breaks as LF. An unlocked door keeps no password.
Lines InputOf(const WizardModel& m)
{
    Lines in;
    const LocationRecord& l = m.location();
    // The first element spells out std::pair and so fixes the type of the list; the bare braces
    // after it are converted to that type. The pairs hold pointers, so no string is copied until
    // Put.
    for (const auto& [name, value] :
         {std::pair{"id", &l.id}, {"nominative", &l.names.nominative},
          {"genitive", &l.names.genitive}, {"dative", &l.names.dative},
          {"accusative", &l.names.accusative}, {"instrumental", &l.names.instrumental},
          {"prepositional", &l.names.prepositional}, {"zone", &l.zone.text}})
        Put(in, std::string("room ") + name, *value);
    // The text alone does not tell a picked zone from a typed one. The index does: it is -1 for a
    // typed zone that is not in the list.
    Put(in, "room zone index", std::to_string(l.zone.index));
    Put(in, "room type", std::to_string(l.locationType));
    for (Page page : {Page::DoorIn, Page::DoorOut}) {
        const DoorRecord& d = m.door(page);
        const std::string door = page == Page::DoorIn ? "door in " : "door out ";
        for (const auto& [name, value] :
             {std::pair{"nominative", &d.names.nominative}, {"genitive", &d.names.genitive},
              {"dative", &d.names.dative}, {"accusative", &d.names.accusative},
              {"instrumental", &d.names.instrumental}, {"prepositional", &d.names.prepositional},
              {"short", &d.shortDescription}, {"weight", &d.weight}, {"volume", &d.volume},
              {"from", &d.fromRoom.text}, {"to", &d.toRoom.text}, {"code", &d.doorCode},
              {"tpl1", &d.entryTemplate}, {"tpl2", &d.exitTemplate}, {"tpl3", &d.flyInTemplate},
              {"tpl4", &d.flyOutTemplate}})
            Put(in, door + name, *value);
        std::string full = d.fullDescription;
        // Turns CR LF and a lone CR into one LF each: "\r\nab\r" becomes "\nab\n". The position
        // need not move on after a replacement, because it now holds an LF and the next search
        // passes over it.
        for (std::size_t at = 0; (at = full.find('\r', at)) != std::string::npos;)
            full.replace(at, at + 1 < full.size() && full[at + 1] == '\n' ? 2 : 1, "\n");
        Put(in, door + "full", full);
        for (const auto& [name, value] :
             {std::pair{"gender", static_cast<int>(d.gender)}, {"material", d.material},
              {"kind", d.materialKind}, {"open", int(d.canOpen)}, {"lock", int(d.hasLock)},
              {"directional", int(d.directional)}, {"side", d.side}, {"status", d.passStatus},
              {"actions", d.actions}})
            Put(in, door + name, std::to_string(value));
        // The model may still hold a password typed before the lock was taken off. A project does
        // not keep it, so it is blanked here, or the two lists would differ without any loss.
        Put(in, door + "password", d.hasLock ? d.lockPassword : "");
    }
    return in;
}

// A text of `size` bytes, Cyrillic and Latin, with blanks where a cut into pieces falls.
std::string LongText(std::size_t size, char first = 'a')
{
    // One byte is added per step, so the length is exact. Blanks fall at 1023 and 1024, then at
    // 2047 and 2048, which puts one on each side of a cut after 1024 bytes. Elsewhere two places
    // in three are ж, a single byte in Windows-1251, and the third is a letter that varies with
    // the position.
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i)
        text += i % 1024 == 1023 || i % 1024 == 0 ? ' ' : i % 3 ? W("ж")[0] : char(first + i % 7);
    // Position 0 got a blank from the loop and is replaced by the given letter, which also tells
    // one field's text from another's. The size must be at least 1, because front() needs a
    // character.
    text.front() = first;
    return text;
}

// A named change to a model. The round-trip test applies it to a fresh model, the step test to the
// one the step before left.
struct Awkward {
    const char* what;
    std::function<void(WizardModel&)> edit;
};

const std::vector<Awkward>& AwkwardInputs()
{
    // Built once, on the first call, and handed out by reference; the edits hold no state, so
    // repeated use is fine.
    static const std::vector<Awkward> inputs = {
        {"start-up", [](WizardModel&) {}},
        {"blanks and quotes at the ends",
         [](WizardModel& m) {
             // Blanks at the ends would be lost if written bare, and quotes of the value's own
             // could be mistaken for quotes put around it. Both have to come back as characters of
             // the value.
             m.setText(Page::DoorIn, Field::Weight, " 20 ");
             m.setText(Page::DoorIn, Field::Volume, "\"5\"");
             m.setText(Page::DoorOut, Field::Nominative, "'a'");
             m.setText(Page::DoorOut, Field::EntryTemplate, W("\tвошел"));
             m.setText(Page::Location, Field::Id, "\"");
             m.setFlag(Page::DoorOut, Field::HasLock, true);
             m.setText(Page::DoorOut, Field::LockPassword, " p ");
         }},
        {"=, ; and [ in values",
         [](WizardModel& m) {
             // Each of these means something to an INI reader: = ends a key, ; starts a comment
             // and [ opens a section. As part of a value they must stay plain text, even when a
             // description line looks just like a header.
             m.setText(Page::Location, Field::Nominative, "a=b");
             m.setText(Page::DoorIn, Field::ShortDescription, W("; не комментарий"));
             m.setText(Page::DoorIn, Field::ExitTemplate, "[Door]");
             m.setText(Page::DoorOut, Field::DoorCode, ";");
             m.setListText(Page::DoorIn, Field::FromRoom, "=");
             m.setText(Page::DoorIn, Field::FullDescription, "[Room]\nid=x\n;\n=");
         }},
        {"empty lines in descriptions",
         [](WizardModel& m) {
             // The breaks themselves count: this is five lines, four of them empty, and the single
             // "\n" below is two empty lines. Neither may shrink to fewer lines or to no
             // description.
             m.setText(Page::DoorIn, Field::FullDescription, "\n\nx\n\n");
             m.setText(Page::DoorOut, Field::FullDescription, "\n");
         }},
        {"long single-line values",
         [](WizardModel& m) {
             m.setText(Page::DoorIn, Field::EntryTemplate, LongText(3000));
             // The case forms derived from this name grow long with it, so they are tested at that
             // length too.
             m.setText(Page::DoorIn, Field::Nominative, LongText(2500, 'n'));
             m.setText(Page::DoorOut, Field::Genitive, LongText(2048, 'g'));
             m.setText(Page::Location, Field::Id, LongText(5000, 'i'));
             m.setListText(Page::DoorOut, Field::ToRoom, LongText(2200, 't'));
             // The added blanks shift the text by one byte, so its inner blanks no longer sit
             // evenly around the cuts, and both ends need protecting as well.
             m.setText(Page::DoorOut, Field::DoorCode, " " + LongText(4100, 'k') + " ");
             m.setFlag(Page::DoorIn, Field::HasLock, true);
             m.setText(Page::DoorIn, Field::LockPassword, LongText(2100, 'p'));
         }},
        {"a value as long as a read returns, and one byte more",
         [](WizardModel& m) {
             // 2045 letters and two blanks make 2047 bytes, the most a read returns; the next line
             // makes 2048, the first length beyond it. The blanks at the ends would show a loss of
             // even one byte.
             m.setText(Page::DoorIn, Field::Weight, " " + LongText(2045) + " ");
             m.setText(Page::DoorIn, Field::Volume, " " + LongText(2046) + " ");
         }},
        {"a typed zone, long, and a lock without a password",
         [](WizardModel& m) {
             m.userTyped(Page::Location, Field::Zone, LongText(2100, 'z'),
                         WizardModel::Typing::NoCompletion);
             m.setFlag(Page::DoorOut, Field::HasLock, true);
         }},
        {"no gender, lists and flags",
         [](WizardModel& m) {
             m.setGender(Page::DoorIn, Gender::None);
             m.setGender(Page::DoorOut, Gender::Plural);
             // The material is picked before its kind, because picking it refills the list that
             // the kind's index refers to.
             m.userPicked(Page::DoorIn, Field::Material, 3);
             m.userPicked(Page::DoorIn, Field::MaterialKind, 2);
             m.userPicked(Page::DoorOut, Field::Side, 5);
             m.userPicked(Page::Location, Field::Zone, 4);
             m.setFlag(Page::DoorIn, Field::Directional, true);
             m.setFlag(Page::DoorOut, Field::CanOpen, true);
         }},
        {"long lines in descriptions",
         [](WizardModel& m) {
             m.setText(Page::DoorIn, Field::FullDescription,
                       LongText(3000) + "\n" + W(" хвост ") + "\n" + LongText(1024));
             // Holds both a CR LF and a lone CR at the very end. They may come back as plain LF,
             // which is why InputOf evens out line breaks before comparing.
             m.setText(Page::DoorOut, Field::FullDescription, "\r\n" + LongText(2049) + "\r");
         }},
    };
    return inputs;
}

// The encodings a project file may have: a new file, or one an editor saved.
struct Encoding {
    const char* what;
    // Written to the path as it is before the first save, so that the save meets a file already in
    // that encoding.
    std::string before; // empty: no file yet
};

std::string Utf16Le(const std::string& ascii)
{
    // The mark FF FE comes first, then each character with its low byte in front: R becomes 52 00.
    // This holds for ASCII only, where the high byte is zero.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// The big-endian text gives its length because it contains zero bytes, at the first of which a
// plain literal would end: 2 bytes of mark and 8 characters of 2 bytes make 18. The text without a
// mark has a Cyrillic comment, since pure ASCII has the same bytes in UTF-8 and Windows-1251.
const std::vector<Encoding> kEncodings = {
    {"a new file, Windows-1251", ""},
    {"UTF-8 with a mark", "\xEF\xBB\xBF[Room]\r\n"},
    {"UTF-8 without a mark", "; проект\n[Room]\n"},
    {"UTF-16 little-endian", Utf16Le("[Room]\r\n")},
    {"UTF-16 big-endian", std::string("\xFE\xFF\0[\0R\0o\0o\0m\0]\0\r\0\n", 18)},
};

using ProjectRoundTripTest = ProgramFolderTest;

} // namespace

TEST_F(ProjectRoundTripTest, SavedAndOpenedGivesTheSameInputAndSavedAgainTheSameBytes)
{
    for (const Encoding& encoding : kEncodings) {
        for (const Awkward& input : AwkwardInputs()) {
            SCOPED_TRACE(std::string(encoding.what) + ": " + input.what);
            WizardModel m;
            input.edit(m);
            const QString path = pathOf("round.ini");
            // The path is shared by all rounds. Without this, the first save would go over the
            // previous round's file and could take on its encoding and its lines.
            QFile::remove(path);
            if (!encoding.before.empty())
                WriteBytes(path, encoding.before);
            ASSERT_EQ(SaveProject(m, path), std::nullopt);
            const std::string first = ReadBytes(path);

            WizardModel opened;
            // A project without a description must still clear this text, so the load cannot pass
            // by merely leaving the field alone.
            opened.setText(Page::DoorIn, Field::FullDescription, "leftover");
            ASSERT_EQ(LoadProject(opened, path), std::nullopt);
            EXPECT_EQ(InputOf(opened), InputOf(m));

            // Saved over the first file, not beside it, so this also shows that a save of
            // unchanged input alters nothing in a file that is already there.
            ASSERT_EQ(SaveProject(opened, path), std::nullopt);
            EXPECT_EQ(ReadBytes(path), first);
        }
    }
}

TEST_F(ProjectRoundTripTest, WhatASaveNoLongerNeedsLeavesTheFile)
{
    // Each step saved over the file the one before left; afterwards the file holds exactly what
    // a save into a new file holds, and opens as that step's input.
    const std::vector<Awkward> steps = {
        {"three lines, one long; a long message and a typed zone",
         [](WizardModel& m) {
             m.setText(Page::DoorIn, Field::FullDescription,
                       W("первая\n") + LongText(2500) + W("\nтретья"));
             m.setText(Page::DoorOut, Field::EntryTemplate, LongText(3000));
             m.setText(Page::DoorOut, Field::Nominative, LongText(2100));
             m.userTyped(Page::Location, Field::Zone, W("моя зона"),
                         WizardModel::Typing::NoCompletion);
             m.setFlag(Page::DoorIn, Field::HasLock, true);
         }},
        {"shortened to one line, the message and the name short, the zone picked",
         [](WizardModel& m) {
             m.setText(Page::DoorIn, Field::FullDescription, W("первая"));
             m.setText(Page::DoorOut, Field::EntryTemplate, "short");
             m.setText(Page::DoorOut, Field::Nominative, W("люк"));
             m.userPicked(Page::Location, Field::Zone, 2);
             m.setText(Page::DoorIn, Field::LockPassword, "key");
         }},
        {"grown again", [](WizardModel& m) {
             m.setText(Page::DoorIn, Field::FullDescription, "a\nb\nc\nd");
             // 2100 bytes need three pieces again, 1024, 1024 and 52, after a step in which the
             // message fitted in one line.
             m.setText(Page::DoorOut, Field::EntryTemplate, LongText(2100));
         }},
        {"cleared", [](WizardModel& m) {
             m.setText(Page::DoorIn, Field::FullDescription, "");
             m.setText(Page::DoorOut, Field::EntryTemplate, "");
             m.setFlag(Page::DoorIn, Field::HasLock, false);
         }},
    };
    // The model and the path live outside the loop on purpose; a fresh one for each step would
    // leave nothing behind to clean up.
    WizardModel m;
    const QString path = pathOf("steps.ini");
    for (const Awkward& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(m);
        ASSERT_EQ(SaveProject(m, path), std::nullopt);
        const std::string bytes = ReadBytes(path);
        const std::string fresh = saved(m);
        for (const char* gone : {"full3=", "full_join", "tpl1_2", "tpl1_3", "name0_2"}) {
            // A marker must be gone only if a save into a new file would not write it either.
            // After the third step tpl1_3 is rightly there, while name0_2 has had no place since
            // the second.
            if (fresh.find(gone) == std::string::npos) {
                EXPECT_EQ(bytes.find(gone), std::string::npos) << gone;
            }
        }
        WizardModel opened;
        ASSERT_EQ(LoadProject(opened, path), std::nullopt);
        EXPECT_EQ(InputOf(opened), InputOf(m));
    }
    // Cleared, the file is the one a new save writes: nothing of what was deleted stays.
    EXPECT_EQ(ReadBytes(path), saved(m));
    // These are searched for as raw bytes, so the Cyrillic ones are in Windows-1251, the encoding
    // of a file that the save itself created. The bare word full covers all the description's keys
    // at once.
    for (const std::string& gone : {std::string("zona_text"), std::string("zamok"),
                                    std::string("full"), W("первая"), W("моя зона")})
        EXPECT_EQ(ReadBytes(path).find(gone), std::string::npos) << Utf8FromCp1251(gone);
}

TEST_F(ProjectRoundTripTest, ALongValueGoesInPiecesThatAReaderOfTheEarlierFormSeesTheStartOf)
{
    WizardModel m;
    // 1024 + 1 + 1023 + 952 makes 3000 bytes, with the blank placed so that it opens the second
    // piece. That piece therefore needs quotes, and the other two go without.
    const std::string message = Repeated("x", 1024) + " " + Repeated("y", 1023) + Repeated("z", 952);
    m.setText(Page::DoorIn, Field::EntryTemplate, message); // 3000 bytes
    const std::string bytes = saved(m);
    const std::string pieces = "tpl1=" + Repeated("x", 1024) + "\r\ntpl1_2=\" " +
                               Repeated("y", 1023) + "\"\r\ntpl1_3=" + Repeated("z", 952) +
                               "\r\ntpl2=";
    // The search text runs on to tpl2=, so the pieces must follow each other directly, with no
    // further piece and nothing in between.
    EXPECT_NE(bytes.find(pieces), std::string::npos);
    const IniFile ini(write("pieces.ini", bytes));
    // A plain read of the key knows nothing of the further pieces and gets the first 1024 bytes: a
    // shortened message, but not a broken one.
    EXPECT_EQ(ini.readString("Door", "tpl1", ""), Repeated("x", 1024));

    // One byte within what a read returns: as before, in one line.
    m.setText(Page::DoorIn, Field::EntryTemplate, Repeated("w", 2047));
    // 2047 is the upper edge of the single-line form; LongText(2048) in the inputs above is the
    // shortest value past it.
    EXPECT_NE(saved(m).find("tpl1=" + Repeated("w", 2047) + "\r\ntpl2="), std::string::npos);
}

TEST_F(ProjectRoundTripTest, ATemplateKeepsALongNameWhole)
{
    // The case forms follow the name and may outgrow a read; the template keeps them whole.
    WizardModel m;
    // Only the name is set; the genitive compared below is derived from it and so is long as well.
    m.setText(Page::DoorIn, Field::Nominative, LongText(2300, 'n'));
    m.setText(Page::DoorIn, Field::ExitTemplate, LongText(2048, 'e'));
    const QString path = pathOf("long-template.ini");
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, path), std::nullopt);
    WizardModel loaded;
    // Loaded into the other door page than it was saved from, since a template is not tied to one.
    // The fresh model also rules out that the values were there before.
    ASSERT_EQ(LoadDoorTemplateFile(loaded, Page::DoorOut, path), std::nullopt);
    EXPECT_EQ(loaded.doorOut().names.nominative, m.doorIn().names.nominative);
    EXPECT_EQ(loaded.doorOut().names.genitive, m.doorIn().names.genitive);
    EXPECT_EQ(loaded.doorOut().exitTemplate, m.doorIn().exitTemplate);

    // Shortened and saved over it: the pieces go.
    m.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    ASSERT_EQ(SaveDoorTemplate(m, Page::DoorIn, path), std::nullopt);
    // The second save goes over the same file, so a piece of the old name would remain if the save
    // wrote just the keys it needs and removed none.
    EXPECT_EQ(ReadBytes(path).find("name0_2"), std::string::npos);
}
