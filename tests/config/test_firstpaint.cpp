// What the configuration window loads to paint itself: no image format plugin, which Qt's image
// reader would load, every one of them, to read a picture whose format it is left to find out
// (Fusion's group box frame). The test runs alone in its process, so that nothing else has loaded
// one before.

#include "config/configur.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

namespace {

// The image format plugins mapped into this process.
QStringList imageFormatPlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins.append(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
    }
    plugins.removeDuplicates();
    return plugins;
}

} // namespace

class TestFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void loadsNoImageFormatPlugin();
};

void TestFirstPaint::loadsNoImageFormatPlugin() {
    const TemporaryConfig config;
    config.writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/editor\n");
    QByteArrayList currentPairs;
    TConfigureForm window(currentPairs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grab();
    QCOMPARE(imageFormatPlugins(), QStringList());
}

QTEST_MAIN(TestFirstPaint)
#include "test_firstpaint.moc"
