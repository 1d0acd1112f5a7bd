#pragma once

#include <sys/types.h>

// Reaps `child`, a process that this process started and never waits for, once it ends, so that
// no zombie of it stays behind in a process that goes on running (the service). One thread waits
// on all such children at once, through a pidfd each; it waits for no other process, so that Qt's
// own children (QProcess) and any others stay with whoever started them.
void reapWhenEnded(pid_t child);
