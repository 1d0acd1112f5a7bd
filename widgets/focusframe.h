#pragma once

class QAbstractScrollArea;

// Draws a frame inside the border of `list` while it has the keyboard focus, as the styles show a
// focused button, so that tabbing into a list shows where the keyboard is (its items alone show
// nothing while none is selected). The frame is drawn in the palette's highlight colour and lives
// as long as the list.
void showFocusFrame(QAbstractScrollArea* list);
