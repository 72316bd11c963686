// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <string>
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
