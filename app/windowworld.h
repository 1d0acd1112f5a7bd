#pragma once

#include <QByteArrayList>

// Whether the windows this process opens for a requester whose environment is `requester`
// ("NAME=value" entries) are the ones the requester would open itself, as `own` is this process's
// environment: where they appear (the display), which association file they read, their language
// and their look are decided by the same variables, with the same values, in both. What else the
// requester's environment holds reaches only the program it starts.
bool sharesWindowWorld(const QByteArrayList& requester, const QByteArrayList& own);
