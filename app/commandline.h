#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

// The arguments of the command line, after the program's name, each as its raw bytes. An element
// made only of bytes 1 to 32 (blanks, tabs, line breaks and other control characters) is no
// argument; every other element is one argument, unchanged: quotes stay and nothing is split.
QByteArrayList commandArguments(int argc, const char* const* argv);

// What the command line asks for. Only the first argument can be an option: "--help",
// "--version", "--update-open-with", "--remove-open-with", "--service[=SECONDS]",
// "--replace-service[=SECONDS]" and
// "--". Any other first argument that begins with "-" and names no existing file is an unknown
// option ("--service=" followed by anything but a number of seconds among them); otherwise the
// arguments are the files (each a path or a URI, see localPathOf), whatever they begin with. "--"
// makes the arguments after it the files; with nothing after it there is no file. "--service" runs the D-Bus
// service that opens launch windows on request, ending SECONDS after its last window closed
// (DefaultIdleSeconds without "="); "--replace-service" runs it too, taking the bus name over from a service
// that holds it. The help leaves "--replace-service" out: `forkwise FILE` starts it, not the user.
struct CommandLine {
    enum class Request {
        Configure,
        Launch,
        Help,
        Version,
        UpdateOpenWith,
        RemoveOpenWith,
        Service,
        UnknownOption
    };
    static constexpr int DefaultIdleSeconds = FORKWISE_IDLE_SECONDS;

    Request request = Request::Configure;
    // The files to offer the programs for, when the request is Launch; the option alone, when unknown.
    QByteArrayList files;
    int idleSeconds = DefaultIdleSeconds; // when the request is Service
    bool replacing = false;               // when the request is Service: --replace-service
};

// `exists` tells whether a path names an existing file (a link counts, even a dangling one).
using PathTest = std::function<bool(const QByteArray& path)>;
bool pathExists(const QByteArray& path);
CommandLine parseCommandLine(const QByteArrayList& arguments, const PathTest& exists = pathExists);

// What --help prints: both modes, the options, where the associations are kept, the manual page.
QString usageText(const QString& associationFile);
// What --version prints.
QString versionText();

// Prints the help or the version to `out` when the command line asks for one of them, and gives
// the exit code: 0, or 1 when the text could not be written (said on `err`). An unknown option is
// said on `err`, with a hint to "--", and gives 2. Nothing when the command line asks for
// anything else.
std::optional<int> printRequestedText(const CommandLine& commandLine, std::FILE* out,
                                      std::FILE* err = stderr);

// Whether the command line is answered on the terminal alone (help, version, an unknown option,
// --update-open-with), with no window.
bool answersOnTerminal(const CommandLine& commandLine);

// --update-open-with: brings the Open With registration in step with the configured file types
// (types added to the association file by hand among them); --remove-open-with takes back every
// line of it. Gives the exit code: 0, or 1 with the error said on `err` (also when the file entry is
// not installed, so that nothing could be offered).
int updateOpenWithRegistration(const CommandLine& commandLine, std::FILE* err = stderr);

// The name of the desktop entry that the program's windows belong to: the file entry when a file
// is opened, the menu entry otherwise, so that the desktop shows that entry's name and icon.
QString desktopFileName(const CommandLine& commandLine);
