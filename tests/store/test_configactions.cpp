// The configuration window's actions as transactions: what each writes, that a change made
// elsewhere since the window read the file is never overwritten, and long sections kept whole.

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

// Builds lines such as "App7=/app7", numbered 0 to 999 and each ended by a newline, 14780 bytes in
// all. The text has no section header, so the caller appends it to a section that is already open.
QByteArray thousandPrograms() {
    QByteArray section;
    for (int i = 0; i < 1000; ++i)
        section += "App" + QByteArray::number(i) + "=/app" + QByteArray::number(i) + '\n';
    return section;
}

} // namespace

// Lets Qt Test store an Act in a data column and fetch it again with QFETCH. The macro specializes
// a Qt template, so it has to stand at global scope, outside the unnamed namespace that holds the
// alias.
Q_DECLARE_METATYPE(Act)

class TestConfigActions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each data row, so no row sees
    // a file that an earlier one left behind.
    void init();
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs the test once for
    // each row that one adds. Renaming one of the two without the other breaks the pair.
    void readsTheChosenTypeAsTheDocumentDoes_data();
    void readsTheChosenTypeAsTheDocumentDoes();
    void writesTheWholeAction_data();
    void writesTheWholeAction();
    void neverOverwritesAChangeMadeElsewhere_data();
    void neverOverwritesAChangeMadeElsewhere();
    void refusesAnExistingNameOfAReaddedType();
    void movesPastEntriesWithoutAPath();
    void editOfOneOfTenThousandKeepsTheOthers();
    void aRefusedWriteChangesNothing();

private:
    void writeFile(const QByteArray& content) const;
    QByteArray readFile() const;
    Shown shownType(const QByteArray& extension) const;

    // Owns the directory on disk: replacing or destroying the object deletes the directory and the
    // settings file in it. m_path is therefore valid only until the next init().
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_path;
};

void TestConfigActions::init() {
    m_directory = std::make_unique<QTemporaryDir>();
    m_path = m_directory->filePath(QStringLiteral("Forkwise.INI"));
}

void TestConfigActions::writeFile(const QByteArray& content) const {
    // The file object is local, so its destructor flushes and closes it before the caller opens
    // the same path through an AssocFile.
    QFile file(m_path);
    // A failing QVERIFY records the failure but returns only from this helper; the calling test
    // goes on to its next statement.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray TestConfigActions::readFile() const {
    QFile file(m_path);
    // A file that can't be opened gives the same empty result as an empty file. Comparisons with
    // non-empty expected text still fail in that case.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Shown TestConfigActions::shownType(const QByteArray& extension) const {
    Shown shown;
    // The extension is set before the read because no chooser is passed here; readTypes fills in
    // the rest for this type.
    shown.extension = extension;
    readTypes(AssocFile(m_path), shown);
    return shown;
}

// The window's read takes the type list and the chosen type's section from the file's bytes; it
// reads them as the whole document would, however the file was edited by hand.
void TestConfigActions::readsTheChosenTypeAsTheDocumentDoes_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("types after the sections")
        << QByteArray("[TXT]\nA=/a\n[FileTypes]\nTypes=TXTC..\n[C]\nE=/e\n");
    QTest::newRow("types named twice") << QByteArray("[FileTypes]\nTypes=TXT\ntypes=C..\n[TXT]\nA=/a\n");
    // The second header differs in case and carries a trailing comment, and its part repeats the
    // key A. Both the joining of the parts and the handling of the duplicate have to match the
    // document's.
    QTest::newRow("a section in two parts")
        << QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n[C]\nE=/e\n[txt] ; more\nB=/b\nA=/other\n");
    // The hex escape \xBF ends at the bracket because "[" is no hex digit. The quoted path ends in
    // a space, so trimming inside the quotes would show as a difference.
    QTest::newRow("byte order mark, CR LF, end mark")
        << QByteArray("\xEF\xBB\xBF[FileTypes]\r\nTypes = TXT\r\n[TXT]\r\n; note\r\nA = \"/a \"\r\n\x1A");
    QTest::newRow("no type list") << QByteArray("[TXT]\nA=/a\n");
    QTest::newRow("the default value") << QByteArray("[FileTypes]\nTypes=ERROR\n[TXT]\nA=/a\n");
    QTest::newRow("empty file") << QByteArray();
}

void TestConfigActions::readsTheChosenTypeAsTheDocumentDoes() {
    QFETCH(QByteArray, content);
    writeFile(content);
    const IniDocument document(content);
    // A marker that no row has as its type list: if readTypes did not call the chooser, the
    // comparison with the stored list below would fail.
    QByteArray seen = "unseen";
    Shown shown;
    // The chooser receives the type list just read and returns the type whose section is wanted.
    // It returns TXT even for rows whose list doesn't name it, such as the empty file.
    readTypes(AssocFile(m_path), shown, [&](const QByteArray& typeList) {
        seen = typeList;
        return QByteArray("TXT");
    });
    // The expected values come from parsing the same bytes as a whole IniDocument, so the rows
    // need no expected text of their own.
    QCOMPARE(seen, typelist::stored(document));
    QCOMPARE(shown.typeList, seen);
    QCOMPARE(shown.extension, QByteArray("TXT"));
    QVERIFY(shown.entries == document.entries("TXT"));
    QCOMPARE(shown.pairs, AssocFile::pairsOf(document, "TXT"));
}

void TestConfigActions::writesTheWholeAction_data() {
    QTest::addColumn<Act>("act");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("shownType");
    QTest::addColumn<QByteArrayList>("shownPairs");
    const QByteArrayList abc{"A=/a", "B=/b", "C=/c"};
    // The type list holds three characters for each type, padded with dots: TXTC.. is TXT and C,
    // and adding LOG gives TXTC..LOG. The window then shows the new type.
    QTest::newRow("add a type") << Act([](AssocFile& f, Shown& s) { return addType(f, s, "LOG", "V", "/v"); })
                                << QByteArray(
                                       "[FileTypes]\nTypes=TXTC..LOG\n[TXT]\nA=/a\nB=/b\nC=/c\n[C]\nE=/e\n"
                                       "[LOG]\nV=/v\n")
                                << QByteArray("LOG") << QByteArrayList{"V=/v"};
    // C is already listed, so the list stays TXTC.. and the program is appended to the existing
    // section after E.
    QTest::newRow("add a listed type again")
        << Act([](AssocFile& f, Shown& s) { return addType(f, s, "C", "V", "/v"); })
        << QByteArray("[FileTypes]\nTypes=TXTC..\n[TXT]\nA=/a\nB=/b\nC=/c\n[C]\nE=/e\nV=/v\n")
        << QByteArray("C") << QByteArrayList{"E=/e", "V=/v"};
    QTest::newRow("copy a type") << Act([](AssocFile& f, Shown& s) { return copyType(f, s, "LOG"); })
                                 << QByteArray(
                                        "[FileTypes]\nTypes=TXTC..LOG\n[TXT]\nA=/a\nB=/b\nC=/c\n[C]\nE=/e\n"
                                        "[LOG]\nA=/a\nB=/b\nC=/c\n")
                                 << QByteArray("LOG") << abc;
    // Both the list entry and the section go. The window's extension stays TXT, now with no
    // programs.
    QTest::newRow("remove a type") << Act([](AssocFile& f, Shown& s) { return removeType(f, s); })
                                   << QByteArray("[FileTypes]\nTypes=C..\n[C]\nE=/e\n") << QByteArray("TXT")
                                   << QByteArrayList{};
    QTest::newRow("add a program") << Act([](AssocFile& f, Shown& s) {
        return addProgram(f, s, "V", "/v");
    }) << QByteArray("[FileTypes]\nTypes=TXTC..\n[TXT]\nA=/a\nB=/b\nC=/c\nV=/v\n[C]\nE=/e\n")
                                   << QByteArray("TXT") << (abc + QByteArrayList{"V=/v"});
    // Each program action changes its own line where it stands, and no other.
    QTest::newRow("edit a program") << Act([](AssocFile& f, Shown& s) {
        return editProgram(f, s, 1, "Z", "/z=9");
    }) << QByteArray("[FileTypes]\nTypes=TXTC..\n[TXT]\nA=/a\nZ=/z=9\nC=/c\n[C]\nE=/e\n")
                                    << QByteArray("TXT") << QByteArrayList{"A=/a", "Z=/z=9", "C=/c"};
    // Row numbers count from 0, so this removes A and leaves B and C in their order.
    QTest::newRow("remove a program")
        << Act([](AssocFile& f, Shown& s) { return removeProgram(f, s, 0); })
        << QByteArray("[FileTypes]\nTypes=TXTC..\n[TXT]\nB=/b\nC=/c\n[C]\nE=/e\n") << QByteArray("TXT")
        << QByteArrayList{"B=/b", "C=/c"};
    QTest::newRow("move a program down")
        << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 0, 1); })
        << QByteArray("[FileTypes]\nTypes=TXTC..\n[TXT]\nB=/b\nA=/a\nC=/c\n[C]\nE=/e\n") << QByteArray("TXT")
        << QByteArrayList{"B=/b", "A=/a", "C=/c"};
    // The last argument is the row where the program ends up: C goes from row 2 to row 0, and A
    // and B each slide down by one.
    QTest::newRow("move a program up past two")
        << Act([](AssocFile& f, Shown& s) { return moveProgram(f, s, 2, 0); })
        << QByteArray("[FileTypes]\nTypes=TXTC..\n[TXT]\nC=/c\nA=/a\nB=/b\n[C]\nE=/e\n") << QByteArray("TXT")
        << QByteArrayList{"C=/c", "A=/a", "B=/b"};
}

void TestConfigActions::writesTheWholeAction() {
    QFETCH(Act, act);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, shownType);
    QFETCH(QByteArrayList, shownPairs);
    // Each row's expected text is this content after one action. The C section behind TXT shows
    // whether an action spills over into its neighbour.
    writeFile("[FileTypes]\nTypes=TXTC..\n[TXT]\nA=/a\nB=/b\nC=/c\n[C]\nE=/e\n");
    AssocFile file(m_path);
    // The fetched column shownType hides the helper of the same name, so the call needs this->.
    Shown shown = this->shownType("TXT");
    QCOMPARE(act(file, shown), Outcome::Done);
    QCOMPARE(readFile(), after);
    // What the window holds afterwards is what the file holds.
    QCOMPARE(shown.extension, shownType);
    QCOMPARE(shown.pairs, shownPairs);
    const Shown reread = this->shownType(shownType);
    QCOMPARE(shown.typeList, reread.typeList);
    QCOMPARE(shown.entries, reread.entries);
}

void TestConfigActions::neverOverwritesAChangeMadeElsewhere_data() {
    QTest::addColumn<Act>("act");
    QTest::addColumn<QByteArray>("section"); // changed by the other instance
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    // Six actions with three changes each give 18 rows, and two type list rows follow. Several
    // changes touch a line the action doesn't: "remove" takes row 1, which is B, while the changes
    // concern Other, C and A. A change anywhere in the section has to stop the action.
    const std::pair<const char*, Act> actions[] = {
        {"edit", [](AssocFile& f, Shown& s) { return editProgram(f, s, 0, "A", "/new"); }},
        {"remove", [](AssocFile& f, Shown& s) { return removeProgram(f, s, 1); }},
        {"add", [](AssocFile& f, Shown& s) { return addProgram(f, s, "V", "/v"); }},
        {"copy type", [](AssocFile& f, Shown& s) { return copyType(f, s, "LOG"); }},
        {"remove type", [](AssocFile& f, Shown& s) { return removeType(f, s); }},
        {"move", [](AssocFile& f, Shown& s) { return moveProgram(f, s, 0, 1); }},
    };
    for (const auto& [name, act] : actions) {
        QTest::addRow("%s, program added", name)
            << act << QByteArray("TXT") << QByteArray("Other") << QByteArray("/o");
        QTest::addRow("%s, program removed", name)
            << act << QByteArray("TXT") << QByteArray("C") << QByteArray();
        QTest::addRow("%s, path changed", name)
            << act << QByteArray("TXT") << QByteArray("A") << QByteArray("/x");
    }
    const Act addsType = [](AssocFile& f, Shown& s) { return addType(f, s, "LOG", "V", "/v"); };
    // Here the section stays as it was and only the list grows from TXT to TXTBAK. An action that
    // wrote its list from the old TXT would drop BAK.
    QTest::newRow("add type, type added")
        << addsType << QByteArray("FileTypes") << QByteArray("Types") << QByteArray("TXTBAK");
    QTest::newRow("remove type, type added")
        << Act([](AssocFile& f, Shown& s) { return removeType(f, s); }) << QByteArray("FileTypes")
        << QByteArray("Types") << QByteArray("TXTBAK");
}

// Another instance changes the file between the window's read and its action: the action writes
// nothing and says so, and the other instance's change stays.
void TestConfigActions::neverOverwritesAChangeMadeElsewhere() {
    QFETCH(Act, act);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    writeFile("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nB=/b\nC=/c\n");
    AssocFile file(m_path);
    Shown shown = shownType("TXT");
    // A copy taken before the action, to show that a refused action leaves the window's data alone
    // as well as the file.
    const Shown before = shown;
    // A second AssocFile on the same path plays the other instance; the first object and shown
    // know nothing of its write.
    AssocFile(m_path).change(
        [&](IniDocument& other) { return AssocFile::writeValue(other, section, key, value); });
    // The baseline is read after the other instance's write, so the comparison below covers that
    // change and every other byte.
    const QByteArray changed = readFile();
    QCOMPARE(act(file, shown), Outcome::ChangedElsewhere);
    QCOMPARE(readFile(), changed);
    QCOMPARE(shown.pairs, before.pairs);
    QCOMPARE(shown.typeList, before.typeList);
}

// Adding a listed type again with a name its section has would replace that program's path.
void TestConfigActions::refusesAnExistingNameOfAReaddedType() {
    const QByteArray content = "[FileTypes]\nTypes=TXT\n[TXT]\nViewer=/v\n";
    writeFile(content);
    AssocFile file(m_path);
    // Both the type and the program name are matched without regard to case: "txt" and "VIEWER"
    // find Viewer in the TXT section.
    QVERIFY(hasProgramNamed(file, "txt", "VIEWER"));
    QVERIFY(!hasProgramNamed(file, "TXT", "Editor"));
    Shown shown = shownType("TXT");
    // The clash is reported as ChangedElsewhere although nobody else touched the file, so callers
    // can't take that outcome as proof of a second writer.
    QCOMPARE(addType(file, shown, "TXT", "viewer", "/other"), Outcome::ChangedElsewhere);
    QCOMPARE(readFile(), content);
}

// The window lists every entry, a key without a path too; moving over one is a move like any other.
// A move moves the one line of its row: another line of the same name stays where it is.
void TestConfigActions::movesPastEntriesWithoutAPath() {
    writeFile("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nEmpty=\nB=/b\nA=/again\n");
    AssocFile file(m_path);
    Shown shown = shownType("TXT");
    // Rows count entries, including the one without a path: A, Empty, B, A. Moving row 2 to row 1
    // gives A, B, Empty, A, while pairs leaves Empty out and holds three items. Each successful
    // move refreshes shown, so the next one can use it directly.
    QCOMPARE(moveProgram(file, shown, 2, 1), Outcome::Done);
    QCOMPARE(shown.pairs, QByteArrayList({"A=/a", "B=/b", "A=/again"}));
    QCOMPARE(moveProgram(file, shown, 0, 1), Outcome::Done);
    QCOMPARE(readFile(), QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\nB=/b\nA=/a\nEmpty=\nA=/again\n"));
    QCOMPARE(moveProgram(file, shown, 1, 2), Outcome::Done);
    QCOMPARE(readFile(), QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\nB=/b\nEmpty=\nA=/a\nA=/again\n"));
    // The last row is the second A. It goes to the top with its own path, /again, and the A with
    // /a stays at the end.
    QCOMPARE(moveProgram(file, shown, 3, 0), Outcome::Done);
    QCOMPARE(readFile(), QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\nA=/again\nB=/b\nEmpty=\nA=/a\n"));
    // With four entries the last valid row is 3, so target row 4 is refused.
    QCOMPARE(moveProgram(file, shown, 1, 4), Outcome::ChangedElsewhere);
}

void TestConfigActions::editOfOneOfTenThousandKeepsTheOthers() {
    QByteArray section;
    QByteArrayList pairs;
    for (int i = 0; i < 10000; ++i) {
        pairs << "Program" + QByteArray::number(i) + "=/usr/bin/program" + QByteArray::number(i);
        // The expected pairs and the file text grow from the same string, so they can't drift
        // apart. The section comes to 327780 bytes, which would expose a fixed-size buffer that
        // cuts it short.
        section += pairs.last() + '\n';
    }
    writeFile("[FileTypes]\nTypes=TXT\n[TXT]\n" + section);
    AssocFile file(m_path);
    Shown shown = shownType("TXT");
    QCOMPARE(shown.pairs.size(), 10000);
    QCOMPARE(editProgram(file, shown, 5000, "Edited", "/usr/bin/edited"), Outcome::Done);
    pairs[5000] = "Edited=/usr/bin/edited";
    QByteArrayList stored;
    // Read through a fresh AssocFile, so the result comes from the disk and not from anything the
    // editing object may hold.
    AssocFile(m_path).ListPairs("TXT", stored);
    QCOMPARE(stored, pairs);
}

void TestConfigActions::aRefusedWriteChangesNothing() {
    // The long section follows the edited line, so a write that failed halfway would show up as
    // lost or shifted programs.
    const QByteArray content = "[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n" + thousandPrograms();
    writeFile(content);
    AssocFile file(m_path);
    Shown shown = shownType("TXT");
    const Shown before = shown;
    try {
        // The 300-byte path has to be refused by a ForkwiseError. If the call returns normally,
        // QFAIL ends the test; any other exception type isn't caught here.
        editProgram(file, shown, 0, "A", QByteArray(300, 'p'));
        QFAIL("a value too long to store was written");
    } catch (const ForkwiseError&) {
    }
    QCOMPARE(readFile(), content);
    QCOMPARE(shown.pairs, before.pairs);
}

// Supplies a main() that runs the slots under a QCoreApplication, so no display is needed. The
// .moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestConfigActions)
#include "test_configactions.moc"
