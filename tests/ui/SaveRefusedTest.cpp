// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the disk refuses, through the window: the error box, and the old file byte for byte.

#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace
{

std::string FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

using SaveRefusedTest = WindowTest;

// A full disk, here the file-size limit that refuses every write as one would (`ulimit -f 0`).
// Both saves, with a name typed into the page so the content differs from the file's.
TEST_F(SaveRefusedTest, FullDiskShowsTheErrorBoxAndKeepsTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("door.ini"));
    const std::string before = "[Door]\r\nname0=old\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(before.data(), static_cast<qint64>(before.size())),
                  static_cast<qint64>(before.size()));
    }
    replaceText("Edit8", QText("Ворота"));
    const QString expected = QStringLiteral("Unable to write to %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));

    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit none = old;
    none.rlim_cur = 0;
    for (const auto& [page, button] : {std::pair{1, "Button10"}, std::pair{3, "Button9"}}) {
        SCOPED_TRACE(button);
        dialogs.errors.clear();
        dialogs.answers << path;
        showPage(page);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        click(button);
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(dialogs.errors, QStringList{expected});
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"door.ini"});
    }
    std::signal(SIGXFSZ, previous);
}

} // namespace
