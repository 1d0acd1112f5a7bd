// Association files as users and other programs leave them: odd line ends, bytes that are not
// UTF-8 or not text at all, duplicates, huge lines and huge files. The store reads them sensibly
// and a write changes only what it writes.

#include "store/assocfile.h"
#include "store/error.h"
#include "store/inidocument.h"
#include "store/location.h"

#include "oddcontent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line end that a line added to `content` takes: the file's first, else LF.
QByteArray firstLineEnd(const QByteArray& content) {
    // The first CR or LF decides for the whole file, whatever ends later lines. In "a\r\nb\n" the
    // loop stops at index 1 and returns "\r\n".
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\n')
            return "\n";
        // The bounds test comes first, so a CR that is the last byte counts as a line end of its
        // own and nothing past the end is read.
        if (content[i] == '\r')
            return i + 1 < content.size() && content[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\n";
}

// An association file in a temporary directory.
class OddFile {
public:
    explicit OddFile(const QByteArray& content) : m_path(m_directory.filePath(QLatin1String(AssocFileName))) {
        // The QFile is local, so it is flushed and closed by the time the constructor returns,
        // before a test opens the same path through store().
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    AssocFile store() const { return AssocFile(m_path); }
    // Opened without text mode, so CR and LF come back as stored and a comparison sees every byte.
    // A file that cannot be opened reads as empty.
    QByteArray content() const {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Must stay declared before m_path: members are initialised in this order, and m_path is built
    // from the directory. The directory is deleted with this object, so an AssocFile from store()
    // is of use only while the OddFile lives.
    QTemporaryDir m_directory;
    QString m_path;
};

// The same two entries as ListKeys and as ListPairs give them. The comparisons are by position, so
// both lists must keep the order of the lines in the files.
const QByteArrayList TextEditorAndWriter{"Text editor", "Writer"};
const QByteArrayList TextEditorAndWriterPairs{"Text editor=/usr/bin/gedit", "Writer=/usr/bin/libreoffice"};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the slot
// it is named after, so the two names must change together.
class TestOddFiles : public QObject {
    Q_OBJECT

private slots:
    void readsSensibly_data();
    void readsSensibly();
    void writesChangeNothingElse_data();
    void writesChangeNothingElse();
    void hugeFiles();
    void longRunOfStrayContinuationBytes();
};

void TestOddFiles::readsSensibly_data() {
    // Each row below streams its values in this column order, and readsSensibly() fetches them by
    // these names and types. A column added here needs a value in every row.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArrayList>("keys");
    QTest::addColumn<QByteArrayList>("pairs");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");

    // All five files must read alike. The lookup asks for "writer" where the listed key is
    // "Writer", so it also checks that key case is ignored.
    for (const char* name : {"example.ini", "crlf.ini", "cr-only.ini", "mixed-line-ends.ini", "spaced.ini"})
        QTest::newRow(name) << corpusFile(QLatin1String(name)) << QByteArray("TXT") << TextEditorAndWriter
                            << TextEditorAndWriterPairs << QByteArray("writer")
                            << QByteArray("/usr/bin/libreoffice");
    QTest::newRow("byte order mark") << corpusFile(QStringLiteral("bom.ini")) << QByteArray("txt")
                                     << QByteArrayList{"Text editor"}
                                     << QByteArrayList{"Text editor=/usr/bin/gedit"}
                                     << QByteArray("Text editor") << QByteArray("/usr/bin/gedit");
    // As written by hand: quotes, comments, a header with a note.
    QTest::newRow("hand edited") << corpusFile(QStringLiteral("hand-edited.ini")) << QByteArray("TXT")
                                 << QByteArrayList{"Editor", "Viewer", "Padded"}
                                 << QByteArrayList{"Editor=/opt/My Apps/edit", "Viewer=/usr/bin/viewer",
                                                   "Padded= /opt/padded "}
                                 << QByteArray("padded") << QByteArray(" /opt/padded ");
    // The Ctrl-Z byte must show neither as a further key nor at the end of a value.
    QTest::newRow("final Ctrl-Z") << corpusFile(QStringLiteral("ctrl-z.ini")) << QByteArray("TXT")
                                  << QByteArrayList{"Editor"} << QByteArrayList{"Editor=/usr/bin/editor"}
                                  << QByteArray("Editor") << QByteArray("/usr/bin/editor");
    QTest::newRow("no final line end")
        << corpusFile(QStringLiteral("no-final-line-end.ini")) << QByteArray("TXT")
        << QByteArrayList{"Text editor"} << QByteArrayList{"Text editor=/usr/bin/gedit"}
        << QByteArray("Text editor") << QByteArray("/usr/bin/gedit");
    // Bytes are bytes: a NUL or a byte that is not UTF-8 is kept as it stands.
    QTest::newRow("NUL bytes") << corpusFile(QStringLiteral("nul-bytes.ini")) << QByteArray("TXT")
                               << QByteArrayList{QByteArray("Text\0editor", 11), "Writer"}
                               << QByteArrayList{QByteArray("Text\0editor=/usr/bin/gedit", 26),
                                                 QByteArray("Writer=/usr/bin/libre\0office", 28)}
                               << QByteArray("Writer") << QByteArray("/usr/bin/libre\0office", 21);
    // The length is passed because a QByteArray made from a plain literal ends at the first NUL:
    // without the 5 this would ask for section "Fi".
    QTest::newRow("NUL bytes, section")
        << corpusFile(QStringLiteral("nul-bytes.ini")) << QByteArray("Fi\0le", 5) << QByteArrayList{"Key"}
        << QByteArrayList{"Key=Value"} << QByteArray("Key") << QByteArray("Value");
    // A hex escape takes in every hex digit that follows it, so the character after each one here
    // is a space, a bracket, a slash or another escape. A letter from a to f there would change
    // the byte.
    QTest::newRow("invalid UTF-8") << corpusFile(QStringLiteral("invalid-utf8.ini")) << QByteArray("TXT")
                                   << QByteArrayList{"Text \xff\xfe editor", "Writer"}
                                   << QByteArrayList{"Text \xff\xfe editor=/usr/bin/ged\xc3(it",
                                                     "Writer=/opt/\x80\x80\x80/write"}
                                   << QByteArray("Writer") << QByteArray("/opt/\x80\x80\x80/write");
    QTest::newRow("invalid UTF-8, section")
        << corpusFile(QStringLiteral("invalid-utf8.ini")) << QByteArray("\xc0\xaf") << QByteArrayList{"Latin"}
        << QByteArrayList{"Latin=caf\xe9"} << QByteArray("latin") << QByteArray("caf\xe9");
    // A section named twice reads as one; of a key named twice each line is a pair of its own, and
    // a lookup gets the first value.
    QTest::newRow("duplicates") << corpusFile(QStringLiteral("duplicates.ini")) << QByteArray("TXT")
                                << QByteArrayList{"Editor", "Viewer", "EDITOR", "Writer"}
                                << QByteArrayList{"Editor=/usr/bin/first", "Viewer=/usr/bin/viewer",
                                                  "EDITOR=/usr/bin/second", "Writer=/usr/bin/writer"}
                                << QByteArray("editor") << QByteArray("/usr/bin/first");
    QTest::newRow("duplicates, type list")
        << corpusFile(QStringLiteral("duplicates.ini")) << QByteArray("FileTypes")
        << QByteArrayList{"Types", "Types"} << QByteArrayList{"Types=TXTC..", "Types=BAK"}
        << QByteArray("Types") << QByteArray("TXTC..");
    // The lists leave out a line without "=", and looking its text up as a key gives the default,
    // "ERROR", that readsSensibly() passes.
    QTest::newRow("lines without =") << corpusFile(QStringLiteral("no-equals.ini")) << QByteArray("TXT")
                                     << TextEditorAndWriter << TextEditorAndWriterPairs
                                     << QByteArray("just some words") << QByteArray("ERROR");
    // Keys and pairs differ on purpose: "Text editor" has an empty value, so it is listed as a key
    // but not as a pair. Looking it up gives the empty value, not the default.
    QTest::newRow("empty keys") << corpusFile(QStringLiteral("empty-keys.ini")) << QByteArray("TXT")
                                << QByteArrayList{"", "", "Text editor", "Writer"}
                                << QByteArrayList{"=/usr/bin/nameless", "=/usr/bin/blank",
                                                  "Writer=/usr/bin/libreoffice"}
                                << QByteArray("Text editor") << QByteArray("");
    // An empty name is a name like others: section "" and key "" can be asked for and find "x".
    QTest::newRow("empty section name")
        << corpusFile(QStringLiteral("empty-keys.ini")) << QByteArray("") << QByteArrayList{""}
        << QByteArrayList{"=x"} << QByteArray("") << QByteArray("x");
    QTest::newRow("not text") << corpusFile(QStringLiteral("not-text.bin")) << QByteArray("TXT")
                              << QByteArrayList{} << QByteArrayList{} << QByteArray("Writer")
                              << QByteArray("ERROR");
}

void TestOddFiles::readsSensibly() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArrayList, keys);
    QFETCH(QByteArrayList, pairs);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    // The "not text" row expects empty lists and the default, which an empty file would give as
    // well, so it would pass without having tested anything.
    QVERIFY(!content.isEmpty());
    const OddFile file(content);
    QByteArrayList listedKeys;
    file.store().ListKeys(section, listedKeys);
    QCOMPARE(listedKeys, keys);
    QByteArrayList listedPairs;
    file.store().ListPairs(section, listedPairs);
    QCOMPARE(listedPairs, pairs);
    QCOMPARE(file.store().ReadValue(section, key, "ERROR"), value);
}

void TestOddFiles::writesChangeNothingElse_data() {
    QTest::addColumn<QByteArray>("content");
    // The rows come from the directory itself, so a file added to the corpus is tested here
    // without a change to this code.
    const QStringList names = QDir(QStringLiteral(FORKWISE_CORPUS_DIR)).entryList(QDir::Files, QDir::Name);
    // QDir lists nothing for a directory that is missing, and the test would then pass on the two
    // generated rows alone.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << corpusFile(name);
    QTest::newRow("10 MB line") << hugeLineFile();
    QTest::newRow("100,000 sections") << manySectionsFile();
}

// Adding a section appends its two lines (before a final Ctrl-Z), and dropping an absent one
// leaves the file as it is, whatever the rest of the file holds. A UTF-16 file is never written.
void TestOddFiles::writesChangeNothingElse() {
    QFETCH(QByteArray, content);
    OddFile file(content);
    AssocFile store = file.store();
    // UTF-16 content takes a path of its own: both kinds of write must throw, and the bytes must
    // be the same after the two refusals.
    if (IniDocument::isUtf16(content)) {
        QVERIFY_THROWS_EXCEPTION(ForkwiseError,
                                 store.WriteValue("Forkwise test", "Viewer", "/usr/bin/viewer"));
        QVERIFY_THROWS_EXCEPTION(ForkwiseError, store.DropSection("Forkwise test"));
        QCOMPARE(file.content(), content);
        return;
    }
    store.DropSection("Forkwise test");
    QCOMPARE(file.content(), content);

    store.WriteValue("Forkwise test", "Viewer", "/usr/bin/viewer");
    // Builds the expected file by hand. For "[TXT]\r\nA=1\x1A" the mark is one byte, the body ends
    // in "A=1" and the line end is "\r\n". The body therefore gains "\r\n", the two new lines
    // follow, and the mark comes last again.
    const QByteArray endMark = content.endsWith('\x1A') ? "\x1A" : "";
    const QByteArray body = content.chopped(endMark.size());
    const QByteArray end = firstLineEnd(content);
    // An unfinished last line has to be ended first, or the new header would run on from it. An
    // empty body gets nothing, so the section starts at the first byte.
    const QByteArray ended = body.isEmpty() || body.endsWith('\n') || body.endsWith('\r') ? body : body + end;
    QCOMPARE(file.content(), ended + "[Forkwise test]" + end + "Viewer=/usr/bin/viewer" + end + endMark);
    QCOMPARE(store.ReadValue("forkwise TEST", "viewer", {}), QByteArray("/usr/bin/viewer"));
    // Dropping the section does not fully undo the write: a line end added to finish the last line
    // stays, hence the comparison with `ended` and not with `body`.
    store.DropSection("Forkwise test");
    QCOMPARE(file.content(), ended + endMark);
}

void TestOddFiles::hugeFiles() {
    const OddFile hugeLine(hugeLineFile());
    // The value is 10,485,760 bytes and is compared whole, so a read that cut it at some buffer
    // size would fail.
    const QByteArray big(10 * 1024 * 1024, 'x');
    QCOMPARE(hugeLine.store().ReadValue("TXT", "Big", {}), big);
    QByteArrayList pairs;
    // The entry after the huge line must be found too, so reading has to go on correctly past it.
    hugeLine.store().ListPairs("TXT", pairs);
    QCOMPARE(pairs, (QByteArrayList{"Big=" + big, "Writer=/usr/bin/libreoffice"}));

    OddFile manySections(manySectionsFile());
    QCOMPARE(manySections.store().ReadValue("s99999", "key", {}), QByteArray("99999"));
    QByteArrayList keys;
    manySections.store().ListKeys("S50000", keys);
    QCOMPARE(keys, QByteArrayList{"Key"});
    AssocFile store = manySections.store();
    // Dropping the first section must take exactly its 11 bytes, "[S0]\nKey=0\n", and leave the
    // other sections as they were. The expected content is generated anew, so manySectionsFile()
    // has to return the same bytes on each call.
    store.DropSection("S0");
    QCOMPARE(manySections.content(), manySectionsFile().mid(QByteArray("[S0]\nKey=0\n").size()));
}

// A cut keeps a UTF-8 sequence whole by moving back over at most its three continuation bytes; a
// longer run of them is no sequence and is cut at the limit, not lost whole.
void TestOddFiles::longRunOfStrayContinuationBytes() {
    const QByteArray name = "/opt/" + QByteArray(300, '\x80');
    const QByteArray stored = AssocFile::storedName(name);
    // The size check is the one that catches a name lost whole, since startsWith() below also
    // holds for an empty array. The name has 305 bytes.
    QVERIFY2(stored.size() >= AssocFile::NameLimit - 3, qPrintable(QString::number(stored.size())));
    QVERIFY(name.startsWith(stored));
}

QTEST_GUILESS_MAIN(TestOddFiles)
#include "test_oddfiles.moc"
