#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// Desktop entries (".desktop" files) as programs: an installed application, a Flatpak or a Snap is
// reached through its entry, whose Exec line says how the application takes a file. All text is
// bytes: paths and arguments are passed on exactly as they are, UTF-8 or not.

// What starting a desktop entry runs: argv[0] is the absolute path of the executable to start
// (directly, never through a shell), argv[1...] its arguments. `workingDirectory` is the
// directory to start it in; empty means the current one.
struct LaunchCommand {
    QByteArrayList argv;
    QByteArray workingDirectory;
};

// Whether the path names a desktop entry: its name ends in ".desktop", letter case ignored.
bool isDesktopEntryPath(QByteArrayView path);

// The command that starts the application of the desktop entry at `entryPath` with the file
// `fileArgument` (empty for none), as the entry's Exec line says: an Exec line without a field
// code for files gets no file. TryExec, Path and Terminal are honoured; the search path is $PATH.
// Raises "Unable to start <entryPath>: <reason>" when the entry cannot be read, is not an
// application entry, has no usable Exec line, or names a program that is not installed.
LaunchCommand desktopEntryCommand(const QByteArray& entryPath, const QByteArray& fileArgument);

// The commands that start the application of the desktop entry at `entryPath` with `files`, one a
// start, as desktopEntryCommand makes each.
QList<LaunchCommand> desktopEntryCommands(const QByteArray& entryPath, const QByteArrayList& files);

// The entry's Icon: a theme icon name or an absolute image path; empty when it has none or the
// entry cannot be read.
QByteArray desktopEntryIconName(const QByteArray& entryPath);

// The entry's Name, in the user's language where the entry has it; empty when it has none or the
// entry cannot be read.
QByteArray desktopEntryName(const QByteArray& entryPath);

// The user's terminal emulator, found in `searchPath` (a $PATH value), as the words that run a
// program in it; the program's argv follows them. Empty when none is installed.
QByteArrayList terminalEmulatorCommand(QByteArrayView searchPath);
