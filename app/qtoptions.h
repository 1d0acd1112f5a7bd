#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The options of the command line that belong to Qt itself (-style, -platform, -display,
// -reverse, ...), as QApplication takes them out of the command line in every Qt program: with one
// or two dashes, wherever they stand, each with the value that follows it. An option that needs a
// value and has none left after it is no option of Qt's, as QApplication leaves it too. The options
// of Qt's X platform (-display, -geometry, ...) are taken on every platform. A "--" ends them: what
// follows it is Forkwise's, whatever its name.
//
struct QtOptions {
    QByteArrayList arguments; // each option followed by its value, in their order
    QByteArray platformTheme; // the value of the last -platformtheme, the user's choice of theme
};

// Takes Qt's options out of argv (from argv[1] on; argc shrinks to match and argv[argc] is null).
QtOptions takeQtOptions(int& argc, char** argv);
