#pragma once

// What start-up makes sure of before the first window, so that Forkwise fails clearly or not at all.

// With HOME unset or empty, sets it to the user's home directory from the password database, so
// that the configuration directory and the pickers never fall back to "/".
void useAccountHomeWhenHomeIsUnset();

// From now until stopReportingMissingDisplay(), a window system that cannot be reached ends the
// program with one line on stderr and exit code 1, in place of Qt's advice and an abort; the
// `service` adds a line on the activation environment the session bus started it in, and how a
// desktop session fills it in. Qt's own messages of that time are held back, and passed on once
// the window system is reached.
void reportMissingDisplay(bool service);
void stopReportingMissingDisplay();

// A process that stays keeps nothing of whoever started it, terminal or pipe: standard input and
// output become /dev/null, and standard error too once start-up has said what went wrong, if
// anything (`errorsToo`). The programs it starts then get /dev/null as well.
void leaveStandardFiles(bool errorsToo);
