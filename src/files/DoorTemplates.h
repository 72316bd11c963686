// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "model/Fields.h"

#include <QString>
#include <QStringList>
#include <optional>

class IniFile;
class WizardModel;

// Every operation here returns the message of a failure (without its closing period), which the
// window shows in its error box, or nothing when it succeeded.

// Fills a door page from the preset file of entry `index`, key by key, through the model's entry
// points, so the page's reactions run as for the user. The file is looked for in the folders of
// PresetFolders(programFolder), the first one holding it wins. Entry 0 or a file in none of them
// does nothing. A list value that is no integer stops the load at that key. `readFrom`, when
// given, gets the file read (empty when none was).
std::optional<QString> LoadDoorTemplate(WizardModel& model, Page door, int index,
                                        const QString& programFolder, QString* readFrom = nullptr);

// The same for a template file anywhere, such as one dropped on the page: the file's section Door
// is read as from a preset.
std::optional<QString> LoadDoorTemplateFile(WizardModel& model, Page door, const QString& path);
// The same from a file already read (a dropped file is read once).
std::optional<QString> LoadDoorTemplateFile(WizardModel& model, Page door, const IniFile& ini);

// Writes the door's template keys into section Door of the file at `path`.
std::optional<FileError> SaveDoorTemplate(const WizardModel& model, Page door, const QString& path);

// The folder of the templates, inside the folder of the program.
QString TemplateFolder(const QString& programFolder);

// The user's own presets: Standart_Templates in the program's folder of the user's data
// ($XDG_DATA_HOME/kelvaro/Standart_Templates). Upgrades never touch it.
QString UserTemplateFolder();

// Where the presets are looked for, in order: the user's folder, then the one beside the program.
QStringList PresetFolders(const QString& programFolder);

// The preset file of entry `index` in the first of `folders` that holds it, or an empty text.
QString FindPresetFile(int index, const QStringList& folders);
