#include "widgets/keyorigin.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

namespace {

// A dialog whose default button counts its clicks, with a second button behind Alt+G.
struct CountingDialog {
    QDialog dialog;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton* go = new QPushButton(QStringLiteral("&Go"), &dialog);
    int okClicks = 0;
    int goClicks = 0;

    CountingDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(ok);
        layout->addWidget(go);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(go, &QPushButton::clicked, [this] { ++goClicks; });
        dialog.show();
    }
};

// The display server's time of the next key event: each a millisecond after the one before.
ulong nextTime = 1000;

// What the display server hands over: a key, pressed, repeated or released, in `dialog`'s window,
// at `time` (the next one unless given).
void key(CountingDialog& dialog, QEvent::Type type, int key, bool repeated,
         Qt::KeyboardModifiers modifiers = {}, ulong time = 0) {
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        dialog.dialog.windowHandle(), time ? time : ++nextTime, type, key, modifiers, QString(), repeated);
}

} // namespace

// A key held down in one window goes on in the window that takes the keyboard meanwhile: its
// repeats and its release must not act there, while a key pressed there does.
class TestKeyOrigin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { keepKeysInTheirWindow(); }
    void repeatsActOnlyWhereTheKeyWasPressed();
    void repeatsTakenForNewPresses();
    void shortcutsToo();
};

void TestKeyOrigin::repeatsActOnlyWhereTheKeyWasPressed() {
    CountingDialog first;
    CountingDialog second;
    QVERIFY(QTest::qWaitForWindowExposed(&second.dialog));
    // The default button takes Return in its dialog, whichever window has the keyboard.
    key(first, QEvent::KeyPress, Qt::Key_Return, false);
    QCOMPARE(first.okClicks, 1);
    key(second, QEvent::KeyPress, Qt::Key_Return, true);
    QCOMPARE(second.okClicks, 0);
    key(first, QEvent::KeyPress, Qt::Key_Return, true);
    QCOMPARE(first.okClicks, 2);
    key(second, QEvent::KeyRelease, Qt::Key_Return, false);
    // Pressed anew, where it now is, the key acts there.
    key(second, QEvent::KeyPress, Qt::Key_Return, false);
    QCOMPARE(second.okClicks, 1);
    key(second, QEvent::KeyPress, Qt::Key_Return, true);
    QCOMPARE(second.okClicks, 2);
    key(second, QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(first.okClicks, 2);
}

// The X server's repeat, a release and a press of one time, that Qt could not tell for a repeat:
// it acts only where the key was pressed, while the next press, of a time of its own, acts.
void TestKeyOrigin::repeatsTakenForNewPresses() {
    CountingDialog first;
    CountingDialog second;
    QVERIFY(QTest::qWaitForWindowExposed(&second.dialog));
    key(first, QEvent::KeyPress, Qt::Key_Return, false);
    QCOMPARE(first.okClicks, 1);
    const ulong repeatTime = ++nextTime;
    key(second, QEvent::KeyRelease, Qt::Key_Return, false, {}, repeatTime);
    key(second, QEvent::KeyPress, Qt::Key_Return, false, {}, repeatTime);
    QCOMPARE(second.okClicks, 0);
    key(second, QEvent::KeyRelease, Qt::Key_Return, false);
    key(second, QEvent::KeyPress, Qt::Key_Return, false);
    QCOMPARE(second.okClicks, 1);
    QCOMPARE(first.okClicks, 1);
}

// Shortcuts act in the window that has the keyboard: the key is pressed in the first, and repeats
// once the second has taken the keyboard.
void TestKeyOrigin::shortcutsToo() {
    CountingDialog first;
    CountingDialog second;
    first.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first.dialog));
    key(first, QEvent::KeyPress, Qt::Key_G, false, Qt::AltModifier);
    QTRY_COMPARE(first.goClicks, 1);
    second.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second.dialog));
    key(second, QEvent::KeyPress, Qt::Key_G, true, Qt::AltModifier);
    // A button's shortcut pushes it down at once, and clicks it a moment later.
    QVERIFY(!second.go->isDown());
    key(second, QEvent::KeyRelease, Qt::Key_G, false, Qt::AltModifier);
    key(second, QEvent::KeyPress, Qt::Key_G, false, Qt::AltModifier);
    QVERIFY(second.go->isDown());
    QTRY_COMPARE(second.goClicks, 1);
    QCOMPARE(first.goClicks, 1);
}

QTEST_MAIN(TestKeyOrigin)
#include "test_keyorigin.moc"
