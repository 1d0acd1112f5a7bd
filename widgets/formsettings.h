#pragma once

class QWidget;

// Applies what a window description holds but Qt Designer cannot express, given there as dynamic
// properties: "fontPixelSize" (a font height in pixels) on any control, and "itemHeight" (pixels)
// on a list; draws the window larger where the desktop's font is larger than the design's
// (widgets/formscale.h), pixel sizes included; then makes room for texts longer than the
// description's geometry (fitTexts). Call once, after the description is set up.
void applyFormSettings(QWidget* form);
