// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SelfTest.h"

#include "files/DoorTemplates.h"
#include "model/Catalogues.h"
#include "model/Cp1251.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// Answers a start-up request from the environment by loading one numbered preset into the window
// and printing a name from it. No value means there was no request, 0 a loaded preset, 3 a
// failure. The file is looked for first, then loaded through the window's own model.
std::optional<int> RunSelfTest(TForm1& window)
{
    const QString request = qEnvironmentVariable("KELVARO_SELFTEST");
    const QString prefix = QStringLiteral("load-template:");
    if (!request.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    // For "load-template:abc" toInt gives 0 and clears ok, so the number alone would not show the
    // bad request.
    const int index = request.mid(prefix.size()).toInt(&ok);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString file = QString::fromLatin1(TemplateFileName(index));
    QTextStream out(stdout);
    if (!ok || file.isEmpty() || !QFileInfo(QDir(TemplateFolder(folder)).filePath(file)).isFile()) {
        out << "no preset " << index << " in " << TemplateFolder(folder) << Qt::endl;
        return 3;
    }
    if (const auto error = LoadDoorTemplate(window.model(), Page::DoorIn, index, folder)) {
        out << *error << Qt::endl;
        return 3;
    }
    out << "nominative=" << FromCp1251(window.model().doorIn().names.nominative) << Qt::endl;
    return 0;
}
