/*
 * Exercises how a desktop entry and a file name become an argument list and a working directory,
 * and how an entry's icon name, a terminal emulator and the ".desktop" suffix are recognised. The
 * entries and programs are real files written by small helpers into a temporary directory, because
 * the code under test reads the disk, $PATH, the locale and the current directory. Those last
 * three belong to the whole process, so init() saves and replaces them before each data row and
 * cleanup() puts them back. A refused entry is recognised by the full text of the ForkwiseError it
 * raises.
 */
#include "desktop/desktopentry.h"
#include "store/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Each test runs in a fresh temporary directory, which is also the current directory; $PATH holds
// only its "bin", where the test's fake programs live.
class TestDesktopEntry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void execLine_data();
    void execLine();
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
    void iconFieldCodeWithoutIcon();
    void desktopEntryPath_data();
    void desktopEntryPath();

private:
    // Builds an absolute path below the test's directory; the file need not exist.
    QByteArray path(const QByteArray& name) const { return m_root + '/' + name; }
    QByteArray writeFile(const QByteArray& name, const QByteArray& content) const;
    QByteArray writeEntry(const QByteArray& keys, const QByteArray& name = "app.desktop") const;
    QByteArray makeProgram(const QByteArray& name, const QByteArray& directory = "bin") const;
    QByteArray placeholders(QByteArray text, const QByteArray& entry) const;
    // The error message desktopEntryCommand raises, or empty when it raises none.
    static QByteArray startError(const QByteArray& entry, const QByteArray& file = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    // The test's directory as bytes without a trailing slash, in the form expected arguments are
    // compared in.
    QByteArray m_root;
    QString m_previousDirectory;
    QByteArray m_previousPath;
    QByteArray m_previousLocale;
};

// Qt Test calls this before each row of a data-driven test, not once per function, so files made
// for one row are never seen by the next.
void TestDesktopEntry::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Read back after the change of directory, so that it is spelled as the system reports the
    // current directory. Expected paths made from relative names would differ if the temporary
    // path led through a symbolic link.
    m_root = QFile::encodeName(QDir::currentPath());
    QVERIFY(QDir().mkdir("bin"));
    m_previousPath = qgetenv("PATH");
    m_previousLocale = qgetenv("LC_ALL");
    // Needs m_root, so it comes after the directory change; makeProgram below also relies on the
    // current directory already being the new one.
    qputenv("PATH", path("bin"));
    qputenv("LC_ALL", "C");
    makeProgram("prog");
}

void TestDesktopEntry::cleanup() {
    qputenv("PATH", m_previousPath);
    qputenv("LC_ALL", m_previousLocale);
    // The process leaves the temporary directory before the reset deletes it.
    QDir::setCurrent(m_previousDirectory);
    m_dir.reset();
}

QByteArray TestDesktopEntry::writeFile(const QByteArray& name, const QByteArray& content) const {
    QFile file(QFile::decodeName(path(name)));
    // A helper that returns a value cannot use QVERIFY, so a failed write ends the whole run.
    // Opening for writing truncates, so a second call with the same name replaces the content.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", name.constData());
    return path(name);
}

QByteArray TestDesktopEntry::writeEntry(const QByteArray& keys, const QByteArray& name) const {
    // The given keys directly follow the group header and the type, so each of them has to bring
    // its own line end.
    return writeFile(name, "[Desktop Entry]\nType=Application\n" + keys);
}

QByteArray TestDesktopEntry::makeProgram(const QByteArray& name, const QByteArray& directory) const {
    // writeFile does not create directories. The relative name is resolved against the current
    // directory, which is the same place path() points to.
    QDir().mkpath(QFile::decodeName(directory));
    const QByteArray program = writeFile(directory + '/' + name, "#!/bin/sh\n");
    // The execute bit is what makes the file count as a program; files from writeFile alone serve
    // as the non-executable counterparts.
    QFile::setPermissions(QFile::decodeName(program), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// $ROOT stands for the test's directory, $ENTRY for the entry's path.
QByteArray TestDesktopEntry::placeholders(QByteArray text, const QByteArray& entry) const {
    return text.replace("$ENTRY", entry).replace("$ROOT", m_root);
}

QByteArray TestDesktopEntry::startError(const QByteArray& entry, const QByteArray& file) {
    try {
        // Only ForkwiseError is caught; any other exception escapes and fails the test. The
        // returned command is dropped, as callers want just the message.
        desktopEntryCommand(entry, file);
    } catch (const ForkwiseError& error) {
        return error.message().toUtf8();
    }
    return {};
}

void TestDesktopEntry::execLine_data() {
    QTest::addColumn<QByteArray>("exec"); // as written in the file
    QTest::addColumn<QByteArray>("file");
    // An empty list can stand for failure because a line that parses yields at least the program.
    QTest::addColumn<QByteArrayList>("expected"); // empty: the line cannot be parsed

    // The blank in the name shows that a file stays one argument and is not split again after it
    // is put in.
    const QByteArray file = "/home/ann/my notes.txt";
    const QByteArray prog = "$ROOT/bin/prog";
    QTest::newRow("program alone") << QByteArray("prog") << file << QByteArrayList{prog};
    QTest::newRow("no field code gets no file")
        << QByteArray("prog --new") << file << QByteArrayList{prog, "--new"};
    QTest::newRow("extra spaces") << QByteArray("  prog   a  b  ") << file << QByteArrayList{prog, "a", "b"};
    QTest::newRow("absolute program")
        << QByteArray("$ROOT/bin/prog %f") << file << QByteArrayList{prog, file};

    QTest::newRow("%f") << QByteArray("prog %f") << file << QByteArrayList{prog, file};
    QTest::newRow("%F") << QByteArray("prog %F") << file << QByteArrayList{prog, file};
    // The URL codes percent-encode the path, so the blank becomes "%20", while %f and %F hand over
    // the raw name.
    QTest::newRow("%u") << QByteArray("prog %u") << file
                        << QByteArrayList{prog, "file:///home/ann/my%20notes.txt"};
    QTest::newRow("%U") << QByteArray("prog %U") << file
                        << QByteArrayList{prog, "file:///home/ann/my%20notes.txt"};
    // The "@@u" and "@@" marks are ordinary words to the parser and must reach the program
    // unchanged around the URL.
    QTest::newRow("Flatpak file forwarding")
        << QByteArray("prog run --file-forwarding org.gimp.GIMP @@u %U @@") << file
        << QByteArrayList{
               prog, "run", "--file-forwarding", "org.gimp.GIMP", "@@u", "file:///home/ann/my%20notes.txt",
               "@@"};
    // Encoding works on bytes, not characters: the lone byte E9 becomes "%E9" although it is not
    // valid UTF-8, and the two bytes C3 A9 become "%C3%A9". "#" and "?" must be encoded too, or
    // they would start a fragment or a query.
    QTest::newRow("%u encodes bytes") << QByteArray("prog %u") << QByteArray("/a/\xe9t\xc3\xa9 #1?.txt")
                                      << QByteArrayList{prog, "file:///a/%E9t%C3%A9%20%231%3F.txt"};
    // A file URL needs an absolute path, so the name is completed with the current directory; %f
    // in the next row leaves it relative.
    QTest::newRow("%u of a relative file") << QByteArray("prog %u") << QByteArray("my notes.txt")
                                           << QByteArrayList{prog, "file://$ROOT/my%20notes.txt"};
    QTest::newRow("%f of a relative file as given")
        << QByteArray("prog %f") << QByteArray("my notes.txt") << QByteArrayList{prog, "my notes.txt"};
    QTest::newRow("%f inside a word")
        << QByteArray("prog --open=%f") << file << QByteArrayList{prog, "--open=" + file};
    QTest::newRow("%u inside a word")
        << QByteArray("prog x%u") << QByteArray("/a b") << QByteArrayList{prog, "xfile:///a%20b"};
    // A word made only of a file code disappears when there is no file; it does not leave an empty
    // argument behind.
    QTest::newRow("%f without a file")
        << QByteArray("prog %f x") << QByteArray() << QByteArrayList{prog, "x"};
    QTest::newRow("%U without a file") << QByteArray("prog %U") << QByteArray() << QByteArrayList{prog};
    // One code becomes two arguments, "--icon" and the value of the Icon key that execLine()
    // writes.
    QTest::newRow("%i") << QByteArray("prog %i") << file << QByteArrayList{prog, "--icon", "viewer"};
    // The blank in the Name value does not split it, whether the code stands alone or inside a
    // word.
    QTest::newRow("%c") << QByteArray("prog --title %c") << file
                        << QByteArrayList{prog, "--title", "My Viewer"};
    QTest::newRow("%c inside a word")
        << QByteArray("prog --title=%c") << file << QByteArrayList{prog, "--title=My Viewer"};
    QTest::newRow("%k") << QByteArray("prog %k") << file << QByteArrayList{prog, "$ENTRY"};
    // "%%f" gives a literal "%f": the pair is consumed first, so the "f" after it is no longer
    // part of a code.
    QTest::newRow("%%") << QByteArray("prog 100%% %%f") << file << QByteArrayList{prog, "100%", "%f"};
    QTest::newRow("%% inside quotes")
        << QByteArray("prog \"50%% off\"") << file << QByteArrayList{prog, "50% off"};
    // Words that hold only a deprecated code vanish, and inside a word just the code goes: "a%mb"
    // becomes "ab".
    QTest::newRow("deprecated codes removed")
        << QByteArray("prog %d %D %n %N %v %m a%mb %f") << file << QByteArrayList{prog, "ab", file};
    // A file whose name contains "%u" must come through as it is; a second pass over the result
    // would corrupt it.
    QTest::newRow("expanded once") << QByteArray("prog %f") << QByteArray("/a/%u")
                                   << QByteArrayList{prog, "/a/%u"};

    // An empty pair of quotes does give an empty argument, unlike a file code without a file.
    // Characters reserved outside quotes are plain text inside them.
    QTest::newRow("quoted words") << QByteArray("prog \"a b\" \"\" \"it's <x>|&;*?#()~\"") << file
                                  << QByteArrayList{prog, "a b", "", "it's <x>|&;*?#()~"};
    QTest::newRow("quoted program") << QByteArray("\"my prog\" %f") << file
                                    << QByteArrayList{"$ROOT/bin/my prog", file};
    // The string escapes are undone first: "\\\\" in the file is one escaped backslash.
    QTest::newRow("escapes inside quotes")
        << QByteArray(R"(prog "a\\\\b" "\\$HOME" "say \\"hi\\"" "\\`x\\`")") << file
        << QByteArrayList{prog, "a\\b", "$HOME", "say \"hi\"", "`x`"};
    // "\$" is no string escape, so the first pass leaves it alone and the quoting pass turns it
    // into "$". Both spellings, with one backslash or two, therefore give the same argument.
    QTest::newRow("quote escapes unchanged by the string escapes")
        << QByteArray(R"(prog "\$HOME" "\"" "\`")") << file << QByteArrayList{prog, "$HOME", "\"", "`"};
    QTest::newRow("string escapes inside quotes")
        << QByteArray(R"(prog "a\sb" "t\tn\nr\r")") << file << QByteArrayList{prog, "a b", "t\tn\nr\r"};
    // The string escapes are undone before the line is split, so "\s" becomes a real blank and
    // separates words like any other.
    QTest::newRow("\\s outside quotes separates")
        << QByteArray(R"(prog a\sb)") << file << QByteArrayList{prog, "a", "b"};

    // From here on the rows have an empty expected list: the whole line is refused instead of
    // being started with a guess at its meaning.
    QTest::newRow("unterminated quote") << QByteArray("prog \"abc") << file << QByteArrayList{};
    QTest::newRow("quote inside a word") << QByteArray("prog a\"b\"") << file << QByteArrayList{};
    QTest::newRow("word after a quote") << QByteArray("prog \"a\"b") << file << QByteArrayList{};
    QTest::newRow("unknown escape inside quotes") << QByteArray(R"(prog "a\xb")") << file << QByteArrayList{};
    // The backslash escapes the closing quote, so the quoted word never ends.
    QTest::newRow("backslash ending quotes") << QByteArray(R"(prog "a\")") << file << QByteArrayList{};
    // The last two are raw strings that pass through the string escapes first: "a\\b" becomes a
    // bare backslash and "a\tb" a tab. Both are refused outside quotes, so of the string escapes
    // only "\s" acts as a separator there.
    for (const char* reserved : {"$HOME", "~/x", "a>b", "a|b", "a;b", "a&b", "*", "a?", "#x", "(a)", "`a`",
                                 "it's", R"(a\\b)", R"(a\tb)"}) {
        QTest::addRow("reserved outside quotes: %s", reserved)
            << "prog " + QByteArray(reserved) << file << QByteArrayList{};
    }
    QTest::newRow("field code inside quotes") << QByteArray("prog \"%f\"") << file << QByteArrayList{};
    QTest::newRow("unknown field code") << QByteArray("prog %x") << file << QByteArrayList{};
    QTest::newRow("lone percent") << QByteArray("prog 100%") << file << QByteArrayList{};
    // %F and %i may each stand for several arguments, which cannot be joined to the rest of a
    // word; %f and %u may, as the rows above show.
    QTest::newRow("%F inside a word") << QByteArray("prog --files=%F") << file << QByteArrayList{};
    QTest::newRow("%i inside a word") << QByteArray("prog x%i") << file << QByteArrayList{};
    // At most one file code is accepted in a line, even when the two are of different kinds.
    QTest::newRow("two file codes") << QByteArray("prog %f %u") << file << QByteArrayList{};
    QTest::newRow("field code as program") << QByteArray("%f") << file << QByteArrayList{};
    // No shell runs the line, so a leading assignment would be taken for the program's name; it is
    // refused.
    QTest::newRow("assignment as program") << QByteArray("LANG=C prog") << file << QByteArrayList{};
}

void TestDesktopEntry::execLine() {
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, expected);
    // Needed by the "quoted program" row alone, but harmless to the others.
    makeProgram("my prog");
    // The entry's path is not known until the file is written, so only $ROOT can be used in the
    // Exec text.
    const QByteArray entry = writeEntry("Name=My Viewer\nIcon=viewer\nExec=" + placeholders(exec, {}) + '\n');

    if (expected.isEmpty()) {
        QCOMPARE(startError(entry, file), "Unable to start " + entry + ": its Exec line cannot be parsed");
        return;
    }
    // Done after the entry exists, so that $ENTRY in the expected arguments can be replaced by its
    // path.
    for (QByteArray& argument : expected)
        argument = placeholders(argument, entry);
    const LaunchCommand command = desktopEntryCommand(entry, file);
    QCOMPARE(command.argv, expected);
    // Without a Path key the working directory stays empty.
    QCOMPARE(command.workingDirectory, QByteArray());
}

// The most specific name wins: language, country and modifier, then language and country, then
// language and modifier, then language alone, then the plain Name. The encoding, as in ".UTF-8",
// plays no part in the match.
void TestDesktopEntry::localisedName_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("C") << QByteArray("C") << QByteArray("Viewer");
    QTest::newRow("language only") << QByteArray("de_AT.UTF-8") << QByteArray("Betrachter");
    QTest::newRow("country first") << QByteArray("de_CH.UTF-8") << QByteArray("Anzeiger");
    // All three Serbian names could apply here, and the one with both country and modifier is
    // taken.
    QTest::newRow("country and modifier") << QByteArray("sr_RS.UTF-8@latin") << QByteArray("Pregledač");
    // There is no name for the country ME, so "sr@latin" is used and not the plain "Viewer".
    QTest::newRow("modifier without its country") << QByteArray("sr_ME@latin") << QByteArray("Preglednik");
    QTest::newRow("no such language") << QByteArray("fr_FR.UTF-8") << QByteArray("Viewer");
}

void TestDesktopEntry::localisedName() {
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, expected);
    // All rows run in one process, so the locale has to be read from the environment at each call;
    // a value kept from the first row would break the later ones.
    qputenv("LC_ALL", locale);
    const QByteArray entry = writeEntry("Name=Viewer\nName[de]=Betrachter\nName[de_CH]=Anzeiger\n"
                                        "Name[sr@latin]=Preglednik\nName[sr_RS@latin]=Pregledač\n"
                                        "Name[sr_RS]=Прегледач\nExec=prog %c\n");
    QCOMPARE(desktopEntryCommand(entry, {}).argv.last(), expected);
}

// Only the "Desktop Entry" group counts, keys are case-sensitive, the first of two keys counts,
// and comments, blank lines, blanks around "=" and CRLF line ends are allowed.
void TestDesktopEntry::entryKeys() {
    // The program behind the wrong Exec lines is installed on purpose: picking one of them shows
    // up as a different argument list and not as a missing program. Likewise Terminal=true in the
    // action group would fail, as no terminal emulator exists here.
    makeProgram("other");
    const QByteArray entry = writeFile("app.desktop", "# A comment\r\n"
                                                      "\r\n"
                                                      "[Desktop Entry]\r\n"
                                                      "Type = Application\r\n"
                                                      "exec=other\r\n"
                                                      "Exec = prog  %f\r\n"
                                                      "Exec=other\r\n"
                                                      "# Exec=other\r\n"
                                                      "[Desktop Action new]\r\n"
                                                      "Exec=other\r\n"
                                                      "Terminal=true\r\n");
    QCOMPARE(desktopEntryCommand(entry, "/a b").argv, (QByteArrayList{path("bin/prog"), "/a b"}));
}

void TestDesktopEntry::tryExec_data() {
    QTest::addColumn<QByteArray>("tryExec");
    QTest::addColumn<bool>("installed");
    QTest::newRow("in the search path") << QByteArray("prog") << true;
    QTest::newRow("absolute") << QByteArray("$ROOT/bin/prog") << true;
    QTest::newRow("not in the search path") << QByteArray("missing-prog") << false;
    QTest::newRow("absolute, missing") << QByteArray("$ROOT/missing-prog") << false;
    // The path is that of the entry itself, which tryExec() writes without an execute bit.
    QTest::newRow("not executable") << QByteArray("$ROOT/app.desktop") << false;
    // A directory normally carries execute bits, so testing those alone would wrongly accept it.
    QTest::newRow("a directory") << QByteArray("$ROOT/bin") << false;
    // A relative TryExec is looked up on the search path, never against the current directory.
    QTest::newRow("relative, on the search path") << QByteArray("sub/tool") << true;
    // $ROOT/bin/prog exists and $ROOT is the current directory, but the search path leads to
    // $ROOT/bin/bin/prog, which does not.
    QTest::newRow("relative, only in the current directory") << QByteArray("bin/prog") << false;
}

void TestDesktopEntry::tryExec() {
    QFETCH(QByteArray, tryExec);
    QFETCH(bool, installed);
    tryExec = placeholders(tryExec, {});
    // Puts the tool at $ROOT/bin/sub/tool, where the search path entry $ROOT/bin joined with
    // "sub/tool" finds it.
    makeProgram("tool", "bin/sub");
    // The Exec program is installed in each row, so TryExec alone decides the outcome.
    const QByteArray entry = writeEntry("TryExec=" + tryExec + "\nExec=prog %f\n");
    if (installed)
        QCOMPARE(startError(entry, "/x"), QByteArray());
    else
        QCOMPARE(startError(entry, "/x"), "Unable to start " + entry + ": " + tryExec + " is not installed");
}

// With a Path of its own a program would read a relative file name against that directory, so
// it is given the file's absolute path; a relative program path is taken against Path too.
void TestDesktopEntry::workingDirectory() {
    makeProgram("run", "work dir/tools");
    // The "\s" in Path shows that the string escapes apply to this key as well as to Exec.
    const QByteArray entry = writeEntry("Path=" + path("work\\sdir") + "\nExec=tools/run %f %k\n");
    const LaunchCommand command = desktopEntryCommand(entry, "notes.txt");
    QCOMPARE(command.workingDirectory, path("work dir"));
    // The file is completed with the caller's current directory, $ROOT, and not with Path:
    // "notes.txt" becomes $ROOT/notes.txt, not "$ROOT/work dir/notes.txt".
    QCOMPARE(command.argv, (QByteArrayList{path("work dir/tools/run"), path("notes.txt"), entry}));

    // Without Path the file name stays as given, yet %k is still the absolute path of an entry
    // that was named relatively.
    const QByteArray relativeEntry = writeEntry("Exec=prog %f %k\n", "relative.desktop");
    QCOMPARE(desktopEntryCommand("relative.desktop", "notes.txt").argv,
             (QByteArrayList{path("bin/prog"), "notes.txt", relativeEntry}));
}

void TestDesktopEntry::unusableEntry_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("missing file") << QByteArray() << QByteArray("it does not exist");
    // Hidden=true counts as if the entry had been removed, even though its program is there.
    QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nExec=prog\nHidden=true\n")
                            << QByteArray("it is not installed");
    QTest::newRow("no group") << QByteArray("Type=Application\nExec=prog\n")
                              << QByteArray("it is not a desktop entry");
    QTest::newRow("other group only") << QByteArray("[Desktop Action x]\nType=Application\nExec=prog\n")
                                      << QByteArray("it is not a desktop entry");
    QTest::newRow("a link") << QByteArray("[Desktop Entry]\nType=Link\nURL=https://example.org\n")
                            << QByteArray("it is not an application");
    QTest::newRow("no type") << QByteArray("[Desktop Entry]\nExec=prog\n")
                             << QByteArray("it is not an application");
    QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\nName=X\n")
                             << QByteArray("it has no Exec line");
    // An Exec key with no value gives the same reason as a missing one, not a parse error.
    QTest::newRow("empty Exec") << QByteArray("[Desktop Entry]\nType=Application\nExec=\n")
                                << QByteArray("it has no Exec line");
    // The reason names the program as the Exec line spells it, without any directory.
    QTest::newRow("program not installed")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=nowhere %f\n")
        << QByteArray("nowhere is not installed");
}

void TestDesktopEntry::unusableEntry() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, reason);
    // Tests for null, not empty, so that a row with an empty file would still get one written.
    const QByteArray entry = content.isNull() ? path("missing.desktop") : writeFile("app.desktop", content);
    QCOMPARE(startError(entry, "/x"), "Unable to start " + entry + ": " + reason);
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
    QTest::newRow("larger than 64 MiB")
        << QByteArray("large") << QByteArray("it cannot be read (it is larger than 64 MiB)");
}

void TestDesktopEntry::oddFilesAsEntries() {
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, reason);
    const QByteArray entry = path("x.desktop");
    // No writer ever opens the FIFO, so an ordinary blocking open for reading would hang. The
    // large file starts as a valid entry and is then extended to 65 MiB, just over the limit, so
    // its size is the only ground for refusing it.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(entry.constData(), 0600), 0);
    else if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", entry.constData()), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(QFile::decodeName(entry)));
    else
        QVERIFY(QFile(QFile::decodeName(writeEntry("Exec=prog\n", "x.desktop"))).resize(65 * 1024 * 1024));
    QCOMPARE(startError(entry, "/x"), "Unable to start " + entry + ": " + reason);
    // The same file that makes desktopEntryCommand raise an error just has no icon name here; this
    // call must not throw.
    QCOMPARE(desktopEntryIconName(entry), QByteArray());
}

void TestDesktopEntry::terminal() {
    const QByteArray entry = writeEntry("Terminal=true\nExec=prog %f\n");
    // Has to come before xterm is created: $PATH then holds nothing but "prog". The second call
    // shows that the emulator is looked up anew each time.
    QCOMPARE(startError(entry, "/x"), "Unable to start " + entry + ": no terminal emulator is installed");

    makeProgram("xterm");
    // The emulator and its option are put in front, and the program and file follow as separate
    // arguments, so the blank in "/a b" needs no quoting.
    QCOMPARE(desktopEntryCommand(entry, "/a b").argv,
             (QByteArrayList{path("bin/xterm"), "-e", path("bin/prog"), "/a b"}));
}

void TestDesktopEntry::terminalEmulator_data() {
    QTest::addColumn<QByteArrayList>("installed");
    // Bare program names; terminalEmulator() adds the directory in which it installed each one.
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
    // The order of the installed list does not matter: x-terminal-emulator comes last in it and is
    // still chosen.
    QTest::newRow("Debian's alternative first")
        << QByteArrayList{"xterm", "gnome-terminal", "x-terminal-emulator"}
        << QByteArrayList{"x-terminal-emulator", "-e"};
    // The option that introduces the command differs between emulators, so it has to be returned
    // together with the program.
    QTest::newRow("gnome-terminal") << QByteArrayList{"xterm", "gnome-terminal"}
                                    << QByteArrayList{"gnome-terminal", "--"};
    // konsole has index 1 and goes to "more", while "bin" holds xterm and the non-executable
    // konsole. The decoy must be passed over, and the preferred emulator wins although xterm lies
    // earlier in the search path.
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
    for (qsizetype i = 0; i < installed.size(); ++i)
        makeProgram(installed[i], i % 2 ? "more" : "bin");
    // Repeats the even and odd rule of the loop above: gnome-terminal at index 1 is expected as
    // $ROOT/more/gnome-terminal, and xterm at index 0 as $ROOT/bin/xterm.
    if (!expected.isEmpty())
        expected.first() =
            path(installed.indexOf(expected.first()) % 2 ? "more/" : "bin/") + expected.first();
    // The search path is passed in, so $PATH, which holds only "bin", is not what is searched. The
    // empty element between the colons must not end the search.
    QCOMPARE(terminalEmulatorCommand(path("bin") + "::" + path("more")), expected);
}

void TestDesktopEntry::iconName() {
    QCOMPARE(desktopEntryIconName(writeEntry("Icon=org.example.Viewer\nExec=prog\n")), "org.example.Viewer");
    // This entry has no Exec line and could not be started, but its icon is still found; the "\s"
    // in the value is undone.
    QCOMPARE(desktopEntryIconName(writeEntry("Icon=/usr/share/pixmaps/my\\sviewer.png\n")),
             "/usr/share/pixmaps/my viewer.png");
    QCOMPARE(desktopEntryIconName(writeEntry("Exec=prog\n")), QByteArray());
    // An Icon key outside the "Desktop Entry" group does not count.
    QCOMPARE(desktopEntryIconName(writeFile("plain.desktop", "Icon=viewer\n")), QByteArray());
    QCOMPARE(desktopEntryIconName(path("missing.desktop")), QByteArray());
}

void TestDesktopEntry::iconFieldCodeWithoutIcon() {
    const QByteArray entry = writeEntry("Exec=prog %i x\n");
    // With no Icon key the code vanishes whole, so no "--icon" is left to swallow the next
    // argument.
    QCOMPARE(desktopEntryCommand(entry, {}).argv, (QByteArrayList{path("bin/prog"), "x"}));
}

// The paths name no files of the test's own: the decision rests on the suffix alone, in any letter
// case and only at the very end.
void TestDesktopEntry::desktopEntryPath_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("expected");
    QTest::newRow("entry") << QByteArray("/usr/share/applications/org.gnome.gedit.desktop") << true;
    QTest::newRow("upper case") << QByteArray("VIEWER.Desktop") << true;
    QTest::newRow("executable") << QByteArray("/usr/bin/gedit") << false;
    QTest::newRow("suffix not at the end") << QByteArray("viewer.desktop.bak") << false;
    QTest::newRow("no dot") << QByteArray("mydesktop") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestDesktopEntry::desktopEntryPath() {
    // This local hides the member function path() for the rest of the test.
    QFETCH(QByteArray, path);
    QFETCH(bool, expected);
    QCOMPARE(isDesktopEntryPath(path), expected);
}

// Runs without a GUI application object, so the test needs no display.
QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "test_desktopentry.moc"
