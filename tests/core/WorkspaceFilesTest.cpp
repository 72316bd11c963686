// SPDX-License-Identifier: GPL-3.0-or-later
// The builder's own files: presets in the user's data folder before the program's, templates told
// from projects before a project is written over one, and what counts as an edit not yet saved.

#include "TestFiles.h"
#include "model/Cp1251.h"
#include "wizard/SavedInput.h"

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>

namespace
{

// XDG_DATA_HOME points into the test's scratch folder while the test runs.
class PresetLookupTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        hadData_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(pathOf("data")));
        ASSERT_TRUE(QDir().mkpath(userFolder()));
    }
    void TearDown() override
    {
        if (hadData_)
            qputenv("XDG_DATA_HOME", oldData_);
        else
            qunsetenv("XDG_DATA_HOME");
        ProgramFolderTest::TearDown();
    }
    QString userFolder() const { return pathOf("data/kelvaro/Standart_Templates"); }
    QString userPreset(const char* fileName) const
    {
        return QDir(userFolder()).filePath(QString::fromLatin1(fileName));
    }
    // A preset whose name tells where it was read from.
    static std::string Preset(const char* name) { return Crlf({"[Door]", name}); }

private:
    bool hadData_ = false;
    QByteArray oldData_;
};

TEST_F(PresetLookupTest, TheUsersDataFolderComesFirstThenTheProgramsOwn)
{
    EXPECT_EQ(UserTemplateFolder(), userFolder());
    EXPECT_EQ(PresetFolders(program()), (QStringList{userFolder(), pathOf("Standart_Templates")}));

    WriteBytes(userPreset("North.ini"), Preset("name0=своя решётка"));
    WriteBytes(preset("North.ini"), Preset("name0=решётка"));
    WriteBytes(preset("South.ini"), Preset("name0=ворота"));
    // A pipe of that name is no preset either, and is never waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(userPreset("South.ini")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(userPreset("West.ini"))); // a folder of that name is no preset
    WriteBytes(preset("West.ini"), Preset("name0=дверь"));

    const struct {
        int index;
        QString file;
        const char* name; // what the door's name becomes; nullptr: nothing loads
    } rows[] = {
        {3, userPreset("North.ini"), "своя решётка"}, // in both: the user's wins
        {4, preset("South.ini"), "ворота"}, // only beside the program (a pipe in the user's)
        {5, preset("West.ini"), "дверь"},
        {6, QString(), nullptr}, // in neither
        {0, QString(), nullptr}, // no template
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(FindPresetFile(row.index, PresetFolders(program())), row.file);
        WizardModel m;
        m.setText(Page::DoorIn, Field::Nominative, W("прежняя"));
        ASSERT_EQ(LoadDoorTemplate(m, Page::DoorIn, row.index, program()), std::nullopt);
        EXPECT_EQ(m.text(Page::DoorIn, Field::Nominative), W(row.name ? row.name : "прежняя"));
    }
}

using TemplateOrProjectTest = FileTest;

TEST_F(TemplateOrProjectTest, AFileWithDoorButNoRoomIsATemplate)
{
    const struct {
        const char* name;
        std::vector<const char*> lines; // empty: no file
        bool isTemplate;
    } rows[] = {
        {"template.ini", {"[Door]", "name0=решётка"}, true},
        {"both_doors.ini", {"[Door]", "name0=решётка", "[Door2]", "name0=люк"}, true},
        {"project.ini", {"[Room]", "id=glade", "[Door]", "name0=решётка"}, false},
        {"room_only.ini", {"[Room]", "id=glade"}, false},
        {"empty_door.ini", {"[Door]"}, false}, // a section without keys is none
        {"other.ini", {"[Other]", "name0=x"}, false},
        {"missing.ini", {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = pathOf(row.name);
        if (!row.lines.empty())
            WriteBytes(path, Crlf(row.lines));
        EXPECT_EQ(HoldsDoorTemplate(path), row.isTemplate);
    }
    EXPECT_FALSE(HoldsDoorTemplate(folder()));
}

// Every kind of field counts, whichever page it stands on; the result page does not.
TEST(SavedInputTest, AnyInputFieldThatDiffersFromTheSavedOneIsAnUnsavedEdit)
{
    const struct {
        const char* what;
        std::function<void(WizardModel&)> edit;
    } edits[] = {
        {"location text", [](WizardModel& m) { m.setText(Page::Location, Field::Id, "glade"); }},
        {"case form", [](WizardModel& m) { m.setText(Page::DoorOut, Field::Dative, W("люку")); }},
        {"lines", [](WizardModel& m) { m.setText(Page::DoorIn, Field::FullDescription, "a\nb"); }},
        {"flag", [](WizardModel& m) { m.setFlag(Page::DoorOut, Field::CanOpen, true); }},
        {"autoCases", [](WizardModel& m) { m.setFlag(Page::Location, Field::AutoCases, false); }},
        {"gender", [](WizardModel& m) { m.setGender(Page::DoorIn, Gender::Feminine); }},
        {"pick", [](WizardModel& m) { m.userPicked(Page::DoorIn, Field::Material, 2); }},
        {"typed zone", [](WizardModel& m) { m.setListText(Page::Location, Field::Zone, "my"); }},
        {"zone typed as its entry",
         [](WizardModel& m) {
             m.setListText(Page::Location, Field::Zone, m.text(Page::Location, Field::Zone));
         }},
    };
    for (const auto& row : edits) {
        SCOPED_TRACE(row.what);
        WizardModel m;
        SavedInput saved(m);
        EXPECT_FALSE(saved.unsaved());
        row.edit(m);
        EXPECT_TRUE(saved.unsaved());
        saved.markSaved();
        EXPECT_FALSE(saved.unsaved());
        m.reset();
        EXPECT_TRUE(saved.unsaved());
    }

    WizardModel m;
    SavedInput saved(m);
    m.setResultKind(ResultKind::BothDoorsOnly); // generates: the script and status change too
    EXPECT_FALSE(saved.unsaved());
    // An edit taken back leaves nothing unsaved.
    m.setText(Page::DoorIn, Field::Weight, "20");
    m.setText(Page::DoorIn, Field::Weight, "");
    EXPECT_FALSE(saved.unsaved());
}

} // namespace
