// What Forkwise writes on the terminal keeps to its width, whatever the paths and the language.
#include "app/terminal.h"

#include <QtTest>

class TestTerminal : public QObject {
    Q_OBJECT
private slots:
    void wrapped_data();
    void wrapped();
};

void TestTerminal::wrapped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "one two three" << 13 << "one two three";
    // "one two" takes 7 columns and would take 13 with "three", so the line ends at the blank,
    // which is dropped.
    QTest::newRow("at a blank") << "one two three" << 9 << "one two\nthree";
    QTest::newRow("a paragraph anew") << "one two\nthree four" << 9 << "one two\nthree\nfour";
    QTest::newRow("lines that fit stay") << "one\ntwo three" << 9 << "one\ntwo three";
    QTest::newRow("paragraph by paragraph") << "one\n\ntwo three four" << 9 << "one\n\ntwo three\nfour";
    // The indent of 2 is repeated on the new line and counts towards the width: "  one two" is 9
    // of 10 columns.
    QTest::newRow("indented") << "  one two three" << 10 << "  one two\n  three";
    // New lines start under the description, at column 9, and "three" joins the "four" already
    // there: 9 + 10 = 19 of 20 columns.
    QTest::newRow("an option's description")
        << "  --opt  one two three\n         four" << 20 << "  --opt  one two\n         three four";
    // "un deux" with its colon would take 9 columns of 8, and the colon may not leave its word, so
    // both move down.
    QTest::newRow("no-break spaces hold")
        << QString::fromUtf8("un deux\u00a0: trois") << 8 << QString::fromUtf8("un\ndeux\u00a0:\ntrois");
    // The slash stays at the end of its line: 13 columns, then 14.
    QTest::newRow("a path after a slash")
        << "in /home/ann/documents/file" << 14 << "in /home/ann/\ndocuments/file";
    QTest::newRow("a word with no slash") << "abcdefghij" << 4 << "abcd\nefgh\nij";
    // Each of these characters takes two columns, so two fill the line.
    QTest::newRow("wide characters") << QString::fromUtf8("\u4e00\u4e01 \u4e02") << 4
                                     << QString::fromUtf8("\u4e00\u4e01\n\u4e02");
}

void TestTerminal::wrapped() {
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(QString, expected);
    QCOMPARE(wrappedToColumns(text, columns), expected);
}

QTEST_GUILESS_MAIN(TestTerminal)
#include "test_terminal.moc"
