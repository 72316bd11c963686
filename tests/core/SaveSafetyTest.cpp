// SPDX-License-Identifier: GPL-3.0-or-later
// Saves on an unkind file system: full disks, links, special files, other owners, read-only files.

#include "files/IniFile.h"

#include "core/TestFiles.h"
#include "core/TestSaveCalls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

struct stat StatOf(const QString& path)
{
    struct stat st = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The old file's bytes, a save of a changed key and a new section; what a save must produce.
const std::string kBefore = "[Door]\r\nname0=a\r\nsex=1\r\n";
const std::string kAfter = "[Door]\r\nname0=b\r\nsex=1\r\n[Room]\r\nid=r\r\n";

bool Save(const QString& path, const SaveCalls& calls = SaveCalls::System())
{
    IniFile ini(path);
    ini.writeString("Door", "name0", "b");
    ini.writeString("Room", "id", "r");
    return ini.flush(calls);
}

using SaveSafety = FileTest;

// A write the system refuses (here the file-size limit, as a full disk would) fails the save and
// leaves every name of the file with its old bytes, whichever way the save goes.
TEST_F(SaveSafety, RefusedWriteFailsTheSaveAndKeepsTheFile)
{
    struct Case {
        const char* what;
        rlim_t limit;
        bool hardLink; // a second name makes the save rewrite the file in place
        bool existing;
    };
    const Case cases[] = {
        {"no byte allowed", 0, false, true},
        {"limit inside the new content", kBefore.size() + 2, false, true},
        {"no byte allowed, linked file", 0, true, true},
        {"limit inside the new content, linked file", kBefore.size() + 2, true, true},
        {"no byte allowed, new file", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = pathOf("door.ini");
        const QString other = pathOf("other-name.ini");
        QFile::remove(path);
        QFile::remove(other);
        if (c.existing) {
            WriteBytes(path, kBefore);
        }
        if (c.hardLink) {
            ASSERT_EQ(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                0);
        }
        const QStringList entries = FolderEntries(folder());

        bool saved = true;
        ASSERT_TRUE(WithFileSizeLimit(c.limit, [&] { saved = Save(path); }));

        EXPECT_FALSE(saved);
        if (c.existing) {
            EXPECT_EQ(ReadBytes(path), kBefore);
        }
        if (c.hardLink) {
            EXPECT_EQ(ReadBytes(other), kBefore);
        }
        EXPECT_EQ(FolderEntries(folder()), entries) << "nothing is left beside the file";
    }
}

// mkdir -p L/real/sub; ln -s real/sub L/alias; ln -s ../target.ini L/real/sub/link.ini: the
// system resolves L/alias/link.ini to L/real/target.ini, so that is the file read and saved.
TEST_F(SaveSafety, RelativeLinkReachedThroughALinkedFolderSavesTheFileItReads)
{
    ASSERT_TRUE(QDir(folder()).mkpath("L/real/sub"));
    ASSERT_TRUE(QFile::link("real/sub", pathOf("L/alias")));
    ASSERT_TRUE(QFile::link("../target.ini", pathOf("L/real/sub/link.ini")));
    WriteBytes(pathOf("L/target.ini"), "[Other]\r\nk=wrong file\r\n");
    WriteBytes(pathOf("L/real/target.ini"), kBefore);

    IniFile ini(pathOf("L/alias/link.ini"));
    EXPECT_EQ(ini.readString("Door", "name0", "<absent>"), "a");
    ASSERT_TRUE(Save(pathOf("L/alias/link.ini")));
    EXPECT_EQ(ReadBytes(pathOf("L/real/target.ini")), kAfter);
    EXPECT_EQ(ReadBytes(pathOf("L/target.ini")), "[Other]\r\nk=wrong file\r\n");
    EXPECT_TRUE(QFileInfo(pathOf("L/real/sub/link.ini")).isSymLink());
    EXPECT_EQ(FolderEntries(pathOf("L/real")), (QStringList{"sub", "target.ini"}));

    // A dangling link through the linked folder creates the file where the system would.
    ASSERT_TRUE(QFile::link("../new.ini", pathOf("L/real/sub/new-link.ini")));
    ASSERT_TRUE(Save(pathOf("L/alias/new-link.ini")));
    EXPECT_EQ(ReadBytes(pathOf("L/real/new.ini")), "[Door]\r\nname0=b\r\n[Room]\r\nid=r\r\n");
    EXPECT_FALSE(QFileInfo::exists(pathOf("L/new.ini")));
}

// A pipe, a device or a socket is refused at once: no read blocks, nothing is read whole.
TEST_F(SaveSafety, PathThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = pathOf("pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zeroLink = pathOf("zero.ini");
    ASSERT_TRUE(QFile::link("/dev/zero", zeroLink));
    const QString socketPath = pathOf("socket.ini");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<std::size_t>(socketName.size()), sizeof address.sun_path);
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    for (const QString& path : {fifo, zeroLink, QStringLiteral("/dev/zero"), socketPath}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(InChildProcess([&path] {
            IniFile ini(path);
            if (ini.readString("Door", "name0", "<absent>") != "<absent>")
                return false;
            ini.writeString("Door", "name0", "b");
            return !ini.flush();
        }, 5));
    }
    ::close(sock);
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(zeroLink).st_mode));
    EXPECT_TRUE(S_ISSOCK(StatOf(socketPath).st_mode));
}

// A file whose mode has no write bit is not written, whoever saves, root included; its mode
// stays. A file that is written keeps its mode exactly.
TEST_F(SaveSafety, ReadOnlyFileIsNotWrittenForAnyone)
{
    for (const mode_t mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        const QString path = pathOf("read-only.ini");
        QFile::remove(path);
        WriteBytes(path, kBefore);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        EXPECT_FALSE(Save(path));
        EXPECT_EQ(ReadBytes(path), kBefore);
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    for (const mode_t mode : {0600, 0640, 0664, 0755, 02664, 0200}) {
        SCOPED_TRACE(mode);
        const QString path = pathOf("writable.ini");
        QFile::remove(path);
        WriteBytes(path, kBefore);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (mode == 0200 && ::geteuid() != 0)
            continue; // only root reads a file without a read bit
        EXPECT_TRUE(Save(path));
        EXPECT_EQ(ReadBytes(path), kAfter);
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    }
}

// A file with a second name is rewritten in place: both names show the save, and a failure puts
// the old bytes back under both.
TEST_F(SaveSafety, HardLinkedFileStaysOneFile)
{
    const QString path = pathOf("door.ini");
    const QString other = pathOf("second name.ini");
    WriteBytes(path, kBefore);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t inode = StatOf(path).st_ino;

    EXPECT_FALSE(Save(path, TestCalls().writesFailAfter(kAfter.size() / 2)));
    EXPECT_EQ(ReadBytes(other), kBefore);

    ASSERT_TRUE(Save(path));
    EXPECT_EQ(ReadBytes(other), kAfter);
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);

    // A shorter content cuts the file; a failure then brings back the longer old one.
    {
        IniFile ini(other);
        ini.writeString("Room", "id", "");
        EXPECT_FALSE(ini.flush(TestCalls().writesFailAfter(kAfter.size() / 2)));
    }
    EXPECT_EQ(ReadBytes(path), kAfter);
    {
        IniFile ini(other);
        ini.writeString("Room", "id", "");
        ASSERT_TRUE(ini.flush());
    }
    EXPECT_EQ(ReadBytes(path), "[Door]\r\nname0=b\r\nsex=1\r\n[Room]\r\nid=\r\n");
    EXPECT_EQ(FolderEntries(folder()), (QStringList{"door.ini", "second name.ini"}));
}

// root saving another user's file: the new file is given the old owner and group, and replaces
// the old one atomically.
TEST_F(SaveSafety, RootKeepsTheOwnerOfASharedFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (!nobody || !nogroup)
        GTEST_SKIP() << "no user nobody or group nogroup";
    const QString path = pathOf("shared.ini");
    WriteBytes(path, kBefore);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), nobody->pw_uid, nogroup->gr_gid), 0);
    ASSERT_EQ(::chmod(native.constData(), 0664), 0);

    const ino_t inode = StatOf(path).st_ino;

    EXPECT_TRUE(Save(path));
    EXPECT_EQ(ReadBytes(path), kAfter);
    const struct stat st = StatOf(path);
    EXPECT_NE(st.st_ino, inode) << "replaced by a new file, not rewritten";
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nogroup->gr_gid);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// A member of the file's group saving a root:staff 664 file may not give a new file to root, so
// the file is rewritten in place: owner, group and mode stay, and a failure restores the old bytes.
TEST_F(SaveSafety, GroupMemberSavesASharedFileInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    const group* staff = ::getgrnam("staff");
    if (!nobody || !nogroup || !staff)
        GTEST_SKIP() << "no user nobody or group nogroup or staff";
    // The saver reaches the folder and may add files to it: only the file's owner is in the way.
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0777), 0);
    for (QString at = folder(); at != QStringLiteral("/"); at = QFileInfo(at).path()) {
        if ((StatOf(at).st_mode & 0001) == 0) {
            GTEST_SKIP() << "a parent folder is closed to other users";
        }
    }
    const QString path = pathOf("shared.ini");
    WriteBytes(path, kBefore);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), 0, staff->gr_gid), 0);
    ASSERT_EQ(::chmod(native.constData(), 0664), 0);
    const ino_t inode = StatOf(path).st_ino;

    const auto asGroupMember = [&](bool interrupted) {
        return InChildProcess([&] {
            const gid_t groups[] = {staff->gr_gid};
            if (::setgroups(1, groups) != 0 || ::setgid(nogroup->gr_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                return false;
            return Save(path, interrupted ? TestCalls().writesFailAfter(kAfter.size() / 2)
                                          : TestCalls()) != interrupted;
        });
    };
    EXPECT_TRUE(asGroupMember(true));
    EXPECT_EQ(ReadBytes(path), kBefore);
    EXPECT_TRUE(asGroupMember(false));
    EXPECT_EQ(ReadBytes(path), kAfter);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, staff->gr_gid);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(FolderEntries(folder()), QStringList{"shared.ini"});
}

// While the new content is written, no temporary name lies beside the file, so a kill at that
// moment leaves nothing behind (where the file system has unnamed files).
TEST_F(SaveSafety, NoTemporaryNameWhileWriting)
{
    const int probe = ::open(QFile::encodeName(folder()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    ::close(probe);

    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        if (existing) {
            WriteBytes(path, kBefore);
        }
        QStringList during;
        ASSERT_TRUE(Save(path, TestCalls().beforeEachWrite([&] { during = FolderEntries(folder()); })));
        EXPECT_EQ(during, existing ? QStringList{"door.ini"} : QStringList{});
        EXPECT_EQ(FolderEntries(folder()), QStringList{"door.ini"});
        EXPECT_EQ(ReadBytes(path), existing ? kAfter : "[Door]\r\nname0=b\r\n[Room]\r\nid=r\r\n");
    }
}

} // namespace
