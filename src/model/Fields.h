// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names of every field of the wizard, so that one notification and one set of entry points serve
// all of them, and the window can bind its controls by a table.

enum class Page { Location, DoorIn, DoorOut, Result };

enum class Field {
    // Location page; the six case forms also belong to each door.
    Id,
    Nominative,
    Genitive,
    Dative,
    Accusative,
    Instrumental,
    Prepositional,
    Zone,         // editable list
    LocationType, // pick-only list
    AutoCases,    // flag on the location page, governs all three records
    // Door pages.
    TemplateChoice, // pick-only list
    Gender,
    FullDescription, // lines
    ShortDescription,
    Material,     // pick-only list; its pick refills MaterialKind
    MaterialKind, // pick-only list over the current kind list; notified when the entries change too
    Weight,
    Volume,
    CanOpen,
    HasLock,
    LockPassword, // notified when its text or its enabled state changes
    FromRoom,     // editable list
    ToRoom,       // editable list
    DoorCode,
    Directional,
    Side,       // pick-only list
    PassStatus, // pick-only list
    Actions,    // pick-only list
    EntryTemplate,
    ExitTemplate,
    FlyInTemplate,
    FlyOutTemplate,
    // Result page.
    ResultKind,
    CommandScript,
    StatusLine,
};

inline bool IsDoor(Page page)
{
    return page == Page::DoorIn || page == Page::DoorOut;
}
