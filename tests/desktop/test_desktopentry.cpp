// GIO itself, to compare with: what a file manager starts for the same entry and files. Its
// headers name a struct member "signals", which Qt's keywords would take: they come first.
#include <gio/gdesktopappinfo.h>

#include "desktop/desktopentry.h"
#include "store/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Starts = QList<QByteArrayList>;

// Each test runs in a fresh temporary directory, which is also the current directory; $PATH holds
// only its "bin", where the test's fake programs live. Each fake program writes the argv it was
// started with (its $0 first), each argument ended by NUL, to calls/<its pid>.
class TestDesktopEntry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init and cleanup around each row of a data-driven test, not once a function, so
    // a row finds none of the files or programs an earlier row made.
    void init();
    void cleanup();

    void execLine_data();
    void execLine();
    void execLineAsGioStartsIt_data();
    void execLineAsGioStartsIt();
    void origin();
    void localisedName_data();
    void localisedName();
    void entryKeys();
    void tryExec_data();
    void tryExec();
    void workingDirectory();
    void unusableEntry_data();
    void unusableEntry();
    void oddFilesAsEntries_data();
    void oddFilesAsEntries();
    void terminal();
    void terminalEmulator_data();
    void terminalEmulator();
    void iconName();
    void desktopEntryPath_data();
    void desktopEntryPath();
    void fileArguments_data();
    void fileArguments();

private:
    // Gives the absolute path of a name inside the test's directory; the name must be relative, as
    // it is simply joined on.
    QByteArray path(const QByteArray& name) const { return m_root + '/' + name; }
    QByteArray writeFile(const QByteArray& name, const QByteArray& content) const;
    // Writing a second entry under the same name replaces the first, so a test that needs two at
    // once must name them apart.
    QByteArray writeEntry(const QByteArray& keys, const QByteArray& name = "app.desktop") const;
    QByteArray makeProgram(const QByteArray& name, const QByteArray& directory = "bin") const;
    QByteArray placeholders(QByteArray text, const QByteArray& entry) const;
    Starts placeholders(Starts starts, const QByteArray& entry) const;
    // The argv of each start desktopEntryCommands makes.
    static Starts starts(const QByteArray& entry, const QByteArrayList& files);
    // The error message desktopEntryCommands raises, or empty when it raises none.
    static QByteArray startError(const QByteArray& entry, const QByteArrayList& files = {"/x"});
    // The argv of each program GIO starts for the entry and the files, as a file manager has it do;
    // nothing when GIO refuses the entry.
    std::optional<Starts> gioStarts(const QByteArray& entry, const QByteArrayList& files) const;

    // Owns the directory on disk; resetting it removes the directory with everything the test
    // wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Read back from the process after it has changed directory, so that it is spelled as the
    // process sees its working directory.
    QByteArray m_root;
    // This and the next two hold process-wide settings that init overwrites and cleanup puts back.
    QString m_previousDirectory;
    QByteArray m_previousPath;
    QByteArray m_previousLocale;
};

void TestDesktopEntry::initTestCase() {
    // GIO tells the session bus of each start: there is none here, and none is to be started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/forkwise-test-bus");
}

void TestDesktopEntry::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Must be read before the change below, or cleanup would return to the test's own directory.
    m_previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_root = QFile::encodeName(QDir::currentPath());
    QVERIFY(QDir().mkdir("bin"));
    QVERIFY(QDir().mkdir("calls"));
    m_previousPath = qgetenv("PATH");
    m_previousLocale = qgetenv("LC_ALL");
    // Replaces the search path outright, so that a real terminal or viewer on the machine cannot
    // be found and change a result.
    qputenv("PATH", path("bin"));
    // LC_ALL outranks LANG and the other LC_ variables, so the caller's locale has no say in which
    // Name is chosen.
    qputenv("LC_ALL", "C");
    makeProgram("prog");
}

void TestDesktopEntry::cleanup() {
    qputenv("PATH", m_previousPath);
    qputenv("LC_ALL", m_previousLocale);
    // Step out of the directory before the reset deletes it, so that the process is not left in a
    // working directory that no longer exists.
    QDir::setCurrent(m_previousDirectory);
    m_dir.reset();
}

QByteArray TestDesktopEntry::writeFile(const QByteArray& name, const QByteArray& content) const {
    QFile file(QFile::decodeName(path(name)));
    // QVERIFY cannot be used in a function that returns a value, so a failed or short write ends
    // the whole run through qFatal. The file is closed when it goes out of scope, before the
    // caller reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", name.constData());
    return path(name);
}

QByteArray TestDesktopEntry::writeEntry(const QByteArray& keys, const QByteArray& name) const {
    return writeFile(name, "[Desktop Entry]\nType=Application\n" + keys);
}

QByteArray TestDesktopEntry::makeProgram(const QByteArray& name, const QByteArray& directory) const {
    // The directory is relative, so this relies on init having made the test's directory the
    // current one. One that is already there does no harm.
    QDir().mkpath(QFile::decodeName(directory));
    // printf reuses its format for every argument, ending each with NUL. The record is written as
    // .part.<pid> and then renamed, so that calls/<pid> is never seen half written. The shell that
    // runs the script keeps the pid it was spawned with, which is how gioStarts finds the record.
    // mv is named by its full path because $PATH holds only the test's programs. The single quotes
    // around m_root mean that the path must not contain one.
    const QByteArray program =
        writeFile(directory + '/' + name, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" + m_root +
                                              "/calls/.part.'$$ && /bin/mv '" + m_root +
                                              "/calls/.part.'$$ '" + m_root + "/calls/'$$\n");
    // Without the execute bit the file would not count as an installed program, which is what the
    // decoy in terminalEmulator relies on.
    QFile::setPermissions(QFile::decodeName(program), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// $ROOT stands for the test's directory, $ENTRY for the entry's path.
QByteArray TestDesktopEntry::placeholders(QByteArray text, const QByteArray& entry) const {
    // An empty entry simply deletes $ENTRY from the text, so callers that pass {} must have no use
    // for it.
    return text.replace("$ENTRY", entry).replace("$ROOT", m_root);
}

Starts TestDesktopEntry::placeholders(Starts starts, const QByteArray& entry) const {
    for (QByteArrayList& argv : starts) {
        for (QByteArray& argument : argv)
            argument = placeholders(argument, entry);
    }
    return starts;
}

// Keeps only the argv and drops the working directory. A ForkwiseError is not caught here, so this
// is for entries that are expected to start; startError is for the others.
Starts TestDesktopEntry::starts(const QByteArray& entry, const QByteArrayList& files) {
    Starts result;
    for (const LaunchCommand& command : desktopEntryCommands(entry, files))
        result.append(command.argv);
    return result;
}

QByteArray TestDesktopEntry::startError(const QByteArray& entry, const QByteArrayList& files) {
    try {
        // Only the raising matters here; the commands returned are thrown away.
        desktopEntryCommands(entry, files);
    } catch (const ForkwiseError& error) {
        return error.message().toUtf8();
    }
    return {};
}

std::optional<Starts> TestDesktopEntry::gioStarts(const QByteArray& entry,
                                                  const QByteArrayList& files) const {
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry.constData());
    // GIO hands back null for an entry it cannot use, which the caller sees as a refusal and not
    // as a launch that started nothing.
    if (!info)
        return std::nullopt;
    GList* uris = nullptr;
    // g_list_append returns the head of the list, which must be stored for the first item. The
    // strings belong to the list until g_list_free_full releases them below.
    for (const QByteArray& file : files)
        uris = g_list_append(uris, g_filename_to_uri(file.constData(), nullptr, nullptr));
    QList<GPid> pids;
    // Captures nothing, so that it converts to the plain function pointer GIO takes. The list
    // travels through the user data pointer instead and keeps the pids in the order of the starts.
    const auto started = [](GDesktopAppInfo*, GPid pid, gpointer pids) {
        static_cast<QList<GPid>*>(pids)->append(pid);
    };
    // G_SPAWN_DO_NOT_REAP_CHILD leaves the programs as children of this process; without it
    // waitpid below could not be used on them.
    const bool launched = g_desktop_app_info_launch_uris_as_manager(
        info, uris, nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr,
        started, &pids, nullptr);
    g_list_free_full(uris, g_free);
    g_object_unref(info);
    if (!launched)
        return std::nullopt;
    Starts result;
    // A program's exit is the sign that its record has been written and renamed, so all are waited
    // for before any record is read.
    for (const GPid pid : pids)
        ::waitpid(pid, nullptr, 0);
    for (const GPid pid : pids) {
        // A record of "prog", NUL, "a", NUL splits into "prog", "a" and an empty last piece, which
        // removeLast takes off. When there is no record, "none" is taken off in the same way and
        // leaves an empty argv, which differs from a list without any start.
        QFile call(QFile::decodeName(path("calls/" + QByteArray::number(pid))));
        QByteArrayList argv =
            call.open(QIODevice::ReadOnly) ? call.readAll().split('\0') : QByteArrayList{"none"};
        argv.removeLast();
        result.append(argv);
    }
    return result;
}

// One table for two tests: execLine reads expected and refusal, execLineAsGioStartsIt reads gio.
// The keys and files are shared, so a change to a row has to hold for GIO as well.
void TestDesktopEntry::execLine_data() {
    QTest::addColumn<QByteArray>("keys"); // the entry's keys after Type, as written in the file
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<Starts>("expected"); // the argv of each start; none: `refusal`
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<Starts>("gio"); // what GIO starts where it differs; none: it refuses

    // These two names serve the URI row further down, where the space and the two bytes of é must
    // be escaped and & must not. They also lie in one directory, which the %d row relies on.
    const QByteArray a = "/home/ann/my notes.txt";
    const QByteArray b = "/home/ann/b&c \xc3\xa9.txt";
    // Every character that means something to GLib's shell rules inside or outside quotes.
    const QByteArray odd = "/tmp/it's \"q\" $x `y` \\z\nline #1.txt";
    // The table is built before init makes the row's directory, so paths in it are written with
    // $ROOT and filled in when the row runs.
    const QByteArray prog = "$ROOT/bin/prog";
    // Name and Icon are set so that %c and %i have something to stand for. The text in exec may
    // carry a line break and further keys, as the rows with two Exec keys or another Icon do. gio
    // is left out where GIO starts the same.
    const auto row = [](const char* name, const QByteArray& exec, const QByteArrayList& files,
                        const Starts& expected, const std::optional<Starts>& gio = std::nullopt) {
        QTest::newRow(name) << "Name=My Viewer\nIcon=viewer\nExec=" + exec + '\n'
                            << files << expected << QByteArray() << gio.value_or(expected);
    };
    // GIO is expected to start nothing either, unless the row says otherwise.
    const auto refused = [](const char* name, const QByteArray& exec, const QByteArray& reason,
                            const QByteArrayList& files = {"/x"}, const Starts& gio = {}) {
        QTest::newRow(name) << "Exec=" + exec + '\n' << files << Starts{} << reason << gio;
    };

    row("program alone", "prog", {}, {{prog}});
    row("extra spaces", "  prog   a  b  ", {}, {{prog, "a", "b"}});
    row("absolute program", "$ROOT/bin/prog %f", {a}, {{prog, a}});
    row("quoted program", "\"$ROOT/bin/prog\" %f", {a}, {{prog, a}});
    row("no field code: the file appended", "prog --new", {a}, {{prog, "--new", a}});
    // With no field code the line behaves as if %f stood at its end, so two files give two starts.
    row("no field code: one start a file", "prog", {a, b}, {{prog, a}, {prog, b}});

    row("%f: one start a file", "prog %f", {a, b}, {{prog, a}, {prog, b}});
    row("%F: one start for all", "prog %F", {a, b, odd}, {{prog, a, b, odd}});
    row("%u: a local file's path", "prog %u", {a, b}, {{prog, a}, {prog, b}});
    row("%U: one start for all", "prog %U", {a, b}, {{prog, a, b}});
    row("no file for %f", "prog %f x", {}, {{prog, "x"}});
    row("no file for %U", "prog %U", {}, {{prog}});
    // Each of the two codes takes the next file not yet used, so both files go into one start
    // rather than two.
    row("%f and %u take a file each", "prog %f %u", {a, b}, {{prog, a, b}});
    // The only file goes to %f; %u has none left, and its word drops out instead of becoming an
    // empty argument.
    row("%f and %u with one file", "prog %f %u", {a}, {{prog, a}});
    row("Flatpak file forwarding", "prog run --file-forwarding org.gimp.GIMP @@u %U @@", {a, b},
        {{prog, "run", "--file-forwarding", "org.gimp.GIMP", "@@u", a, b, "@@"}});
    row("%f inside a word", "prog --open=%f", {a}, {{prog, "--open=" + a}});
    row("%u inside a word", "prog x%u", {a}, {{prog, "x" + a}});
    // Only the first file joins the word the code stands in; those after it become arguments of
    // their own.
    row("%F inside a word", "prog --files=%F", {a, b}, {{prog, "--files=" + a, b}});
    // The %u in the second name is no field code: what a code puts in is not expanded again.
    row("names that mean something to a shell", "prog %F", {odd, "/a/%u"}, {{prog, odd, "/a/%u"}});

    // A field code inside quotes gives the file's name as part of that argument; GIO quotes it
    // again, so that the program gets quotes that are no part of any file's name.
    row("\"%f\"", "prog \"%f\"", {a}, {{prog, a}}, Starts{{prog, '\'' + a + '\''}});
    // GIO wraps the name in single quotes and escapes its apostrophe. Inside the entry's double
    // quotes all of that stays literal, while the name's own double quotes around q close and
    // reopen the outer pair and so vanish.
    row("\"%f\", every character", "prog \"%f\"", {odd}, {{prog, odd}},
        Starts{{prog, "'/tmp/it'\\''s q $x `y` \\z\nline #1.txt'"}});
    row("\"--file=%f\"", "prog \"--file=%f\"", {a}, {{prog, "--file=" + a}},
        Starts{{prog, "--file='" + a + '\''}});
    // GIO's single quotes meet the entry's and form empty pairs, which leaves the name bare, to be
    // split at its space.
    row("'%f'", "prog '%f'", {a}, {{prog, a}}, Starts{{prog, "/home/ann/my", "notes.txt"}});
    // The entry's two quotes, GIO's two around the name and the three that escape its apostrophe
    // make seven. The last one stays open, so GIO cannot parse the line and starts nothing.
    row("'%f', every character", "prog '%f'", {odd}, {{prog, odd}}, Starts{});
    // Within quotes all the files share a single argument, joined by a space.
    row("\"%F\"", "prog \"%F\"", {a, b}, {{prog, a + ' ' + b}}, Starts{{prog, '\'' + a + "' '" + b + '\''}});

    row("%i", "prog %i", {}, {{prog, "--icon", "viewer"}});
    // %i stands for two words, --icon and the icon's name, so the text before it joins the first
    // of them.
    row("%i inside a word", "prog x%i", {}, {{prog, "x--icon", "viewer"}});
    row("%c", "prog --title %c", {}, {{prog, "--title", "My Viewer"}});
    row("%c inside a word", "prog --title=%c", {}, {{prog, "--title=My Viewer"}});
    row("%k", "prog %k", {}, {{prog, "$ENTRY"}});
    // %%f gives a literal %f and takes no file, so the line counts as having no file code and the
    // file is appended.
    row("%%", "prog 100%% %%f", {a}, {{prog, "100%", "%f", a}});
    row("%% inside quotes", "prog \"50%% off\" %f", {a}, {{prog, "50% off", a}});
    // A word made only of such a code disappears, while a%mb closes up to ab.
    row("%m and %v stand for nothing", "prog %v %m a%mb %f", {a}, {{prog, "ab", a}});
    // %d uses up a file as %f does: there is one start for each, and no file is appended.
    row("%d: a file's directory", "prog %d", {a, b}, {{prog, "/home/ann"}, {prog, "/home/ann"}});
    // GIO passes a name that begins with "-" as it is.
    row("%N: the files' names", "prog %N", {a, "/tmp/-x.txt"}, {{prog, "my notes.txt", "./-x.txt"}},
        Starts{{prog, "my notes.txt", "-x.txt"}});
    row("unknown code stands for nothing", "prog %x", {a}, {{prog, a}});
    // The percent sign and the character after it, here the space, form one unknown code, so 100
    // and x run together.
    row("a percent sign and a space stand for nothing", "prog 100% x", {a}, {{prog, "100x", a}});
    // No character follows this percent sign, so it is kept.
    row("a percent sign at the end", "prog 100%", {a}, {{prog, "100%", a}});

    // The quoted empty word stays as an empty argument, unlike a field code that has nothing to
    // give.
    row("quoted words", "prog \"a b\" \"\" \"it's <x>|&;*?#()~\"", {},
        {{prog, "a b", "", "it's <x>|&;*?#()~"}});
    row("quotes inside a word", "prog a\"b c\"d 'e f'g", {}, {{prog, "ab cd", "e fg"}});
    // Only the first word is looked up and made a full path; the prog after env is left as
    // written.
    row("env and quotes inside a word (Wine's entries)",
        "env WINEPREFIX=\"/root/.wine\" prog start /ProgId \"txtfile\" %f", {a},
        {{"$ROOT/bin/env", "WINEPREFIX=/root/.wine", "prog", "start", "/ProgId", "txtfile", a}});
    row("an option with a quoted value", "prog --opt=\"a b\" %f", {a}, {{prog, "--opt=a b", a}});
    // No shell takes part, so variables, the tilde, redirections and wildcards reach the program
    // as plain characters.
    row("shell characters outside quotes", "prog $HOME ~/x a|b a>b a;b * %f", {a},
        {{prog, "$HOME", "~/x", "a|b", "a>b", "a;b", "*", a}});
    // The string escapes are undone first: "\\\\" in the file is one escaped backslash.
    row("escapes inside quotes", R"(prog "a\\\\b" "\\$HOME" "say \\"hi\\"" "\\`x\\`")", {},
        {{prog, "a\\b", "$HOME", "say \"hi\"", "`x`"}});
    // A backslash before $, " or ` is no string escape, so it arrives unchanged at the quoting
    // rules, which drop it. \x means nothing to either step and keeps its backslash.
    row("quote escapes unchanged by the string escapes", R"(prog "\$HOME" "\"" "\`" "a\xb")", {},
        {{prog, "$HOME", "\"", "`", "a\\xb"}});
    row("string escapes inside quotes", R"(prog "a\sb" "t\tn\nr\r")", {}, {{prog, "a b", "t\tn\nr\r"}});
    // The string escapes are undone before the line is split, so \s is an ordinary space by then.
    row("\\s outside quotes separates", R"(prog a\sb)", {}, {{prog, "a", "b"}});
    // The four backslashes become two and then one. The two before the blank become one, which
    // keeps that blank inside the word.
    row("a backslash outside quotes", R"(prog a\\\\b a\\ b)", {}, {{prog, "a\\b", "a b"}});
    // The file is taken by the field code, which stands in the comment.
    row("a comment", "prog #x %f", {a}, {{prog}});
    // The apostrophe belongs to the comment and opens no quotes. \n turns into a line break, which
    // ends the comment, so %f counts again.
    row("a comment ends at a line break", "prog #it's\\n%f", {odd}, {{prog, odd}});
    row("a comment begins a word only", "prog a#b %f", {a}, {{prog, "a#b", a}});
    // A tab separates words here but does not let # begin a comment, as a space does.
    row("a comment after a tab", "prog\t#x %f", {a}, {{prog, "#x", a}});
    row("the last of two Exec keys", "other %f\nExec=prog %f", {a}, {{prog, a}});
    // The extension is dropped only from a bare icon name; the absolute path in the next row keeps
    // it. The Icon key given here overrides the one that row writes first.
    row("%i without .png", "prog %i\nIcon=viewer.png", {}, {{prog, "--icon", "viewer"}});
    row("%i of an absolute icon", "prog %i\nIcon=/icons/viewer.png", {},
        {{prog, "--icon", "/icons/viewer.png"}});
    // An Icon key that is there but empty still gives --icon, with an empty argument after it; in
    // the next row, where the key is missing, both words go.
    row("%i of an empty icon", "prog %i x\nIcon=", {}, {{prog, "--icon", "", "x"}});
    // Written without row, which would add a Name and an Icon. With neither key, %i and %c both
    // drop out.
    QTest::newRow("%i without an icon") << QByteArray("Exec=prog %i %c x\n") << QByteArrayList{}
                                        << Starts{{prog, "x"}} << QByteArray() << Starts{{prog, "x"}};
    // Without this key the same %U gives plain paths, as in the rows above.
    row("URIs where the entry asks for them", "prog %U\nX-GIO-NoFuse=true", {a, b},
        {{prog, "file:///home/ann/my%20notes.txt", "file:///home/ann/b&c%20%C3%A9.txt"}});

    refused("unterminated quote", "prog \"abc", "its Exec line cannot be parsed");
    refused("unterminated single quote", "prog it's", "its Exec line cannot be parsed");
    // The two backslashes become one, which then escapes the closing quote, so the quotes never
    // end.
    refused("backslash ending quotes", R"(prog "a\\")", "its Exec line cannot be parsed");
    // GIO runs the file itself as the program.
    refused("only blanks", "   ", "it has no Exec line", {"$ROOT/bin/prog"}, {{"$ROOT/bin/prog"}});
    refused("not UTF-8", "prog \xff %f", "its Exec line cannot be parsed");
    // As GIO has it, the line as written must name an installed program.
    refused("field code as program", "%f", "%f is not installed");
    // No shell reads the line, so the assignment is taken for the program's name.
    refused("assignment as program", "LANG=C prog", "LANG=C is not installed");
}

void TestDesktopEntry::execLine() {
    QFETCH(QByteArray, keys);
    QFETCH(QByteArrayList, files);
    QFETCH(Starts, expected);
    QFETCH(QByteArray, refusal);
    // The row with env at the front needs it among the test's programs, since $PATH holds nothing
    // else.
    makeProgram("env");
    // The entry's path is known only once it is written, so the keys may use $ROOT but not $ENTRY,
    // which is filled in afterwards in the files and the expected starts.
    const QByteArray entry = writeEntry(placeholders(keys, {}));
    for (QByteArray& file : files)
        file = placeholders(file, entry);
    if (!refusal.isEmpty())
        QCOMPARE(startError(entry, files), "Unable to start " + entry + ": " + refusal);
    else
        QCOMPARE(starts(entry, files), placeholders(expected, entry));
}

// The same lines, started by GIO as a file manager has it start them: the table says what each
// starts, and GIO starts that too but where the table says otherwise.
void TestDesktopEntry::execLineAsGioStartsIt_data() {
    execLine_data();
}

void TestDesktopEntry::execLineAsGioStartsIt() {
    QFETCH(QByteArray, keys);
    QFETCH(QByteArrayList, files);
    QFETCH(Starts, gio);
    makeProgram("env");
    const QByteArray entry = writeEntry(placeholders(keys, {}));
    for (QByteArray& file : files)
        file = placeholders(file, entry);
    // A refusal by GIO is compared as an empty list, so the table does not tell an entry GIO will
    // not load from one it fails to launch.
    QCOMPARE(gioStarts(entry, files).value_or(Starts{}), placeholders(gio, entry));
}

// The requester's directory and $PATH, where the start is asked from elsewhere.
void TestDesktopEntry::origin() {
    // This program lies outside the process's own $PATH, so it can be found only when the
    // requester's search path is passed in.
    makeProgram("tool", "theirs");
    QVERIFY(QDir().mkdir("there"));
    const QByteArray entry = writeEntry("Exec=tool %f %U\nX-GIO-NoFuse=true\n");
    QCOMPARE(startError(entry), "Unable to start " + entry + ": tool is not installed");
    // %f takes notes.txt and leaves it relative. %U takes b.txt, and as a URI has to be absolute,
    // it is built from the requester's directory. With a file for each code there is one command.
    const QList<LaunchCommand> commands =
        desktopEntryCommands(entry, {"notes.txt", "b.txt"}, {path("there"), path("theirs")});
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands[0].argv,
             (QByteArrayList{path("theirs/tool"), "notes.txt", "file://" + path("there/b.txt")}));
    // An entry without Path sets no working directory, even though the requester's directory was
    // given.
    QCOMPARE(commands[0].workingDirectory, QByteArray());
}

void TestDesktopEntry::localisedName_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("C") << QByteArray("C") << QByteArray("Viewer");
    // There is no key for de_AT, so the country is dropped and Name[de] is used.
    QTest::newRow("language only") << QByteArray("de_AT.UTF-8") << QByteArray("Betrachter");
    QTest::newRow("country first") << QByteArray("de_CH.UTF-8") << QByteArray("Anzeiger");
    // The encoding plays no part in the match: sr_RS.UTF-8@latin finds the key sr_RS@latin, ahead
    // of both sr_RS and sr@latin.
    QTest::newRow("country and modifier") << QByteArray("sr_RS.UTF-8@latin") << QByteArray("Pregledač");
    // There is no key for sr_ME@latin, so the country is dropped and the modifier kept, which
    // leads to sr@latin.
    QTest::newRow("modifier without its country") << QByteArray("sr_ME@latin") << QByteArray("Preglednik");
    QTest::newRow("no such language") << QByteArray("fr_FR.UTF-8") << QByteArray("Viewer");
}

void TestDesktopEntry::localisedName() {
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, expected);
    // Replaces the C locale that init has set for this row, so it must come before the name is
    // looked up.
    qputenv("LC_ALL", locale);
    const QByteArray entry = writeEntry("Name=Viewer\nName[de]=Betrachter\nName[de_CH]=Anzeiger\n"
                                        "Name[sr@latin]=Preglednik\nName[sr_RS@latin]=Pregledač\n"
                                        "Name[sr_RS]=Прегледач\nExec=prog %c\n");
    // The name put in for %c and the one desktopEntryName returns must agree.
    QCOMPARE(starts(entry, {}).first().last(), expected);
    QCOMPARE(desktopEntryName(entry), expected);
}

// By GLib's key-file rules: only the "Desktop Entry" group counts, keys are case-sensitive, the
// last of two keys counts, a group given twice is one, and comments, blank lines, blanks around
// "=" and CRLF line ends are allowed.
void TestDesktopEntry::entryKeys() {
    // This program is really installed, so an Exec line chosen wrongly shows as a wrong start and
    // not as a missing program.
    makeProgram("other");
    const QByteArray entry = writeFile("app.desktop", "# A comment\r\n"
                                                      "\r\n"
                                                      "[Desktop Entry]\r\n"
                                                      "Type = Application\r\n"
                                                      "exec=other\r\n"
                                                      "Exec=other\r\n"
                                                      "Exec = prog  %f\r\n"
                                                      "# Exec=other\r\n"
                                                      "[Desktop Action new]\r\n"
                                                      "Exec=other\r\n"
                                                      "Terminal=true\r\n"
                                                      "[Desktop Entry]\r\n"
                                                      "Name=Twice\r\n");
    // This also shows that Terminal=true in the action's group is ignored: no terminal is
    // installed here, so honouring it would raise an error.
    QCOMPARE(starts(entry, {"/a b"}), (Starts{{path("bin/prog"), "/a b"}}));
    QCOMPARE(desktopEntryName(entry), "Twice");
}

void TestDesktopEntry::tryExec_data() {
    QTest::addColumn<QByteArray>("tryExec");
    QTest::addColumn<bool>("installed");
    QTest::newRow("in the search path") << QByteArray("prog") << true;
    QTest::newRow("absolute") << QByteArray("$ROOT/bin/prog") << true;
    QTest::newRow("not in the search path") << QByteArray("missing-prog") << false;
    QTest::newRow("absolute, missing") << QByteArray("$ROOT/missing-prog") << false;
    // This is the entry file itself, which writeFile creates without the execute bit.
    QTest::newRow("not executable") << QByteArray("$ROOT/app.desktop") << false;
    // Directories carry execute bits too, so the bit alone does not make a program.
    QTest::newRow("a directory") << QByteArray("$ROOT/bin") << false;
    // A relative TryExec is looked up on the search path, never against the current directory.
    QTest::newRow("relative, on the search path") << QByteArray("sub/tool") << true;
    // bin/prog exists from the current directory, but under the search path it would be
    // bin/bin/prog, which does not.
    QTest::newRow("relative, only in the current directory") << QByteArray("bin/prog") << false;
}

void TestDesktopEntry::tryExec() {
    QFETCH(QByteArray, tryExec);
    QFETCH(bool, installed);
    tryExec = placeholders(tryExec, {});
    // The row that names sub/tool finds this one, as bin/sub/tool below the only directory in
    // $PATH.
    makeProgram("tool", "bin/sub");
    const QByteArray entry = writeEntry("TryExec=" + tryExec + "\nExec=prog %f\n");
    // Exec names an installed program in every row, so a refusal can only come from TryExec, whose
    // value the message gives.
    if (installed)
        QCOMPARE(startError(entry), QByteArray());
    else
        QCOMPARE(startError(entry), "Unable to start " + entry + ": " + tryExec + " is not installed");
}

// With a Path of its own a program would read a relative file name against that directory, so
// it is given the file's absolute path; a relative program path is taken against Path too, and a
// relative Path against the directory the start is asked from.
void TestDesktopEntry::workingDirectory() {
    makeProgram("run", "work dir/tools");
    // \s is undone in Path as it is in Exec. tools/run exists only below that directory, so the
    // start fails unless the program is taken against Path.
    const QByteArray entry = writeEntry("Path=" + path("work\\sdir") + "\nExec=tools/run %f %k\n");
    const QList<LaunchCommand> commands = desktopEntryCommands(entry, {"notes.txt", "-x.txt"});
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands[0].workingDirectory, path("work dir"));
    // notes.txt is completed from the directory the start is asked from, not from Path, which is
    // only where the program will run.
    QCOMPARE(commands[0].argv, (QByteArrayList{path("work dir/tools/run"), path("notes.txt"), entry}));
    // An absolute path cannot be mistaken for an option, so -x.txt gets no ./ in front.
    QCOMPARE(commands[1].argv, (QByteArrayList{path("work dir/tools/run"), path("-x.txt"), entry}));

    const QByteArray relativePath = writeEntry("Path=tools\nExec=./run %f\n", "relative path.desktop");
    // The requester's search path is left unset here; the program is named with a slash and is
    // found through Path instead.
    const QList<LaunchCommand> fromThere =
        desktopEntryCommands(relativePath, {"a.txt"}, {path("work dir"), std::nullopt});
    QCOMPARE(fromThere[0].workingDirectory, path("work dir/tools"));
    // The program's path is built from the requester's directory, then tools from Path, then
    // ./run, whose ./ stays because the result is not tidied. The file skips Path and lands
    // directly in the requester's directory.
    QCOMPARE(fromThere[0].argv, (QByteArrayList{path("work dir/tools/./run"), path("work dir/a.txt")}));

    const QByteArray relativeEntry = writeEntry("Exec=prog %f %k\n", "relative.desktop");
    // A relative entry path is completed for %k, while the file, with no Path set, is passed as
    // given.
    QCOMPARE(starts("relative.desktop", {"notes.txt"}),
             (Starts{{path("bin/prog"), "notes.txt", relativeEntry}}));
}

void TestDesktopEntry::unusableEntry_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("missing file") << QByteArray() << QByteArray("it does not exist");
    // Hidden=true marks an entry as deleted, so it is refused although its Exec line is good.
    QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nExec=prog\nHidden=true\n")
                            << QByteArray("it is not installed");
    QTest::newRow("no group") << QByteArray("Type=Application\nExec=prog\n")
                              << QByteArray("it is not a desktop entry");
    QTest::newRow("other group only") << QByteArray("[Desktop Action x]\nType=Application\nExec=prog\n")
                                      << QByteArray("it is not a desktop entry");
    // Desktop Entry must be the first group; to be present later in the file is not enough.
    QTest::newRow("other group first")
        << QByteArray("[Other]\nKey=1\n[Desktop Entry]\nType=Application\nExec=prog\n")
        << QByteArray("it is not a desktop entry");
    // One bad line spoils the whole file, even when it comes after the keys that matter.
    QTest::newRow("a line that is no key")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=prog\nnot a key\n")
        << QByteArray("it is not a desktop entry");
    QTest::newRow("a link") << QByteArray("[Desktop Entry]\nType=Link\nURL=https://example.org\n")
                            << QByteArray("it is not an application");
    QTest::newRow("no type") << QByteArray("[Desktop Entry]\nExec=prog\n")
                             << QByteArray("it is not an application");
    QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\nName=X\n")
                             << QByteArray("it has no Exec line");
    QTest::newRow("empty Exec") << QByteArray("[Desktop Entry]\nType=Application\nExec=\n")
                                << QByteArray("it has no Exec line");
    QTest::newRow("program not installed")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=nowhere %f\n")
        << QByteArray("nowhere is not installed");
}

void TestDesktopEntry::unusableEntry() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, reason);
    // isNull and not isEmpty: a default-made QByteArray stands for no file, whereas an empty one
    // that is not null would be written as an empty file.
    const QByteArray entry = content.isNull() ? path("missing.desktop") : writeFile("app.desktop", content);
    QCOMPARE(startError(entry), "Unable to start " + entry + ": " + reason);
}

// Entries that are no regular file are refused at once: a FIFO is never waited on, a device never
// read without end (the test's own timeout catches a hang).
void TestDesktopEntry::oddFilesAsEntries_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("reason");
    const QByteArray notRegular = "it cannot be read (it is not a regular file)";
    QTest::newRow("FIFO") << QByteArray("fifo") << notRegular;
    QTest::newRow("link to /dev/zero") << QByteArray("zero") << notRegular;
    QTest::newRow("directory") << QByteArray("directory") << notRegular;
    // Made by stretching a small valid entry to 65 MiB, just past the limit; the message must
    // speak of the size and not of the contents.
    QTest::newRow("larger than 64 MiB")
        << QByteArray("large") << QByteArray("it cannot be read (it is larger than 64 MiB)");
}

void TestDesktopEntry::oddFilesAsEntries() {
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, reason);
    const QByteArray entry = path("x.desktop");
    // Opening a FIFO for reading normally blocks until there is a writer, and here there is none.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(entry.constData(), 0600), 0);
    else if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", entry.constData()), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(QFile::decodeName(entry)));
    else
        QVERIFY(QFile(QFile::decodeName(writeEntry("Exec=prog\n", "x.desktop"))).resize(65 * 1024 * 1024));
    QCOMPARE(startError(entry), "Unable to start " + entry + ": " + reason);
    // For the same files the icon lookup gives an empty name instead of raising an error.
    QCOMPARE(desktopEntryIconName(entry), QByteArray());
}

void TestDesktopEntry::terminal() {
    const QByteArray entry = writeEntry("Terminal=true\nExec=prog %f\n");
    // Must come before xterm is made below, or a terminal would be found.
    QCOMPARE(startError(entry), "Unable to start " + entry + ": no terminal emulator is installed");

    makeProgram("xterm");
    // The terminal's own words go in front of the full argv. %f still makes one start a file, so
    // each file gets its own terminal.
    QCOMPARE(starts(entry, {"/a b", "/c"}), (Starts{{path("bin/xterm"), "-e", path("bin/prog"), "/a b"},
                                                    {path("bin/xterm"), "-e", path("bin/prog"), "/c"}}));
}

void TestDesktopEntry::terminalEmulator_data() {
    QTest::addColumn<QByteArrayList>("installed");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
    // The order of this list does not decide: xterm comes first in it and still loses.
    QTest::newRow("Debian's alternative first")
        << QByteArrayList{"xterm", "gnome-terminal", "x-terminal-emulator"}
        << QByteArrayList{"x-terminal-emulator", "-e"};
    // Terminals differ in the option that introduces the program, so the expected command includes
    // it.
    QTest::newRow("gnome-terminal") << QByteArrayList{"xterm", "gnome-terminal"}
                                    << QByteArrayList{"gnome-terminal", "--"};
    QTest::newRow("konsole") << QByteArrayList{"xterm", "konsole"} << QByteArrayList{"konsole", "-e"};
    QTest::newRow("xfce4-terminal") << QByteArrayList{"xterm", "xfce4-terminal"}
                                    << QByteArrayList{"xfce4-terminal", "-x"};
    QTest::newRow("xterm") << QByteArrayList{"xterm"} << QByteArrayList{"xterm", "-e"};
}

void TestDesktopEntry::terminalEmulator() {
    QFETCH(QByteArrayList, installed);
    QFETCH(QByteArrayList, expected);
    // Spread over two directories, with a non-executable decoy earlier in the search path.
    writeFile("bin/konsole", "not a program");
    // Even places go to bin and odd ones to more, so in the rows with two terminals the expected
    // one lies in the later directory. In the konsole row this leaves the decoy in bin untouched,
    // and the search has to pass over it to reach more/konsole.
    for (qsizetype i = 0; i < installed.size(); ++i)
        makeProgram(installed[i], i % 2 ? "more" : "bin");
    // Applies the same even and odd rule to complete the path: gnome-terminal stands at place 1,
    // so more/gnome-terminal is expected although xterm lies in bin.
    if (!expected.isEmpty())
        expected.first() =
            path(installed.indexOf(expected.first()) % 2 ? "more/" : "bin/") + expected.first();
    // The double colon makes an empty element in the search path, which must not keep the second
    // directory from being searched.
    QCOMPARE(terminalEmulatorCommand(path("bin") + "::" + path("more")), expected);
}

void TestDesktopEntry::iconName() {
    QCOMPARE(desktopEntryIconName(writeEntry("Icon=org.example.Viewer\nExec=prog\n")), "org.example.Viewer");
    // Escapes are undone here too, and an absolute icon path keeps its extension.
    QCOMPARE(desktopEntryIconName(writeEntry("Icon=/usr/share/pixmaps/my\\sviewer.png\n")),
             "/usr/share/pixmaps/my viewer.png");
    // From here on there is no icon to give, for want of the key, the group or the file; the
    // result is an empty name and no error.
    QCOMPARE(desktopEntryIconName(writeEntry("Exec=prog\n")), QByteArray());
    QCOMPARE(desktopEntryIconName(writeFile("plain.desktop", "Icon=viewer\n")), QByteArray());
    QCOMPARE(desktopEntryIconName(path("missing.desktop")), QByteArray());
}

void TestDesktopEntry::desktopEntryPath_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("expected");
    QTest::newRow("entry") << QByteArray("/usr/share/applications/org.gnome.gedit.desktop") << true;
    // The suffix is matched without regard to case, and the file need not exist.
    QTest::newRow("upper case") << QByteArray("VIEWER.Desktop") << true;
    QTest::newRow("executable") << QByteArray("/usr/bin/gedit") << false;
    QTest::newRow("suffix not at the end") << QByteArray("viewer.desktop.bak") << false;
    QTest::newRow("no dot") << QByteArray("mydesktop") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestDesktopEntry::desktopEntryPath() {
    // This local hides the member function of the same name for the rest of the test.
    QFETCH(QByteArray, path);
    QFETCH(bool, expected);
    QCOMPARE(isDesktopEntryPath(path), expected);
}

// A name that begins with "-" is no option; a start through an entry's %f and %u passes it so.
void TestDesktopEntry::fileArguments_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("a dash") << QByteArray("-x.txt") << QByteArray("./-x.txt");
    QTest::newRow("two dashes") << QByteArray("--reverse") << QByteArray("./--reverse");
    QTest::newRow("a dash alone") << QByteArray("-") << QByteArray("./-");
    // Only a dash at the very start could be read as an option; here docs/ comes before it, so the
    // name is left alone.
    QTest::newRow("relative") << QByteArray("docs/-x.txt") << QByteArray("docs/-x.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/-x.txt") << QByteArray("/tmp/-x.txt");
    QTest::newRow("dot first") << QByteArray("./-x.txt") << QByteArray("./-x.txt");
}

void TestDesktopEntry::fileArguments() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QCOMPARE(fileArgument(file), expected);
    const QByteArray entry = writeEntry("Exec=prog %f %u\n");
    // The file is passed twice because %f and %u take one each, so a single start checks both
    // codes.
    QCOMPARE(starts(entry, {file, file}), (Starts{{path("bin/prog"), expected, expected}}));
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "test_desktopentry.moc"
