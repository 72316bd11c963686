// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProjectFile.h"

#include "core/TestFiles.h"
#include "files/DoorTemplates.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A state in which every saved field differs from its start-up value and the two doors differ
// from each other; the door codes and the case forms differ from what the reactions would make.
void FillEverything(WizardModel& m)
{
    // A name goes in before its case forms, and a room before the door code, because setting the
    // first can fill in the second. The handmade value must come last, or the reaction would
    // overwrite it.
    const Page L = Page::Location, I = Page::DoorIn, O = Page::DoorOut;
    m.setText(L, Field::Id, "square_01");
    m.setText(L, Field::Nominative, W("площадь"));
    m.setText(L, Field::Prepositional, W("на площади"));
    m.userPicked(L, Field::Zone, 3); // arvest - город Арвест
    m.setListIndex(L, Field::LocationType, 2);

    m.setText(I, Field::Nominative, W("калитка"));
    m.setText(I, Field::Genitive, W("калиточки"));
    m.setGender(I, Gender::Feminine);
    m.setText(I, Field::ShortDescription, W("Резная калитка стоит тут."));
    m.userPicked(I, Field::Material, 3);
    // The material has to be chosen first, because the list of kinds is refilled for it. Index 2
    // under material 3 is железо; set before the material, the index would refer to the previous
    // list.
    m.setListIndex(I, Field::MaterialKind, 2);
    m.setText(I, Field::Weight, "15");
    m.setText(I, Field::Volume, "30");
    m.setFlag(I, Field::CanOpen, true);
    m.setFlag(I, Field::HasLock, true);
    m.setText(I, Field::LockPassword, W("тайна"));
    m.setFlag(I, Field::Directional, true);
    m.userPicked(I, Field::FromRoom, 0); // arena_001      арена
    // One room is picked from the list and the other typed, so a save sees both ways of filling
    // such a field.
    m.userTyped(I, Field::ToRoom, "yard_9", WizardModel::Typing::NoCompletion);
    m.setText(I, Field::DoorCode, "handmade");
    m.setListIndex(I, Field::Side, 6);
    m.setListIndex(I, Field::PassStatus, 4);
    m.setListIndex(I, Field::Actions, 3);
    m.setText(I, Field::EntryTemplate, W("\\ufM0 вош\\uf[ел,ла,ло,ли]."));

    m.setText(O, Field::Nominative, W("люк"));
    m.setGender(O, Gender::None); // as a template without a valid sex leaves it
    m.userPicked(O, Field::Material, 1);
    m.setListIndex(O, Field::MaterialKind, 13);
    // HasLock stays off for this door, so this is a password with no lock behind it. A save leaves
    // it out, and the opened model comes back with an empty one.
    m.setText(O, Field::LockPassword, "typed-but-unlocked");
    m.setListText(O, Field::FromRoom, "yard_9");
    m.setListText(O, Field::ToRoom, W("arena_001      арена"));
    m.setText(O, Field::DoorCode, "yard_9arena_001");
    m.setListIndex(O, Field::Side, 2);
    m.setListIndex(O, Field::PassStatus, 1);
    m.setListIndex(O, Field::Actions, 2);
    m.setText(O, Field::FlyOutTemplate, W("\\ufM0 нырнул\\uf[,а,о,и] в \\ofn3."));
}

// A state that an opened project must wipe: texts, picks and flags a file never holds.
void FillLeftovers(WizardModel& m)
{
    // A project does not keep this flag, so a load can bring back true only through its reset,
    // never from a line of the file.
    m.setFlag(Page::Location, Field::AutoCases, false);
    m.setText(Page::Location, Field::Dative, W("старое"));
    m.setListText(Page::Location, Field::Zone, "typed_zone");
    // Both door pages get the same leftovers, so a reset that forgot one of them would show.
    for (Page p : {Page::DoorIn, Page::DoorOut}) {
        m.setListIndex(p, Field::TemplateChoice, 2);
        m.setText(p, Field::FullDescription, W("Старая дверь.\nСкрипит."));
        m.setText(p, Field::Nominative, W("ворота"));
        m.userPicked(p, Field::Material, 4);
        m.setListIndex(p, Field::MaterialKind, 1);
        m.setFlag(p, Field::HasLock, true);
        m.setText(p, Field::LockPassword, "old");
        m.setListText(p, Field::FromRoom, "old_room");
    }
    // This leftover is meant to survive: a load and reset() both leave the result kind alone, and
    // the tests expect DoorOutOnly afterwards.
    m.setResultKind(ResultKind::DoorOutOnly);
}

using ProjectLoadTest = ProgramFolderTest;

// A project written by hand: what each key must bring back.
const std::vector<const char*> kHandWritten = {
    "[Room]",
    "id=hall_7",
    "name0=зал",
    "name1=ЗАЛА",
    "name2=залу",
    "name3=в зале",
    "name4=зал",
    "name5=залом",
    "zona=2",
    "type=5",
    "[Door]",
    "name0=калитка",
    "name1=калиточки",
    "name2=калитке",
    "name3=калитку",
    "name4=калиткой",
    "name5=о калитке",
    "sex=1",
    "desc=Своя калитка.",
    "mat1=3",
    "mat2=2",
    "weight=15",
    "volume=30",
    "open=1",
    "password=тайна",
    "napr=1",
    "door_place=arena_001      арена",
    "door=hall_7",
    "kod=handmade",
    "side=6",
    "status=4",
    "deistv=3",
    "tpl1=вошел",
    "[Door2]",
    "name0=люк",
    "mat1=1",
    "mat2=13",
    "password=",
    "door_place=hall_7",
    "door=arena_001",
    "side=42",
    "status=-1",
    "deistv=2",
};

} // namespace

// ----------------------------------------------------------------------------------------------
// Opening

TEST_F(ProjectLoadTest, EveryKeyComesBackAndNoReactionOverwritesASavedValue)
{
    // The model starts out dirty on purpose. On a fresh one, a field that the load forgot to set
    // or reset would still hold its start-up value and pass unnoticed.
    WizardModel m;
    FillLeftovers(m);
    // Taken before the load and compared at the end, to show that opening a project does not
    // generate a new script.
    const std::string script = m.commandScript();
    ASSERT_EQ(LoadProject(m, write("hand.ini", Crlf(kHandWritten))), std::nullopt);

    const LocationRecord& room = m.location();
    EXPECT_EQ(room.id, "hall_7");
    // The file's forms win over those the nominative derives; name3..name5 are in page order.
    EXPECT_EQ(room.names.nominative, W("зал"));
    // The capitals make this form unlike anything derived from зал, so the check fails if the
    // derived genitive is applied after the file's own.
    EXPECT_EQ(room.names.genitive, W("ЗАЛА"));
    EXPECT_EQ(room.names.dative, W("залу"));
    EXPECT_EQ(room.names.prepositional, W("в зале"));
    EXPECT_EQ(room.names.accusative, W("зал"));
    EXPECT_EQ(room.names.instrumental, W("залом"));
    // zona is a zero-based index into the zone list: 2 gives arena, while FillEverything picks 3
    // for arvest. The typed_zone text left over before must be gone.
    EXPECT_EQ(room.zone.text, W("arena - арена"));
    EXPECT_EQ(room.zone.index, 2);
    EXPECT_EQ(room.locationType, 5);
    EXPECT_TRUE(m.autoCases()); // back to its start-up value

    const DoorRecord& in = m.doorIn();
    EXPECT_EQ(in.templateChoice, 0);
    EXPECT_EQ(in.names.genitive, W("калиточки"));
    // The same key means different cases in the two kinds of section. In Room name3 is the
    // prepositional and name5 the instrumental; in Door name5 is the prepositional. One shared
    // order for both would mix up the forms.
    EXPECT_EQ(in.names.prepositional, W("о калитке"));
    EXPECT_EQ(in.gender, Gender::Feminine);
    EXPECT_EQ(in.shortDescription, W("Своя калитка."));
    EXPECT_EQ(in.fullDescription, "");
    EXPECT_EQ(in.materialText(), W("металл"));
    EXPECT_EQ(in.materialKindText(), W("железо")); // picked from the refilled list
    EXPECT_EQ(in.weight, "15");
    EXPECT_EQ(in.volume, "30");
    EXPECT_TRUE(in.canOpen);
    // The section has no line for the lock itself: a password that is not empty is enough to lock
    // the door. Door2 has an empty password= and comes back unlocked, although the leftovers had
    // locked it.
    EXPECT_TRUE(in.hasLock);
    EXPECT_TRUE(in.lockPasswordEnabled);
    EXPECT_EQ(in.lockPassword, W("тайна"));
    EXPECT_TRUE(in.directional);
    // door_place fills the room the door leads from and door the one it leads to; Door2 has the
    // two the other way round.
    EXPECT_EQ(in.fromRoom.text, W("arena_001      арена"));
    EXPECT_EQ(in.toRoom.text, "hall_7");
    EXPECT_EQ(in.doorCode, "handmade"); // not the code the rooms would make
    EXPECT_EQ(in.sideText(), W("северо-восток"));
    EXPECT_EQ(in.passStatus, 4);
    EXPECT_EQ(in.actions, 3);
    EXPECT_EQ(in.entryTemplate, W("вошел"));
    // The file has tpl1 but no tpl2, so the entry message is the file's and the exit message the
    // default one.
    EXPECT_EQ(in.exitTemplate, DefaultMessageTemplates::exit());

    // Door2 holds few keys: the rest are start-up values, not what the page held before.
    const DoorRecord& out = m.doorOut();
    EXPECT_EQ(out.names.genitive, W("люка")); // derived: the file has no name1 here
    // There is no desc line either, so the short description follows from name0: люк gives "Люк."
    // with a capital and a full stop.
    EXPECT_EQ(out.shortDescription, W("Люк."));
    EXPECT_EQ(out.gender, Gender::None); // a project writes no sex line for no gender
    EXPECT_EQ(out.fullDescription, "");
    // Index 13 exists in the list of material 1. The leftovers had material 4 with kind 1, so this
    // also shows that the list was refilled before the kind was picked.
    EXPECT_EQ(out.materialKindText(), W("ясень"));
    EXPECT_FALSE(out.hasLock);
    EXPECT_FALSE(out.lockPasswordEnabled);
    EXPECT_EQ(out.lockPassword, "");
    EXPECT_EQ(out.doorCode, "");   // rooms set from the file make no code
    EXPECT_EQ(out.side, -1);       // 42 names no entry
    EXPECT_EQ(out.passStatus, -1); // -1 names none
    EXPECT_EQ(out.actions, 2);     // and the load went on

    // The result page is no input.
    EXPECT_EQ(m.resultKind(), ResultKind::DoorOutOnly);
    EXPECT_EQ(m.commandScript(), script);
}

TEST_F(ProjectLoadTest, SaveOpenSaveGivesTheSameFileAndTheSameScript)
{
    // Two checks that complement each other: equal bytes show that nothing a project keeps was
    // lost, and equal scripts show that nothing outside the project changes the outcome.
    WizardModel before;
    FillEverything(before);
    const std::string first = saved(before);

    WizardModel after;
    FillLeftovers(after);
    // The target holds other texts, locks and rooms beforehand, so whatever survives the load
    // would turn up in the second save.
    ASSERT_EQ(LoadProject(after, write("project.ini", first)), std::nullopt);
    EXPECT_EQ(saved(after), first);

    // Each result kind puts a different set of pages into the script, so a difference on one page
    // is tied to the kinds that use it. The number printed on failure is the value of the kind.
    for (ResultKind kind :
         {ResultKind::LocationAndBothDoors, ResultKind::LocationOnly, ResultKind::BothDoorsOnly,
          ResultKind::DoorInOnly, ResultKind::DoorOutOnly}) {
        before.setResultKind(kind);
        after.setResultKind(kind);
        before.Generate();
        after.Generate();
        EXPECT_EQ(after.commandScript(), before.commandScript()) << static_cast<int>(kind);
        EXPECT_EQ(after.statusLine(), before.statusLine());
    }
}

TEST_F(ProjectLoadTest, TheFullDescriptionAndATypedZoneComeBack)
{
    // FillEverything picks its zone from the list and sets no full description, so these two are
    // added on top of it here.
    WizardModel before;
    FillEverything(before);
    before.setText(Page::DoorIn, Field::FullDescription, W("Длинное описание."));
    before.userTyped(Page::Location, Field::Zone, "my_zone", WizardModel::Typing::NoCompletion);
    const std::string first = saved(before);

    WizardModel after;
    ASSERT_EQ(LoadProject(after, write("project.ini", first)), std::nullopt);
    EXPECT_EQ(after.doorIn().fullDescription, W("Длинное описание."));
    EXPECT_EQ(after.location().zone.text, "my_zone");
    // The index -1 marks a zone that is not an entry of the list; the text alone then carries the
    // value, and the second save has to write it again from that.
    EXPECT_EQ(after.location().zone.index, -1);
    EXPECT_EQ(saved(after), first);
}

TEST_F(ProjectLoadTest, ALockedDoorComesBackLockedWithItsPasswordAndOnlyThat)
{
    // Each row gives what is set before the save and what must be there after the load. In the
    // third row the lock has to be recorded apart from the password, since an empty password= by
    // itself reads as no lock.
    struct Case {
        bool hasLock;
        const char* password;
        bool lockedAfter;
        const char* passwordAfter;
    };
    const Case cases[] = {
        {true, "тайна", true, "тайна"},
        {true, "1", true, "1"},
        {true, "", true, ""}, // a lock without a password comes back as it was
        {false, "typed", false, ""},
    };
    for (const Case& c : cases) {
        WizardModel m;
        m.setFlag(Page::DoorOut, Field::HasLock, c.hasLock);
        m.setText(Page::DoorOut, Field::LockPassword, W(c.password));
        // A fresh model each time, so a lock or password from the previous row cannot carry over
        // into this one.
        WizardModel opened;
        ASSERT_EQ(LoadProject(opened, write("lock.ini", saved(m))), std::nullopt);
        EXPECT_EQ(opened.doorOut().hasLock, c.lockedAfter) << c.password;
        EXPECT_EQ(opened.doorOut().lockPasswordEnabled, c.lockedAfter) << c.password;
        EXPECT_EQ(opened.doorOut().lockPassword, W(c.passwordAfter)) << c.password;
    }
}

TEST_F(ProjectLoadTest, AKeyThatIsNoIntegerStopsThereKeepingWhatCameBefore)
{
    // The check is a plain function pointer, which works because the lambdas in the table capture
    // nothing; what they need comes in through the model.
    struct Case {
        std::vector<const char*> lines;
        const char* message;
        void (*check)(const WizardModel&);
    };
    const Case cases[] = {
        {{"[Room]", "id=hall", "zona=north", "type=3", "[Door]", "name0=люк"},
         "'north' is not a valid integer value",
         [](const WizardModel& m) {
             EXPECT_EQ(m.location().id, "hall");
             EXPECT_EQ(m.location().zone.index, 0); // start-up values from here on
             // 13 is the start-up location type. The file's type=3 is valid but comes after the
             // bad zona, so it is not taken over.
             EXPECT_EQ(m.location().locationType, 13);
             EXPECT_EQ(m.doorIn().names.nominative, "");
         }},
        {{"[Room]", "zona=1", "[Door]", "name0=люк", "mat1=", "weight=5", "[Door2]", "weight=6"},
         "'' is not a valid integer value",
         [](const WizardModel& m) {
             EXPECT_EQ(m.location().zone.index, 1);
             // A name read before the failure has already had its effect: the short description
             // was derived from it and stays.
             EXPECT_EQ(m.doorIn().shortDescription, W("Люк."));
             // mat1= is present but empty, and that counts as a bad integer. A missing key is no
             // error: the hand-written Door2 has no weight line and still loads.
             EXPECT_EQ(m.doorIn().material, -1);
             EXPECT_EQ(m.doorIn().weight, "");
             EXPECT_EQ(m.doorOut().weight, "");
         }},
        {{"[Door2]", "name0=люк", "kod=xy", "side=1", "status=два", "deistv=2", "tpl1=t"},
         "'два' is not a valid integer value",
         [](const WizardModel& m) {
             EXPECT_EQ(m.doorOut().doorCode, "xy");
             EXPECT_EQ(m.doorOut().side, 1);
             // 0 is the start-up status. An integer that names no entry, such as -1, would have
             // cleared the choice and let the load go on; a word stops it here, so deistv=2 and
             // tpl1=t have no effect.
             EXPECT_EQ(m.doorOut().passStatus, 0);
             EXPECT_EQ(m.doorOut().actions, 0);
             EXPECT_EQ(m.doorOut().entryTemplate, DefaultMessageTemplates::entry());
         }},
    };
    for (const Case& c : cases) {
        WizardModel m;
        FillLeftovers(m);
        const auto error = LoadProject(m, write("bad.ini", Crlf(c.lines)));
        ASSERT_TRUE(error.has_value());
        // The error is a QString and the expected text a narrow literal, so both are brought to
        // Windows-1251 before they are compared.
        EXPECT_EQ(ToCp1251(*error), W(c.message));
        c.check(m);
        EXPECT_EQ(m.doorIn().fullDescription, ""); // the reset happened
    }
}

TEST_F(ProjectLoadTest, AFileThatCannotBeOpenedChangesNothingAndIsNamed)
{
    ASSERT_TRUE(QDir(pathOf("")).mkdir(QStringLiteral("folder.ini")));
    // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here.
    // The load must therefore look at the kind of file first, or this case would hang instead of
    // failing.
    ASSERT_EQ(mkfifo(pathOf("pipe.ini").toLocal8Bit().constData(), 0600), 0);
    // The keys id and name0 occur in projects too, but under a foreign section they do not count.
    write("other.ini", Crlf({"[Settings]", "id=1", "name0=x"}));
    write("empty.ini", "");
    // Bare headers are not enough: a section counts once it holds at least one key, and a comment
    // line is not a key.
    write("headers.ini", Crlf({"[Room]", "[Door]", "; nothing here", "[Door2]"}));
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.ini", "такого файла нет"},
        {"folder.ini", "это не обычный файл"},
        {"pipe.ini", "это не обычный файл"},
        {"other.ini", "это не проект, в нём нет ни одного из разделов Room, Door и Door2"},
        {"empty.ini", "это не проект, в нём нет ни одного из разделов Room, Door и Door2"},
        {"headers.ini", "это не проект, в нём нет ни одного из разделов Room, Door и Door2"},
    };
    for (const Case& c : cases) {
        WizardModel m;
        FillLeftovers(m);
        // The saved bytes stand for the project's whole input, so one comparison covers all the
        // fields a project keeps.
        const std::string before = saved(m);
        // The two-argument form of arg() fills %1 and %2 in one pass, so a percent sign in the
        // path is not taken for a placeholder.
        EXPECT_EQ(LoadProject(m, pathOf(c.file)),
                  QString::fromUtf8("Не удалось открыть %1: %2").arg(fullPath(c.file), QString::fromUtf8(c.reason)));
        EXPECT_EQ(saved(m), before) << c.file;
        EXPECT_EQ(m.doorIn().fullDescription, W("Старая дверь.\nСкрипит.")) << c.file;
        // The saved bytes say nothing about this flag, so it is checked by itself: true here would
        // mean that the reset ran before the file was found unusable.
        EXPECT_FALSE(m.autoCases());
    }
}

TEST_F(ProjectLoadTest, AnUnreadableFileChangesNothingAndIsNamed)
{
    const QString path = write("locked.ini", Crlf({"[Room]", "id=hall"}));
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0), 0);
    // Root reads any file: the case runs as a user the mode bits hold for.
    ASSERT_EQ(chmod(QFile::encodeName(folder()).constData(), 0711), 0);
    const QString expected =
        QString::fromUtf8("Не удалось открыть %1: файл не читается").arg(fullPath("locked.ini"));
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        // Checks the precondition first: if this user can open the file after all, the case would
        // prove nothing, so it counts as failed.
        if (QFile(path).open(QIODevice::ReadOnly))
            return false;
        WizardModel m;
        m.setText(Page::Location, Field::Id, "mine");
        const std::optional<QString> error = LoadProject(m, path);
        // The whole outcome goes back as one bool: the exact message and an untouched field.
        return error == expected && m.location().id == "mine";
    }));
}

TEST_F(ProjectLoadTest, AnyOneOfTheThreeSectionsMakesAProject)
{
    // A load accepts [Door] alone as a project, while KindOfFile calls such a file a door
    // template. The two answer different questions.
    for (const char* section : {"[Room]", "[Door]", "[Door2]"}) {
        WizardModel m;
        const auto error = LoadProject(m, write("one.ini", Crlf({section, "name0=люк"})));
        EXPECT_EQ(error, std::nullopt) << section;
    }
}

// ----------------------------------------------------------------------------------------------
// What a dropped file is

TEST_F(ProjectLoadTest, AFileIsAProjectATemplateOrNeither)
{
    ASSERT_TRUE(QDir(pathOf("")).mkdir(QStringLiteral("folder.ini")));
    struct Case {
        const char* file;
        std::vector<const char*> lines;
        KelvaroFileKind kind;
    };
    // Room or Door2 makes a project, even when Door comes first as in both.ini. Door alone needs a
    // key that doors have: name0 will do, colour will not. Case does not matter, and keys outside
    // a section do not count.
    const Case cases[] = {
        {"room.ini", {"[Room]", "id=a"}, KelvaroFileKind::Project},
        {"door2.ini", {"[Door2]", "kod=a"}, KelvaroFileKind::Project},
        {"both.ini", {"[Door]", "name0=a", "[Room]", "type=1"}, KelvaroFileKind::Project},
        {"door.ini", {"[Door]", "name0=a", "mat1=1"}, KelvaroFileKind::DoorTemplate},
        {"lower.ini", {"[door]", "SIDE=1"}, KelvaroFileKind::DoorTemplate},
        {"foreign.ini", {"[Door]", "colour=red", "[Main]", "id=1"}, KelvaroFileKind::Other},
        {"text.txt", {"name0=a", "just words"}, KelvaroFileKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOfFile(write(c.file, Crlf(c.lines))), c.kind) << c.file;
    // There is no error to report from here: a folder or a missing file is simply Other.
    EXPECT_EQ(KindOfFile(pathOf("folder.ini")), KelvaroFileKind::Other);
    EXPECT_EQ(KindOfFile(pathOf("missing.ini")), KelvaroFileKind::Other);
}

// ----------------------------------------------------------------------------------------------
// The reset

TEST_F(ProjectLoadTest, ResetGivesTheStartUpStateAndAnnouncesTheFieldsItChanged)
{
    WizardModel m;
    FillLeftovers(m);
    FillEverything(m);
    std::vector<std::pair<Page, Field>> announced;
    // Connected after both fills, so the list holds what reset() itself announces and not the
    // changes made while filling.
    QObject::connect(&m, &WizardModel::fieldChanged,
                     [&](Page p, Field f) { announced.emplace_back(p, f); });
    m.reset();
    EXPECT_EQ(saved(m), saved(WizardModel()));
    // Checked one by one because the saved bytes do not show all of them, such as the template
    // choice or the auto-cases flag.
    EXPECT_EQ(m.doorIn().fullDescription, "");
    EXPECT_EQ(m.doorIn().templateChoice, 0);
    EXPECT_EQ(m.doorOut().materialKindList, 0);
    EXPECT_FALSE(m.doorIn().lockPasswordEnabled);
    EXPECT_TRUE(m.autoCases());
    EXPECT_EQ(m.resultKind(), ResultKind::DoorOutOnly);
    // These fields must be among those announced; their order and further announcements do not
    // matter. Each was moved away from its start-up value above.
    for (const auto& field :
         {std::pair{Page::Location, Field::Zone}, std::pair{Page::Location, Field::AutoCases},
          std::pair{Page::DoorIn, Field::FullDescription},
          std::pair{Page::DoorOut, Field::MaterialKind},
          std::pair{Page::DoorOut, Field::LockPassword},
          std::pair{Page::DoorOut, Field::TemplateChoice}}) {
        EXPECT_NE(std::find(announced.begin(), announced.end(), field), announced.end())
            << static_cast<int>(field.first) << "/" << static_cast<int>(field.second);
    }
}

// A file far larger than any project (here sparse, 64 GiB) is not read at all: its own message,
// and the fields stay.
TEST_F(ProjectLoadTest, AFileLargerThanAnyProjectIsRefusedUnread)
{
    // The inner block closes the file before the load looks at it.
    const QString path = pathOf("huge.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 64 has to be a 64-bit number before the shift, since 64 << 30 does not fit a 32-bit int.
        // The result, 68,719,476,736 bytes, is 1024 times the limit of 64 MiB, and setting the
        // length writes no data.
        ASSERT_TRUE(file.resize(qint64{64} << 30));
    }
    WizardModel m;
    m.setText(Page::Location, Field::Id, "mine");
    EXPECT_EQ(LoadProject(m, path),
              QString::fromUtf8("Не удалось открыть %1: файл больше 64 МиБ, слишком велик для проекта")
                  .arg(fullPath("huge.ini")));
    EXPECT_EQ(m.location().id, "mine");
    // The kind of a dropped file is decided under the same limit, so a huge one is turned away
    // here as well.
    EXPECT_EQ(KindOfFile(path), KelvaroFileKind::Other);
}
