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

// Starts the program at `path`, detached, with `files` as its arguments, byte for byte; no shell
// is involved. A desktop entry starts its application as its Exec line says (in the entry's own
// working directory, if it names one); an executable regular file is run itself, once, with all of
// the files; any other existing file is opened with the desktop's default application for it.
// Raises "Unable to start <path>: <reason>" when the start cannot be made.
// The program gets the context's environment as startedProgramEnvironment() makes it.
void StartProgram(const QByteArray& path, const QByteArrayList& files, const StartContext& context,
                  int showCommand);

// Starts the executable `arguments[0]` with `arguments` as its argv, detached as StartProgram
// starts a program, in `directory` (this process's when empty) and with `environment` ("NAME=value"
// entries). Raises "Unable to start <path>: <reason>" when the start cannot be made.
void StartDetached(const QByteArrayList& arguments, const QByteArray& directory,
                   const QByteArrayList& environment);

// This process's environment, as "NAME=value" entries.
QByteArrayList processEnvironment();

// The environment of a started program, from `environment` ("NAME=value" entries): the start-up
// notification id and activation token that this process was started with were meant for its own
// window and are dropped; on Wayland the program gets `activationToken`, asked for the user's
// action that starts it, so that the compositor lets its window come to the front. On X it gets
// no start-up id, and the window manager applies its usual rule to a new window.
QByteArrayList startedProgramEnvironment(const QByteArrayList& environment,
                                         const QByteArray& activationToken);
