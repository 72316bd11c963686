// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProjectNames.h"

#include "model/Cp1251.h"

#include <QFileInfo>

// Makes file name and caption texts. An id of "a/b" is proposed as "a_b.ini"; a blank one, "." or
// ".." as "project.ini".
QString ProposedProjectName(const std::string& locationId)
{
    QString name = FromCp1251(locationId).trimmed();
    for (const QChar separator : {QChar(u'/'), QChar(u'\\'), QChar(0)})
        name.replace(separator, QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("project");
    return name + QStringLiteral(".ini");
}

QString WindowTitle(const QString& projectFile)
{
    const QString program = QStringLiteral("Kelvaro");
    if (projectFile.isEmpty())
        return program;
    // "[*]" is the place of the mark; written twice it stands for itself.
    QString name = QFileInfo(projectFile).fileName();
    // A file "a[*].ini" becomes "a[*][*].ini" here, so only the "[*]" added last marks unsaved
    // changes.
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return program + QString::fromUtf8(" — ") + name + QLatin1String("[*]");
}
