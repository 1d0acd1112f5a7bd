#pragma once

// Lets a window description give a control the role a screen reader announces, where Qt's own
// choice would mislead: the dynamic property "accessibleRole" set to "separator" (a bevel line, which
// Qt reports as a frame), "frame" (a main window that is no QMainWindow, which Qt reports as a
// filler) or "titlebar" (a title bar Forkwise draws itself, which Qt reports as a plain pane, and as
// text where it is given the title-bar role: it is reported as the tool bar of the window's buttons).
// Installing it twice is harmless; it must happen before the controls are first reported.
void installAccessibleRoles();
