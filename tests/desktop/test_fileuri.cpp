// The local path of a launch argument: paths as they are, "file:" URIs decoded as GIO's local files
// decode them, any other URI by GIO, and a refusal for what has no local path. A path or a "file:"
// URI never loads GIO: the test runs alone in its process, so that nothing else has loaded it.
#include "desktop/fileuri.h"
#include "store/error.h"

#include <QFile>
#include <QSysInfo>
#include <QtTest>

class TestFileUri : public QObject {
    Q_OBJECT
private slots:
    void localPaths_data();
    void localPaths();
    void noGioForLocalArguments();
    void otherUrisRefused_data();
    void otherUrisRefused();
};

namespace {

bool gioIsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/libgio-2.0");
}

} // namespace

void TestFileUri::localPaths_data() {
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("a path") << QByteArray("/home/ann/a b.txt") << QByteArray("/home/ann/a b.txt");
    QTest::newRow("a relative path with a colon") << QByteArray("notes:v2.txt") << QByteArray("notes:v2.txt");
    QTest::newRow("a path that looks escaped") << QByteArray("a%20b.txt") << QByteArray("a%20b.txt");
    QTest::newRow("a file URI") << QByteArray("file:///home/ann/a%20b.txt")
                                << QByteArray("/home/ann/a b.txt");
    QTest::newRow("bytes that are no UTF-8")
        << QByteArray("file:///tmp/%FF%FE.txt") << QByteArray("/tmp/\xff\xfe.txt");
    QTest::newRow("localhost") << QByteArray("file://localhost/tmp/x.txt") << QByteArray("/tmp/x.txt");
    QTest::newRow("scheme in capitals") << QByteArray("FILE:///tmp/x.txt") << QByteArray("/tmp/x.txt");
    // As GIO reads them: ls --hyperlink names this machine, a fragment is no part of the path.
    QTest::newRow("this host's name")
        << "file://" + QSysInfo::machineHostName().toUtf8() + "/tmp/x.txt" << QByteArray("/tmp/x.txt");
    QTest::newRow("one slash") << QByteArray("file:/tmp/a.txt") << QByteArray("/tmp/a.txt");
    QTest::newRow("a fragment") << QByteArray("file:///tmp/a.txt#top") << QByteArray("/tmp/a.txt");
    QTest::newRow("an escaped #") << QByteArray("file:///tmp/a%23b.txt") << QByteArray("/tmp/a#b.txt");
}

void TestFileUri::localPaths() {
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, path);
    QCOMPARE(localPathOf(argument), path);
}

void TestFileUri::noGioForLocalArguments() {
    QVERIFY(!gioIsLoaded());
}

void TestFileUri::otherUrisRefused_data() {
    QTest::addColumn<QByteArray>("argument");
    QTest::newRow("https") << QByteArray("https://example.com/x.txt");
    QTest::newRow("sftp") << QByteArray("sftp://host/home/ann/x.txt");
    QTest::newRow("a file on another host") << QByteArray("file://server/x.txt");
    QTest::newRow("an escaped slash") << QByteArray("file:///tmp/a%2Fb.txt");
    QTest::newRow("an escaped NUL") << QByteArray("file:///tmp/a%00b.txt");
    QTest::newRow("a bad escape") << QByteArray("file:///tmp/a%zzb.txt");
    QTest::newRow("a relative file URI") << QByteArray("file:a.txt");
    // No gvfs mount serves it: GIO knows no local path.
    QTest::newRow("archive") << QByteArray("archive://file%253A%252F%252F%252Ftmp%252Fa.zip/x.txt");
}

void TestFileUri::otherUrisRefused() {
    QFETCH(QByteArray, argument);
    try {
        localPathOf(argument);
        QFAIL("no error");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), "Forkwise opens local files only: " + QString::fromUtf8(argument));
    }
}

QTEST_GUILESS_MAIN(TestFileUri)
#include "test_fileuri.moc"
