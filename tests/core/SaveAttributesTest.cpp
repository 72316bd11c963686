// SPDX-License-Identifier: GPL-3.0-or-later
// A saved file keeps what the file system keeps about it beside its bytes: its own permissions
// (never the folder's default access list), its extended attributes; and a late close error
// after a good sync is no failure.

#include "files/IniFile.h"

#include "core/TestFiles.h"
#include "core/TestSaveCalls.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

namespace
{

const std::string kBefore = "[Door]\r\nname0=a\r\n";
const std::string kAfter = "[Door]\r\nname0=b\r\n";

bool Save(const QString& path, const SaveCalls& calls = SaveCalls::System())
{
    IniFile ini(path);
    ini.writeString("Door", "name0", "b");
    return ini.flush(calls);
}

// A POSIX access list in the form the kernel takes as an extended attribute: a version, then
// (tag, permissions, id) entries.
std::string AccessList(const std::vector<std::array<std::uint32_t, 3>>& entries)
{
    std::string blob;
    const auto put = [&blob](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            blob += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto& e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return blob;
}

using SaveAttributes = FileTest;

// The folder's default access list grants a listed user write access and takes it from the owning
// group; a file the save replaces still has exactly its own mode and no access list.
TEST_F(SaveAttributes, TheFolderDefaultAccessListIsNotTaken)
{
    constexpr std::uint32_t userObj = 0x01, user = 0x02, groupObj = 0x04, mask = 0x10, other = 0x20;
    const std::string defaults = AccessList({{userObj, 6, 0xFFFFFFFF},
                                             {user, 6, 65534},
                                             {groupObj, 4, 0xFFFFFFFF},
                                             {mask, 6, 0xFFFFFFFF},
                                             {other, 0, 0xFFFFFFFF}});
    const QByteArray folderName = QFile::encodeName(folder());
    if (::setxattr(folderName.constData(), "system.posix_acl_default", defaults.data(),
                   defaults.size(), 0) != 0)
        GTEST_SKIP() << "this file system has no access lists: " << std::strerror(errno);
    const QString path = pathOf("door.ini");
    WriteBytes(path, kBefore);
    const QByteArray native = QFile::encodeName(path);
    ::removexattr(native.constData(), "system.posix_acl_access"); // a file of its own permissions
    ASSERT_EQ(::chmod(native.constData(), 0664), 0);

    ASSERT_TRUE(Save(path));
    EXPECT_EQ(ReadBytes(path), kAfter);
    struct stat st;
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_LT(::getxattr(native.constData(), "system.posix_acl_access", nullptr, 0), 0);
}

// File-manager tags and comments stay, whether the file is replaced or, when an attribute cannot
// be copied, rewritten in place.
TEST_F(SaveAttributes, ExtendedAttributesStay)
{
    struct Case {
        const char* what;
        TestCalls calls;
    };
    for (const Case& c : {Case{"copied to the new file", TestCalls()},
                          Case{"rewritten in place", TestCalls().noAttributeCopies()}}) {
        SCOPED_TRACE(c.what);
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        WriteBytes(path, kBefore);
        const QByteArray native = QFile::encodeName(path);
        if (::setxattr(native.constData(), "user.xdg.tags", "red", 3, 0) != 0)
            GTEST_SKIP() << "this file system has no user attributes";
        ASSERT_TRUE(Save(path, c.calls));
        EXPECT_EQ(ReadBytes(path), kAfter);
        char value[16] = {};
        EXPECT_EQ(::getxattr(native.constData(), "user.xdg.tags", value, sizeof value), 3);
        EXPECT_STREQ(value, "red");
        EXPECT_EQ(FolderEntries(folder()), QStringList{"door.ini"});
    }
}

// close() failing after a good sync (as on some network file systems) changes nothing on the
// disk: the save reports what is true, that it saved.
TEST_F(SaveAttributes, ALateCloseErrorAfterAGoodSyncIsNoFailure)
{
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        const QString path = pathOf("door.ini");
        QFile::remove(path);
        if (existing) {
            WriteBytes(path, kBefore);
        }
        EXPECT_TRUE(Save(path, TestCalls().closeFails()));
        EXPECT_EQ(ReadBytes(path), kAfter);
    }
}

} // namespace
