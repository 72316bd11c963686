// SPDX-License-Identifier: GPL-3.0-or-later
// Saves in a sticky folder everyone may write to (as /tmp), where another user plants links and
// files: a link of theirs is never followed, and nothing they leave where a backup goes blocks or
// hangs a save. The other user is real: a child process that drops to an unprivileged user id.

#include "files/DoorTemplates.h"
#include "files/FileError.h"
#include "files/IniFile.h"

#include "core/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <optional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const std::string kBefore = "[Door]\r\nname0=a\r\n";
const std::string kAfter = "[Door]\r\nname0=b\r\n";

constexpr uid_t kNobody = 65534;
constexpr uid_t kStranger = 54321; // a second unprivileged user, with no account

// Runs `body` in a child process as the user `uid` (and the group of the same number); a child
// still running after `seconds` counts as a failure.
bool AsUser(uid_t uid, const std::function<bool()>& body, unsigned seconds = 20)
{
    return InChildProcess(
        [&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                return false;
            return body();
        },
        seconds);
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

bool Link(const QString& target, const QString& link)
{
    return ::symlink(Native(target).constData(), Native(link).constData()) == 0;
}

// A save of the file; its error when it fails.
std::error_code SaveError(const QString& path, const SaveCalls& calls = SaveCalls::System(),
                          const char* value = "b")
{
    IniFile ini(path);
    ini.writeString("Door", "name0", value);
    return ini.flush(calls) ? std::error_code() : ini.error();
}

// The scratch folder open to everyone, with "shared" in it: sticky and world-writable, root's.
class SharedFolder : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is made real only where the tests run as root";
        ASSERT_EQ(::chmod(Native(folder()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("shared")));
        ASSERT_EQ(::chmod(Native(shared("")).constData(), 01777), 0);
    }

    QString shared(const char* name) const
    {
        return pathOf("shared/") + QString::fromUtf8(name);
    }
};

// A link another user made in the shared folder (to a file, to a folder, dangling) is refused
// for the read and the save, whoever saves, and nothing is written or created where it points. A
// link of the saver's own, or of the folder's owner, is followed as the system follows it.
TEST_F(SharedFolder, ALinkAnotherUserMadeIsNeverFollowed)
{
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("target-folder")));
    const QString victim = pathOf("victim.ini");
    const QString chosen = pathOf("chosen-by-them.ini");
    struct Case {
        const char* what;
        uid_t planter;     // who made the link
        uid_t saver;       // who reads and saves through it
        const char* link;  // in the shared folder
        QString linkTo;
        const char* saved; // the path saved, under the shared folder
        bool followed;
    };
    const Case cases[] = {
        {"to root's file", kNobody, 0, "to-passwd.ini", victim, "to-passwd.ini", false},
        {"dangling", kNobody, 0, "dangling.ini", chosen, "dangling.ini", false},
        {"to a folder", kNobody, 0, "to-folder", pathOf("target-folder"), "to-folder/door.ini",
         false},
        {"another user's, to an unprivileged saver's file", kStranger, kNobody, "theirs.ini",
         victim, "theirs.ini", false},
        {"the saver's own", 0, 0, "mine.ini", victim, "mine.ini", true},
        {"the folder owner's, for another saver", 0, kNobody, "owners.ini", victim, "owners.ini",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(victim, kBefore);
        ASSERT_EQ(::chmod(Native(victim).constData(), c.saver == 0 ? 0644 : 0666), 0);
        QFile::remove(chosen);
        QDir(pathOf("target-folder")).removeRecursively();
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("target-folder")));
        const QString link = shared(c.link);
        ASSERT_TRUE(c.planter == 0 ? Link(c.linkTo, link)
                                   : AsUser(c.planter, [&] { return Link(c.linkTo, link); }));
        const QString path = shared(c.saved);

        const auto readAndSave = [&path, &c] {
            IniFile ini(path);
            const bool refusedRead = ini.readStatus() == FileReadStatus::Failed &&
                                     ini.error() == make_error_code(FileErrc::ForeignLink);
            ini.writeString("Door", "name0", "b");
            const bool saved = ini.flush();
            const bool refusedSave = ini.error() == make_error_code(FileErrc::ForeignLink);
            return c.followed ? saved : refusedRead && !saved && refusedSave;
        };
        EXPECT_TRUE(c.saver == 0 ? readAndSave() : AsUser(c.saver, readAndSave));
        EXPECT_EQ(ReadBytes(victim), c.followed ? kAfter : kBefore);
        EXPECT_FALSE(QFileInfo::exists(chosen));
        EXPECT_EQ(FolderEntries(pathOf("target-folder")), QStringList{});
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        QFile::remove(link);
    }
}

// Another user leaves something where the backup of an in-place save of the owner's file goes:
// the owner's save never waits on it, never takes it for an interrupted save's backup, never goes
// on without a backup because of it; it is refused with its own reason, and the file and the
// planted thing stay as they were. The hard link makes the save rewrite the file in place.
TEST_F(SharedFolder, WhatAnotherUserLeavesWhereTheBackupGoesNeitherHangsNorPassesForABackup)
{
    const QString file = shared("door.ini");
    const QString backup = shared(".door.ini.kelvaro-backup");
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"a pipe", [&] { return ::mkfifo(Native(backup).constData(), 0666) == 0; }},
        {"a file others can read", [&] {
             WriteBytes(backup, "[Door]\r\nname0=planted\r\n");
             return ::chmod(Native(backup).constData(), 0644) == 0;
         }},
        {"a file only they can read", [&] {
             WriteBytes(backup, "[Door]\r\nname0=planted\r\n");
             return ::chmod(Native(backup).constData(), 0600) == 0;
         }},
        {"a link", [&] { return Link(pathOf("elsewhere.ini"), backup); }},
        {"a folder", [&] { return ::mkdir(Native(backup).constData(), 0755) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AsUser(kNobody, [&] {
            WriteBytes(file, kBefore);
            return ::link(Native(file).constData(), Native(shared("second.ini")).constData()) == 0;
        }));
        ASSERT_TRUE(AsUser(kStranger, c.plant));
        const QFileInfo planted(backup);
        EXPECT_TRUE(AsUser(
            kNobody,
            [&] { return SaveError(file) == make_error_code(FileErrc::BackupNameTaken); }, 5))
            << "the save hung, or went on, or gave another reason";
        EXPECT_EQ(ReadBytes(file), kBefore);
        EXPECT_TRUE(QFileInfo(backup).isSymLink() || QFileInfo::exists(backup));
        struct stat st = {};
        EXPECT_EQ(::lstat(Native(backup).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, kStranger);
        EXPECT_FALSE(QFileInfo::exists(pathOf("elsewhere.ini")));
        for (const QString& entry : FolderEntries(shared("")))
            if (!QDir(shared("")).remove(entry))
                QDir(shared("")).rmdir(entry);
    }
}

// Root's save of another user's file, stopped after its backup was made, leaves the backup to the
// file's owner: they can read it to recover, and their own next save finds it (and refuses, since
// the file is torn) instead of going on without a backup.
TEST_F(SharedFolder, ABackupRootLeavesBelongsToTheFilesOwner)
{
    const QString file = shared("door.ini");
    ASSERT_TRUE(AsUser(kNobody, [&] {
        WriteBytes(file, kBefore);
        return ::link(Native(file).constData(), Native(shared("second.ini")).constData()) == 0;
    }));
    SaveCalls stopsAfterTheBackup = SaveCalls::System();
    auto writes = std::make_shared<int>(0);
    stopsAfterTheBackup.pwrite = [writes](int fd, const void* data, std::size_t size,
                                          off_t offset) -> ssize_t {
        if (++*writes == 1)
            return ::pwrite(fd, data, size, offset); // the backup
        if (*writes == 2)
            return ::pwrite(fd, data, 16, offset); // a part of the new content, then the end
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(SaveError(file, stopsAfterTheBackup, "a longer name"),
              make_error_code(FileErrc::RestoreFailed));
    const QString backup = shared(".door.ini.kelvaro-backup");
    EXPECT_EQ(QFileInfo(backup).ownerId(), kNobody);
    EXPECT_EQ(QFileInfo(backup).groupId(), kNobody);
    EXPECT_TRUE(AsUser(kNobody, [&] { return ReadBytes(backup).find(kBefore) != std::string::npos; }));
    EXPECT_TRUE(AsUser(kNobody,
                       [&] { return SaveError(file) == make_error_code(FileErrc::BackupInTheWay); }));
}

// Saved through a link, the message names the backup beside the file the link leads to.
TEST_F(SharedFolder, TheMessageNamesTheBackupBesideTheFileALinkLeadsTo)
{
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("real")));
    const QString file = pathOf("real/door.ini");
    WriteBytes(file, kBefore);
    ASSERT_EQ(::link(Native(file).constData(), Native(pathOf("real/second.ini")).constData()), 0);
    ASSERT_TRUE(Link(file, shared("door.ini")));
    WriteBytes(pathOf("real/.door.ini.kelvaro-backup"), "[Door]\r\nname0=torn\r\n");

    WizardModel model;
    const std::optional<FileError> error = SaveDoorTemplate(model, Page::DoorIn, shared("door.ini"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, make_error_code(FileErrc::BackupInTheWay));
    EXPECT_EQ(error->backup,
              QDir::toNativeSeparators(QFileInfo(pathOf("real")).canonicalFilePath() +
                                       "/.door.ini.kelvaro-backup"));
}

} // namespace
