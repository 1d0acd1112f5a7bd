#pragma once

class QWidget;

// Makes room for texts longer than a window description's fixed geometry allows, as translations
// bring them: a label or button too narrow for its text is widened, a word-wrapped label too short
// for its lines is made taller, and a group box around them grows with them. Where a widened
// control would run into its neighbours, everything from its far edge on moves along (a column of
// controls moves as a column); the window grows to keep its margin. A text that fits changes
// nothing, so the English windows keep their designed geometry.
void fitTexts(QWidget* form);
