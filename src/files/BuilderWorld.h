// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class WizardModel;

// What Kelvaro keeps of the builder's saved projects, in the user's data folder: the rooms their
// locations made (UserRoomFile.h) and the identifiers and door codes they use
// (SavedProjectsFile.h). A missing, unreadable or damaged file is never an error: what can be
// read of it counts.

// Gives the model the user's rooms and their other saved projects: those that still exist, but
// `currentProject`, the file the pages hold (none for a new project).
void LoadBuilderWorld(WizardModel& model, const QString& currentProject);

// Records the project the model was just saved in at `path`: its location joins the user's rooms
// (the identifier's key, the name as caption), its identifier and door codes the record of saved
// projects. Whatever fails of it leaves the saved project as it is.
void RecordSavedProject(const WizardModel& model, const QString& path);
