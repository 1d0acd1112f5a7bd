#include "app/commandline.h"

#include <QtTest>

#include <vector>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
};

void TestCommandLine::arguments_data() {
    QTest::addColumn<QByteArrayList>("elements"); // argv after the program's name
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("empty element") << QByteArrayList{""} << QByteArrayList{};
    QTest::newRow("blanks and tabs only") << QByteArrayList{" ", "\t \t"} << QByteArrayList{};
    QTest::newRow("control characters only") << QByteArrayList{"\x01\x1f\r\n", "\x0b"} << QByteArrayList{};
    QTest::newRow("one file") << QByteArrayList{"/home/ann/report.txt"}
                              << QByteArrayList{"/home/ann/report.txt"};
    QTest::newRow("spaces inside stay one argument")
        << QByteArrayList{"/home/ann/my report.txt"} << QByteArrayList{"/home/ann/my report.txt"};
    QTest::newRow("blanks around a name are kept")
        << QByteArrayList{" a.txt\t"} << QByteArrayList{" a.txt\t"};
    QTest::newRow("quotes stay") << QByteArrayList{"\"C:\\DOCS\\A.TXT\""}
                                 << QByteArrayList{"\"C:\\DOCS\\A.TXT\""};
    QTest::newRow("two files, both counted")
        << QByteArrayList{"a.txt", "b.txt"} << QByteArrayList{"a.txt", "b.txt"};
    QTest::newRow("blank elements between files")
        << QByteArrayList{" ", "a.txt", "", "\t", "b"} << QByteArrayList{"a.txt", "b"};
    QTest::newRow("one visible character") << QByteArrayList{"!"} << QByteArrayList{"!"};
    QTest::newRow("DEL and bytes above 127")
        << QByteArrayList{"\x7f", "\xff\xfe.txt"} << QByteArrayList{"\x7f", "\xff\xfe.txt"};
    QTest::newRow("named like a toolkit option")
        << QByteArrayList{"-style", "-reverse"} << QByteArrayList{"-style", "-reverse"};
}

void TestCommandLine::arguments() {
    QFETCH(QByteArrayList, elements);
    QFETCH(QByteArrayList, expected);
    std::vector<const char*> argv{"forkwise"};
    for (const QByteArray& element : elements)
        argv.push_back(element.constData());
    argv.push_back(nullptr);
    QCOMPARE(commandArguments(int(argv.size()) - 1, argv.data()), expected);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
