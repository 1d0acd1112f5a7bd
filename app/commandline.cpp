/*
 * Turns argv into one CommandLine and answers the requests that need no window. commandArguments
 * drops the blank elements, and parseCommandLine then decides by the first argument alone, asking
 * the file system only through `exists`. printRequestedText gives an exit code for the help, the
 * version and an unknown option, and nothing for the rest; updateOpenWithRegistration carries out
 * the two Open With requests. Arguments stay raw bytes throughout, so a file name in any encoding
 * arrives unchanged.
 */
#include "app/commandline.h"

#include "app/servicename.h"
#include "app/terminal.h"
#include "desktop/openwith.h"
#include "store/assocfile.h"
#include "store/error.h"
#include "store/location.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A day: QTimer's milliseconds stay well inside an int.
constexpr int MaxIdleSeconds = 24 * 60 * 60;

bool isSeparator(char c) {
    // Taken as unsigned, the bytes of non-ASCII letters count as 128 to 255 and are no separators,
    // whether or not char is signed.
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// The idle period that `option` ("--service" or "--replace-service") or `option`=SECONDS names;
// nothing for any other argument.
std::optional<int> serviceIdleSeconds(const QByteArray& argument, const QByteArray& option) {
    if (argument == option)
        return CommandLine::DefaultIdleSeconds;
    if (!argument.startsWith(option + '='))
        return std::nullopt;
    const QByteArray digits = argument.mid(option.size() + 1);
    bool ok = false;
    const int seconds = digits.toInt(&ok);
    // toInt alone would also take a sign or blanks around the number, as in "+5", while this test
    // alone would pass an empty text, which toInt refuses. So 0 and 86400 are accepted; "", "-1"
    // and 86401 are not, and parseCommandLine goes on to treat such an argument as a possible file
    // or unknown option.
    const bool plain = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!ok || !plain || seconds > MaxIdleSeconds)
        return std::nullopt;
    return seconds;
}

} // namespace

QByteArrayList commandArguments(int argc, const char* const* argv) {
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray element(argv[i], qsizetype(std::strlen(argv[i])));
        // all_of is true for an empty element, so "" is dropped like " ". An element with one
        // other byte is kept whole: " a" keeps its blank.
        if (!std::all_of(element.begin(), element.end(), isSeparator))
            arguments.append(element);
    }
    return arguments;
}

bool pathExists(const QByteArray& path) {
    struct stat status {};
    // lstat looks at a link itself, not at its target. Any failure counts as absent, including a
    // folder that may not be searched.
    return ::lstat(path.constData(), &status) == 0;
}

CommandLine parseCommandLine(const QByteArrayList& arguments, const PathTest& exists) {
    if (arguments.isEmpty())
        return {};
    const QByteArray& first = arguments.first();
    // The exact options are compared before `exists` is asked, so a file named "--help" is reached
    // only as "./--help" or after "--". Arguments that follow one of these options are ignored.
    if (first == "--help")
        return {CommandLine::Request::Help, {}};
    if (first == "--version")
        return {CommandLine::Request::Version, {}};
    if (first == "--update-open-with")
        return {CommandLine::Request::UpdateOpenWith, {}};
    if (first == "--remove-open-with")
        return {CommandLine::Request::RemoveOpenWith, {}};
    if (const std::optional<int> idle = serviceIdleSeconds(first, "--service"))
        return {CommandLine::Request::Service, {}, *idle};
    if (const std::optional<int> idle = serviceIdleSeconds(first, "--replace-service"))
        return {CommandLine::Request::Service, {}, *idle, true};
    if (first == "--") {
        // A lone "--" asks for the configuration window, like no arguments at all. Otherwise only
        // the first "--" goes: "-- -- a" launches with the files "--" and "a".
        if (arguments.size() < 2)
            return {};
        return {CommandLine::Request::Launch, arguments.mid(1)};
    }
    // Existence matters only for a leading "-". A missing file without one still becomes a Launch,
    // so whoever handles the files has to cope with it.
    if (first.startsWith('-') && !exists(first))
        return {CommandLine::Request::UnknownOption, {first}};
    return {CommandLine::Request::Launch, arguments};
}

QString usageText(const QString& associationFile) {
    // A terminal's width, which every line keeps to, whatever the paths in it.
    constexpr int TerminalColumns = 80;
    //: What forkwise --help prints. Keep every line within 80 columns, the options' descriptions
    //: starting in column 23. %1 and %2 are paths, %3 a number of seconds.
    const QString text =
        QCoreApplication::translate(
            "CommandLine", "Usage: forkwise [FILE]...\n"
                           "  or:  forkwise -- FILE...\n"
                           "  or:  forkwise --help | --version | --update-open-with | --remove-open-with\n"
                           "  or:  forkwise --service[=SECONDS]\n"
                           "Open FILE with one of several programs configured for its type.\n"
                           "\n"
                           "With FILE, show the programs configured for FILE's extension and start the one\n"
                           "chosen with FILE. FILE is a path or a file:// URI. Several files give one\n"
                           "window for each file type among them, whose chosen program gets all of that\n"
                           "type's files. Without FILE, show the configuration window, where file types\n"
                           "and their programs are added, copied, edited and removed.\n"
                           "\n"
                           "  --                  take the next arguments as FILEs, even ones named like\n"
                           "                      an option\n"
                           "  --help              show this help and exit\n"
                           "  --version           show the version and exit\n"
                           "  --update-open-with  offer Forkwise under Open With for the configured file\n"
                           "                      types now, also for types added to the associations by\n"
                           "                      hand, and exit\n"
                           "  --remove-open-with  take back every line Forkwise wrote into the MIME\n"
                           "                      associations, and exit\n"
                           "  --service[=SECONDS] run as the D-Bus service that file managers ask to open\n"
                           "                      files; it ends SECONDS (default %3) after its last\n"
                           "                      window closed\n"
                           "Only the first argument can be an option.\n"
                           "Qt's own options, such as -style or -platform, go to Qt as in any Qt program.\n"
                           "\n"
                           "The associations are kept in %1.\n"
                           "File managers offer Forkwise under Open With for the MIME types of the\n"
                           "configured file types, listed in %2, which changes only when a\n"
                           "file type is added, copied or removed, or with --update-open-with.\n"
                           "\n"
                           "Full documentation: man forkwise\n")
            .arg(associationFile, openwith::mimeAppsListPath(),
                 QString::number(CommandLine::DefaultIdleSeconds));
    // Wrapped only after the paths are filled in, since their length decides where the lines must
    // break.
    return wrappedToColumns(text, TerminalColumns);
}

QString versionText() {
    // Both macros must be string literals, as they are joined to their neighbours at compile time.
    // Only the licence line is translated.
    return QStringLiteral("forkwise " FORKWISE_VERSION "\n"
                          "Copyright (c) " FORKWISE_COPYRIGHT "\n") +
           QCoreApplication::translate("CommandLine",
                                       "License MIT: the LICENSE file that comes with the program.\n");
}

std::optional<int> printRequestedText(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
    if (commandLine.request == CommandLine::Request::UnknownOption) {
        // value(0) gives an empty option when the list is empty. The %1 marks stay in the text
        // until it is encoded, and the one replace at the end fills both of them.
        const QByteArray option = commandLine.files.value(0);
        // The option's bytes go in as they are, whatever the locale's encoding makes of them.
        const QByteArray text =
            //: Said on the terminal after the program's name: %1 is the option that was given.
            (diagnostic(QCoreApplication::translate("CommandLine", "unknown option '%1'")) +
             QLatin1Char('\n') +
             //: Said after an unknown option %1: how to open a file that has that name.
             QCoreApplication::translate("CommandLine",
                                         "To open a file of that name, put -- before it: forkwise -- '%1'") +
             QLatin1Char('\n') +
             QCoreApplication::translate("CommandLine", "Try 'forkwise --help' for more information.") +
             QLatin1Char('\n'))
                .toLocal8Bit()
                .replace("%1", option);
        std::fputs(text.constData(), err);
        return 2;
    }
    QString text;
    if (commandLine.request == CommandLine::Request::Help)
        text = usageText(associationFilePath());
    else if (commandLine.request == CommandLine::Request::Version)
        text = versionText();
    else
        return std::nullopt;
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
    // The flush is part of the test because stdio buffers: on a full disk fwrite can report every
    // byte as taken, and the error appears only here.
    if (std::fflush(out) == 0 && written)
        return 0;
    // errno is read before the translation and the printing, which could overwrite it.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    //: %1 is the system's reason, such as "No space left on device".
    printDiagnostic(QCoreApplication::translate("CommandLine", "write error: %1").arg(reason), err);
    return 1;
}

bool answersOnTerminal(const CommandLine& commandLine) {
    // Names the requests that do not end on the terminal, so a new Request value counts as
    // answered there until it is added here.
    return commandLine.request != CommandLine::Request::Configure &&
           commandLine.request != CommandLine::Request::Launch &&
           commandLine.request != CommandLine::Request::Service;
}

int updateOpenWithRegistration(const CommandLine& commandLine, std::FILE* err) {
    try {
        // Any request other than RemoveOpenWith is carried out as an update, so callers must come
        // here with those two only.
        if (commandLine.request == CommandLine::Request::RemoveOpenWith) {
            openwith::removeRegistration();
            return 0;
        }
        // False means that the file entry is not installed. It leads to the same exit code 1 as a
        // caught ForkwiseError; exceptions of other types pass through to the caller.
        if (openwith::updateRegistration(AssocFile()))
            return 0;
        //: Said on the terminal after the program's name: %1 is the file entry's name.
        printDiagnostic(
            QCoreApplication::translate(
                "CommandLine",
                "%1 is not installed where the desktop looks for it, in the applications "
                "folder of $XDG_DATA_HOME or $XDG_DATA_DIRS: no file type is offered under Open With.")
                .arg(QLatin1String(openwith::FileEntryId)),
            err);
    } catch (const ForkwiseError& error) {
        printDiagnostic(error.message() + QLatin1Char('.'), err);
    }
    return 1;
}

QString desktopFileName(const CommandLine& commandLine) {
    // The service counts with Launch because the windows it opens are launch windows too.
    if (commandLine.request == CommandLine::Request::Launch ||
        commandLine.request == CommandLine::Request::Service)
        return QString::fromLatin1(openwith::FileEntryName);
    return QLatin1String(service::MenuBusName);
}
