#pragma once

// What screen readers see of the windows' single-line fields: the text, the caret, the selection
// and the editing actions, as Qt gives them, and the field's whole text as one run of attributes.
// Qt 6.4 reports a field's attributes as runs of no length, and a screen reader that reads a
// field by its runs then leaves out its last character. Installing it twice is harmless; it must
// happen before the fields are first reported.
void installLineEditAccessible();
