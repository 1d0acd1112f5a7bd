#pragma once

class QWidget;

// Applies what a window description holds but Qt Designer cannot express, given there as dynamic
// properties: "fontPixelSize" (a font height in pixels) on any control, and "itemHeight" (pixels)
// on a list; then makes room for texts longer than the description's geometry (fitTexts). Call
// once, after the description is set up.
void applyFormSettings(QWidget* form);
