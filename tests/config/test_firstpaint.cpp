// What the configuration window loads to show itself: no image format plugin, which Qt's image
// reader would load, every one of them, to read a picture whose format it is left to find out
// (Fusion's group box frame), and no GIO, which only a change of the configured types asks. The
// test runs alone in its process, so that nothing else has loaded them before.

#include "config/configur.h"
#include "testsupport.h"

#include <QtTest>

class TestFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsNothingItDoesNotShow_data();
    void loadsNothingItDoesNotShow();

private:
    TemporaryConfig m_config;
    QByteArrayList m_currentPairs;
    std::unique_ptr<TConfigureForm> m_window;
};

void TestFirstPaint::initTestCase() {
    m_config.writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/editor\n");
    m_window = std::make_unique<TConfigureForm>(m_currentPairs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->grab();
}

void TestFirstPaint::loadsNothingItDoesNotShow_data() {
    QTest::addColumn<QByteArray>("part");
    QTest::newRow("image format plugins") << QByteArray("/imageformats/");
    QTest::newRow("GIO") << QByteArray("/libgio-2.0");
}

void TestFirstPaint::loadsNothingItDoesNotShow() {
    QFETCH(QByteArray, part);
    QCOMPARE(mappedFiles(part), QStringList());
}

QTEST_MAIN(TestFirstPaint)
#include "test_firstpaint.moc"
