#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdio>
#include <optional>

// The arguments of the command line, after the program's name, each as its raw bytes. An element
// made only of bytes 1 to 32 (blanks, tabs, line breaks and other control characters) is no
// argument; every other element is one argument, unchanged: quotes stay and nothing is split.
QByteArrayList commandArguments(int argc, const char* const* argv);

// What the command line asks for. Only the first argument can be an option, and only "--help",
// "--version" and "--" are: every other first argument is the file, whatever it starts with.
// "--" makes the argument after it the file; with nothing after it there is no file.
// "--service" or "--service=SECONDS" runs the D-Bus service that opens launch windows on request,
// ending SECONDS after its last window closed (DefaultIdleSeconds without "="); anything after
// the "=" that is not a number of seconds makes the first argument a file, as an unknown option.
struct CommandLine {
    enum class Request { Configure, Launch, Help, Version, Service };
    static constexpr int DefaultIdleSeconds = FORKWISE_IDLE_SECONDS;

    Request request = Request::Configure;
    QByteArray file;                      // the file to offer the programs for, when the request is Launch
    int idleSeconds = DefaultIdleSeconds; // when the request is Service
};

CommandLine parseCommandLine(const QByteArrayList& arguments);

// What --help prints: both modes, the options, where the associations are kept, the manual page.
QString usageText(const QString& associationFile);
// What --version prints.
QString versionText();

// Prints the help or the version to `out` when the command line asks for one of them, and gives
// the exit code: 0, or 1 when the text could not be written (said on standard error). Nothing
// when the command line asks for a window.
std::optional<int> printRequestedText(const CommandLine& commandLine, std::FILE* out);

// The name of the desktop entry that the program's windows belong to: the file entry when a file
// is opened, the menu entry otherwise, so that the desktop shows that entry's name and icon.
QString desktopFileName(const CommandLine& commandLine);
