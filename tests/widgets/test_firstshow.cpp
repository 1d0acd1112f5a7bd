/*
 * Checks that a callback handed to runAfterFirstShow waits for the window's first show and does
 * not run again on a later one.
 */
#include "widgets/firstshow.h"

#include <QWidget>
#include <QtTest>

class TestFirstShow : public QObject {
    Q_OBJECT
private slots:
    void runsOnceAfterTheFirstShow();
};

void TestFirstShow::runsOnceAfterTheFirstShow() {
    QWidget window;
    int runs = 0;
    bool visibleWhenRun = false;
    runAfterFirstShow(&window, [&] {
        ++runs;
        visibleWhenRun = window.isVisible();
    });
    // A callback queued at registration, before any show, would run here and be counted.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);

    window.show();
    // Queued behind the show, not run inside it.
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QVERIFY(visibleWhenRun);

    window.hide();
    window.show();
    // Lets a second run queued by this show happen before the count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestFirstShow)
#include "test_firstshow.moc"
