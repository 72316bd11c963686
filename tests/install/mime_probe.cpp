// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the MIME type Qt's own database gives each file named on the command line, as Qt's file
// dialog and KDE see it; the install tests compare it with their table.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase types;
    for (const QString& file : QCoreApplication::arguments().mid(1))
        out << types.mimeTypeForFile(file).name() << '\n';
    return 0;
}
