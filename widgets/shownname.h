#pragma once

#include <QString>

// A name as the windows show it: every character that is invisible or steers the direction of the
// text around it (right-to-left overrides and embeddings, isolates, direction marks, zero-width
// characters and the other format characters, control characters, line and paragraph separators)
// is replaced by U+FFFD. So a name shows the letters it is made of, in their order, and
// "\u202Ereweiv efaS" cannot pass for "Safe viewer". A name made of nothing but blanks and
// letters that show as nothing (the Hangul filler U+3164 and its kin) shows each as U+FFFD, so
// that it never passes for an empty row.
QString shownName(const QString& name);
// A message that may hold names and paths, shown by the same rule; its line breaks stay.
QString shownText(const QString& text);
