/*
 * Real message boxes are opened through messages::show() and inspected from a callback given to
 * answerNextModal(), which also closes them so that the test can go on. The callback has to be in
 * place before the box is asked for. One test compares the box's parent and modality in several
 * window situations, the other follows when work given to messages::whenNoBoxIsOpen() runs.
 */
#include "widgets/firstshow.h"
#include "widgets/messages.h"

#include "testsupport.h"

#include <QDialog>
#include <QtTest>

#include <memory>

// Which window a message box belongs to, and so what it blocks: the window it belongs to alone, or
// every window when it belongs to none.
class TestMessages : public QObject {
    Q_OBJECT
public:
    // Names the expected parent by its part, since the windows exist only inside ownerWindow(),
    // after the data rows are built.
    enum class Owner { None, Active, Other, Dialog };
    Q_ENUM(Owner)
private slots:
    void ownerWindow_data();
    void ownerWindow();
    void waitsForTheOpenBoxes();
};

void TestMessages::ownerWindow_data() {
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("firstShow");
    QTest::addColumn<Owner>("owner");

    QTest::newRow("the active window") << true << false << false << Owner::Active;
    QTest::newRow("an application-modal dialog in front") << true << true << false << Owner::Dialog;
    QTest::newRow("the window in its first show, though another is active")
        << true << false << true << Owner::Other;
    QTest::newRow("no window: it blocks all") << false << false << false << Owner::None;
}

void TestMessages::ownerWindow() {
    QFETCH(bool, windows);
    QFETCH(bool, dialog);
    QFETCH(bool, firstShow);
    QFETCH(Owner, owner);
    QWidget active;
    QWidget other;
    // Declared after its parent `active`, so it is destroyed first. The other way round, the
    // parent would delete the dialog and this pointer would delete it again.
    std::unique_ptr<QDialog> front;
    if (windows) {
        active.show();
        active.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&active));
    }
    if (dialog) {
        front = std::make_unique<QDialog>(&active);
        front->setWindowModality(Qt::ApplicationModal);
        front->show();
    }

    bool answered = false;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    answerNextModal(
        [&](QWidget* box) {
            answered = true;
            parent = box->parentWidget();
            modality = box->windowModality();
            box->close();
        },
        front.get());
    const auto showBox = [] {
        messages::show(QStringLiteral("Text"), QStringLiteral("Caption"), QMessageBox::Warning);
    };
    if (firstShow) {
        // `active` stays the active window while the box is requested from the first show of
        // `other`, so the two candidates for the parent differ.
        runAfterFirstShow(&other, showBox);
        other.show();
    } else {
        showBox();
    }
    QTRY_VERIFY(answered);

    QWidget* const expected = owner == Owner::Active   ? &active
                              : owner == Owner::Other  ? &other
                              : owner == Owner::Dialog ? front.get()
                                                       : nullptr;
    QCOMPARE(parent, expected);
    QCOMPARE(modality, expected ? Qt::WindowModal : Qt::ApplicationModal);
}

// What waits for the boxes runs from the event loop, and not while a box is open.
void TestMessages::waitsForTheOpenBoxes() {
    QObject context;
    bool ran = false;
    messages::whenNoBoxIsOpen(&context, [&] { ran = true; });
    // Even with no box open the call only queues the work and does not run it on the spot.
    QVERIFY(!ran);
    QTRY_VERIFY(ran);

    ran = false;
    bool ranWithTheBoxOpen = false;
    answerNextModal([&](QWidget* box) {
        messages::whenNoBoxIsOpen(&context, [&] { ran = true; });
        // Gives the queued work its chance to run while the box is open. Without this, finding it
        // not run would prove nothing.
        QCoreApplication::processEvents();
        ranWithTheBoxOpen = ran;
        box->close();
    });
    messages::show(QStringLiteral("Text"), QStringLiteral("Caption"), QMessageBox::Warning);
    QVERIFY(!ranWithTheBoxOpen);
    QTRY_VERIFY(ran);
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
