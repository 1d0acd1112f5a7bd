/*
 * Turns a gradient into rectangles of one colour each and hands them to a callback, so it draws
 * nothing itself. paint picks the two end colours and walks the bands, taking each rectangle from
 * bandRect and each colour from stepColour. Both rest on MulDiv, so positions and shades are
 * rounded alike.
 */
#include "launch/gradient.h"

#include <QtGlobal>

#include <cstdlib>

namespace gradient {

int MulDiv(int a, int b, int c) {
    Q_ASSERT(c != 0);
    const qint64 product = qint64(a) * b;
    qint64 quotient = product / c;
    const qint64 remainder = product % c;
    // The division truncates towards zero, so a remainder of half the divisor or more moves the
    // quotient one further out: 5 / 2 gives 2 remainder 1, which becomes 3, and -5 / 2 becomes -3.
    if (2 * std::llabs(remainder) >= std::llabs(c))
        quotient += (product < 0) != (c < 0) ? -1 : 1;
    return int(quotient);
}

int bandEdge(int band, int length) {
    return MulDiv(band, length, BandCount);
}

QColor stepColour(const QColor& start, const QColor& end, int step) {
    const auto component = [step](int from, int to) { return from + MulDiv(step, to - from, 255); };
    return QColor(component(start.red(), end.red()), component(start.green(), end.green()),
                  component(start.blue(), end.blue()));
}

QColor backColour(int colour) {
    static constexpr std::array<QRgb, 7> colours{0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
                                                 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    Q_ASSERT(colour >= 0 && colour < int(colours.size()));
    // The table's values have no alpha; this constructor ignores alpha and makes the colour
    // opaque.
    return QColor(colours[colour]);
}

namespace {

QRect bandRect(Axis axis, int band, const QSize& size) {
    const int length = axis == Axis::TopToBottom ? size.height() : size.width();
    const int from = bandEdge(band, length);
    // Taking the difference of two rounded edges makes neighbouring bands meet without gap or
    // overlap. At length 100, band 0 runs from 0 to 0 and is empty, and band 1 runs from 0 to 1.
    const int extent = bandEdge(band + 1, length) - from;
    return axis == Axis::TopToBottom ? QRect(0, from, size.width(), extent)
                                     : QRect(from, 0, extent, size.height());
}

} // namespace

void paint(const Shape& shape, const QColor& colour, const QSize& size, const BandSink& sink) {
    const QColor black(Qt::black);
    const QColor& start = shape.colourFirst ? colour : black;
    const QColor& end = shape.colourFirst ? black : colour;
    const auto fill = [&](int band, const QColor& bandColour) {
        sink(BandFill{band, bandRect(shape.axis, band, size), bandColour});
    };

    if (shape.fill == Fill::Linear) {
        for (int band = 0; band < BandCount; ++band)
            fill(band, stepColour(start, end, band));
        return;
    }
    // Step 2 * band ends at 254 for band 127, so the middle stops one step short of the end
    // colour.
    const int half = BandCount / 2;
    for (int band = 0; band < half; ++band)
        fill(band, stepColour(start, end, 2 * band));
    for (int band = 0; band < half; ++band)
        fill(BandCount - 1 - band, stepColour(start, end, 2 * band));
}

} // namespace gradient
