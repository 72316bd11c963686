// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files for the tests: bytes in and out, a scratch folder per test, the program folder with its
// templates, and a project saved as it stands.

#include "TestText.h"
#include "files/DoorTemplates.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

// A file's bytes, or "<unreadable>".
inline std::string ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

// Readable UTF-8 lines as the Windows-1251 bytes of a file, each line followed by CR LF.
inline std::string Crlf(const std::vector<const char*>& utf8Lines)
{
    std::string bytes;
    for (const char* line : utf8Lines)
        bytes += W(line) + "\r\n";
    return bytes;
}

inline std::string Crlf(std::initializer_list<const char*> utf8Lines)
{
    return Crlf(std::vector<const char*>(utf8Lines));
}

// Every name in a folder, hidden ones included: what a save may leave behind.
inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Runs `body` while the system refuses to write beyond `limit` bytes into any file, as a full
// disk would: the signal ignored as with `ulimit -f`, so the write fails with EFBIG. false when
// the limit could not be set; `body` has not run then.
inline bool WithFileSizeLimit(rlim_t limit, const std::function<void()>& body)
{
    struct rlimit old;
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0)
        return false;
    struct rlimit limited = old;
    limited.rlim_cur = limit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const bool set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    if (set)
        body();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return set;
}

// Runs `body` in a child process; true when it returned true there. A crash, a signal or a hang
// (past `seconds`) in the child is false, not the end of the test run.
inline bool InChildProcess(const std::function<bool()>& body, unsigned seconds = 20)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `body` as a user without privileges: root (as in CI) drops to nobody in a child process
// first, so that the mode bits hold for it; any other user runs it as itself.
inline bool AsUnprivilegedUser(const std::function<bool()>& body)
{
    if (::geteuid() != 0)
        return body();
    return InChildProcess([&body] {
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            return false;
        return body();
    });
}

// A scratch folder of its own for each test, removed after it.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString folder() const { return dir_.path(); }
    QString pathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // The path as messages name it.
    QString fullPath(const char* name) const
    {
        return QDir::toNativeSeparators(QFileInfo(pathOf(name)).absoluteFilePath());
    }
    // Writes `bytes` as the named file and returns its path.
    QString write(const char* name, const std::string& bytes)
    {
        const QString path = pathOf(name);
        WriteBytes(path, bytes);
        return path;
    }

private:
    QTemporaryDir dir_;
};

// The scratch folder as the program's folder, with an empty Standart_Templates in it: the door
// template and project file tests.
class ProgramFolderTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("Standart_Templates")));
    }

    QString program() const { return folder(); }
    // A file in Standart_Templates.
    QString preset(const char* fileName) const
    {
        return QDir(TemplateFolder(program())).filePath(QString::fromLatin1(fileName));
    }
    // The model saved as a new project file: the file's bytes.
    std::string saved(const WizardModel& m)
    {
        const QString path = pathOf("saved.ini");
        QFile::remove(path);
        EXPECT_EQ(SaveProject(m, path), std::nullopt);
        return ReadBytes(path);
    }
};

// The four message template lines of a door right after start-up, as a save writes them.
inline const char* const kStartUpTpl1 = R"(tpl1=\ufM0 приш\uf[ел,ла,ло,ли] из \ofn1.)";
inline const char* const kStartUpTpl2 = R"(tpl2=\ufM0 уходит\uf[,,,е] в \ofn3.)";
inline const char* const kStartUpTpl3 = R"(tpl3=\ufM0 прилетел\uf[,а,о,и] из \ofn1.)";
inline const char* const kStartUpTpl4 = R"(tpl4=\ufM0 летит\uf[,,,е] в \ofn3.)";

// A door section saved right after start-up, headed by `header`: a template's 22 keys, or with
// `withPlaces` a project's 25, the rooms and the door code between napr and side.
inline std::vector<const char*> StartUpDoorLines(const char* header, bool withPlaces)
{
    std::vector<const char*> lines = {
        header,  "name0=",  "name1=",  "name2=",  "name3=",  "name4=", "name5=",    "sex=0",
        "desc=", "mat1=-1", "mat2=-1", "weight=", "volume=", "open=0", "password=", "napr=0"};
    if (withPlaces)
        lines.insert(lines.end(), {"door_place=", "door=", "kod="});
    lines.insert(lines.end(), {"side=0", "status=0", "deistv=0", kStartUpTpl1, kStartUpTpl2,
                               kStartUpTpl3, kStartUpTpl4});
    return lines;
}
