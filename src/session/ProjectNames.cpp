// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ProjectNames.h"

#include "model/Cp1251.h"

#include <QFile>
#include <QFileInfo>

// Turns a location's identifier into a file name to propose, and a project path into a window
// title. The project and script variants differ only in the fallback and suffix they hand to
// ProposedFileName(), which cleans the name, then tests it, then cuts it to length.
QString ProposedFileName(const std::string& locationId, const QString& fallback,
                         const QString& suffix)
{
    QString name = FromCp1251(locationId).trimmed();
    for (const QChar separator : {QChar(u'/'), QChar(u'\\'), QChar(0)})
        name.replace(separator, QLatin1Char('_'));
    // Tested after trimming and replacing, so an identifier of spaces takes the fallback, while
    // "/" has become "_" and stays.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = fallback;
    // Cut whole characters: a surrogate pair goes as one.
    while (QFile::encodeName(name + suffix).size() > kMaxFileNameBytes) {
        // Only the name is shortened, never the suffix: ".ini" leaves it 251 bytes, or 125
        // Cyrillic letters in UTF-8.
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name + suffix;
}

QString ProposedProjectName(const std::string& locationId)
{
    return ProposedFileName(locationId, QStringLiteral("project"), QStringLiteral(".ini"));
}

QString ProposedScriptName(const std::string& locationId)
{
    return ProposedFileName(locationId, QStringLiteral("script"), QStringLiteral(".txt"));
}

QString WindowTitle(const QString& projectFile)
{
    const QString program = QStringLiteral("Kelvaro");
    if (projectFile.isEmpty())
        return program;
    // "[*]" is the place of the mark; written twice it stands for itself.
    QString name = QFileInfo(projectFile).fileName();
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return program + QString::fromUtf8(" — ") + name + QLatin1String("[*]");
}
