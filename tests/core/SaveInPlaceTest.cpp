// SPDX-License-Identifier: GPL-3.0-or-later
// The in-place rewrite keeps the old bytes on disk until the new ones are synced, refuses a file
// changed meanwhile, lets one of two savers win cleanly; a kill at any instant of any route leaves
// the file whole (old or new) or its old bytes in the backup beside it.

#include "files/FileError.h"
#include "files/IniFile.h"

#include "core/TestFiles.h"
#include "core/TestSaveCalls.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const std::string kBefore = "[Door]\r\nname0=old\r\nsex=1\r\n; a comment that makes it long\r\n";
const std::string kAfter = "[Door]\r\nname0=b\r\nsex=1\r\n; a comment that makes it long\r\n";

// A backup as the README describes it: a record of the content its save was writing (length and
// SHA-256, as `wc -c` and `sha256sum` show them), then the old bytes.
std::string BackupOf(const std::string& oldBytes, const std::string& newBytes)
{
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(newBytes), QCryptographicHash::Sha256)
            .toHex();
    return "kelvaro-backup new " + std::to_string(newBytes.size()) + " " + hash.toStdString() +
           "\n" + oldBytes;
}

class SaveInPlace : public FileTest
{
protected:
    QString path() const { return pathOf("door.ini"); }
    QString backup() const { return pathOf(".door.ini.kelvaro-backup"); }
    // The file with a second name, which makes the save rewrite it in place.
    void makeLinkedFile()
    {
        for (const QString& entry : FolderEntries(folder()))
            QFile::remove(QDir(folder()).filePath(entry));
        WriteBytes(path(), kBefore);
        ASSERT_EQ(::link(QFile::encodeName(path()).constData(),
                         QFile::encodeName(pathOf("second.ini")).constData()),
                  0);
    }
};

// While the file is rewritten, its old bytes lie synced in the backup; the backup goes once the
// new bytes are synced.
TEST_F(SaveInPlace, TheOldBytesStayOnDiskWhileTheFileIsRewritten)
{
    makeLinkedFile();
    IniFile ini(path());
    ini.writeString("Door", "name0", "b");
    std::string backupDuringRewrite = "<none>";
    int writes = 0;
    ASSERT_TRUE(ini.flush(TestCalls().beforeEachWrite([&] {
        if (++writes == 2) // the first write fills the backup, the second the file
            backupDuringRewrite = ReadBytes(backup());
    })));
    EXPECT_EQ(backupDuringRewrite, BackupOf(kBefore, kAfter));
    EXPECT_EQ(ReadBytes(pathOf("second.ini")), kAfter);
    EXPECT_EQ(FolderEntries(folder()), (QStringList{"door.ini", "second.ini"}));
}

// A write that fails is put right from memory and reported as the disk's refusal; when putting it
// right fails too, the report says so and the backup stays, holding the old bytes.
TEST_F(SaveInPlace, AFailedRestoreIsReportedApartFromACleanFailure)
{
    makeLinkedFile();
    {
        IniFile ini(path());
        ini.writeString("Door", "name0", "b");
        EXPECT_FALSE(ini.flush(TestCalls().failWriteCall(2)));
        EXPECT_EQ(ini.error(), std::errc::no_space_on_device);
        EXPECT_EQ(ReadBytes(path()), kBefore);
        EXPECT_EQ(FolderEntries(folder()), (QStringList{"door.ini", "second.ini"}));
    }
    {
        IniFile ini(path());
        ini.writeString("Door", "name0", "b");
        // The backup, then a few bytes of the new content, then nothing at all.
        EXPECT_FALSE(
            ini.flush(TestCalls().writesFailAfter(BackupOf(kBefore, kAfter).size() + 16)));
        EXPECT_EQ(ini.error(), make_error_code(FileErrc::RestoreFailed));
        EXPECT_EQ(ReadBytes(backup()), BackupOf(kBefore, kAfter));
    }
    // The next save does not take the backup for a leftover of its own.
    IniFile again(path());
    again.writeString("Door", "name0", "c");
    EXPECT_FALSE(again.flush());
    EXPECT_EQ(again.error(), make_error_code(FileErrc::BackupInTheWay));
    EXPECT_EQ(ReadBytes(backup()), BackupOf(kBefore, kAfter));
}

// A backup that could not be removed once the new content was synced is obsolete: the save
// succeeded, and the next save removes the backup and goes on.
TEST_F(SaveInPlace, ABackupLeftBesideACompleteSaveIsRemovedByTheNext)
{
    makeLinkedFile();
    SaveCalls keepBackup = SaveCalls::System();
    keepBackup.unlinkat = [](int folder, const char* name) {
        if (std::strstr(name, "kelvaro-backup")) {
            errno = EIO;
            return -1;
        }
        return ::unlinkat(folder, name, 0);
    };
    {
        IniFile ini(path());
        ini.writeString("Door", "name0", "b");
        ASSERT_TRUE(ini.flush(keepBackup));
    }
    EXPECT_EQ(ReadBytes(path()), kAfter);
    EXPECT_EQ(ReadBytes(backup()), BackupOf(kBefore, kAfter));

    IniFile next(path());
    next.writeString("Door", "name0", "c");
    EXPECT_TRUE(next.flush()) << next.error().message();
    EXPECT_EQ(FolderEntries(folder()), (QStringList{"door.ini", "second.ini"}));
}

// Two files whose names are too long for the plain backup name each keep their own backup: one
// file's torn save does not block the other's, and its backup holds its own bytes.
TEST_F(SaveInPlace, FilesWithLongNamesHaveABackupEach)
{
    const std::string stem(240, 'd');
    const QString first = pathOf((stem + "-1.ini").c_str());
    const QString second = pathOf((stem + "-2.ini").c_str());
    const std::string otherBefore = "[Door]\r\nname0=other\r\n";
    for (const QString& file : {first, second}) {
        WriteBytes(file, file == first ? kBefore : otherBefore);
        ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                         QFile::encodeName(file + ".link").constData()),
                  0);
    }
    {
        IniFile torn(first);
        torn.writeString("Door", "name0", "b");
        EXPECT_FALSE(
            torn.flush(TestCalls().writesFailAfter(BackupOf(kBefore, kAfter).size() + 16)));
        EXPECT_EQ(torn.error(), make_error_code(FileErrc::RestoreFailed));
        EXPECT_EQ(ReadBytes(torn.backupPath()), BackupOf(kBefore, kAfter));
    }
    IniFile other(second);
    other.writeString("Door", "name0", "b");
    EXPECT_TRUE(other.flush()) << other.error().message();
    EXPECT_EQ(ReadBytes(second), "[Door]\r\nname0=b\r\n");
    EXPECT_EQ(ReadBytes(IniFile(first).backupPath()), BackupOf(kBefore, kAfter));
    for (const QString& entry : FolderEntries(folder()))
        EXPECT_LE(QFile::encodeName(entry).size(), 255) << entry.toStdString();
}

// Two savers of one file at once, each with its own change: one saves, the other is told the file
// changed; the file holds exactly the winner's content, never a mix.
TEST_F(SaveInPlace, OfTwoSaversAtOnceOneWinsWhole)
{
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "in place" : "replaced");
        for (int round = 0; round < 10; ++round) {
            makeLinkedFile();
            if (!linked)
                QFile::remove(pathOf("second.ini"));
            IniFile first(path());
            IniFile second(path());
            first.writeString("Door", "name0", std::string(5000, 'x'));
            second.writeString("Door", "name0", std::string(3000, 'y'));
            const pid_t a = ::fork();
            if (a == 0)
                ::_exit(first.flush() ? 0 : 1);
            const pid_t b = ::fork();
            if (b == 0)
                ::_exit(second.flush() ? 0 : 1);
            int statusA = 0, statusB = 0;
            ::waitpid(a, &statusA, 0);
            ::waitpid(b, &statusB, 0);
            const bool savedA = WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0;
            const bool savedB = WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0;
            ASSERT_NE(savedA, savedB) << "exactly one saver wins";
            const std::string value = savedA ? std::string(5000, 'x') : std::string(3000, 'y');
            EXPECT_EQ(ReadBytes(path()), "[Door]\r\nname0=" + value +
                                             "\r\nsex=1\r\n; a comment that makes it long\r\n");
        }
    }
}

// With SIGXFSZ at its default, a file-size limit would end the program in the middle of a save;
// the save ignores the signal meanwhile and fails instead. Run in a child of its own, where
// nothing else ignores the signal.
TEST_F(SaveInPlace, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "replaced");
        makeLinkedFile();
        if (!linked)
            QFile::remove(pathOf("second.ini"));
        EXPECT_TRUE(InChildProcess([this] {
            std::signal(SIGXFSZ, SIG_DFL);
            const struct rlimit limit = {10, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            IniFile ini(path());
            ini.writeString("Door", "name0", "b");
            return !ini.flush() && ini.error() == std::errc::file_too_large;
        }));
        EXPECT_EQ(ReadBytes(path()), kBefore);
    }
}

// What a kill at each instant of each route leaves: the file holds its old or its new content,
// or (in place only) the backup beside it holds the old content. What the next save does: it
// refuses only a torn file; a backup beside an old or a complete new file, and scratch files, are
// removed. The table is printed for the record.
TEST_F(SaveInPlace, AKillAtAnyInstantLeavesTheFileWholeOrItsBackup)
{
    struct Route {
        const char* name;
        bool existing;
        bool linked;
        TestCalls calls;
    };
    const Route routes[] = {
        {"new, unnamed", false, false, TestCalls()},
        {"new, scratch name", false, false, TestCalls().noUnnamedFiles()},
        {"new, scratch + link", false, false,
         TestCalls().noUnnamedFiles().noRenameWithoutReplace()},
        {"new, directly", false, false,
         TestCalls().noUnnamedFiles().noHardLinks().noRenameWithoutReplace()},
        {"replace, unnamed", true, false, TestCalls()},
        {"replace, scratch name", true, false, TestCalls().noUnnamedFiles()},
        {"in place", true, true, TestCalls()},
    };
    const QRegularExpression number(QStringLiteral("-[0-9]+$"));
    for (const Route& route : routes) {
        for (int instant = 1;; ++instant) {
            SCOPED_TRACE(std::string(route.name) + ", call " + std::to_string(instant));
            for (const QString& entry : FolderEntries(folder()))
                QFile::remove(QDir(folder()).filePath(entry));
            if (route.existing) {
                WriteBytes(path(), kBefore);
            }
            if (route.linked) {
                ASSERT_EQ(::link(QFile::encodeName(path()).constData(),
                                 QFile::encodeName(pathOf("second.ini")).constData()),
                          0);
            }
            IniFile ini(path());
            ini.writeString("Door", "name0", "b");
            int tell[2];
            ASSERT_EQ(::pipe(tell), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                TestCalls calls = route.calls;
                calls.beforeEachCall([instant, &tell](int n, const char* name) {
                    if (n == instant) {
                        [[maybe_unused]] const ssize_t told = ::write(tell[1], name, strlen(name));
                        ::_exit(9); // as a kill: nothing more runs
                    }
                });
                ::_exit(ini.flush(calls) ? 0 : 1);
            }
            ::close(tell[1]);
            char name[64] = {};
            [[maybe_unused]] const ssize_t got = ::read(tell[0], name, sizeof name - 1);
            ::close(tell[0]);
            const std::string call = name;
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 0)
                break; // the save ran to its end before this instant
            ASSERT_EQ(WEXITSTATUS(status), 9);
            const std::string held = ReadBytes(path());
            const std::string newContent = route.existing ? kAfter : "[Door]\r\nname0=b\r\n";
            const char* state = held == kBefore                          ? "old"
                                : held == newContent                     ? "new"
                                : route.existing                         ? "torn"
                                : held == "<unreadable>"                 ? "absent"
                                                                         : "partial";
            QStringList beside = FolderEntries(folder());
            beside.removeAll(QStringLiteral("door.ini"));
            beside.removeAll(QStringLiteral("second.ini"));
            beside.replaceInStrings(number, QStringLiteral("-N"));
            // What the next save of the file does in this state.
            const std::string backupHeld = ReadBytes(backup());
            IniFile next(path());
            next.writeString("Door", "name0", "c");
            const bool nextSaved = next.flush();
            QStringList after = FolderEntries(folder());
            after.removeAll(QStringLiteral("door.ini"));
            after.removeAll(QStringLiteral("second.ini"));
            std::cout << "[kill] " << route.name << " | before call " << instant << " (" << call
                      << ") | file " << state << " | beside: " << beside.join(", ").toStdString()
                      << " | next save: "
                      << (nextSaved ? "saves" : "refused: " + next.error().message()) << '\n';

            if (std::string(state) == "partial") {
                // Only where the file system offers neither hard links nor a rename that keeps
                // a name: the new file is written under its own name, and nothing old is lost.
                EXPECT_EQ(std::string(route.name), "new, directly");
                continue;
            }
            if (std::string(state) == "torn") {
                // The file may be torn: the backup holds the old bytes, and the next save
                // refuses until the user looked at it.
                EXPECT_EQ(backupHeld, BackupOf(kBefore, kAfter)) << "a torn file has its backup";
                EXPECT_FALSE(nextSaved);
                EXPECT_EQ(next.error(), make_error_code(FileErrc::BackupInTheWay));
                continue;
            }
            // Old or new: a backup left beside it guards nothing (old) or is obsolete (new, the
            // killed save had finished writing), and the next save clears what was left.
            EXPECT_TRUE(nextSaved) << next.error().message();
            EXPECT_EQ(after, QStringList{});
        }
    }
}

} // namespace
