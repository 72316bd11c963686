// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file Qt could not read at the start (a pipe, a file of gigabytes) is moved aside,
// never opened, and the user is told once; a fit one stays as it is.

#include "files/SettingsFile.h"

#include "core/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using SettingsFile = FileTest;

TEST_F(SettingsFile, OnlyAFitSettingsFileIsKept)
{
    struct Case {
        const char* what;
        bool (*make)(const QByteArray& path);
        bool setAside;
    };
    const Case cases[] = {
        {"a pipe", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; }, true},
        {"a folder", [](const QByteArray& p) { return ::mkdir(p.constData(), 0700) == 0; }, true},
        {"a file of 3 GiB (sparse)",
         [](const QByteArray& p) {
             QFile f(QFile::decodeName(p));
             return f.open(QIODevice::WriteOnly) && f.resize(qint64{3} << 30);
         },
         true},
        {"a file just over the limit",
         [](const QByteArray& p) {
             QFile f(QFile::decodeName(p));
             return f.open(QIODevice::WriteOnly) && f.resize(kMaxSettingsFileSize + 1);
         },
         true},
        {"an ordinary settings file",
         [](const QByteArray& p) {
             QFile f(QFile::decodeName(p));
             return f.open(QIODevice::WriteOnly) && f.write("[General]\nsameDoor=true\n") > 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = pathOf("Kelvaro.conf");
        for (const QString& entry : FolderEntries(folder()))
            if (!QFile::remove(pathOf(entry.toUtf8().constData())))
                ::rmdir(QFile::encodeName(pathOf(entry.toUtf8().constData())).constData());
        ASSERT_TRUE(c.make(QFile::encodeName(path)));
        // A pipe opened for reading would wait for a writer: the check must not.
        EXPECT_TRUE(InChildProcess(
            [&] { return SetAsideUnfitSettingsFile(path).has_value() == c.setAside; }, 5));
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !c.setAside);
        EXPECT_EQ(QFileInfo::exists(path + ".unfit"), c.setAside);
    }
    EXPECT_EQ(SetAsideUnfitSettingsFile(pathOf("missing.conf")), std::nullopt);
}

} // namespace
