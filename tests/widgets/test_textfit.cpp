// Room for translated texts: a control too small for its text grows, what lies beyond it moves
// along with the gap it had, and the window grows with its margin; a text that fits changes nothing.
#include "widgets/textfit.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A window of two buttons side by side and a word-wrapped label under them, as a window
// description places them.
struct Form {
    QWidget window;
    QPushButton* left = new QPushButton(QStringLiteral("OK"), &window);
    QPushButton* right = new QPushButton(QStringLiteral("Cancel"), &window);
    QLabel* below = new QLabel(QStringLiteral("Help"), &window);

    Form() {
        window.setFixedSize(220, 110);
        left->setGeometry(10, 10, 60, 25);
        right->setGeometry(80, 10, 60, 25);
        below->setGeometry(10, 45, 130, 20);
        below->setWordWrap(true);
    }
};

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void aTextThatFitsChangesNothing();
    void aWiderTextMovesWhatLiesBeyond();
    void aTallerTextMovesWhatLiesBelow();
};

void TestTextFit::aTextThatFitsChangesNothing() {
    Form form;
    fitTexts(&form.window);
    QCOMPARE(form.left->geometry(), QRect(10, 10, 60, 25));
    QCOMPARE(form.right->geometry(), QRect(80, 10, 60, 25));
    QCOMPARE(form.window.size(), QSize(220, 110));
}

// The button beside the widened one keeps its 10 pixels of gap, and the window its right margin.
void TestTextFit::aWiderTextMovesWhatLiesBeyond() {
    Form form;
    form.left->setText(QStringLiteral("Übernehmen und weiter"));
    fitTexts(&form.window);
    QVERIFY(form.left->width() > 60);
    QCOMPARE(form.left->x(), 10);
    QCOMPARE(form.right->x(), form.left->geometry().right() + 1 + 10);
    QCOMPARE(form.right->width(), 60);
    QCOMPARE(form.window.width(), 220 + form.right->x() - 80);
}

void TestTextFit::aTallerTextMovesWhatLiesBelow() {
    Form form;
    auto* under = new QPushButton(QStringLiteral("Close"), &form.window);
    under->setGeometry(10, 75, 60, 25);
    form.below->setText(QStringLiteral("Une aide bien plus longue, qui tient sur plusieurs lignes"));
    fitTexts(&form.window);
    QVERIFY(form.below->height() > 20);
    QCOMPARE(under->y(), form.below->geometry().bottom() + 1 + 10);
    QCOMPARE(form.window.height(), 110 + under->y() - 75);
}

QTEST_MAIN(TestTextFit)
#include "test_textfit.moc"
