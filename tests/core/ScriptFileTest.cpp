// SPDX-License-Identifier: GPL-3.0-or-later
// The script kept as a file: the bytes written, appending after what a file already holds, and
// the files an append refuses.

#include "files/ScriptFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

class ScriptFileTest : public FileTest
{
protected:
    QString path(const char* name = "zone.txt") const { return pathOf(name); }

    const std::string script = Crlf({"!локсоз 1 поляна", "+с", "+з"});
};

TEST_F(ScriptFileTest, ANewFileHoldsExactlyTheScriptEitherWay)
{
    for (const ScriptWrite how : {ScriptWrite::Replace, ScriptWrite::Append}) {
        QFile::remove(path());
        EXPECT_EQ(SaveScript(path(), script, how), std::nullopt);
        EXPECT_EQ(ReadBytes(path()), script);
        EXPECT_EQ(FolderEntries(folder()), QStringList{"zone.txt"}) << "no scratch left";
    }
}

TEST_F(ScriptFileTest, ReplacingLeavesNothingOfTheOldContent)
{
    WriteBytes(path(), Crlf({"старый скрипт", "ещё строка", "и ещё"}));
    EXPECT_EQ(SaveScript(path(), script, ScriptWrite::Replace), std::nullopt);
    EXPECT_EQ(ReadBytes(path()), script);
}

// Appending keeps every byte already there and puts the script after the last line, ending that
// line first where it has no line end of its own.
TEST_F(ScriptFileTest, AppendingFollowsTheLastLine)
{
    const std::string first = W("!локсоз 0 мост");
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"an empty file", "", script},
        {"a final CR LF", first + "\r\n", first + "\r\n" + script},
        {"no final line end", first, first + "\r\n" + script},
        {"a final LF alone", first + "\n", first + "\n" + script},
        {"blank lines at the end", first + "\r\n\r\n", first + "\r\n\r\n" + script},
    };
    for (const auto& c : cases) {
        WriteBytes(path(), c.before);
        EXPECT_EQ(SaveScript(path(), script, ScriptWrite::Append), std::nullopt) << c.what;
        EXPECT_EQ(ReadBytes(path()), c.after) << c.what;
    }
}

TEST_F(ScriptFileTest, AppendsGatherScriptsInTheOrderTheyWereMade)
{
    const std::string second = Crlf({"!локсоз 2 опушка"});
    ASSERT_EQ(SaveScript(path(), script, ScriptWrite::Append), std::nullopt);
    ASSERT_EQ(SaveScript(path(), second, ScriptWrite::Append), std::nullopt);
    EXPECT_EQ(ReadBytes(path()), script + second);
}

// A file of Unicode text would end up in two encodings; it is refused and stays as it was. Plain
// ASCII is Windows-1251 too.
TEST_F(ScriptFileTest, AppendingToUnicodeTextIsRefused)
{
    const struct {
        const char* what;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"UTF-8 Russian", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n", true},
        {"UTF-8 marked, ASCII after the mark", "\xEF\xBB\xBFhello\r\n", true},
        {"UTF-16 LE marked", std::string("\xFF\xFEh\0i\0", 6), true},
        {"UTF-16 BE marked", std::string("\xFE\xFF\0h\0i", 6), true},
        {"Windows-1251 Russian", Crlf({"привет, мир"}), false},
        {"ASCII only", "hello\r\n", false},
        // Windows-1251 "В©" is valid UTF-8 too, but spells "©", no Russian letter.
        {"Windows-1251 that reads as UTF-8", "\xC2\xA9 2024\r\n", false},
    };
    for (const auto& c : cases) {
        WriteBytes(path(), c.bytes);
        const auto error = SaveScript(path(), script, ScriptWrite::Append);
        EXPECT_EQ(error.has_value(), c.refused) << c.what;
        EXPECT_EQ(IsUnicodeText(c.bytes), c.refused) << c.what;
        EXPECT_EQ(ReadBytes(path()), c.refused ? c.bytes : c.bytes + script) << c.what;
        if (error) {
            EXPECT_TRUE(error->message.contains(QStringLiteral("UTF-8"))) << c.what;
        }
    }
}

TEST_F(ScriptFileTest, ReplacingUnicodeTextIsAllowed)
{
    WriteBytes(path(), "\xEF\xBB\xBF\xD0\x9F\xD1\x80\xD0\xB8\r\n");
    EXPECT_EQ(SaveScript(path(), script, ScriptWrite::Replace), std::nullopt);
    EXPECT_EQ(ReadBytes(path()), script);
}

TEST_F(ScriptFileTest, AFailedSaveNamesTheFileAndWritesNothing)
{
    const QString inMissingFolder = pathOf("gone/zone.txt");
    const auto missing = SaveScript(inMissingFolder, script, ScriptWrite::Replace);
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->message.contains(QStringLiteral("gone")))
        << missing->message.toStdString();
    EXPECT_TRUE(missing->cause);

    ASSERT_TRUE(QDir(folder()).mkdir("a folder"));
    const auto notAFile = SaveScript(path("a folder"), script, ScriptWrite::Append);
    ASSERT_TRUE(notAFile.has_value());
    EXPECT_EQ(notAFile->cause, FileErrc::NotRegularFile);
    EXPECT_TRUE(QFileInfo(path("a folder")).isDir());
}

// A file with a second name is rewritten in place, its old bytes first kept in a backup beside
// it. When that backup cannot be made, the message names where it goes: beside the file the save
// writes to, also when the path given is a link from another folder.
TEST_F(ScriptFileTest, ARefusedBackupIsNamedBesideTheFileItself)
{
    ASSERT_TRUE(QDir(folder()).mkdir("real"));
    const QString file = pathOf("real/zone.txt");
    const std::string old = Crlf({"старый скрипт"});
    WriteBytes(file, old);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(pathOf("real/zone-copy.txt")).constData()),
              0);
    ASSERT_TRUE(QFile::link(file, path("link.txt")));
    const QString backup = pathOf("real/.zone.txt.kelvaro-backup");
    ASSERT_TRUE(QDir().mkdir(backup)); // no backup of ours can go there

    for (const QString& given : {file, path("link.txt")}) {
        SCOPED_TRACE(given.toStdString());
        const auto refused = SaveScript(given, script, ScriptWrite::Replace);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->cause, FileErrc::BackupNameTaken);
        EXPECT_EQ(refused->backup, QDir::toNativeSeparators(backup));
        EXPECT_EQ(ReadBytes(file), old);
    }
}

} // namespace
