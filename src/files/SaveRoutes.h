// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileLocation.h"
#include "files/SaveCalls.h"

#include <string_view>
#include <system_error>
#include <sys/stat.h>

// The ways a save reaches the disk. Each either saves, fails for good (a write the disk refused,
// a file changed meanwhile), or finds that it cannot work here (a file system without unnamed
// files or hard links, a file it cannot give its owner, a bind-mounted file) and leaves
// everything as it was, so that the next way may try.

enum class RouteOutcome { Saved, Unavailable, Failed };

struct RouteResult {
    RouteOutcome outcome = RouteOutcome::Failed;
    std::error_code cause;

    static RouteResult saved() { return {RouteOutcome::Saved, {}}; }
    static RouteResult unavailable(std::error_code why) { return {RouteOutcome::Unavailable, why}; }
    static RouteResult failed(std::error_code why) { return {RouteOutcome::Failed, why}; }
};

struct SaveJob {
    const SaveCalls& calls;
    const FileLocation& at;
    std::string_view bytes;
    // An existing file only: the file read, open for reading and writing and locked, its status,
    // and the bytes it holds (checked against the read).
    int file = -1;
    struct stat old = {};
    std::string_view oldBytes;
};

// A new file (CreateRoute.cpp): never written over a name taken meanwhile.
RouteResult CreateUnnamed(const SaveJob& job);     // written unnamed, then linked to its name
RouteResult CreateFromScratch(const SaveJob& job); // written under a scratch name, then renamed
RouteResult CreateDirectly(const SaveJob& job);    // written under its own name

// An existing file (ReplaceRoute.cpp): a new file with the old one's owner, group, mode and
// extended attributes renamed over it, written unnamed first where the system allows.
RouteResult ReplaceUnnamed(const SaveJob& job);
RouteResult ReplaceFromScratch(const SaveJob& job);

// An existing file rewritten in place (InPlaceRoute.cpp), its old bytes kept in a synced backup
// beside it until the new ones are synced.
RouteResult RewriteInPlace(const SaveJob& job);
