#pragma once

#include <QByteArrayList>

// The arguments of the command line, after the program's name, each as its raw bytes. An element
// made only of bytes 1 to 32 (blanks, tabs, line breaks and other control characters) is no
// argument; every other element is one argument, unchanged: quotes stay and nothing is split.
QByteArrayList commandArguments(int argc, const char* const* argv);
