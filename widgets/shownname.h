#pragma once

#include <QString>

// A name as the windows show it: every character that is invisible or steers the direction of the
// text around it (right-to-left overrides and embeddings, isolates, direction marks, zero-width
// characters and the other format characters, control characters, line and paragraph separators)
// is replaced by U+FFFD. So a name shows the letters it is made of, in their order, and
// "\u202Ereweiv efaS" cannot pass for "Safe viewer".
QString shownName(const QString& name);
