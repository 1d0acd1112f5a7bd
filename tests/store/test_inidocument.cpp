/*
 * Checks the INI layer in memory, from a byte array in to a byte array out, with no file on disk.
 * An `IniDocument` is built from the content, asked or edited, and then compared through
 * content(), so a changed comment, line end or stray byte shows. The bulk writers setValues() and
 * replaceSection() are held against single setValue() calls, and the piecewise `SectionReader`
 * against entries() on the whole content. Names are passed in another case than the content has in
 * many places, because sections and keys match without regard to ASCII case.
 */
#include "store/inidocument.h"

#include <QtTest>

// The INI layer works on bytes: reads find what a line says, edits touch only the lines they change.
class TestIniDocument : public QObject {
    Q_OBJECT

private slots:
    void readsValues_data();
    void readsValues();
    void keepsEveryByteItDoesNotChange_data();
    void keepsEveryByteItDoesNotChange();
    void placesNewEntries_data();
    void placesNewEntries();
    void removesEveryPartOfASection();
    void listsEntriesOfDuplicateSectionsInFileOrder();
    void writesManyEntriesAsOneByOne_data();
    void writesManyEntriesAsOneByOne();
    void readsASectionPieceByPieceAsAWhole_data();
    void readsASectionPieceByPieceAsAWhole();
    void writtenValuesReadBackAsWritten_data();
    void writtenValuesReadBackAsWritten();
};

// A value is written so that it reads back as it was: in double quotes where its blanks at the
// ends or a pair of quotes around it would else be taken off; a line's own quotes stay around it.
void TestIniDocument::writtenValuesReadBackAsWritten_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("line"); // as a new entry writes it
    QTest::newRow("plain") << QByteArray("/usr/bin/x") << QByteArray("k=/usr/bin/x");
    // Reading takes off one pair of quotes, so a value that has its own pair is given a second:
    // "/x" in quotes is written with two at each end and comes back with one.
    QTest::newRow("in double quotes") << QByteArray("\"/x\"") << QByteArray("k=\"\"/x\"\"");
    QTest::newRow("in single quotes") << QByteArray("'/x'") << QByteArray("k=\"'/x'\"");
    QTest::newRow("blanks at the ends") << QByteArray(" /x ") << QByteArray("k=\" /x \"");
    // A quote at one end is not a pair and would not be taken off, so the value is written as it
    // is.
    QTest::newRow("one quote") << QByteArray("\"/x") << QByteArray("k=\"/x");
    QTest::newRow("quotes that differ") << QByteArray("\"/x'") << QByteArray("k=\"/x'");
    // One byte cannot be both the opening and the closing quote, so the value is not mistaken for
    // an empty quoted one.
    QTest::newRow("a quote alone") << QByteArray("\"") << QByteArray("k=\"");
}

void TestIniDocument::writtenValuesReadBackAsWritten() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, line);
    IniDocument added("[s]\n");
    QVERIFY(added.setValue("s", "k", value));
    QCOMPARE(added.content(), "[s]\n" + line + '\n');
    QCOMPARE(added.value("s", "k"), value);
    // A replaced line can already have blanks around "=" or quotes of either kind. What the line
    // looks like afterwards is left open here; it just has to read back as the same value.
    for (const QByteArray& stored :
         {QByteArray("k = old"), QByteArray("k = 'old'"), QByteArray("k=\"old\"")}) {
        IniDocument replaced("[s]\n" + stored + "\n");
        replaced.setValue("s", "k", value);
        QCOMPARE(replaced.value("s", "k"), value);
    }
}

void TestIniDocument::readsValues_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected"); // "<none>" when absent
    QTest::newRow("plain") << QByteArray("[TXT]\nA=/a\n") << QByteArray("TXT") << QByteArray("A")
                           << QByteArray("/a");
    QTest::newRow("section case") << QByteArray("[txt]\nA=/a\n") << QByteArray("TXT") << QByteArray("a")
                                  << QByteArray("/a");
    QTest::newRow("blanks around") << QByteArray("  [ s ]  \n  k  =  v w  \n") << QByteArray("s")
                                   << QByteArray("k") << QByteArray("v w");
    QTest::newRow("CRLF") << QByteArray("[s]\r\nk=v\r\n") << QByteArray("s") << QByteArray("k")
                          << QByteArray("v");
    QTest::newRow("CR only") << QByteArray("[s]\rk=v\r") << QByteArray("s") << QByteArray("k")
                             << QByteArray("v");
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[s]\nk=v") << QByteArray("s") << QByteArray("k")
                         << QByteArray("v");
    // k and K are the same key here, and the first line answers: 1, not 2.
    QTest::newRow("first key of two")
        << QByteArray("[s]\nk=1\nK=2\n") << QByteArray("s") << QByteArray("k") << QByteArray("1");
    // The line is split at its first "=", so the key is A and the value is "B=P".
    QTest::newRow("value holds =") << QByteArray("[s]\nA=B=P\n") << QByteArray("s") << QByteArray("A")
                                   << QByteArray("B=P");
    QTest::newRow("empty value") << QByteArray("[s]\nk=\n") << QByteArray("s") << QByteArray("k")
                                 << QByteArray("");
    QTest::newRow("empty key") << QByteArray("[s]\n=v\n") << QByteArray("s") << QByteArray("")
                               << QByteArray("v");
    QTest::newRow("entry before any section")
        << QByteArray("k=v\n[s]\n") << QByteArray("s") << QByteArray("k") << QByteArray("<none>");
    QTest::newRow("other section") << QByteArray("[a]\nk=v\n[b]\n") << QByteArray("b") << QByteArray("k")
                                   << QByteArray("<none>");
    // The bytes are the small and the capital form of one accented letter in UTF-8. Case is
    // ignored for ASCII letters alone, so they are two different keys.
    QTest::newRow("non-ASCII letters match exactly") << QByteArray("[s]\n\xC3\xA9=v\n") << QByteArray("s")
                                                     << QByteArray("\xC3\x89") << QByteArray("<none>");
    // Without a closing bracket the line is an ordinary entry with the key "[x", and section s
    // goes on past it.
    QTest::newRow("unclosed bracket is no section")
        << QByteArray("[s]\n[x=y\n") << QByteArray("s") << QByteArray("[x") << QByteArray("y");
}

void TestIniDocument::readsValues() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const std::optional<QByteArray> value = IniDocument(content).value(section, key);
    QCOMPARE(value.value_or("<none>"), expected);
}

void TestIniDocument::keepsEveryByteItDoesNotChange_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    // Mixes LF and CRLF, bytes that are not UTF-8, a line without "=" and a last line without an
    // end. Each is something a rewrite through text or split lines could change.
    const QByteArray odd(
        "; a comment\n\xFF\xFE not UTF-8 \x80\n\n[s]\r\nkeep = me \r\nk=old\r\n  junk line\n[t]\nx=1");
    QTest::newRow("replace in place")
        << odd
        << QByteArray("; a comment\n\xFF\xFE not UTF-8 \x80\n\n[s]\r\nkeep = me \r\nk=new\r\n"
                      "  junk line\n[t]\nx=1");
}

// Rewriting one entry must leave comments, invalid UTF-8, line ends and blanks elsewhere as they were.
void TestIniDocument::keepsEveryByteItDoesNotChange() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    IniDocument document(content);
    // Given as S and K, but the file's own spelling stays: the line becomes "k=new" with its CRLF,
    // and the header is still [s].
    QVERIFY(document.setValue("S", "K", "new"));
    QCOMPARE(document.content(), expected);
    // Building a document and asking for its content without any edit must also give the same
    // bytes.
    QCOMPARE(IniDocument(content).content(), content);
}

void TestIniDocument::placesNewEntries_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty file") << QByteArray() << QByteArray("TXT") << QByteArray("[TXT]\nN=P\n");
    // The new line goes straight after x=1, before the blank line and the note, although both
    // still belong to section a.
    QTest::newRow("after the section's last entry")
        << QByteArray("[a]\nx=1\n\n; note\n[b]\ny=2\n") << QByteArray("A")
        << QByteArray("[a]\nx=1\nN=P\n\n; note\n[b]\ny=2\n");
    QTest::newRow("empty section") << QByteArray("[a]\n[b]\n") << QByteArray("a")
                                   << QByteArray("[a]\nN=P\n[b]\n");
    // x=1 first gets the line end it lacks. Otherwise the new header would be glued to it as
    // "x=1[b]".
    QTest::newRow("new section at the end, no final line end")
        << QByteArray("[a]\nx=1") << QByteArray("b") << QByteArray("[a]\nx=1\n[b]\nN=P\n");
    QTest::newRow("the file's own line ends")
        << QByteArray("[a]\r\nx=1\r\n") << QByteArray("a") << QByteArray("[a]\r\nx=1\r\nN=P\r\n");
    // Section a has two parts, and the entry goes into the later one, after y=2, under the header
    // spelled [A].
    QTest::newRow("last part of a split section")
        << QByteArray("[a]\nx=1\n[b]\n[A]\ny=2\n[c]\n") << QByteArray("a")
        << QByteArray("[a]\nx=1\n[b]\n[A]\ny=2\nN=P\n[c]\n");
}

void TestIniDocument::placesNewEntries() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, expected);
    IniDocument document(content);
    QVERIFY(document.setValue(section, "N", "P"));
    QCOMPARE(document.content(), expected);
}

void TestIniDocument::removesEveryPartOfASection() {
    // [B] and [b] are one section in two parts, and both have to go. "top" stands before any
    // header and belongs to none, so it stays.
    IniDocument document("top\n[a]\nx=1\n[B]\ny=2\n[b]\nz=3\n[c]\nw=4\n");
    QVERIFY(document.removeSection("b"));
    QCOMPARE(document.content(), QByteArray("top\n[a]\nx=1\n[c]\nw=4\n"));
    // The result says whether there was anything to remove; false comes with content that has not
    // changed.
    QVERIFY(!document.removeSection("missing"));
    QCOMPARE(document.content(), QByteArray("top\n[a]\nx=1\n[c]\nw=4\n"));
}

void TestIniDocument::listsEntriesOfDuplicateSectionsInFileOrder() {
    // Both parts of s are joined in file order, while "noise" has no "=" and b belongs to t. A=4
    // repeats the key a and is still listed, unlike with value(), which stops at the first.
    const IniDocument document("[s]\na=1\nnoise\n[t]\nb=2\n[S]\nc=3\nA=4\n");
    QByteArrayList keys;
    for (const IniDocument::Entry& entry : document.entries("s"))
        keys << entry.key + '=' + entry.value;
    QCOMPARE(keys, QByteArrayList({"a=1", "c=3", "A=4"}));
}

void TestIniDocument::writesManyEntriesAsOneByOne_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no final line end") << QByteArray("[S]\nA=1");
    QTest::newRow("header last, no line end") << QByteArray("[x]\nk=v\n[s]");
    // Covers both cases in one file: B is replaced where it stands in the first part, c in the
    // second, and a, d and e follow c=3, before the note.
    QTest::newRow("section in two parts, CRLF")
        << QByteArray("\xEF\xBB\xBF[s]\r\nB=old\r\n[t]\r\nX=1\r\n[S]\r\nc=3\r\n;note\r\n[u]\r\n");
    QTest::newRow("other sections only") << QByteArray("[t]\nA=1\n");
}

// setValues is one pass over the file, but must leave what setValue called for each entry in
// turn leaves (keys in place, new ones after the last entry) where every key is given once; a key
// given again is a line of its own.
void TestIniDocument::writesManyEntriesAsOneByOne() {
    QFETCH(QByteArray, content);
    // The five keys differ even without regard to case, which the comparison with setValue()
    // needs: a repeated key would overwrite its first line there. The last value is empty and must
    // still get a line.
    const std::vector<IniDocument::Entry> entries{
        {"a", "1"}, {"b", "new"}, {"C", "3"}, {"d", "4"}, {"e", ""}};
    IniDocument oneByOne(content);
    for (const IniDocument::Entry& entry : entries)
        oneByOne.setValue("s", entry.key, entry.value);
    IniDocument atOnce(content);
    atOnce.setValues("s", entries);
    QCOMPARE(atOnce.content(), oneByOne.content());

    // replaceSection() has to equal removing the section and then adding the entries singly. The
    // old lines and comments of s are gone, and the new section stands at the end of the file.
    IniDocument dropped(content);
    dropped.removeSection("s");
    for (const IniDocument::Entry& entry : entries)
        dropped.setValue("s", entry.key, entry.value);
    IniDocument replaced(content);
    replaced.replaceSection("s", entries);
    QCOMPARE(replaced.content(), dropped.content());
}

void TestIniDocument::readsASectionPieceByPieceAsAWhole_data() {
    QTest::addColumn<QByteArray>("content");
    // Section s comes in two parts with t between them. The pieces therefore have to switch the
    // reader on, off and on again, past a comment, a quoted value and a header with a note, to a
    // last entry without a line end.
    QTest::newRow("LF") << QByteArray("[t]\nx=0\n[s]\na=1\n ; c=2\nb = \"2\"\n[t]\nc=3\n[S] ; note\nd=4");
    QTest::newRow("CRLF, BOM, Ctrl-Z")
        << QByteArray("\xEF\xBB\xBF[s]\r\na=1\r\n[t]\r\nb=2\r\n[s]\r\nc='3'\x1A");
    QTest::newRow("CR only") << QByteArray("[s]\ra=1\r[t]\rb=2\r[s]\rc=3\r\x1A");
    // A header that never closes: the section is not found, and both ways of reading must give no
    // entries.
    QTest::newRow("short") << QByteArray("[s");
}

// The launch window reads the file in pieces: wherever they end (inside a byte order mark, a line
// end, a header or an entry), the section reads as it does from the whole file.
void TestIniDocument::readsASectionPieceByPieceAsAWhole() {
    QFETCH(QByteArray, content);
    const std::vector<IniDocument::Entry> whole = IniDocument(content).entries("s");
    // Tries every size from one byte up to the whole content. With one byte there is a break
    // between all neighbouring bytes, and the last size feeds everything at once.
    for (qsizetype pieceSize = 1; pieceSize <= content.size(); ++pieceSize) {
        IniDocument::SectionReader reader("S");
        // The last piece can be shorter: 10 bytes in pieces of 4 go in as 4, 4 and 2. Going past
        // the end would break the bounds that sliced() requires.
        for (qsizetype at = 0; at < content.size(); at += pieceSize)
            reader.feed(QByteArrayView(content).sliced(at, std::min(pieceSize, content.size() - at)));
        // finish() comes after the last piece, since a final line without a line end, such as
        // "d=4", is not known to be complete before. The message names the piece size, which the
        // data row alone would not show.
        QVERIFY2(reader.finish() == whole, qPrintable(QStringLiteral("pieces of %1 bytes").arg(pieceSize)));
    }
}

QTEST_GUILESS_MAIN(TestIniDocument)
#include "test_inidocument.moc"
