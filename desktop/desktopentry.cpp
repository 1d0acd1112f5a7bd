#include "desktop/desktopentry.h"

#include "desktop/glibpointers.h"
#include "desktop/sessionlanguages.h"
#include "store/bytes.h"
#include "store/error.h"
#include "store/regularfile.h"

#include <QCoreApplication>

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char DesktopEntryGroup[] = "Desktop Entry";
// Used when $PATH is unset, as the C library's exec functions do.
constexpr QByteArrayView DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The "Desktop Entry" group of an entry, read by GLib's key-file rules as GIO reads it: the file
// must be a key file whose first group is that one; of a key given twice the last counts; a
// string has its escapes undone and must be UTF-8.
class EntryKeys {
public:
    static std::optional<EntryKeys> read(const QByteArray& content) {
        glib::KeyFile file(g_key_file_new());
        // Every language's keys are kept: localisedString chooses among them.
        if (!g_key_file_load_from_data(file.get(), content.constData(), gsize(content.size()),
                                       G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
            return std::nullopt;
        const glib::Text first(g_key_file_get_start_group(file.get()));
        if (!first || qstrcmp(first.get(), DesktopEntryGroup) != 0)
            return std::nullopt;
        return EntryKeys(std::move(file));
    }

    bool contains(const QByteArray& key) const {
        return g_key_file_has_key(m_file.get(), DesktopEntryGroup, key.constData(), nullptr);
    }

    // The key's string; nothing when the key is missing or its value is no valid string.
    std::optional<QByteArray> string(const QByteArray& key) const {
        const glib::Text value(
            g_key_file_get_string(m_file.get(), DesktopEntryGroup, key.constData(), nullptr));
        return value ? std::optional(QByteArray(value.get())) : std::nullopt;
    }

    // False when the key is missing or its value is no boolean.
    bool boolean(const QByteArray& key) const {
        return g_key_file_get_boolean(m_file.get(), DesktopEntryGroup, key.constData(), nullptr);
    }

private:
    explicit EntryKeys(glib::KeyFile file) : m_file(std::move(file)) {}

    glib::KeyFile m_file;
};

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

// The value of a localised key in the languages of Forkwise's own texts; nothing when the entry has none.
std::optional<QByteArray> localisedString(const EntryKeys& keys, const QByteArray& key) {
    for (const QByteArray& language : sessionLanguages())
        for (const QByteArray& suffix : localeSuffixes(language)) {
            if (const auto value = keys.string(key + '[' + suffix + ']'))
                return value;
        }
    return keys.string(key);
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

// An absolute path as a file:// URI, escaped as GLib writes it for GIO.
QByteArray fileUri(const QByteArray& absolutePath) {
    const glib::Text uri(g_filename_to_uri(absolutePath.constData(), nullptr, nullptr));
    return QByteArray(uri.get());
}

// The icon %i names, as GIO gives it: a theme icon's name without a ".png", ".xpm" or ".svg"
// written after it by mistake.
std::optional<QByteArray> iconArgument(std::optional<QByteArray> icon) {
    if (!icon || icon->startsWith('/'))
        return icon;
    for (const QByteArrayView suffix : {".png", ".xpm", ".svg"}) {
        if (icon->endsWith(suffix))
            icon->chop(suffix.size());
    }
    return icon;
}

// What the field codes of an Exec line stand for.
struct FieldValues {
    QByteArrayList files;       // what %f and %F give, one a file
    QByteArrayList uris;        // what %u and %U give
    QByteArrayList directories; // what the deprecated %d and %D give
    QByteArrayList baseNames;   // what the deprecated %n and %N give
    std::optional<QByteArray> icon;
    std::optional<QByteArray> name;
    QByteArray location;
};

// Where a point of an Exec line stands for GLib's shell rules: outside quotes, inside single or
// double quotes, or in a comment (from a "#" that begins a word to the line's end).
enum class Quoting { None, Single, Double, Comment };

// Follows an Exec line character by character as g_shell_parse_argv reads it.
class QuotingState {
public:
    Quoting quoting() const { return m_quoting; }

    void read(char c) {
        switch (m_quoting) {
        case Quoting::None:
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if (c == '\'')
                m_quoting = Quoting::Single;
            else if (c == '"')
                m_quoting = Quoting::Double;
            // GLib starts a comment only after a space or a line break, not after a tab.
            else if (c == '#' && (m_previous == '\0' || m_previous == ' ' || m_previous == '\n'))
                m_quoting = Quoting::Comment;
            break;
        case Quoting::Single:
            if (c == '\'')
                m_quoting = Quoting::None;
            break;
        case Quoting::Double:
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if (c == '"')
                m_quoting = Quoting::None;
            break;
        case Quoting::Comment:
            if (c == '\n')
                m_quoting = Quoting::None;
            break;
        }
        m_previous = c;
    }

private:
    Quoting m_quoting = Quoting::None;
    bool m_escaped = false;
    char m_previous = '\0';
};

// `value` written for where it stands, so that GLib's shell rules read it back as it is.
QByteArray quotedFor(Quoting quoting, const QByteArray& value) {
    switch (quoting) {
    case Quoting::None:
        return QByteArray(glib::Text(g_shell_quote(value.constData())).get());
    case Quoting::Single:
        return QByteArray(value).replace('\'', "'\\''");
    case Quoting::Double: {
        QByteArray escaped;
        for (const char c : value) {
            if (c == '"' || c == '\\' || c == '$' || c == '`')
                escaped += '\\';
            escaped += c;
        }
        return escaped;
    }
    case Quoting::Comment:
        break;
    }
    return {};
}

// One start's command line, as GIO makes it: the Exec line with its field codes replaced by their
// values, each written for where it stands, taking the files from `next` on and moving `next`
// past those taken. A line whose field codes take no file gets the next one appended.
QByteArray expandedExecLine(QByteArrayView exec, const FieldValues& values, qsizetype& next) {
    QByteArray line;
    QuotingState state;
    const auto add = [&](const QByteArray& text) {
        for (const char c : text)
            state.read(c);
        line += text;
    };
    const auto addValue = [&](const QByteArray& value) { add(quotedFor(state.quoting(), value)); };
    const auto addFiles = [&](const QByteArrayList& names, qsizetype count) {
        for (const qsizetype end = std::min(next + count, names.size()); next < end; ++next) {
            addValue(names[next]);
            if (next + 1 < end)
                add(" ");
        }
    };
    const qsizetype first = next;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%' || i + 1 == exec.size()) {
            add(QByteArray(1, exec[i]));
            continue;
        }
        switch (exec[++i]) {
        case 'f':
            addFiles(values.files, 1);
            break;
        case 'F':
            addFiles(values.files, values.files.size());
            break;
        case 'u':
            addFiles(values.uris, 1);
            break;
        case 'U':
            addFiles(values.uris, values.uris.size());
            break;
        case 'd':
            addFiles(values.directories, 1);
            break;
        case 'D':
            addFiles(values.directories, values.directories.size());
            break;
        case 'n':
            addFiles(values.baseNames, 1);
            break;
        case 'N':
            addFiles(values.baseNames, values.baseNames.size());
            break;
        case 'i':
            if (values.icon) {
                add("--icon ");
                addValue(*values.icon);
            }
            break;
        case 'c':
            if (values.name)
                addValue(*values.name);
            break;
        case 'k':
            addValue(values.location);
            break;
        case '%':
            add("%");
            break;
        default: // %m, %v and unknown codes stand for nothing
            break;
        }
    }
    if (next == first && next < values.files.size()) {
        add(" ");
        addFiles(values.files, 1);
    }
    return line;
}

// The words of a command line by GLib's shell rules; nothing when they cannot be read.
std::optional<QByteArrayList> shellWords(const QByteArray& line) {
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(line.constData(), &count, &words, nullptr))
        return std::nullopt;
    QByteArrayList result;
    for (gint i = 0; i < count; ++i)
        result.append(words[i]);
    g_strfreev(words);
    return result;
}

// The entry's keys; raises "Unable to start <entryPath>: <reason>" through `fail` when it has none.
template <class Fail> EntryKeys readEntry(const QByteArray& entryPath, const Fail& fail) {
    const RegularFileRead read = readRegularFile(entryPath);
    if (read.result == RegularFileRead::Result::Missing)
        throw fail("it does not exist");
    if (read.result == RegularFileRead::Result::Refused)
        throw fail("it cannot be read (" + read.reason.toUtf8() + ")");
    auto keys = EntryKeys::read(read.content);
    if (!keys)
        throw fail("it is not a desktop entry");
    return std::move(*keys);
}

} // namespace

bool isDesktopEntryPath(QByteArrayView path) {
    constexpr QByteArrayView suffix = ".desktop";
    return path.size() >= suffix.size() && bytes::equalsIgnoringCase(path.last(suffix.size()), suffix);
}

QByteArray fileArgument(const QByteArray& file) {
    return file.startsWith('-') ? "./" + file : file;
}

QList<LaunchCommand> desktopEntryCommands(const QByteArray& entryPath, const QByteArrayList& files,
                                          const LaunchOrigin& origin) {
    const auto fail = [&](const QByteArray& reason) {
        //: %1 is the desktop entry's path, %2 why it cannot be used.
        return ForkwiseError(QCoreApplication::translate("DesktopEntry", "Unable to start %1: %2")
                                 .arg(QString::fromUtf8(entryPath), QString::fromUtf8(reason)));
    };
    const EntryKeys keys = readEntry(entryPath, fail);
    if (keys.string("Type") != "Application")
        throw fail("it is not an application");
    // A hidden entry is one the user or the system removed.
    if (keys.boolean("Hidden"))
        throw fail("it is not installed");
    const std::optional<QByteArray> exec = keys.string("Exec");
    if (!exec && keys.contains("Exec"))
        throw fail("its Exec line cannot be parsed");
    if (!exec || bytes::trimBlanks(*exec).isEmpty())
        throw fail("it has no Exec line");

    const QByteArray current = currentDirectory();
    const QByteArray from =
        origin.directory.isEmpty() ? current : absolutePath(origin.directory, current).value_or("");
    const QByteArray programs = origin.searchPath.value_or(searchPath());
    const QByteArray tryExec = keys.string("TryExec").value_or("");
    if (!tryExec.isEmpty() && !findTryExec(tryExec, programs))
        throw fail(tryExec + " is not installed");

    QByteArray workingDirectory = keys.string("Path").value_or("");
    if (!workingDirectory.isEmpty()) {
        const auto absolute = absolutePath(workingDirectory, from);
        if (!absolute)
            throw fail("the current directory cannot be found");
        workingDirectory = *absolute;
    }
    const QByteArray base = workingDirectory.isEmpty() ? from : workingDirectory;
    // As GIO does, an entry counts only when the program its Exec line names as written is installed.
    const auto written = shellWords(*exec);
    if (!written)
        throw fail("its Exec line cannot be parsed");
    if (!findProgram(written->first(), programs, base))
        throw fail(written->first() + " is not installed");

    FieldValues values;
    values.icon = iconArgument(localisedString(keys, "Icon"));
    values.name = localisedString(keys, "Name");
    values.location = absolutePath(entryPath, current).value_or(entryPath);
    const bool passesUris = keys.boolean("X-GIO-NoFuse");
    for (const QByteArray& file : files) {
        const auto absoluteFile = absolutePath(file, from);
        if (!absoluteFile)
            throw fail("the current directory cannot be found");
        // A relative name would name another file once the program runs in its own directory.
        values.files.append(workingDirectory.isEmpty() ? fileArgument(file) : *absoluteFile);
        values.uris.append(passesUris ? fileUri(*absoluteFile) : values.files.last());
        values.directories.append(glib::Text(g_path_get_dirname(values.files.last().constData())).get());
        values.baseNames.append(
            fileArgument(glib::Text(g_path_get_basename(values.files.last().constData())).get()));
    }

    QByteArrayList terminal;
    if (keys.boolean("Terminal")) {
        terminal = terminalEmulatorCommand(programs);
        if (terminal.isEmpty())
            throw fail("no terminal emulator is installed");
    }
    QList<LaunchCommand> commands;
    qsizetype next = 0;
    do {
        const auto argv = shellWords(expandedExecLine(*exec, values, next));
        if (!argv)
            throw fail("its Exec line cannot be parsed");
        const auto program = findProgram(argv->first(), programs, base);
        if (!program)
            throw fail(argv->first() + " is not installed");
        commands.append({terminal + QByteArrayList{*program} + argv->mid(1), workingDirectory});
    } while (next < files.size());
    return commands;
}

namespace {

// The value of `key` in the user's language, or empty when the entry cannot be read.
QByteArray localisedValue(const QByteArray& entryPath, const QByteArray& key) {
    const RegularFileRead read = readRegularFile(entryPath);
    const auto keys =
        read.result == RegularFileRead::Result::Read ? EntryKeys::read(read.content) : std::nullopt;
    return keys ? localisedString(*keys, key).value_or(QByteArray()) : QByteArray();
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
