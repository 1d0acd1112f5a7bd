#pragma once

#include <QByteArray>

// The show command of a launch: the started program's window shown and activated at its own
// size and place. Programs on this desktop show their windows themselves, so it asks for nothing
// more than a plain start.
inline constexpr int ShowCommandShow = 5;

// Starts the program at `path`, detached, with `parameters` as its one argument, byte for byte;
// no shell is involved. A desktop entry starts its application as its Exec line says (in the
// entry's own working directory, if it names one); an executable regular file is run itself; any
// other existing file is opened with the desktop's default application for it. An empty
// `directory` names no working directory: the program inherits this process's. Raises "Unable to
// start <path>: <reason>" when the start cannot be made.
void StartProgram(const QByteArray& path, const QByteArray& parameters, const QByteArray& directory,
                  int showCommand);
