#pragma once

class QWidget;

// Gives `window` the keyboard again where nothing else would: X without a window manager gives no
// window the keyboard when another one unmaps. A Wayland compositor does so itself, and there an
// activation request that reaches it after another window took the focus only marks the window
// urgent, so nothing is asked there.
void askForKeyboard(QWidget* window);
