/*
 * Tests the list of file types, which is one string of three-byte cells padded with dots, and the
 * rewriting of a section from "name=value" lines. Most tests work on byte arrays or an IniDocument
 * in memory; reading type names and appending codes also go through a file at m_path. init() gives
 * each run a new directory, so no list is left over from an earlier row.
 */
#include "store/assocfile.h"
#include "store/inidocument.h"
#include "store/typelist.h"

#include <QtTest>

class TestTypeList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void padsAndStrips_data();
    void padsAndStrips();
    void readsTypeNames_data();
    void readsTypeNames();
    void appendsCodes_data();
    void appendsCodes();
    void removesEveryWholeCellOfTheType_data();
    void removesEveryWholeCellOfTheType();
    void rewritesASectionFromItsLines();

private:
    QByteArray stored() const {
        return AssocFile(m_path).ReadValue(typelist::Section, typelist::Key, "<none>");
    }

    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_path;
};

// Qt Test calls this before every data row, not just once for each test function. Assigning the
// new directory deletes the one before, and the file at m_path does not exist until a test writes
// it.
void TestTypeList::init() {
    m_directory = std::make_unique<QTemporaryDir>();
    m_path = m_directory->filePath("Forkwise.INI");
}

void TestTypeList::padsAndStrips_data() {
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("three letters") << QByteArray("TXT") << QByteArray("TXT");
    QTest::newRow("two letters") << QByteArray("DO") << QByteArray("DO.");
    QTest::newRow("one letter") << QByteArray("C") << QByteArray("C..");
    QTest::newRow("empty") << QByteArray("") << QByteArray("...");
}

void TestTypeList::padsAndStrips() {
    QFETCH(QByteArray, extension);
    QFETCH(QByteArray, code);
    QCOMPARE(PadTypeCode(extension), code);
    QCOMPARE(StripDots(code), extension);
    // Dots go wherever they stand, not just at the end, so an extension with a dot inside does not
    // survive padding and stripping.
    QCOMPARE(StripDots("A.B"), QByteArray("AB"));
}

void TestTypeList::readsTypeNames_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("names");
    QTest::newRow("no file") << QByteArray() << QByteArrayList();
    QTest::newRow("Types missing") << QByteArray("[FileTypes]\n") << QByteArrayList();
    QTest::newRow("Types empty") << QByteArray("[FileTypes]\nTypes=\n") << QByteArrayList();
    // The stored word "ERROR" counts as no list at all. The match is exact in case: "error" in the
    // next row is cut into the cells "err" and "or".
    QTest::newRow("Types is the default") << QByteArray("[FileTypes]\nTypes=ERROR\n") << QByteArrayList();
    QTest::newRow("lower-case error is two types")
        << QByteArray("[FileTypes]\nTypes=error\n") << QByteArrayList({"err", "or"});
    QTest::newRow("in stored order") << QByteArray("[filetypes]\ntypes=TXTC..BAK\n")
                                     << QByteArrayList({"TXT", "C", "BAK"});
    QTest::newRow("short last cell") << QByteArray("[FileTypes]\nTypes=TXTC\n")
                                     << QByteArrayList({"TXT", "C"});
    QTest::newRow("three dots") << QByteArray("[FileTypes]\nTypes=...TXT\n") << QByteArrayList({"", "TXT"});
    // A type listed twice, as hand editing leaves it, is one type.
    QTest::newRow("a code twice") << QByteArray("[FileTypes]\nTypes=TXTDOCtxt\n")
                                  << QByteArrayList({"TXT", "DOC"});
}

void TestTypeList::readsTypeNames() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, names);
    // The "no file" row writes nothing, so load() meets a path without a file. For the others the
    // block closes the file before load() reads it.
    if (!file.isEmpty()) {
        QFile out(m_path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    QCOMPARE(typelist::typeNames(typelist::load(AssocFile(m_path))), names);
}

void TestTypeList::appendsCodes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("hadRoom");
    QTest::newRow("first") << QByteArray() << QByteArray("TXT") << QByteArray("TXT") << true;
    QTest::newRow("padded") << QByteArray("TXT") << QByteArray("C") << QByteArray("TXTC..") << true;
    // The list holds at most 255 bytes: 252 + 3 just fits.
    QTest::newRow("84 codes") << QByteArray(252, 'A') << QByteArray("C") << QByteArray(252, 'A') + "C.."
                              << true;
    QTest::newRow("85 codes: nothing fits")
        << QByteArray(255, 'A') << QByteArray("C") << QByteArray(255, 'A') << false;
    // Only two bytes are left, so withCode() still adds "DO" while hasRoom() is false. A caller
    // that wants whole codes has to ask hasRoom() first.
    QTest::newRow("hand-made 253: cut")
        << QByteArray(253, 'A') << QByteArray("DOC") << QByteArray(253, 'A') + "DO" << false;
}

void TestTypeList::appendsCodes() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, extension);
    QFETCH(QByteArray, after);
    QFETCH(bool, hadRoom);
    QCOMPARE(typelist::hasRoom(before), hadRoom);
    const QByteArray typeList = typelist::withCode(before, extension);
    QCOMPARE(typeList, after);
    AssocFile(m_path).change([&](IniDocument& file) {
        typelist::store(file, typeList);
        return true;
    });
    QCOMPARE(stored(), after);
}

void TestTypeList::removesEveryWholeCellOfTheType_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<QByteArray>("after");
    // "CTX" also stands at offset 2, across the cells DOC and TXT. Only the cell at offset 6 is a
    // match, so comparing must go in steps of three.
    QTest::newRow("across cells is no match")
        << QByteArray("DOCTXTCTX") << QByteArray("CTX") << QByteArray("DOCTXT");
    // The type is shown once, so it goes whole however often it stands.
    QTest::newRow("every cell of the type")
        << QByteArray("TXTC..c..DOC") << QByteArray("C") << QByteArray("TXTDOC");
    QTest::newRow("absent, still written") << QByteArray("TXT") << QByteArray("DOC") << QByteArray("TXT");
    // The last cell is just the two bytes "C.", and only a cell of three bytes can match.
    QTest::newRow("short last cell never matches")
        << QByteArray("TXTC.") << QByteArray("C.") << QByteArray("TXTC.");
    QTest::newRow("the last type") << QByteArray("TXT") << QByteArray("TXT") << QByteArray("");
}

void TestTypeList::removesEveryWholeCellOfTheType() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, extension);
    QFETCH(QByteArray, after);
    QCOMPARE(typelist::withoutCode(before, extension), after);
}

void TestTypeList::rewritesASectionFromItsLines() {
    IniDocument file({});
    // Without lines no header is written either, so the document stays empty.
    RewriteSection(file, "TXT", {});
    QCOMPARE(file.content(), QByteArray());
    RewriteSection(file, "TXT", {"A=P1", "Z=/x=y", "C=P3", "a=later"});
    // Two lines of one name are two programs, as the type copied showed them.
    QCOMPARE(file.content(), QByteArray("[TXT]\nA=P1\nZ=/x=y\nC=P3\na=later\n"));
    // Written into a section that has entries: a name it has keeps its place, once.
    IniDocument other("[TXT]\nC=old\nB=P2\n[BAK]\nX=/x\n");
    // "c=P3" takes the place of "C=old" and keeps the stored spelling "C". B is not in the list
    // and stays. "A=P1" is new and goes to the section's end, before [BAK]; "C=again" follows it,
    // because the old C line was already used once.
    RewriteSection(other, "txt", {"A=P1", "c=P3", "C=again"});
    QCOMPARE(other.content(), QByteArray("[TXT]\nC=P3\nB=P2\nA=P1\nC=again\n[BAK]\nX=/x\n"));
}

QTEST_GUILESS_MAIN(TestTypeList)
#include "test_typelist.moc"
