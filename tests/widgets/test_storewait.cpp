// While an action waits for another program to let go of the association file, the windows repaint
// and take no input: a key pressed meanwhile reaches the window only once the action has ended.
#include "store/error.h"
#include "store/profilefile.h"
#include "widgets/storewait.h"

#include "../support/lockholder.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <chrono>

namespace {

// Counts the paint events its widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestStoreWait : public QObject {
    Q_OBJECT
private slots:
    void repaintsAndTakesNoInput();
};

void TestStoreWait::repaintsAndTakesNoInput() {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("Forkwise.INI"));
    QLineEdit field;
    field.show();
    field.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    PaintCounter counter;
    field.installEventFilter(&counter);

    // Another writer holds the lock for longer than this one waits.
    LockHolder holder(path);

    repaintWhileTheStoreWaits();
    // A key pressed and a repaint asked for before the wait, as the user and the window do.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        field.windowHandle(), QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    field.update();
    bool busy = false;
    try {
        ProfileFile(path, QStringLiteral("Forkwise.INI"), std::chrono::milliseconds(300))
            .update([](const QByteArray& content) { return content + "x=1\n"; });
    } catch (const ForkwiseError&) {
        busy = true;
    }
    const QString typedDuringTheWait = field.text();
    const int paintsDuringTheWait = counter.paints;
    holder.release();
    ProfileFile::setWaitStep({});

    QVERIFY(busy);
    QCOMPARE(typedDuringTheWait, QString());
    QVERIFY(paintsDuringTheWait > 0);
    QTRY_COMPARE(field.text(), QStringLiteral("x"));
}

QTEST_MAIN(TestStoreWait)
#include "test_storewait.moc"
