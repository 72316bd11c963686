// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class WizardModel;

// The next location of a zone, joined to the one on the pages: every field back to its start-up
// value but the zone and the location type, and the door in leading from the current location
// ("Откуда" its identifier, as the room list's entry when the list has it), its code made anew.
// The result kind stays, the result page is cleared as for a new project.
void StartNextLocation(WizardModel& model);
