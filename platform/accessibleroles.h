#pragma once

// Lets a window description give a control the role a screen reader announces, where Qt's own
// choice would mislead: the dynamic property "accessibleRole" set to "separator" (a bevel line, which
// Qt reports as a frame) or "frame" (a main window that is no QMainWindow, which Qt reports as a
// filler). Installing it twice is harmless; it must happen before the controls are first reported.
void installAccessibleRoles();
