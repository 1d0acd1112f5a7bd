#pragma once

class QWidget;

// Gives `window` the keyboard again where nothing else would: X without a window manager gives no
// window the keyboard when another one unmaps. A Wayland compositor does so itself, and there an
// activation request that reaches it after another window took the focus only marks the window
// urgent, so nothing is asked there.
void askForKeyboard(QWidget* window);

// Gives a window that has just been shown the keyboard where no window has it: on X without a
// window manager the keyboard stays with the root window (or the pointer) and the first key pressed
// would go nowhere. Where another window has the keyboard, or a window manager or a compositor
// decides who gets it, nothing is asked.
void takeKeyboardIfNoWindowHasIt(QWidget* window);
