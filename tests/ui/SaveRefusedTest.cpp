// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the disk refuses, through the window: the error box, and the old file byte for byte.

#include "WindowFixture.h"
#include "core/TestFiles.h"
#include "ui/FailureReason.h"

#include <QRegularExpression>
#include <cstring>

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

// Under any system language the boxes of failing opens and saves say everything in Russian; the
// one English line is the save's own "Unable to write to …", with its Russian reason under it.
TEST_F(SaveRefusedTest, FailingOpensAndSavesSpeakRussianOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.ini")));
    WriteBytes(dir.filePath(QStringLiteral("other.ini")), "[Main]\r\nid=1\r\n");
    const QString readOnly = dir.filePath(QStringLiteral("ro.ini"));
    WriteBytes(readOnly, "[Room]\r\nid=x\r\n");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    struct Case {
        bool save;
        QString path;
    };
    const Case cases[] = {
        {false, dir.filePath(QStringLiteral("missing.ini"))},
        {false, dir.filePath(QStringLiteral("folder.ini"))},
        {false, dir.filePath(QStringLiteral("other.ini"))},
        {true, dir.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".ini"))},
        {true, dir.filePath(QStringLiteral("gone/p.ini"))},
        {true, dir.filePath(QStringLiteral("folder.ini"))},
        {true, readOnly},
    };
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.errors.clear();
        dialogs.details.clear();
        focus("Edit1");
        if (c.save) {
            dialogs.answers << c.path;
            key(Qt::Key_S, Qt::ControlModifier);
        } else {
            dialogs.openAnswers << c.path;
            key(Qt::Key_O, Qt::ControlModifier);
        }
        ASSERT_EQ(dialogs.errors.size(), 1);
        const QString shown = QDir::toNativeSeparators(c.path);
        QString message = dialogs.errors.constFirst();
        const QString detail = dialogs.details.constFirst();
        if (c.save) {
            EXPECT_EQ(message, QStringLiteral("Unable to write to %1.").arg(shown));
            message.clear();
        }
        message.remove(shown);
        // The sections of a project are named as the file spells them.
        message.remove(QRegularExpression(QStringLiteral("\\bDoor2?\\b|\\bRoom\\b")));
        EXPECT_FALSE(message.contains(latin)) << message.toStdString();
        EXPECT_FALSE(detail.contains(latin)) << detail.toStdString();
        EXPECT_TRUE((message + detail).contains(cyrillic));
    }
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
        {std::make_error_code(std::errc::filename_too_long),
         "Имя файла или путь к нему слишком длинные."},
        {std::make_error_code(std::errc::is_a_directory), "На месте файла папка."},
        {std::make_error_code(std::errc::cross_device_link),
         "Файл нельзя перенести на другой диск."},
        // What no save meets gets a neutral sentence with the error's name.
        {std::make_error_code(std::errc::no_child_process),
         "Система сообщила об ошибке ECHILD."},
    };
    for (const auto& [cause, words] : cases) {
        EXPECT_EQ(FailureReason(FileError{QStringLiteral("x"), cause, QString()}),
                  QString::fromUtf8(words))
            << cause.message();
    }
    EXPECT_EQ(FailureReason(FileError{QStringLiteral("x"), {}, QString()}), QString());
}

// Never the system's own words, which follow its language: "File name too long" on an English
// system.
TEST(FailureReasonTest, EverySystemErrorIsWordedInRussian)
{
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (int error = 1; error <= 133; ++error) {
        const QString reason = FailureReason(
            FileError{QStringLiteral("x"), std::error_code(error, std::generic_category()), {}});
        const QString system = QString::fromLocal8Bit(std::strerror(error));
        EXPECT_TRUE(reason.contains(cyrillic)) << error << ": " << reason.toStdString();
        EXPECT_FALSE(reason.contains(system)) << error << ": " << reason.toStdString();
    }
}

} // namespace
