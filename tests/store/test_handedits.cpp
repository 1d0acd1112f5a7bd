// Association files as people edit them by hand and other tools write them: each is read as its
// writer meant it, and every action of the configuration window changes only the lines it acts on,
// leaving comments, blank lines, spacing, quotes, long entries and the other sections byte for byte.

#include "store/assocfile.h"
#include "store/configactions.h"
#include "store/error.h"
#include "store/typelist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace configactions;

namespace {

using Act = std::function<Outcome(AssocFile&, Shown&)>;

// The path comes to 305 bytes (5 for "/opt/" and 300 more) and the name to 130. They are built
// from a count so that a read or a copy that cuts an entry short gives a different length and
// fails the comparison.
const QByteArray LongPath = "/opt/" + QByteArray(300, 'p');
// Stands as a key in front of "=", where `LongPath` stands as a value, so both sides of an entry
// are tried beyond the usual length.
const QByteArray LongName = QByteArray(130, 'n');

// One file as a person leaves it: a note before the first section, blanks around "=", quotes,
// programs commented out with ";" and "#", a header with a note, a path and a name longer than
// Forkwise writes.
const QByteArray HandEdited = "; my associations\n"
                              "[FileTypes]\n"
                              "Types=DOCTXT\n"
                              "\n"
                              "[DOC]\n"
                              "Writer=/usr/bin/writer\n"
                              "\n"
                              "[TXT] ; my editors\n"
                              "; the usual one\n"
                              "Editor = \"/opt/My Apps/edit\"\n"
                              ";Notepad=/usr/bin/gedit\n"
                              "#Old=/usr/bin/old\n"
                              "Long=" +
                              LongPath + "\n" + LongName +
                              "=/usr/bin/named\n"
                              "Viewer=/usr/bin/viewer\n"
                              "\n";

// `HandEdited` with `from` replaced by `to`, once.
QByteArray handEditedWith(const QByteArray& from, const QByteArray& to) {
    // A copy that shares its bytes with the constant until replace() changes it, so `HandEdited`
    // stays the same for the rows that follow.
    QByteArray content = HandEdited;
    const qsizetype at = content.indexOf(from);
    // A text that is not found ends the whole run. Returned unchanged, the content would equal the
    // input, and a row expecting it would pass for an action that did nothing.
    if (at < 0)
        qFatal("no %s in the file", from.constData());
    // Replaces by position and length, so just the first match changes. The rows that chain
    // another .replace(from, to) on the result use the QByteArray overload that changes every
    // match, so their text has to be unique in the file.
    return content.replace(at, from.size(), to);
}

} // namespace

// Lets addColumn<Act> and QFETCH carry a std::function inside a QVariant. It stands outside the
// unnamed namespace because the macro specializes a Qt template, and before the first use of the
// type in a column.
Q_DECLARE_METATYPE(Act)

class TestHandEdits : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsAsTheWriterMeant_data();
    void readsAsTheWriterMeant();
    void actionsChangeOnlyTheirLines_data();
    void actionsChangeOnlyTheirLines();
    void refusesUtf16WithoutWriting();
    void refusesNamesThatWouldReadBackAsSomethingElse_data();
    void refusesNamesThatWouldReadBackAsSomethingElse();

private:
    void writeFile(const QByteArray& content) const;
    QByteArray readFile() const;

    // Owns the directory on disk: replacing or destroying the object removes the directory with
    // the file in it. `m_path` points inside it and is valid just as long.
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_path;
};

// Qt Test calls this before each test function and again before each data row, so no row sees a
// file that an earlier one wrote. The file itself does not exist until writeFile() makes it.
void TestHandEdits::init() {
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
    m_path = m_directory->filePath(QStringLiteral("Forkwise.INI"));
}

// Returns void because QVERIFY and QCOMPARE leave the function they stand in with a plain return.
// The file is closed when `file` goes out of scope, so the bytes are on disk before an `AssocFile`
// reads them.
void TestHandEdits::writeFile(const QByteArray& content) const {
    QFile file(m_path);
    // Opened without QIODevice::Text, which could translate line ends on some platforms. The rows
    // with CR, CRLF and Ctrl-Z need their bytes written exactly as given.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// A file that cannot be opened gives an empty array. The tests compare the result with content
// that is not empty, so a lost file shows up as a mismatch.
QByteArray TestHandEdits::readFile() const {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each row gives the file's bytes, then the programs expected for TXT as "name=path", then the
// expected type list. Rows without a [FileTypes] section expect an empty list, though TXT still
// offers its programs.
void TestHandEdits::readsAsTheWriterMeant_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("pairs"); // what the launch window offers for TXT
    QTest::addColumn<QByteArrayList>("types"); // what the configuration window lists
    const QByteArrayList txt{"TXT"};
    // Quotes come off just as a matching pair: A and B lose theirs, and C keeps the blank inside.
    // D has no closing quote and E ends in the other kind, so both keep what they have. F is empty
    // once its pair is gone and is not offered.
    QTest::newRow("quoted paths") << QByteArray("[TXT]\nA=\"/opt/My Apps/a\"\nB='/usr/bin/b'\nC=\" /c\"\n"
                                                "D=\"/d\nE=\"/e'\nF=\"\"\n")
                                  << QByteArrayList{"A=/opt/My Apps/a", "B=/usr/bin/b", "C= /c", "D=\"/d",
                                                    "E=\"/e'"}
                                  << QByteArrayList{};
    // The comment sign counts after leading blanks or a tab too, so four of the five lines are
    // skipped and E is left.
    QTest::newRow("commented out")
        << QByteArray("[TXT]\n;Notepad=/usr/bin/gedit\n  ; Old=/x\n#Gone=/usr/bin/gone\n\t# G=/g\nE=/e\n")
        << QByteArrayList{"E=/e"} << QByteArrayList{};
    // If "#Types=DOC" were taken for an entry, DOC could reach the list. The real line below it
    // has to be the one that counts.
    QTest::newRow("commented-out type list")
        << QByteArray("[FileTypes]\n#Types=DOC\nTypes=TXT\n[TXT]\nE=/e\n") << QByteArrayList{"E=/e"} << txt;
    // The list runs its names together, three letters each, so DOCTXT is DOC and TXT. Text after
    // the closing bracket does not stop a line from being a header: "[TXT] ; my editors" opens
    // TXT, and "[C]]x" opens another section, which keeps F out of TXT.
    QTest::newRow("header with a note")
        << QByteArray("[FileTypes]\nTypes=DOCTXT\n[DOC]\nW=/w\n[TXT] ; my editors\nE=/e\n[C]]x\nF=/f\n")
        << QByteArrayList{"E=/e"} << QByteArrayList{"DOC", "TXT"};
    // TXTDOCtxtTXT splits into TXT, DOC, txt and TXT. Case is ignored and the first place is kept,
    // which leaves TXT and DOC.
    QTest::newRow("a type listed twice") << QByteArray("[FileTypes]\nTypes=TXTDOCtxtTXT\n[TXT]\nE=/e\n")
                                         << QByteArrayList{"E=/e"} << QByteArrayList{"TXT", "DOC"};
    // Blanks are taken off around the section name, the key and the value, but the one inside "/e
    // f" belongs to the path and stays.
    QTest::newRow("blanks around = and keys")
        << QByteArray(" [ TXT ] \n \t E  =  /e f \t\n") << QByteArrayList{"E=/e f"} << QByteArrayList{};
    QTest::newRow("keys without =") << QByteArray("[TXT]\njust words\nE=/e\n") << QByteArrayList{"E=/e"}
                                    << QByteArrayList{};
    // An entry without a path cannot be started, so it is missing from the pairs. It is still a
    // key of the section, and the test below expects a row for it in the configuration window.
    QTest::newRow("empty values") << QByteArray("[TXT]\nE=\nF=/f\n") << QByteArrayList{"F=/f"}
                                  << QByteArrayList{};
    // Neither of the first two lines belongs to a section: E=/x must not turn up in TXT, and the
    // first Types line is not the type list.
    QTest::newRow("lines before the first section")
        << QByteArray("E=/x\nTypes=TXT\n[FileTypes]\nTypes=TXT\n[TXT]\nF=/f\n") << QByteArrayList{"F=/f"}
        << txt;
    QTest::newRow("CR only") << QByteArray("[FileTypes]\rTypes=TXT\r[TXT]\rE=/e\r") << QByteArrayList{"E=/e"}
                             << txt;
    QTest::newRow("CRLF") << QByteArray("[FileTypes]\r\nTypes=TXT\r\n[TXT]\r\nE=/e\r\n")
                          << QByteArrayList{"E=/e"} << txt;
    // The end-of-file byte follows the path directly. Kept as part of the value, it would make the
    // path "/e\x1A", which names another file.
    QTest::newRow("final Ctrl-Z") << QByteArray("[FileTypes]\r\nTypes=TXT\r\n[TXT]\r\nE=/e\x1A")
                                  << QByteArrayList{"E=/e"} << txt;
    QTest::newRow("final Ctrl-Z on a line of its own")
        << QByteArray("[TXT]\r\nE=/e\r\n\x1A") << QByteArrayList{"E=/e"} << QByteArrayList{};
    // The launch window offers each entry that has a path, in file order, and does not merge keys.
    // Editor and editor stay apart, the empty E is passed over, and the two later E lines both
    // appear.
    QTest::newRow("names that differ in case or repeat")
        << QByteArray("[TXT]\nEditor=/a\neditor=/b\nE=\nE=/e\nE=/f\n")
        << QByteArrayList{"Editor=/a", "editor=/b", "E=/e", "E=/f"} << QByteArrayList{};
    QTest::newRow("long entries") << HandEdited
                                  << QByteArrayList{"Editor=/opt/My Apps/edit", "Long=" + LongPath,
                                                    LongName + "=/usr/bin/named", "Viewer=/usr/bin/viewer"}
                                  << QByteArrayList{"DOC", "TXT"};
}

void TestHandEdits::readsAsTheWriterMeant() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, pairs);
    QFETCH(QByteArrayList, types);
    writeFile(content);
    const AssocFile file(m_path);
    QByteArrayList offered;
    // Asked for in lower case while the rows write [TXT], so the section has to be found whatever
    // the case.
    file.ListPairs("txt", offered);
    QCOMPARE(offered, pairs);
    QCOMPARE(typelist::typeNames(typelist::load(file)), types);
    // The configuration window reads the same programs from its snapshot, and lists a row for each
    // entry, with a path or without.
    Shown shown;
    // Tells readTypes() which type's programs to put into the snapshot, so it has to be set before
    // the call.
    shown.extension = "TXT";
    readTypes(file, shown);
    QCOMPARE(shown.pairs, pairs);
    QByteArrayList keys;
    // `pairs` leaves out entries without a path and so cannot serve as the list of rows. For
    // "empty values" the keys are E and F while the pairs hold F alone.
    file.ListKeys("TXT", keys);
    QByteArrayList rows;
    for (const IniDocument::Entry& entry : shown.entries)
        rows << entry.key;
    QCOMPARE(rows, keys);
    // Loading the types, listing and taking the snapshot are all reads, and none of them may tidy
    // up the file on the way.
    QCOMPARE(readFile(), content);
}

// A program is named by its row, its entry's place in the section: in HandEdited's TXT Editor is
// row 0, Long 1, the long name 2 and Viewer 3.
void TestHandEdits::actionsChangeOnlyTheirLines_data() {
    // `content` is the file before the action, `shownType` the type selected in the window, `act`
    // the action, and `after` the whole file expected afterwards. Comparing the whole file shows a
    // stray change in any other section as well.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("shownType");
    QTest::addColumn<Act>("act");
    QTest::addColumn<QByteArray>("after");

    // Two places change: LOG joins the end of the list, giving DOCTXTLOG, and its section goes to
    // the end of the file, behind the blank line that was already there.
    QTest::newRow("add a type") << HandEdited << QByteArray("TXT")
                                << Act([](AssocFile& f, Shown& s) { return addType(f, s, "LOG", "V", "/v"); })
                                << handEditedWith("Types=DOCTXT", "Types=DOCTXTLOG") + "[LOG]\nV=/v\n";
    // The program goes to the listed type, after its last entry; the list stays as it is.
    QTest::newRow("add a listed type again")
        << HandEdited << QByteArray("DOC")
        << Act([](AssocFile& f, Shown& s) { return addType(f, s, "TXT", "V", "/v"); })
        << handEditedWith("Viewer=/usr/bin/viewer\n", "Viewer=/usr/bin/viewer\nV=/v\n");
    // Long entries are copied whole; a value with blanks at its ends is quoted.
    QTest::newRow("copy a type") << handEditedWith("Viewer=/usr/bin/viewer", "Viewer=\" /usr/bin/viewer\"")
                                 << QByteArray("TXT")
                                 << Act([](AssocFile& f, Shown& s) { return copyType(f, s, "LOG"); })
                                 << handEditedWith("Viewer=/usr/bin/viewer", "Viewer=\" /usr/bin/viewer\"")
                                            .replace("Types=DOCTXT", "Types=DOCTXTLOG") +
                                        "[LOG]\nEditor=/opt/My Apps/edit\nLong=" + LongPath + "\n" +
                                        LongName + "=/usr/bin/named\nViewer=\" /usr/bin/viewer\"\n";
    // The section goes from its header to the end of the file, with the comments inside it. The
    // blank line above [TXT] is part of DOC and stays, and the list shrinks from DOCTXT to DOC.
    QTest::newRow("remove a type") << HandEdited << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) {
        return removeType(f, s);
    }) << QByteArray("; my associations\n[FileTypes]\nTypes=DOC\n\n[DOC]\nWriter=/usr/bin/writer\n\n");
    // A type that the list names twice goes whole: the window showed it once.
    QTest::newRow("remove a type listed twice")
        << handEditedWith("Types=DOCTXT", "Types=TXTDOCTXT") << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return removeType(f, s); })
        << QByteArray("; my associations\n[FileTypes]\nTypes=DOC\n\n[DOC]\nWriter=/usr/bin/writer\n\n");
    // The new line follows Viewer, the last entry, and not the blank line that closes the section.
    QTest::newRow("add a program") << HandEdited << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) {
        return addProgram(f, s, "V", "/v");
    }) << handEditedWith("Viewer=/usr/bin/viewer\n", "Viewer=/usr/bin/viewer\nV=/v\n");
    // The blanks and the quotes of the line stay.
    QTest::newRow("edit a program") << HandEdited << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) {
        return editProgram(f, s, 0, "Kate", "/usr/bin/kate");
    }) << handEditedWith("Editor = \"/opt/My Apps/edit\"", "Kate = \"/usr/bin/kate\"");
    // The type before the header with a note: the note and the type after it stay.
    QTest::newRow("edit a program of the type before a header with a note")
        << HandEdited << QByteArray("DOC")
        << Act([](AssocFile& f, Shown& s) { return editProgram(f, s, 0, "Writer", "/usr/bin/w2"); })
        << handEditedWith("Writer=/usr/bin/writer", "Writer=/usr/bin/w2");
    // Row 2 is the long name because the commented-out Notepad and Old lines have no row. The path
    // is given unchanged, so just the key part of the line differs.
    QTest::newRow("edit the program with the long name")
        << HandEdited << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return editProgram(f, s, 2, "Named", "/usr/bin/named"); })
        << handEditedWith(LongName + "=", "Named=");
    QTest::newRow("remove a program") << HandEdited << QByteArray("TXT")
                                      << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 3); })
                                      << handEditedWith("Viewer=/usr/bin/viewer\n", "");
    QTest::newRow("remove the program with the long path")
        << HandEdited << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 1); })
        << handEditedWith("Long=" + LongPath + "\n", "");
    // The last program takes a bare section with it, but never the notes of one.
    QTest::newRow("remove the last program of a bare section")
        << HandEdited << QByteArray("DOC")
        << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 0); })
        << handEditedWith("[DOC]\nWriter=/usr/bin/writer\n\n", "");
    // The comment inside DOC keeps the header alive, so the Writer line alone goes and even the
    // blank line after it stays.
    QTest::newRow("remove the last program of a section with a note")
        << handEditedWith("[DOC]\n", "[DOC]\n; mine\n") << QByteArray("DOC")
        << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 0); })
        << handEditedWith("[DOC]\nWriter=/usr/bin/writer\n", "[DOC]\n; mine\n");
    // Viewer lands directly above Editor and below the comment "; the usual one", which does not
    // move. The second replace includes the long name's line because the Viewer line now stands in
    // the expected text twice, and replacing it alone would drop both.
    QTest::newRow("move a program up past the long entries")
        << HandEdited << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 3, 0); })
        << handEditedWith("Editor = \"/opt/My Apps/edit\"\n",
                          "Viewer=/usr/bin/viewer\nEditor = \"/opt/My Apps/edit\"\n")
               .replace(LongName + "=/usr/bin/named\nViewer=/usr/bin/viewer\n",
                        LongName + "=/usr/bin/named\n");
    // The target is the row the program has afterwards: moving row 2 to 3 makes it the last one
    // and puts Viewer before it.
    QTest::newRow("move the program with the long name down")
        << HandEdited << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 2, 3); })
        << handEditedWith(LongName + "=/usr/bin/named\nViewer=/usr/bin/viewer\n",
                          "Viewer=/usr/bin/viewer\n" + LongName + "=/usr/bin/named\n");
    // Names that differ only in case, or repeat: each row is its own line, and only its own line
    // changes.
    const QByteArray twice = "[TXT]\nEditor=/a\n; a note\neditor=/b\nE=/e\nE=/f\n";
    // Replaces every match, but case counts here, so "Editor=/a" does not touch "editor=/b". The
    // texts passed in below each occur once in `twice`.
    const auto twiceWith = [&](const QByteArray& from, const QByteArray& to) {
        return QByteArray(twice).replace(from, to);
    };
    // The rows of `twice` are Editor 0, editor 1, the first E 2 and the second E 3. The comment
    // between the first two has no number.
    QTest::newRow("remove the first of two names in other case")
        << twice << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 0); })
        << twiceWith("Editor=/a\n", "");
    QTest::newRow("remove the second of two names in other case")
        << twice << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 1); })
        << twiceWith("editor=/b\n", "");
    QTest::newRow("edit the first of two names in other case")
        << twice << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return editProgram(f, s, 0, "Kate", "/k"); })
        << twiceWith("Editor=/a", "Kate=/k");
    QTest::newRow("edit the second of two names, keeping it")
        << twice << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return editProgram(f, s, 1, "editor", "/new"); })
        << twiceWith("editor=/b", "editor=/new");
    // A removal that looked the program up by its key would find E=/e first. Row 3 has to take
    // E=/f.
    QTest::newRow("remove the second line of a key")
        << twice << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 3); })
        << twiceWith("E=/f\n", "");
    QTest::newRow("move the second line of a key")
        << twice << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 3, 0); })
        << QByteArray("[TXT]\nE=/f\nEditor=/a\n; a note\neditor=/b\nE=/e\n");
    // The copy takes over all four entries in order, both lines of E among them. The comment stays
    // with the original and is not copied.
    QTest::newRow("copy a type with names twice")
        << QByteArray("[FileTypes]\nTypes=TXT\n") + twice << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return copyType(f, s, "LOG"); })
        << QByteArray("[FileTypes]\nTypes=TXTLOG\n") + twice + "[LOG]\nEditor=/a\neditor=/b\nE=/e\nE=/f\n";
    // Rows without a path or without a name are edited and removed like any other.
    const QByteArray unnamed = "[TXT]\nText editor=\n=\nB=/b\n";
    // In `unnamed` the entry without a path is row 0, the line of only "=" is row 1 and B is row
    // 2.
    QTest::newRow("remove an entry without a path")
        << unnamed << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 0); })
        << QByteArray("[TXT]\n=\nB=/b\n");
    QTest::newRow("edit an entry without a path")
        << unnamed << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return editProgram(f, s, 0, "Text editor", "/usr/bin/ed"); })
        << QByteArray("[TXT]\nText editor=/usr/bin/ed\n=\nB=/b\n");
    QTest::newRow("remove a line of only =")
        << unnamed << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 1); })
        << QByteArray("[TXT]\nText editor=\nB=/b\n");
    QTest::newRow("edit a line of only =") << unnamed << QByteArray("TXT") << Act([](AssocFile& f, Shown& s) {
        return editProgram(f, s, 1, "Named", "/x");
    }) << QByteArray("[TXT]\nText editor=\nNamed=/x\nB=/b\n");
    // The file's last line is no part of the move: it keeps its missing line end.
    QTest::newRow("move before a last line without a line end")
        << QByteArray("[TXT]\nA=/a\nB=/b\n[C]\nE=/e") << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 1, 0); })
        << QByteArray("[TXT]\nB=/b\nA=/a\n[C]\nE=/e");
    // Ctrl-Z has to stay the file's last byte. B had no line end of its own, so when A moves
    // behind it B gains a CRLF, and the Ctrl-Z ends up after A's line instead of between the two.
    QTest::newRow("move over a final Ctrl-Z")
        << QByteArray("[TXT]\r\nA=/a\r\nB=/b\x1A") << QByteArray("TXT")
        << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 0, 1); })
        << QByteArray("[TXT]\r\nB=/b\r\nA=/a\r\n\x1A");
}

void TestHandEdits::actionsChangeOnlyTheirLines() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, shownType);
    QFETCH(Act, act);
    QFETCH(QByteArray, after);
    writeFile(content);
    AssocFile file(m_path);
    Shown shown;
    shown.extension = shownType;
    // The action works from this snapshot, where its row numbers have their meaning, so it is
    // taken from the same file just before the action runs.
    readTypes(file, shown);
    QCOMPARE(act(file, shown), Outcome::Done);
    QCOMPARE(readFile(), after);
}

// A file written as UTF-16 cannot be read line by line as bytes: both windows say so, naming the
// encoding, and no action writes to it.
void TestHandEdits::refusesUtf16WithoutWriting() {
    const QString text = QStringLiteral("[FileTypes]\r\nTypes=TXT\r\n[TXT]\r\nEditor=/usr/bin/editor\r\n");
    QByteArray content("\xFF\xFE");
    // utf16() gives code units in the machine's byte order, which matches the FF FE mark on a
    // little-endian one. The length is passed explicitly because every second byte of this ASCII
    // text is zero and would end a C string.
    content += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    writeFile(content);
    AssocFile file(m_path);
    // Runs one operation and returns the message of its `ForkwiseError`. Without an exception the
    // result is an empty string, so the check for "UTF-16" fails and a silent success is noticed.
    const auto refusal = [&](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const ForkwiseError& error) {
            return error.message();
        }
        return QString();
    };
    QByteArrayList pairs;
    QVERIFY(refusal([&] { file.ListPairs("TXT", pairs); }).contains(QLatin1String("UTF-16")));
    Shown shown;
    QVERIFY(refusal([&] { readTypes(file, shown); }).contains(QLatin1String("UTF-16")));
    // `shown` was never filled, since readTypes() threw. The action has to refuse because of the
    // file, whatever the snapshot holds.
    QVERIFY(refusal([&] { addType(file, shown, "LOG", "V", "/v"); }).contains(QLatin1String("UTF-16")));
    QVERIFY(refusal([&] { file.WriteValue("TXT", "V", "/v"); }).contains(QLatin1String("UTF-16")));
    QCOMPARE(readFile(), content);
}

// Written as "name=path", the first two would be skipped as comments on the next read. A line
// starting with "[" becomes a header as soon as a "]" follows in it, as "[Notes=/opt/a]b" would.
void TestHandEdits::refusesNamesThatWouldReadBackAsSomethingElse_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("a comment") << QByteArray(";Notes");
    QTest::newRow("a comment of GLib's key files") << QByteArray("#Notes");
    QTest::newRow("a section") << QByteArray("[Notes");
}

void TestHandEdits::refusesNamesThatWouldReadBackAsSomethingElse() {
    QFETCH(QByteArray, name);
    writeFile(HandEdited);
    AssocFile file(m_path);
    Shown shown;
    shown.extension = "TXT";
    readTypes(file, shown);
    QVERIFY_THROWS_EXCEPTION(ForkwiseError, addProgram(file, shown, name, "/usr/bin/notes"));
    // The refusal has to come before anything is written: neither the new line nor a partly
    // changed file may be left behind.
    QCOMPARE(readFile(), HandEdited);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHandEdits)
#include "test_handedits.moc"
