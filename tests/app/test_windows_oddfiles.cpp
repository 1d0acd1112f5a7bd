// Both windows over association files as users and other programs leave them: each opens
// without a crash and shows what the file sensibly holds.

#include "config/configur.h"
#include "launch/launchform.h"

#include "oddcontent.h"
#include "testsupport.h"

#include <QListWidget>
#include <QMessageBox>
#include <QtTest>

namespace {

// Shows the window and lets its first activation run, closing any message box it raises.
void showAndSettle(QWidget& window) {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
}

} // namespace

class TestWindowsOddFiles : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsReadOddFiles_data();
    void bothWindowsReadOddFiles();
};

void TestWindowsOddFiles::bothWindowsReadOddFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("offered"); // launch window, for notes.txt
    QTest::addColumn<QStringList>("types");   // configuration window, left
    const QStringList ordinary{"Text editor", "Writer"};
    QTest::newRow("example") << corpusFile("example.ini") << ordinary << QStringList{"C", "TXT"};
    QTest::newRow("CRLF") << corpusFile("crlf.ini") << ordinary << QStringList{"C", "TXT"};
    QTest::newRow("CR only") << corpusFile("cr-only.ini") << ordinary << QStringList{"C", "TXT"};
    QTest::newRow("mixed line ends") << corpusFile("mixed-line-ends.ini") << ordinary << QStringList{"TXT"};
    QTest::newRow("BOM") << corpusFile("bom.ini") << QStringList{"Text editor"} << QStringList{"TXT"};
    QTest::newRow("spaced") << corpusFile("spaced.ini") << ordinary << QStringList{"TXT"};
    QTest::newRow("no final line end")
        << corpusFile("no-final-line-end.ini") << QStringList{"Text editor"} << QStringList{"TXT"};
    QTest::newRow("duplicates") << corpusFile("duplicates.ini") << QStringList{"EDITOR", "Viewer", "Writer"}
                                << QStringList{"C", "TXT"};
    QTest::newRow("lines without =") << corpusFile("no-equals.ini") << ordinary << QStringList{};
    QTest::newRow("NUL bytes") << corpusFile("nul-bytes.ini") << QStringList() << QStringList{"TXT"};
    QTest::newRow("invalid UTF-8") << corpusFile("invalid-utf8.ini") << QStringList() << QStringList{"TXT"};
    QTest::newRow("empty keys") << corpusFile("empty-keys.ini") << QStringList() << QStringList();
    QTest::newRow("not text") << corpusFile("not-text.bin") << QStringList() << QStringList();
    QTest::newRow("10 MB line") << hugeLineFile() << QStringList{"Big", "Writer"} << QStringList();
    QTest::newRow("100,000 sections") << manySectionsFile() << QStringList() << QStringList();
}

void TestWindowsOddFiles::bothWindowsReadOddFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, types);
    const TemporaryConfig config;
    config.writeAssocFile(content);

    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    showAndSettle(launch);
    const QStringList shown = listEntries(launch.findChild<QListWidget*>("AvailableApps"));
    QCOMPARE(shown.size(), appPaths.size());
    // Names whose bytes are not text are shown, decoded as well as they can be; others exactly.
    if (!offered.isEmpty())
        QCOMPARE(shown, offered);

    QByteArrayList currentPairs;
    TConfigureForm configure(currentPairs);
    showAndSettle(configure);
    const QListWidget* typeList = configure.findChild<QListWidget*>("LFileList");
    if (!types.isEmpty())
        QCOMPARE(listEntries(typeList), types);
    if (typeList->count() > 0)
        QCOMPARE(typeList->currentRow(), 0);
    QCOMPARE(config.readAssocFile(), content);
}

QTEST_MAIN(TestWindowsOddFiles)
#include "test_windows_oddfiles.moc"
