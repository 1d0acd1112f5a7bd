#include "desktop/desktopentry.h"

#include "desktop/sessionlanguages.h"
#include "store/bytes.h"
#include "store/error.h"
#include "store/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Group = QHash<QByteArray, QByteArray>;

constexpr QByteArrayView DesktopEntryGroup = "Desktop Entry";
// Used when $PATH is unset, as the C library's exec functions do.
constexpr QByteArrayView DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The keys of the file's "Desktop Entry" group; of a key given twice the first counts. Comment
// lines start with "#"; blanks around "=" are not part of key or value.
std::optional<Group> desktopEntryGroup(const QByteArray& content) {
    std::optional<Group> group;
    bool inGroup = false;
    for (QByteArrayView line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArrayView trimmed = bytes::trimBlanks(line);
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            inGroup = trimmed.sliced(1, trimmed.size() - 2) == DesktopEntryGroup;
            if (inGroup && !group)
                group.emplace();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals < 0)
            continue;
        const QByteArray key = bytes::trimBlanks(line.first(equals)).toByteArray();
        QByteArrayView value = line.sliced(equals + 1);
        while (value.startsWith(' ') || value.startsWith('\t'))
            value = value.sliced(1);
        if (!group->contains(key))
            group->insert(key, value.toByteArray());
    }
    return group;
}

// A string value with its escapes \s \n \t \r \\ undone; any other backslash stays as it is, for
// the Exec line's own quoting rules to read.
QByteArray unescapeString(QByteArrayView value) {
    constexpr QByteArrayView escapes = "sntr\\";
    constexpr QByteArrayView meanings = " \n\t\r\\";
    QByteArray result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const qsizetype escape =
            i + 1 < value.size() && value[i] == '\\' ? escapes.indexOf(value[i + 1]) : -1;
        if (escape < 0) {
            result += value[i];
        } else {
            result += meanings[escape];
            ++i;
        }
    }
    return result;
}

// The locale suffixes a localised key is looked up with, best match first, for a locale named
// lang_COUNTRY.ENCODING@MODIFIER (each part but lang optional; the encoding plays no part).
QByteArrayList localeSuffixes(QByteArrayView locale) {
    QByteArray modifier;
    if (const qsizetype at = locale.indexOf('@'); at >= 0) {
        modifier = locale.sliced(at + 1).toByteArray();
        locale.truncate(at);
    }
    if (const qsizetype dot = locale.indexOf('.'); dot >= 0)
        locale.truncate(dot);
    QByteArray country;
    if (const qsizetype underscore = locale.indexOf('_'); underscore >= 0) {
        country = locale.sliced(underscore + 1).toByteArray();
        locale.truncate(underscore);
    }
    const QByteArray lang = locale.toByteArray();
    if (lang.isEmpty() || lang == "C" || lang == "POSIX")
        return {};
    QByteArrayList suffixes;
    if (!country.isEmpty() && !modifier.isEmpty())
        suffixes << lang + '_' + country + '@' + modifier;
    if (!country.isEmpty())
        suffixes << lang + '_' + country;
    if (!modifier.isEmpty())
        suffixes << lang + '@' + modifier;
    suffixes << lang;
    return suffixes;
}

QByteArray localisedString(const Group& group, const QByteArray& key) {
    // In the languages of Forkwise's own texts.
    for (const QByteArray& language : sessionLanguages())
        for (const QByteArray& suffix : localeSuffixes(language)) {
            const auto found = group.constFind(key + '[' + suffix + ']');
            if (found != group.cend())
                return unescapeString(*found);
        }
    return unescapeString(group.value(key));
}

bool isExecutableFile(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.constData(), X_OK) == 0;
}

QByteArray currentDirectory() {
    QByteArray buffer(4096, '\0');
    while (::getcwd(buffer.data(), size_t(buffer.size())) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.constData());
}

// `path` made absolute against `base` (an absolute directory), or nothing when it has no base.
std::optional<QByteArray> absolutePath(const QByteArray& path, const QByteArray& base) {
    if (path.startsWith('/'))
        return path;
    if (base.isEmpty())
        return std::nullopt;
    return base.endsWith('/') ? base + path : base + '/' + path;
}

// The absolute path of the program a command names: a name without "/" is looked up in
// `searchPath`, any other path is taken against `base`. Nothing when it is not an executable file.
std::optional<QByteArray> findProgram(const QByteArray& program, QByteArrayView searchPath,
                                      const QByteArray& base) {
    if (program.isEmpty())
        return std::nullopt;
    if (program.contains('/')) {
        const auto path = absolutePath(program, base);
        return path && isExecutableFile(*path) ? path : std::nullopt;
    }
    for (const QByteArray& directory : searchPath.toByteArray().split(':')) {
        if (directory.isEmpty())
            continue;
        const auto path = absolutePath(directory + '/' + program, base);
        if (path && isExecutableFile(*path))
            return path;
    }
    return std::nullopt;
}

// TryExec names an absolute path or one that is looked up on the search path, even with a "/" in it.
std::optional<QByteArray> findTryExec(const QByteArray& tryExec, QByteArrayView searchPath) {
    if (tryExec.startsWith('/'))
        return isExecutableFile(tryExec) ? std::optional(tryExec) : std::nullopt;
    for (const QByteArray& directory : searchPath.toByteArray().split(':')) {
        const QByteArray path = directory + '/' + tryExec;
        if (directory.startsWith('/') && isExecutableFile(path))
            return path;
    }
    return std::nullopt;
}

QByteArray searchPath() {
    return qEnvironmentVariableIsSet("PATH") ? qgetenv("PATH") : DefaultSearchPath.toByteArray();
}

QByteArray fileUri(const QByteArray& absolutePath) {
    return "file://" + absolutePath.toPercentEncoding("/");
}

// What the field codes of an Exec line stand for.
struct FieldValues {
    QByteArray file; // both empty for no file
    QByteArray fileUri;
    QByteArray icon;
    QByteArray name;
    QByteArray location;
};

struct ExecWord {
    QByteArray text;
    bool quoted;
};

bool isReservedOutsideQuotes(char c) {
    return c == '\0' || QByteArrayView("\t\n\"'\\><~|&;$*?#()`").contains(c);
}

// The words of an Exec line with its quoting undone: words are separated by spaces, a quoted word
// is quoted whole, and inside quotes only " ` $ \ are escaped (with a backslash). Nothing when the
// line breaks these rules or holds a reserved character outside quotes.
std::optional<std::vector<ExecWord>> splitExecLine(QByteArrayView line) {
    std::vector<ExecWord> words;
    qsizetype i = 0;
    while (true) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i == line.size())
            return words;
        ExecWord word{{}, line[i] == '"'};
        if (word.quoted) {
            for (++i;; ++i) {
                if (i == line.size() || line[i] == '\0')
                    return std::nullopt;
                if (line[i] == '"')
                    break;
                if (line[i] == '\\') {
                    if (++i == line.size() || !QByteArrayView("\"`$\\").contains(line[i]))
                        return std::nullopt;
                }
                word.text += line[i];
            }
            if (++i < line.size() && line[i] != ' ')
                return std::nullopt;
        } else {
            for (; i < line.size() && line[i] != ' '; ++i) {
                if (isReservedOutsideQuotes(line[i]))
                    return std::nullopt;
                word.text += line[i];
            }
        }
        words.push_back(std::move(word));
    }
}

bool isDeprecatedFieldCode(char code) {
    return QByteArrayView("dDnNvm").contains(code);
}

bool isFileFieldCode(char code) {
    return QByteArrayView("fFuU").contains(code);
}

// The arguments an Exec line gives, its field codes expanded once. The program itself and quoted
// words take no field code but "%%"; %F, %U and %i only stand as a word of their own; at most one
// of %f %F %u %U is used. Nothing when the line is not valid.
std::optional<QByteArrayList> expandExecLine(QByteArrayView line, const FieldValues& values) {
    const auto words = splitExecLine(line);
    if (!words || words->empty())
        return std::nullopt;
    QByteArrayList argv;
    int fileCodes = 0;
    for (const ExecWord& word : *words) {
        const bool program = argv.isEmpty();
        const QByteArray& text = word.text;
        // A word that is one field code alone may stand for no argument, or for two (%i).
        if (!word.quoted && !program && text.size() == 2 && text[0] == '%' &&
            (isFileFieldCode(text[1]) || text[1] == 'i' || isDeprecatedFieldCode(text[1]))) {
            const char code = text[1];
            fileCodes += isFileFieldCode(code);
            if (code == 'i' && !values.icon.isEmpty())
                argv << "--icon" << values.icon;
            else if ((code == 'f' || code == 'F') && !values.file.isEmpty())
                argv << values.file;
            else if ((code == 'u' || code == 'U') && !values.file.isEmpty())
                argv << values.fileUri;
            continue;
        }
        QByteArray argument;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                argument += text[i];
                continue;
            }
            if (++i == text.size())
                return std::nullopt;
            const char code = text[i];
            if (code == '%') {
                argument += '%';
                continue;
            }
            if (word.quoted || program)
                return std::nullopt;
            fileCodes += isFileFieldCode(code);
            if (code == 'f')
                argument += values.file;
            else if (code == 'u')
                argument += values.fileUri;
            else if (code == 'c')
                argument += values.name;
            else if (code == 'k')
                argument += values.location;
            else if (!isDeprecatedFieldCode(code))
                return std::nullopt;
        }
        if (program && (argument.isEmpty() || argument.contains('=')))
            return std::nullopt;
        argv << argument;
    }
    if (fileCodes > 1)
        return std::nullopt;
    return argv;
}

} // namespace

bool isDesktopEntryPath(QByteArrayView path) {
    constexpr QByteArrayView suffix = ".desktop";
    return path.size() >= suffix.size() && bytes::equalsIgnoringCase(path.last(suffix.size()), suffix);
}

LaunchCommand desktopEntryCommand(const QByteArray& entryPath, const QByteArray& fileArgument) {
    const auto fail = [&](const QByteArray& reason) {
        //: %1 is the desktop entry's path, %2 why it cannot be used.
        return ForkwiseError(QCoreApplication::translate("DesktopEntry", "Unable to start %1: %2")
                                 .arg(QString::fromUtf8(entryPath), QString::fromUtf8(reason)));
    };
    const RegularFileRead read = readRegularFile(entryPath);
    if (read.result == RegularFileRead::Result::Missing)
        throw fail("it does not exist");
    if (read.result == RegularFileRead::Result::Refused)
        throw fail("it cannot be read (" + read.reason.toUtf8() + ")");
    const auto group = desktopEntryGroup(read.content);
    if (!group)
        throw fail("it is not a desktop entry");
    if (group->value("Type") != "Application")
        throw fail("it is not an application");
    // A hidden entry is one the user or the system removed.
    if (group->value("Hidden") == "true")
        throw fail("it is not installed");
    const QByteArray exec = unescapeString(group->value("Exec"));
    if (bytes::trimBlanks(exec).isEmpty())
        throw fail("it has no Exec line");

    const QByteArray current = currentDirectory();
    const QByteArray programs = searchPath();
    const QByteArray tryExec = unescapeString(group->value("TryExec"));
    if (!tryExec.isEmpty() && !findTryExec(tryExec, programs))
        throw fail(tryExec + " is not installed");

    LaunchCommand command;
    command.workingDirectory = unescapeString(group->value("Path"));
    FieldValues values;
    values.icon = localisedString(*group, "Icon");
    values.name = localisedString(*group, "Name");
    values.location = absolutePath(entryPath, current).value_or(entryPath);
    if (!fileArgument.isEmpty()) {
        const auto absoluteFile = absolutePath(fileArgument, current);
        if (!absoluteFile)
            throw fail("the current directory cannot be found");
        // A relative path would name another file once the program runs in its own directory.
        values.file = command.workingDirectory.isEmpty() ? fileArgument : *absoluteFile;
        values.fileUri = fileUri(*absoluteFile);
    }
    const auto argv = expandExecLine(exec, values);
    if (!argv)
        throw fail("its Exec line cannot be parsed");

    const QByteArray base = command.workingDirectory.isEmpty()
                                ? current
                                : absolutePath(command.workingDirectory, current).value_or("");
    const auto program = findProgram(argv->first(), programs, base);
    if (!program)
        throw fail(argv->first() + " is not installed");
    command.argv = *argv;
    command.argv.first() = *program;

    if (group->value("Terminal") == "true") {
        const QByteArrayList terminal = terminalEmulatorCommand(programs);
        if (terminal.isEmpty())
            throw fail("no terminal emulator is installed");
        command.argv = terminal + command.argv;
    }
    return command;
}

namespace {

// The value of `key` in the user's language, or empty when the entry cannot be read.
QByteArray localisedValue(const QByteArray& entryPath, const QByteArray& key) {
    const RegularFileRead read = readRegularFile(entryPath);
    const auto group =
        read.result == RegularFileRead::Result::Read ? desktopEntryGroup(read.content) : std::nullopt;
    return group ? localisedString(*group, key) : QByteArray();
}

} // namespace

QByteArray desktopEntryIconName(const QByteArray& entryPath) {
    return localisedValue(entryPath, "Icon");
}

QByteArray desktopEntryName(const QByteArray& entryPath) {
    return localisedValue(entryPath, "Name");
}

QByteArrayList terminalEmulatorCommand(QByteArrayView searchPath) {
    // Debian's chosen terminal first, then well-known ones, each with the option after which the
    // program and its arguments follow as separate words.
    static const std::pair<QByteArray, QByteArray> terminals[] = {
        {"x-terminal-emulator", "-e"}, {"gnome-terminal", "--"}, {"konsole", "-e"},
        {"xfce4-terminal", "-x"},      {"xterm", "-e"},
    };
    const QByteArray current = currentDirectory();
    for (const auto& [name, option] : terminals) {
        if (const auto path = findProgram(name, searchPath, current))
            return {*path, option};
    }
    return {};
}
