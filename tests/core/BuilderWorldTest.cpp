// SPDX-License-Identifier: GPL-3.0-or-later
// What Kelvaro keeps of the builder's saved projects in the user's data folder, and how the
// pages see it: the rooms in the room lists, the other projects in the warnings.
#include "core/TestFiles.h"
#include "files/BuilderWorld.h"
#include "files/ProjectFile.h"
#include "files/SavedProjectsFile.h"
#include "files/UserRoomFile.h"
#include "wizard/WizardModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(SavedProjectsFile, LinesReadAsRecordsDamagedOnesSkipped)
{
    const std::string file = "x_mill\tforest_gladex_mill\tforest_gladex_mill\t/home/b/x_mill.ini\n"
                             "broken line\n"
                             "\t\t\t\n"
                             "pond\t\t\t/home/b/пруд и\tтаб.ini\r\n";
    const std::vector<ProjectRecord> expected = {
        {"x_mill", "forest_gladex_mill", "forest_gladex_mill", QStringLiteral("/home/b/x_mill.ini")},
        {"pond", "", "", QString::fromUtf8("/home/b/пруд и\tтаб.ini")},
    };
    EXPECT_EQ(ParseProjectRecords(file), expected);
}

// XDG_DATA_HOME points into the test's scratch folder while the test runs.
class BuilderWorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        hadData_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
    }
    void TearDown() override
    {
        if (hadData_)
            qputenv("XDG_DATA_HOME", oldData_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString pathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // A project saved as the window saves one.
    void save(WizardModel& m, const char* id, const char* name, const char* file)
    {
        m.setText(Page::Location, Field::Id, id);
        m.setText(Page::Location, Field::Nominative, W(name));
        m.setText(Page::DoorIn, Field::DoorCode, std::string("road_") + id);
        ASSERT_FALSE(SaveProject(m, pathOf(file)));
        RecordSavedProject(m, pathOf(file));
    }

private:
    QTemporaryDir dir_;
    bool hadData_ = false;
    QByteArray oldData_;
};

TEST_F(BuilderWorldTest, FilesLieInTheUsersDataFolder)
{
    EXPECT_EQ(UserRoomFilePath(), pathOf("data/kelvaro/rooms.txt"));
    EXPECT_EQ(SavedProjectsFilePath(), pathOf("data/kelvaro/projects.txt"));
}

TEST_F(BuilderWorldTest, SavedProjectsGiveRoomsAndWhatTheyUse)
{
    WizardModel m;
    save(m, "forest_glade", "лесная поляна", "glade.ini");
    save(m, "x_mill", "мельница", "mill.ini");
    save(m, "x_mill2", "мельница", "mill.ini"); // the same file under another identifier
    EXPECT_EQ(ReadBytes(UserRoomFilePath()), W("forest_glade   лесная поляна\n"
                                               "x_mill         мельница\n"
                                               "x_mill2        мельница\n"));
    const std::string projects = ReadBytes(SavedProjectsFilePath());
    EXPECT_EQ(projects, "forest_glade\troad_forest_glade\t\t" + pathOf("glade.ini").toStdString() +
                            "\nx_mill2\troad_x_mill2\t\t" + pathOf("mill.ini").toStdString() +
                            "\n");

    // The pages of mill.ini: glade.ini is another project, mill.ini itself is not.
    WizardModel pages;
    LoadBuilderWorld(pages, pathOf("mill.ini"));
    EXPECT_GE(FindRoomByKey(pages.roomList(), "x_mill"), 0);
    EXPECT_EQ(pages.roomList().size(), RoomCatalogue().size() + 3);
    pages.setText(Page::Location, Field::Id, "forest_glade");
    pages.setResultKind(ResultKind::LocationOnly);
    pages.setText(Page::Location, Field::Nominative, W("поляна"));
    pages.Generate();
    EXPECT_EQ(pages.findings(), std::vector<Finding>({{FindingKind::IdTaken, Page::Location,
                                                       Field::Id, "glade.ini"}}));
    pages.setText(Page::Location, Field::Id, "x_mill2");
    pages.Generate();
    EXPECT_TRUE(pages.findings().empty()) << "the project on the pages is no other project";

    // A project deleted since uses nothing any more.
    ASSERT_TRUE(QFile::remove(pathOf("glade.ini")));
    LoadBuilderWorld(pages, QString());
    pages.setText(Page::Location, Field::Id, "forest_glade");
    pages.Generate();
    EXPECT_TRUE(pages.findings().empty());
}

TEST_F(BuilderWorldTest, MissingOrDamagedFilesAreNoError)
{
    WizardModel m;
    LoadBuilderWorld(m, QString());
    EXPECT_EQ(m.roomList(), RoomCatalogue());
    QDir().mkpath(UserDataFolder());
    WriteBytes(UserRoomFilePath(), std::string("\xFF\xFE\0\0 junk\n\x01\x02\n", 11));
    WriteBytes(SavedProjectsFilePath(), std::string("\0\0\0\n\t\t\t", 7));
    LoadBuilderWorld(m, QString());
    EXPECT_EQ(m.roomList(), RoomCatalogue());
    // A save still records what it can.
    save(m, "pond", "пруд", "pond.ini");
    LoadBuilderWorld(m, QString());
    EXPECT_GE(FindRoomByKey(m.roomList(), "pond"), 0);
}

// A save may add a room before one that is picked: the pick stays on its entry.
TEST_F(BuilderWorldTest, APickedRoomStaysPickedWhenTheListGrows)
{
    WizardModel m;
    const int bridge = FindRoomByKey(m.roomList(), "bridge");
    m.userPicked(Page::DoorIn, Field::FromRoom, bridge);
    const std::string entry = m.doorIn().fromRoom.text;
    int announced = 0;
    QObject::connect(&m, &WizardModel::roomListChanged, [&] { ++announced; });
    m.setBuilderWorld({{"aaa_first", W("первая")}}, {});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(m.doorIn().fromRoom.index, bridge + 1);
    EXPECT_EQ(m.doorIn().fromRoom.text, entry);
    EXPECT_EQ(m.text(Page::DoorIn, Field::FromRoom), entry);
    m.setBuilderWorld({{"aaa_first", W("первая")}}, {});
    EXPECT_EQ(announced, 1) << "the same list is no change";
}

} // namespace
