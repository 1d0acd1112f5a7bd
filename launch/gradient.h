#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>

// The backdrop's gradient as plain geometry and colour arithmetic: a paint is 256 band fills.
namespace gradient {

inline constexpr int BandCount = 256;

// a × b at full width, divided by c (not 0), rounded to the nearest integer; an exact half is
// rounded away from zero. The result must fit in an int.
int MulDiv(int a, int b, int c);

// Where band `band` (0 to 256) begins along an axis of `length` pixels; band k covers
// bandEdge(k) up to, not including, bandEdge(k + 1). bandEdge(256) is `length`.
int bandEdge(int band, int length);

// Component by component: start + MulDiv(step, end - start, 255), for step 0 to 255.
QColor stepColour(const QColor& start, const QColor& end, int step);

enum class Axis { TopToBottom, LeftToRight };

enum class Fill {
    Linear,  // band k takes step k
    Mirrored // bands k and 255 - k take step 2k, for k from 0 to 127
};

struct Shape {
    Fill fill;
    Axis axis;
    bool colourFirst; // band 0 takes the colour and the far end black; otherwise the reverse
};

// The shape of each backdrop direction, indexed by its value: up, down, left, right,
// horizontal in, horizontal out, vertical in, vertical out.
inline constexpr std::array<Shape, 8> directionShapes{{
    {Fill::Linear, Axis::TopToBottom, true},
    {Fill::Linear, Axis::TopToBottom, false},
    {Fill::Linear, Axis::LeftToRight, true},
    {Fill::Linear, Axis::LeftToRight, false},
    {Fill::Mirrored, Axis::TopToBottom, false},
    {Fill::Mirrored, Axis::TopToBottom, true},
    {Fill::Mirrored, Axis::LeftToRight, false},
    {Fill::Mirrored, Axis::LeftToRight, true},
}};

// The pure colours a backdrop shades to, indexed by its colour value: red, lime, yellow, blue,
// fuchsia, aqua, white.
QColor backColour(int colour);

struct BandFill {
    int band;
    QRect rect; // may be empty; an empty rectangle paints nothing
    QColor colour;
};

using BandSink = std::function<void(const BandFill&)>;

// Sends the 256 band fills of a gradient of `colour` in `shape` over an area of `size`, in
// painting order, to `sink`.
void paint(const Shape& shape, const QColor& colour, const QSize& size, const BandSink& sink);

} // namespace gradient
