#pragma once

#include <QString>

#include <cstdio>

// What Forkwise writes on the terminal.

// A diagnostic: a line that begins with the program's name, as a command's diagnostics do
// ("forkwise: no session bus: ..."), in the session's language.
QString diagnostic(const QString& message);

// The translatable form of every diagnostic, for a start that has no translators installed yet.
namespace Diagnostics {
inline constexpr const char* Context = "Diagnostics";
extern const char* const Form;
} // namespace Diagnostics

// Writes diagnostic(message) and a line end to `out`, in the locale's encoding.
void printDiagnostic(const QString& message, std::FILE* out = stderr);

// `text` with every line wider than `columns` (as a terminal shows it) broken at its blanks into
// lines that are not, where its words allow: a line that begins with blanks, or with an option and
// its description (two blanks or more between them), goes on as far in as its text begins. A word
// wider than a line (a long path) is broken after a "/", else where the line ends. No-break spaces
// keep what they join on one line.
QString wrappedToColumns(const QString& text, int columns);
