#pragma once

#include <QPoint>

class QWidget;

// The windows are designed in pixels, for text 13 pixels high. A desktop whose font is
// larger (a 20 pt font in qt6ct or KDE's settings) gets them drawn larger as a whole by the ratio
// of the two font heights, so that their texts read as large as the desktop's and nothing is cut;
// a font up to the designed size leaves every window exactly as designed.
namespace formscale {

// The scale the desktop's font asks for, from the application's font as the platform theme gives
// it (a point size taken at the screen's logical resolution): 1 up to the designed text height,
// the ratio of the two heights above it.
double desktopScale();

// The scale `form` is drawn at: the desktop's scale, or less where the screen's available area has
// not the room for the form at that scale with a window manager's frame around it (never below 1).
double formScaleFor(const QWidget& form);

// A design length at `scale`, rounded to whole pixels.
int scaled(int pixels, double scale);

// Draws `form` at `scale`: the geometry of each control (edges scaled, so that controls that touch
// still touch), the form's and the controls' minimum and maximum sizes and their icon sizes. The
// controls are the form's children and those of its group boxes, where the window descriptions
// nest them. Remembers the scale for scaleOf(). A scale of 1 changes nothing.
void scaleForm(QWidget& form, double scale);

// The scale the window of `widget` was drawn at by scaleForm(), 1 for one never scaled.
double scaleOf(const QWidget& widget);

// Where `window` goes when asked to go to `position` (its frame's corner, as QWidget::move() takes
// it): up and left as far as needed for it and a window manager's frame to lie within its screen's
// available area (a small screen, a screen drawn at 200 %, a window drawn larger), and no farther
// than the area's top left corner; a window that lies there already stays at `position`.
QPoint keptOnScreen(const QWidget& window, QPoint position);

} // namespace formscale
