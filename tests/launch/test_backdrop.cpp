/*
 * Tests the gradient backdrop at three levels: the rounding arithmetic, the list of band fills
 * computed for a direction, colour and size, and the widget itself. The first two need no widget:
 * a callback gathers the fills in a vector and the tests look up single bands in it. The widget is
 * either rendered into an image whose pixels are compared, or placed in a shown parent to observe
 * its geometry and paint events. The expected numbers are written out by hand in data tables, so a
 * change in rounding or in the direction of a gradient shows up as a changed number.
 */
#include "launch/backdrop.h"
#include "launch/gradient.h"

#include <QLabel>
#include <QtTest>

#include <vector>

using gradient::BandFill;

namespace {

// Runs the painting routine with a callback that stores the fills in the order they arrive, so the
// bands can be examined without a paint device.
std::vector<BandFill> fillsOf(TBackDrop::TDirection direction, TBackDrop::TBackClrs colour, QSize size) {
    std::vector<BandFill> fills;
    // The direction's enum value is the index into directionShapes, so that table has to stay in
    // step with the enum's values.
    gradient::paint(gradient::directionShapes[direction], gradient::backColour(colour), size,
                    [&fills](const BandFill& fill) { fills.push_back(fill); });
    return fills;
}

// Looks a band up by its number, since callers do not rely on the order of the fills.
BandFill fillOfBand(const std::vector<BandFill>& fills, int band) {
    for (const BandFill& fill : fills)
        if (fill.band == band)
            return fill;
    // A missing band yields number -1, a null rectangle and an invalid colour. These match no
    // expected fill, so the caller's comparison fails instead of reading past the list.
    return {-1, {}, {}};
}

// The image takes the widget's current size, so resize the backdrop before calling this.
QImage rendered(TBackDrop& backdrop) {
    QImage image(backdrop.size(), QImage::Format_RGB32);
    // Magenta marks pixels that were left unpainted. No test expects it: even the fuchsia row
    // reaches only level 254, not 255.
    image.fill(Qt::magenta);
    backdrop.render(&image);
    return image;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots as tests and takes a test's rows from the slot of the same name
// with _data appended, so the two must be renamed together.
class TestBackDrop : public QObject {
    Q_OBJECT

private slots:
    void mulDiv_data();
    void mulDiv();
    void workedExamples_data();
    void workedExamples();
    void everyPaintFillsEachBandOnce_data();
    void everyPaintFillsEachBandOnce();
    void mirroredFillsMeetAtStep254_data();
    void mirroredFillsMeetAtStep254();
    void edgeColours_data();
    void edgeColours();
    void whiteDownShadesThroughEqualGreys();
    void defaults();
    void coversParentBeneathItsControls();
    void writesRepaintAtOnce_data();
    void writesRepaintAtOnce();
    void writesBeforeShownOnlyStore();
};

// The rows fix a × b / c rounded to the nearest integer, with halves going away from zero whatever
// the signs: -127.5 gives -128 and 1.5 gives 2. The multipliers 398 and 158 over 256 are those
// that place band edges in the launch window's area.
void TestBackDrop::mulDiv_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("exact") << 128 << 255 << 255 << 128;
    QTest::newRow("zero") << 0 << 398 << 256 << 0;
    QTest::newRow("below half") << 1 << 398 << 256 << 2;      // 1.55
    QTest::newRow("above half down") << 2 << 398 << 256 << 3; // 3.11
    // 64 × 398 / 256 is exactly 99.5 and must become 100; truncating would move this band edge by
    // one pixel.
    QTest::newRow("half, 398") << 64 << 398 << 256 << 100;
    QTest::newRow("half, 158") << 192 << 158 << 256 << 119;
    QTest::newRow("negative half") << 1 << -255 << 2 << -128;
    QTest::newRow("negative divisor half") << 3 << 1 << -2 << -2;
    QTest::newRow("both negative half") << -3 << -1 << 2 << 2;
    QTest::newRow("negative rounds to nearest") << 254 << -255 << 255 << -254;
    QTest::newRow("third") << 1 << 1 << 3 << 0;
    QTest::newRow("two thirds") << -2 << 1 << 3 << -1;
    // The product is 2 to the power 32, which a 32-bit intermediate cannot hold, although the
    // result fits an int.
    QTest::newRow("product beyond 32 bits") << 65536 << 65536 << 65536 << 65536;
}

void TestBackDrop::mulDiv() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(gradient::MulDiv(a, b, c), result);
}

// The launch window's backdrop (398 × 158), and the same area shaded in horizontal stripes.
void TestBackDrop::workedExamples_data() {
    QTest::addColumn<TBackDrop::TDirection>("direction");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("blue");
    const auto row = [](TBackDrop::TDirection direction, int band, int from, int to, int blue) {
        QTest::addRow("%s, band %d", direction == TBackDrop::bdRight ? "right" : "horizontal in", band)
            << direction << band << from << to << blue;
    };
    row(TBackDrop::bdRight, 0, 0, 2, 0);
    // Band k runs from MulDiv(k, 398, 256) up to, but not including, MulDiv(k + 1, 398, 256). For
    // band 1 the edges are 1.55 and 3.11, rounded to 2 and 3, so it is one pixel wide while band 0
    // is two.
    row(TBackDrop::bdRight, 1, 2, 3, 1);
    row(TBackDrop::bdRight, 2, 3, 5, 2);
    row(TBackDrop::bdRight, 127, 197, 199, 127);
    row(TBackDrop::bdRight, 128, 199, 201, 128);
    row(TBackDrop::bdRight, 254, 395, 396, 254);
    row(TBackDrop::bdRight, 255, 396, 398, 255);
    row(TBackDrop::bdHorzIn, 0, 0, 1, 0);
    // With 158 rows for 256 bands some bands are empty: the edges of band 1 are 0.62 and 1.23, and
    // both round to 1. The level climbs by 2 a band to 254 at band 127, then falls again from band
    // 128, as 2 × (255 - band).
    row(TBackDrop::bdHorzIn, 1, 1, 1, 2);
    row(TBackDrop::bdHorzIn, 2, 1, 2, 4);
    row(TBackDrop::bdHorzIn, 127, 78, 79, 254);
    row(TBackDrop::bdHorzIn, 128, 79, 80, 254);
    row(TBackDrop::bdHorzIn, 253, 156, 157, 4);
    row(TBackDrop::bdHorzIn, 254, 157, 157, 2);
    row(TBackDrop::bdHorzIn, 255, 157, 158, 0);
}

void TestBackDrop::workedExamples() {
    QFETCH(TBackDrop::TDirection, direction);
    QFETCH(int, band);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, blue);
    const QSize size(398, 158);
    const BandFill fill = fillOfBand(fillsOf(direction, TBackDrop::clBlue, size), band);
    // Only two directions are told apart here: bdRight gives columns of full height, anything else
    // is taken as rows of full width. A row for another direction that shades sideways needs this
    // choice extended.
    const QRect expected = direction == TBackDrop::bdRight ? QRect(from, 0, to - from, size.height())
                                                           : QRect(0, from, size.width(), to - from);
    QCOMPARE(fill.rect, expected);
    QCOMPARE(fill.colour, QColor(0, 0, blue));
}

void TestBackDrop::everyPaintFillsEachBandOnce_data() {
    QTest::addColumn<TBackDrop::TDirection>("direction");
    QTest::addColumn<QSize>("size");
    // The directions come from the enum's meta-object, so a newly added one is tested without
    // touching this table, provided directionShapes has an entry for it.
    const QMetaEnum directions = QMetaEnum::fromType<TBackDrop::TDirection>();
    for (int i = 0; i < directions.keyCount(); ++i) {
        const auto direction = TBackDrop::TDirection(directions.value(i));
        // The 1000 × 3 area has far fewer rows than bands, so stacked bands are mostly empty
        // there. The last two sizes have no area at all.
        for (const QSize size : {QSize(398, 158), QSize(1000, 3), QSize(0, 158), QSize(398, 0)})
            QTest::addRow("%s, %dx%d", directions.key(i), size.width(), size.height()) << direction << size;
    }
}

// The bands tile the area without gap or overlap, and an empty area gets nothing painted.
void TestBackDrop::everyPaintFillsEachBandOnce() {
    QFETCH(TBackDrop::TDirection, direction);
    QFETCH(QSize, size);
    const std::vector<BandFill> fills = fillsOf(direction, TBackDrop::clAqua, size);
    // The number of fills does not depend on the size: bands that round to nothing are still
    // reported, with an empty rectangle. Together with the set of band numbers below, this shows
    // that no band is reported twice.
    QCOMPARE(fills.size(), std::size_t(gradient::BandCount));
    QSet<int> bands;
    int area = 0;
    for (const BandFill& fill : fills) {
        bands.insert(fill.band);
        QVERIFY(QRect(QPoint(0, 0), size).contains(fill.rect) || fill.rect.isEmpty());
        area += fill.rect.isEmpty() ? 0 : fill.rect.width() * fill.rect.height();
    }
    QCOMPARE(bands.size(), gradient::BandCount);
    QCOMPARE(area, size.width() * size.height());
}

// A mirrored gradient moves in steps of 2, so after 127 steps it stands at 254 and never reaches
// 255. The outward forms count down from 255 and so end at 1.
void TestBackDrop::mirroredFillsMeetAtStep254_data() {
    QTest::addColumn<TBackDrop::TDirection>("direction");
    QTest::addColumn<QColor>("edge");
    QTest::addColumn<QColor>("middle");
    QTest::newRow("horizontal in") << TBackDrop::bdHorzIn << QColor(0, 0, 0) << QColor(254, 254, 254);
    QTest::newRow("horizontal out") << TBackDrop::bdHorzOut << QColor(255, 255, 255) << QColor(1, 1, 1);
    QTest::newRow("vertical in") << TBackDrop::bdVertIn << QColor(0, 0, 0) << QColor(254, 254, 254);
    QTest::newRow("vertical out") << TBackDrop::bdVertOut << QColor(255, 255, 255) << QColor(1, 1, 1);
}

void TestBackDrop::mirroredFillsMeetAtStep254() {
    QFETCH(TBackDrop::TDirection, direction);
    QFETCH(QColor, edge);
    QFETCH(QColor, middle);
    const std::vector<BandFill> fills = fillsOf(direction, TBackDrop::clWhite, QSize(300, 300));
    QCOMPARE(fillOfBand(fills, 0).colour, edge);
    QCOMPARE(fillOfBand(fills, 255).colour, edge);
    // Bands 127 and 128 lie on either side of the centre and share one colour, which is where the
    // two halves meet.
    QCOMPARE(fillOfBand(fills, 127).colour, middle);
    QCOMPARE(fillOfBand(fills, 128).colour, middle);
}

// At 256 × 256 pixel k of the band axis is band k: the middle of each edge shows where the
// gradient runs and which colour it reaches.
void TestBackDrop::edgeColours_data() {
    QTest::addColumn<TBackDrop::TDirection>("direction");
    QTest::addColumn<TBackDrop::TBackClrs>("colour");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // Levels of the colour's full components at the middle of each edge.
    QTest::newRow("up, red") << TBackDrop::bdUp << TBackDrop::clRed << 255 << 0 << 127 << 127;
    // The sample in the middle of the left and right edges is row 128, hence band 128 and level
    // 128. The upward gradient counts down instead and has 255 - 128 = 127 there.
    QTest::newRow("down, lime") << TBackDrop::bdDown << TBackDrop::clLime << 0 << 255 << 128 << 128;
    QTest::newRow("left, yellow") << TBackDrop::bdLeft << TBackDrop::clYellow << 127 << 127 << 255 << 0;
    QTest::newRow("right, blue") << TBackDrop::bdRight << TBackDrop::clBlue << 128 << 128 << 0 << 255;
    QTest::newRow("horizontal in, fuchsia")
        << TBackDrop::bdHorzIn << TBackDrop::clFuchsia << 0 << 0 << 254 << 254;
    QTest::newRow("horizontal out, aqua")
        << TBackDrop::bdHorzOut << TBackDrop::clAqua << 255 << 255 << 1 << 1;
    QTest::newRow("vertical in, white") << TBackDrop::bdVertIn << TBackDrop::clWhite << 254 << 254 << 0 << 0;
    QTest::newRow("vertical out, blue") << TBackDrop::bdVertOut << TBackDrop::clBlue << 1 << 1 << 255 << 255;
}

void TestBackDrop::edgeColours() {
    QFETCH(TBackDrop::TDirection, direction);
    QFETCH(TBackDrop::TBackClrs, colour);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, left);
    QFETCH(int, right);
    TBackDrop backdrop;
    backdrop.resize(256, 256);
    backdrop.setDirection(direction);
    backdrop.setColor(colour);
    const QImage image = rendered(backdrop);
    const QColor full = gradient::backColour(colour);
    // Puts the level into the components that the full colour has and leaves the others at 0:
    // yellow at level 127 is (127, 127, 0).
    const auto atLevel = [&full](int level) {
        return QColor(full.red() ? level : 0, full.green() ? level : 0, full.blue() ? level : 0);
    };
    QCOMPARE(image.pixelColor(128, 0), atLevel(top));
    QCOMPARE(image.pixelColor(128, 255), atLevel(bottom));
    QCOMPARE(image.pixelColor(0, 128), atLevel(left));
    QCOMPARE(image.pixelColor(255, 128), atLevel(right));
}

// With 256 rows the band edges need no rounding, so row y must show level y in all three
// components. This checks the whole run, where the edge samples see only its ends and middle.
void TestBackDrop::whiteDownShadesThroughEqualGreys() {
    TBackDrop backdrop;
    backdrop.resize(3, 256);
    backdrop.setDirection(TBackDrop::bdDown);
    backdrop.setColor(TBackDrop::clWhite);
    const QImage image = rendered(backdrop);
    for (int y = 0; y < 256; ++y)
        QCOMPARE(image.pixelColor(1, y), QColor(y, y, y));
}

void TestBackDrop::defaults() {
    TBackDrop backdrop;
    QCOMPARE(backdrop.Direction(), TBackDrop::bdUp);
    QCOMPARE(backdrop.Color(), TBackDrop::clBlue);
    // Reads the direction through the meta-object as well, by the property's name, which is a
    // string that a renamed property would break only at run time.
    QCOMPARE(backdrop.property("Direction").value<TBackDrop::TDirection>(), TBackDrop::bdUp);
    QCOMPARE(backdrop.focusPolicy(), Qt::NoFocus);
    QVERIFY(backdrop.testAttribute(Qt::WA_TransparentForMouseEvents));
    backdrop.resize(10, 158);
    const QImage image = rendered(backdrop);
    // Upward shading puts the full colour in the top row and black in the bottom row, also at a
    // height that is no multiple of the band count.
    QCOMPARE(image.pixelColor(5, 0), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(5, 157), QColor(0, 0, 0));
}

// Bounds given from outside, as a window description gives them, do not hold against the parent.
void TestBackDrop::coversParentBeneathItsControls() {
    QWidget parent;
    parent.resize(398, 158);
    auto* label = new QLabel(QStringLiteral("on top"), &parent);
    auto* backdrop = new TBackDrop(&parent);
    backdrop->setGeometry(10, 20, 30, 40);
    // Later children are stacked above earlier ones, so index 0 puts the backdrop beneath the
    // label, even though the label was created first.
    QCOMPARE(parent.children().indexOf(backdrop), 0);
    QVERIFY(parent.children().indexOf(label) > 0);

    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(backdrop->geometry(), QRect(0, 0, 398, 158));
    // A move made after the parent is shown must be undone by the time the call returns, as no
    // events are processed before the comparison.
    backdrop->move(3, 3);
    QCOMPARE(backdrop->geometry(), QRect(0, 0, 398, 158));
    parent.resize(500, 220);
    QCOMPARE(backdrop->geometry(), QRect(0, 0, 500, 220));
    QCOMPARE(parent.childAt(5, 5), label);
}

void TestBackDrop::writesRepaintAtOnce_data() {
    QTest::addColumn<bool>("direction");
    QTest::addColumn<bool>("sameValue");
    QTest::newRow("direction changed") << true << false;
    QTest::newRow("direction unchanged") << true << true;
    QTest::newRow("colour changed") << false << false;
    QTest::newRow("colour unchanged") << false << true;
}

void TestBackDrop::writesRepaintAtOnce() {
    QFETCH(bool, direction);
    QFETCH(bool, sameValue);
    QWidget parent;
    parent.resize(100, 50);
    auto* backdrop = new TBackDrop(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The counter is installed only after the window is exposed, so the paints caused by showing
    // it are not counted.
    PaintCounter paints(backdrop);
    if (direction)
        backdrop->setDirection(sameValue ? TBackDrop::bdUp : TBackDrop::bdVertIn);
    else
        backdrop->setColor(sameValue ? TBackDrop::clBlue : TBackDrop::clRed);
    // The event loop has not run since the setter, so a merely scheduled update would leave the
    // count at 0. Writing the value already held must repaint too.
    QCOMPARE(paints.count, 1);
    QCOMPARE(backdrop->Direction(), direction && !sameValue ? TBackDrop::bdVertIn : TBackDrop::bdUp);
    QCOMPARE(backdrop->Color(), !direction && !sameValue ? TBackDrop::clRed : TBackDrop::clBlue);
}

// The parent is never shown, so the setters must keep the new values without causing a paint
// event.
void TestBackDrop::writesBeforeShownOnlyStore() {
    QWidget parent;
    parent.resize(100, 50);
    auto* backdrop = new TBackDrop(&parent);
    PaintCounter paints(backdrop);
    backdrop->setDirection(TBackDrop::bdRight);
    backdrop->setColor(TBackDrop::clLime);
    QCOMPARE(paints.count, 0);
    QCOMPARE(backdrop->Direction(), TBackDrop::bdRight);
    QCOMPARE(backdrop->Color(), TBackDrop::clLime);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(TestBackDrop)
#include "test_backdrop.moc"
