#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

#include <optional>

// Desktop entries (".desktop" files) as programs: an installed application, a Flatpak or a Snap is
// reached through its entry, whose Exec line says how the application takes a file. The entry is
// read by GLib's key-file rules and its Exec line expanded and split by GLib's shell rules, as GIO
// does for a file manager. All text is bytes: paths are passed on exactly as they are, UTF-8 or not.

// What starting a desktop entry runs: argv[0] is the absolute path of the executable to start
// (directly, never through a shell), argv[1...] its arguments. `workingDirectory` is the
// absolute directory to start it in; empty means the directory the start is asked from.
struct LaunchCommand {
    QByteArrayList argv;
    QByteArray workingDirectory;
};

// Where a start is asked from: relative file names and a relative Path are taken against
// `directory` (this process's current one when empty); programs are looked up in `searchPath`
// (this process's $PATH when unset).
struct LaunchOrigin {
    QByteArray directory;
    std::optional<QByteArray> searchPath;
};

// Whether the path names a desktop entry: its name ends in ".desktop", letter case ignored.
bool isDesktopEntryPath(QByteArrayView path);

// A file name as a program's argument: a name that begins with "-" is given as "./-name", which
// names the same file and which no program takes for an option; every other name stays as it is.
QByteArray fileArgument(const QByteArray& file);

// The commands that start the application of the desktop entry at `entryPath` with `files`, as
// GIO starts them: the field codes of the Exec line say how many starts they take (%f and %u one
// a file, %F and %U one for all of them; a line with none gets each file appended, one a start),
// and one start is made when there are no files. %f and %F give each file's name as given (made
// absolute when the entry has a Path of its own), and so do %u and %U unless the entry says
// X-GIO-NoFuse=true, when they give its file:// URI. A field code inside quotes gives the
// file's name as that argument's part. TryExec, Path and Terminal are honoured.
// Raises "Unable to start <entryPath>: <reason>" when the entry cannot be read, is not an
// application entry, has no usable Exec line, or names a program that is not installed.
QList<LaunchCommand> desktopEntryCommands(const QByteArray& entryPath, const QByteArrayList& files,
                                          const LaunchOrigin& origin = {});

// The entry's Icon: a theme icon name or an absolute image path; empty when it has none or the
// entry cannot be read.
QByteArray desktopEntryIconName(const QByteArray& entryPath);

// The entry's Name, in the user's language where the entry has it; empty when it has none or the
// entry cannot be read.
QByteArray desktopEntryName(const QByteArray& entryPath);

// The user's terminal emulator, found in `searchPath` (a $PATH value), as the words that run a
// program in it; the program's argv follows them. Empty when none is installed.
QByteArrayList terminalEmulatorCommand(QByteArrayView searchPath);
