#pragma once

#include "desktop/startprogram.h"

#include <QByteArray>
#include <QByteArrayList>

#include <optional>
#include <sys/types.h>
#include <vector>

class AssocFile;

// What a launch window is asked for: the files it offers one type's programs for, and the world of
// whoever asked, in which the chosen program starts.
struct LaunchRequest {
    QByteArrayList files;
    // The requester's directory and environment; empty: this process's.
    StartContext context;
    // The requester's file mode creation mask; unset: this process's.
    std::optional<mode_t> umask;
};

// The request as one request a type: each file goes to the first of its candidate types
// (launch/filetext.h) that has programs, and the files that no type has programs for go together,
// last. Each keeps its files in the order given and the request's world. The association file is
// read once, whatever the number of files.
std::vector<LaunchRequest> splitByType(const LaunchRequest& request, const AssocFile& associations);

// Starts the program at `path` with the request's files, in the requester's world.
void startProgramFor(const LaunchRequest& request, const QByteArray& path);
