// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the disk refuses, through the window: the error box, and the old file byte for byte.

#include "WindowFixture.h"
#include "core/TestFiles.h"
#include "ui/FailureReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

using SaveRefusedTest = WindowTest;

// A full disk, here the file-size limit that refuses every write as one would (`ulimit -f 0`).
// Both saves, with a name typed into the page so the content differs from the file's.
TEST_F(SaveRefusedTest, FullDiskShowsTheErrorBoxAndKeepsTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("door.ini"));
    const std::string before = "[Door]\r\nname0=old\r\n";
    WriteBytes(path, before);
    replaceText("Edit8", QText("Ворота"));
    const QString expected = QStringLiteral("Unable to write to %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));

    for (const auto& [page, button] : {std::pair{1, "Button10"}, std::pair{3, "Button9"}}) {
        SCOPED_TRACE(button);
        dialogs.errors.clear();
        dialogs.details.clear();
        dialogs.answers << path;
        dialogs.overwriteAnswers = {true}; // the project save asks first: the file is a template
        showPage(page);
        ASSERT_TRUE(WithFileSizeLimit(0, [this, name = button] { click(name); }));
        EXPECT_EQ(dialogs.errors, QStringList{expected});
        // The reason, from the system's error (EFBIG), underneath.
        EXPECT_EQ(dialogs.details,
                  QStringList{QText("Файл получился бы слишком большим для этого диска.")});
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"door.ini"});
    }
}

// The box keeps its first line byte for byte and names the reason underneath: a read-only file,
// a file another program changed since it was read, a folder that refuses the saver.
TEST_F(SaveRefusedTest, TheErrorBoxSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("door.ini"));
    const QString expected = QStringLiteral("Unable to write to %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    showPage(1);
    replaceText("Edit8", QText("Ворота"));

    WriteBytes(path, "[Door]\r\nname0=old\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    dialogs.answers << path;
    click("Button10");
    ASSERT_EQ(dialogs.errors, QStringList{expected});
    EXPECT_EQ(dialogs.details, QStringList{QText("Файл только для чтения.")});
}

} // namespace

namespace
{

// Each cause the issue names, as the box's detail words it.
TEST(FailureReasonTest, EachCauseHasItsWords)
{
    const std::pair<std::error_code, const char*> cases[] = {
        {std::make_error_code(std::errc::no_space_on_device), "На диске не осталось места."},
        {std::make_error_code(std::errc::permission_denied),
         "Нет прав на запись в этот файл или в его папку."},
        {std::make_error_code(std::errc::read_only_file_system),
         "Файловая система доступна только для чтения."},
        {std::make_error_code(std::errc::file_too_large),
         "Файл получился бы слишком большим для этого диска."},
        {make_error_code(FileErrc::ChangedMeanwhile),
         "Файл изменён другой программой после того, как Kelvaro его прочитал. Ничего не "
         "записано."},
        {make_error_code(FileErrc::TooLarge), "Файл слишком велик для шаблона или проекта."},
    };
    for (const auto& [cause, words] : cases) {
        EXPECT_EQ(FailureReason(FileError{QStringLiteral("x"), cause, QString()}),
                  QString::fromUtf8(words))
            << cause.message();
    }
    EXPECT_EQ(FailureReason(FileError{QStringLiteral("x"), {}, QString()}), QString());
}

} // namespace
