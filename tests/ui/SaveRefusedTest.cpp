// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the disk refuses, through the window: the error box, and the old file byte for byte.

#include "WindowFixture.h"
#include "core/TestFiles.h"

#include <QDir>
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
        dialogs.answers << path;
        dialogs.overwriteAnswers = {true}; // the project save asks first: the file is a template
        showPage(page);
        ASSERT_TRUE(WithFileSizeLimit(0, [this, name = button] { click(name); }));
        EXPECT_EQ(dialogs.errors, QStringList{expected});
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"door.ini"});
    }
}

} // namespace
