#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// The show command of a launch: the started program's window shown and activated at its own
// size and place. Programs on this desktop show their windows themselves, so it asks for nothing
// more than a plain start.
inline constexpr int ShowCommandShow = 5;

// What a start takes from whoever asked for the launch, besides the files.
struct StartContext {
    // The directory the program starts in; empty names none: it inherits this process's.
    QByteArray directory;
    // The requester's environment ("NAME=value" entries); unset: this process's.
    std::optional<QByteArrayList> environment;
};

// Every program Forkwise starts gets what a shell would give it: it runs detached, in a session
// of its own, with default signal dispositions, no signal blocked, only descriptors 0, 1 and 2 of
// this process, a PWD that names the directory it starts in, and the environment
// startedProgramEnvironment() makes; no shell is involved. It is reaped once it ends, so that a
// process that goes on running keeps no zombie of it.

// Starts the program at `path` with `files`, each passed byte for byte but for a name that
// begins with "-", which is passed as "./-name" so that no program takes it for an option.
// A desktop entry starts its application as its Exec line says (in the entry's own working
// directory, if it names one; see desktopEntryCommands), looked up in the context's PATH; an
// executable regular file is run itself, once, with all of the files; any other existing file is
// opened with the application the desktop opens it with by default (GIO's answer, as a file
// manager's), as that application's desktop entry says.
// Raises "Unable to start <path>: <reason>" when the start cannot be made: the reason names a
// working directory that cannot be entered, and says so when the files are more than the system
// can pass to one program.
void StartProgram(const QByteArray& path, const QByteArrayList& files, const StartContext& context,
                  int showCommand);

// Starts the executable `arguments[0]` with `arguments` as its argv, as StartProgram starts a
// program, in `directory` (this process's when empty) and with `environment` ("NAME=value"
// entries). Raises "Unable to start <path>: <reason>" when the start cannot be made.
void StartDetached(const QByteArrayList& arguments, const QByteArray& directory,
                   const QByteArrayList& environment);

// This process's environment, as "NAME=value" entries.
QByteArrayList processEnvironment();

// The environment of a started program, from `environment` ("NAME=value" entries): the start-up
// notification id and activation token that this process was started with were meant for its own
// window and are dropped, and so are the variables the session bus sets for the service it starts
// (DBUS_STARTER_ADDRESS, DBUS_STARTER_BUS_TYPE); on Wayland the program gets `activationToken`,
// asked for the user's action that starts it, so that the compositor lets its window come to the
// front. On X it gets no start-up id, and the window manager applies its usual rule to a new window.
QByteArrayList startedProgramEnvironment(const QByteArrayList& environment,
                                         const QByteArray& activationToken);
