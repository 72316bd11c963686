// SPDX-License-Identifier: GPL-3.0-or-later
// The save writes only the file it read, and finds a way on every disk: links planted after the
// read, file systems without unnamed files, hard links or no-replace renames, no /proc, names near
// the length limit, bind-mounted files.

#include "files/FileError.h"
#include "files/IniFile.h"

#include "core/TestFiles.h"
#include "core/TestSaveCalls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const std::string kBefore = "[Door]\r\nname0=a\r\n";
const std::string kAfter = "[Door]\r\nname0=b\r\n";
const std::string kNew = "[Door]\r\nname0=b\r\n";

struct stat StatOf(const QString& path)
{
    struct stat st = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

using SaveRoutes = FileTest;

// Another user swaps the name for a link between the read and the save (a sticky folder such as
// /tmp): the save writes nothing through it, creates nothing where it points, and says why.
TEST_F(SaveRoutes, ALinkPlantedAfterTheReadIsNeverWrittenThrough)
{
    ASSERT_TRUE(QDir(folder()).mkpath("victim"));
    const QString victim = pathOf("victim/owned.ini");
    WriteBytes(victim, "[Secret]\r\nkeep=1\r\n");
    const QString planted = pathOf("victim/planted.ini");

    struct Case {
        const char* what;
        bool existed; // the name held a file when it was read
        QString linkTo;
    };
    for (const Case& c : {Case{"existing file swapped for a link", true, victim},
                          Case{"free name taken by a link", false, victim},
                          Case{"free name taken by a dangling link", false, planted},
                          Case{"existing file swapped for a dangling link", true, planted}}) {
        SCOPED_TRACE(c.what);
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        if (c.existed) {
            WriteBytes(path, kBefore);
        }
        IniFile ini(path);
        ini.writeString("Door", "name0", "b");
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(c.linkTo, path));

        EXPECT_FALSE(ini.flush());
        EXPECT_EQ(ini.error(), make_error_code(FileErrc::ChangedMeanwhile));
        EXPECT_EQ(ReadBytes(victim), "[Secret]\r\nkeep=1\r\n");
        EXPECT_FALSE(QFileInfo::exists(planted));
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(FolderEntries(pathOf("victim")), QStringList{"owned.ini"});
        QFile::remove(path);
    }
}

// The folder itself swapped for a link after the read: the save goes to the folder read.
TEST_F(SaveRoutes, AFolderSwappedAfterTheReadDoesNotSteerTheSave)
{
    ASSERT_TRUE(QDir(folder()).mkpath("work"));
    ASSERT_TRUE(QDir(folder()).mkpath("elsewhere"));
    WriteBytes(pathOf("work/door.ini"), kBefore);
    IniFile ini(pathOf("work/door.ini"));
    ini.writeString("Door", "name0", "b");
    ASSERT_TRUE(QDir(folder()).rename("work", "moved"));
    ASSERT_TRUE(QFile::link(pathOf("elsewhere"), pathOf("work")));

    EXPECT_TRUE(ini.flush());
    EXPECT_EQ(ReadBytes(pathOf("moved/door.ini")), kAfter);
    EXPECT_EQ(FolderEntries(pathOf("elsewhere")), QStringList{});
}

// A file changed by another program between the read and the save is not written over.
TEST_F(SaveRoutes, AFileChangedSinceTheReadIsRefused)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "rewritten in place" : "replaced");
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        QFile::remove(pathOf("second.ini"));
        WriteBytes(path, kBefore);
        if (linked) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                             QFile::encodeName(pathOf("second.ini")).constData()),
                      0);
        }
        IniFile ini(path);
        ini.writeString("Room", "id", "r");
        // Same file, same size, other bytes: only the content tells.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(14);
        file.write("z");
        file.close();

        EXPECT_FALSE(ini.flush());
        EXPECT_EQ(ini.error(), make_error_code(FileErrc::ChangedMeanwhile));
        EXPECT_EQ(ReadBytes(path), "[Door]\r\nname0=z\r\n");
    }
}

// A read that fails under the lock, where the save checks the file still holds what was read, is
// reported as the system's error, not as a change by another program. The descriptor the save
// gets cannot be read from, as a disk that fails would answer.
TEST_F(SaveRoutes, AReadErrorUnderTheLockIsReportedAsSuch)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "rewritten in place" : "replaced");
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        QFile::remove(pathOf("second.ini"));
        WriteBytes(path, kBefore);
        if (linked) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                             QFile::encodeName(pathOf("second.ini")).constData()),
                      0);
        }
        SaveCalls unreadable = SaveCalls::System();
        unreadable.openat = [](int folder, const char* name, int flags, mode_t mode) {
            if ((flags & O_ACCMODE) == O_RDWR && !(flags & O_CREAT))
                flags = (flags & ~O_ACCMODE) | O_WRONLY;
            return ::openat(folder, name, flags, mode);
        };
        IniFile ini(path);
        ini.writeString("Door", "name0", "b");
        EXPECT_FALSE(ini.flush(unreadable));
        EXPECT_EQ(ini.error(), std::errc::bad_file_descriptor);
        EXPECT_EQ(ReadBytes(path), kBefore);
    }
}

// A route this file system or saver does not offer is no failure: the next one saves, and nothing
// is left beside the file. FAT and exFAT (no hard links) cannot be mounted in the test sandbox, so
// their answers come through the calls.
TEST_F(SaveRoutes, AnUnavailableRouteFallsBackToTheNext)
{
    struct Case {
        const char* what;
        TestCalls calls;
    };
    const std::string longName = std::string(240, 'n') + ".ini"; // the scratch name would not fit
    const Case cases[] = {
        {"no unnamed files", TestCalls().noUnnamedFiles()},
        {"no /proc", TestCalls().noProc()},
        {"no hard links (FAT)", TestCalls().noHardLinks()},
        {"no hard links, no unnamed files", TestCalls().noHardLinks().noUnnamedFiles()},
        {"no hard links, no no-replace rename",
         TestCalls().noHardLinks().noUnnamedFiles().noRenameWithoutReplace()},
        {"bind-mounted file", TestCalls().boundFile()},
        {"bind-mounted file, no unnamed files", TestCalls().boundFile().noUnnamedFiles()},
    };
    for (const Case& c : cases) {
        for (const std::string& name : {std::string("door.ini"), longName}) {
            for (const bool existing : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (existing ? ", existing " : ", new ") +
                             std::to_string(name.size()));
                const QString path = pathOf(name.c_str());
                for (const QString& entry : FolderEntries(folder()))
                    QFile::remove(QDir(folder()).filePath(entry));
                if (existing) {
                    WriteBytes(path, kBefore);
                    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
                }
                IniFile ini(path);
                ini.writeString("Door", "name0", "b");
                EXPECT_TRUE(ini.flush(c.calls)) << ini.error().message();
                EXPECT_EQ(ReadBytes(path), existing ? kAfter : kNew);
                if (existing) {
                    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
                }
                EXPECT_EQ(FolderEntries(folder()), QStringList{QString::fromStdString(name)});
            }
        }
    }
}

// A real write failure is no unavailable route: it fails the save on the first route, and the
// error carries the system's reason.
TEST_F(SaveRoutes, AFullDiskFailsTheSaveWithItsReason)
{
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        if (existing) {
            WriteBytes(path, kBefore);
        }
        IniFile ini(path);
        ini.writeString("Door", "name0", "b");
        EXPECT_FALSE(ini.flush(TestCalls().writesFailAfter(3)));
        EXPECT_EQ(ini.error(), std::errc::no_space_on_device);
        EXPECT_EQ(ReadBytes(path), existing ? kBefore : "<unreadable>");
        EXPECT_EQ(FolderEntries(folder()), existing ? QStringList{"door.ini"} : QStringList{});
    }
}

} // namespace
