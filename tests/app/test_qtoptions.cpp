// Qt's own options are left to Qt as QApplication takes them, and the rest of the command line is
// Forkwise's: compared, for each case, with what a real QApplication leaves of the same elements.
#include "../support/privateenvironment.h"
#include "app/qtoptions.h"

#include <QProcess>
#include <QtTest>

#include <vector>

class TestQtOptions : public QObject {
    Q_OBJECT
private slots:
    void taken_data();
    void taken();
    void programLeavesThemToQt_data();
    void programLeavesThemToQt();
};

void TestQtOptions::taken_data() {
    QTest::addColumn<QByteArrayList>("elements"); // argv after the program's name
    QTest::addColumn<QByteArrayList>("qtOptions");
    QTest::addColumn<QByteArrayList>("left");
    QTest::addColumn<QByteArray>("platformTheme");
    // Whether QApplication on a platform without a display leaves the same: not for the options
    // of Qt's X platform, which other platforms leave, nor after "--", which is Forkwise's.
    QTest::addColumn<bool>("asQApplication");

    const auto row = [](const char* name, QByteArrayList elements, QByteArrayList qt, QByteArrayList left,
                        QByteArray theme = {}, bool asQApplication = true) {
        QTest::newRow(name) << elements << qt << left << theme << asQApplication;
    };
    row("a style, then the file", {"-style", "Fusion", "a.txt"}, {"-style", "Fusion"}, {"a.txt"});
    row("a style with =", {"-style=Fusion", "a.txt"}, {"-style=Fusion"}, {"a.txt"});
    row("two dashes", {"--style", "Fusion", "--reverse", "a.txt"}, {"--style", "Fusion", "--reverse"},
        {"a.txt"});
    row("after the file", {"a.txt", "-reverse", "-stylesheet", "x.qss"}, {"-reverse", "-stylesheet", "x.qss"},
        {"a.txt"});
    row("a style with nothing after it", {"-style"}, {}, {"-style"});
    row("a platform with nothing after it", {"-platform"}, {"-platform"}, {});
    row("the platform and its theme", {"-platform", "offscreen", "-platformtheme", "gnome", "--help"},
        {"-platform", "offscreen", "-platformtheme", "gnome"}, {"--help"}, "gnome");
    row("window title, geometry and icon", {"-qwindowtitle", "T", "-qwindowgeometry", "10x10", "a.txt"},
        {"-qwindowtitle", "T", "-qwindowgeometry", "10x10"}, {"a.txt"});
    row("a session", {"-session", "s1", "a.txt"}, {"-session", "s1"}, {"a.txt"});
    row("no session with =", {"-session=s1", "a.txt"}, {}, {"-session=s1", "a.txt"});
    row("options of no Qt", {"-sync", "-fn", "x", "--help"}, {}, {"-sync", "-fn", "x", "--help"});
    row("-- ends them", {"--", "-style", "Fusion"}, {}, {"--", "-style", "Fusion"}, {}, false);
    row("the X display", {"-display", ":0", "-name", "n", "-nograb", "-geometry", "10x10", "a.txt"},
        {"-display", ":0", "-name", "n", "-nograb", "-geometry", "10x10"}, {"a.txt"}, {}, false);
}

void TestQtOptions::taken() {
    QFETCH(QByteArrayList, elements);
    QFETCH(QByteArrayList, qtOptions);
    QFETCH(QByteArrayList, left);
    QFETCH(QByteArray, platformTheme);
    QFETCH(bool, asQApplication);

    QByteArrayList storage = QByteArrayList{"forkwise"} + elements;
    std::vector<char*> argv;
    for (QByteArray& element : storage)
        argv.push_back(element.data());
    argv.push_back(nullptr);
    int argc = int(argv.size()) - 1;
    const QtOptions taken = takeQtOptions(argc, argv.data());
    QCOMPARE(taken.arguments, qtOptions);
    QCOMPARE(taken.platformTheme, platformTheme);
    QByteArrayList rest;
    for (int i = 1; i < argc; ++i)
        rest.append(argv[size_t(i)]);
    QCOMPARE(rest, left);
    QCOMPARE(argv[size_t(argc)], nullptr);

    if (!asQApplication)
        return;
    QProcess probe;
    QStringList arguments;
    for (const QByteArray& element : elements)
        arguments.append(QString::fromLocal8Bit(element));
    probe.start(QStringLiteral(QTOPTIONS_PROBE), arguments);
    QVERIFY(probe.waitForFinished(20000));
    const QByteArray output = probe.readAllStandardOutput();
    const qsizetype start = output.indexOf("left:\n");
    QVERIFY2(start >= 0, output.constData());
    QByteArrayList qtLeft = output.mid(start + 6).split('\n');
    qtLeft.removeLast();
    QCOMPARE(qtLeft, left);
}

// The program reads its command line without Qt's options: "-style Fusion" before --version is
// Qt's, and --version is then the first argument. A style with no name after it stays an unknown option.
void TestQtOptions::programLeavesThemToQt_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("a style, then --version")
        << QStringList{"-style", "Fusion", "--version"} << 0 << "forkwise " FORKWISE_VERSION;
    QTest::newRow("reversed, then --help")
        << QStringList{"-reverse", "--help"} << 0 << "Usage: forkwise [FILE]...";
    QTest::newRow("a style without its name")
        << QStringList{"-style"} << 2 << "forkwise: unknown option '-style'";
}

void TestQtOptions::programLeavesThemToQt() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    program.setProcessEnvironment(privateEnvironment(home));
    program.start(QStringLiteral(FORKWISE_BINARY), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
    QCOMPARE(QString::fromUtf8(output).section(QLatin1Char('\n'), 0, 0), firstLine);
}

QTEST_GUILESS_MAIN(TestQtOptions)
#include "test_qtoptions.moc"
