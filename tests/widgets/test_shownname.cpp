/*
 * Checks how names and messages are made fit to show: characters that are invisible or steer the
 * text's direction each give way to one replacement character, while visible text stays. A table
 * of names goes through shownName(), and one error message through shownText(), which differs in
 * keeping line breaks.
 */
#include "widgets/shownname.h"

#include <QtTest>

class TestShownName : public QObject {
    Q_OBJECT

private slots:
    void neutralisesInvisibleAndSteeringCharacters_data();
    void neutralisesInvisibleAndSteeringCharacters();
    void messagesKeepTheirLineBreaks();
};

void TestShownName::neutralisesInvisibleAndSteeringCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("plain") << "Safe viewer"
                           << "Safe viewer";
    QTest::newRow("letters of other scripts stay") << u"عارض ملفات 查看器 é"_qs << u"عارض ملفات 查看器 é"_qs;
    // The emoji takes two UTF-16 units, which must stay together.
    QTest::newRow("emoji outside the basic plane stay") << u"Viewer \U0001F600"_qs << u"Viewer \U0001F600"_qs;
    // Left in, the override would have the rest drawn right to left, so that this name reads "Safe
    // viewer".
    QTest::newRow("right-to-left override") << u"\u202Ereweiv efaS"_qs << r + "reweiv efaS";
    QTest::newRow("embeddings and pop")
        << u"a\u202Ab\u202Bc\u202Cd\u202De"_qs << "a" + r + "b" + r + "c" + r + "d" + r + "e";
    QTest::newRow("isolates") << u"a\u2066b\u2067c\u2068d\u2069"_qs << "a" + r + "b" + r + "c" + r + "d" + r;
    QTest::newRow("marks") << u"a\u200Eb\u200Fc\u061C"_qs << "a" + r + "b" + r + "c" + r;
    QTest::newRow("zero-width") << u"Sa\u200Bfe\u200D\uFEFF"_qs << "Sa" + r + "fe" + r + r;
    // The _qs literal keeps its full length, so the null character is tested too and does not end
    // the name.
    QTest::newRow("controls and separators")
        << u"a\tb\u0000c\u2028d\u2029"_qs << "a" + r + "b" + r + "c" + r + "d" + r;
    // Two UTF-16 units but one character, so one replacement.
    QTest::newRow("format character outside the basic plane") << u"a\U000E0041b"_qs << "a" + r + "b";
    // Below and just above the printable ASCII letters that a name of them all shows as it is.
    QTest::newRow("DEL") << u"Safe\u007Fviewer"_qs << "Safe" + r + "viewer";
    QTest::newRow("a line break") << u"Safe\nviewer"_qs << "Safe" + r + "viewer";
    QTest::newRow("a carriage return") << u"Safe\rviewer"_qs << "Safe" + r + "viewer";
    QTest::newRow("the first character after DEL") << u"Safe\u0080viewer"_qs << "Safe" + r + "viewer";
    // A name that would show as an empty row.
    QTest::newRow("Hangul fillers alone") << u"\u3164\u3164"_qs << r + r;
    // Five characters, five replacements: even the plain space is replaced here, though it stays
    // in "Safe viewer", where letters surround it.
    QTest::newRow("fillers and blanks alone") << u"\u115F\u3000\uFFA0 \u2800"_qs << r + r + r + r + r;
    QTest::newRow("a filler beside letters stays") << u"\u3164Viewer"_qs << u"\u3164Viewer"_qs;
}

void TestShownName::neutralisesInvisibleAndSteeringCharacters() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(shownName(name), shown);
}

// An error box names a path: it shows in the order of its letters, and the message keeps its lines.
void TestShownName::messagesKeepTheirLineBreaks() {
    const QString r(QChar::ReplacementCharacter);
    // The override is replaced, but the \n stays, which shownName() would replace as well.
    QCOMPARE(shownText(u"No such file or directory: /sec/\u202E.yrotcerid\nTry again"_qs),
             "No such file or directory: /sec/" + r + ".yrotcerid\nTry again");
}

// Only strings are handled, so the test runs without a display.
QTEST_GUILESS_MAIN(TestShownName)
#include "test_shownname.moc"
