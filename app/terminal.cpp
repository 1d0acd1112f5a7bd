#include "app/terminal.h"

#include <QCoreApplication>
#include <QStringList>

#include <wchar.h>

#include <algorithm>

namespace {

// The columns a terminal gives `text`: two for a wide character, none for a combining one.
int columnsOf(const QString& text) {
    int columns = 0;
    for (const char32_t character : text.toUcs4())
        columns += std::max(0, ::wcwidth(wchar_t(character)) < 0 ? 1 : ::wcwidth(wchar_t(character)));
    return columns;
}

// The column where a line's text goes on when it is broken: after its leading blanks, and after an
// option that stands before its description with two blanks or more between them.
qsizetype continuationIndent(const QString& line) {
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    if (indent > 0 && line.mid(indent).startsWith(QLatin1Char('-'))) {
        const qsizetype gap = line.indexOf(QLatin1String("  "), indent);
        if (gap > 0) {
            qsizetype description = gap;
            while (description < line.size() && line.at(description) == QLatin1Char(' '))
                ++description;
            if (description < line.size())
                return description;
        }
    }
    return indent;
}

// Splits a word too wide for `room` columns: after its last "/" that leaves a part that fits, else
// where the room ends.
QStringList piecesOf(const QString& word, int room) {
    QStringList pieces;
    QString rest = word;
    while (columnsOf(rest) > room) {
        qsizetype cut = 0;
        while (cut < rest.size() && columnsOf(rest.left(cut + 1)) <= room)
            ++cut;
        const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'), cut - 1);
        if (slash > 0)
            cut = slash + 1;
        cut = std::max<qsizetype>(cut, 1);
        pieces.append(rest.left(cut));
        rest = rest.mid(cut);
    }
    pieces.append(rest);
    return pieces;
}

QStringList wrappedLine(const QString& line, int columns) {
    if (columnsOf(line) <= columns)
        return {line};
    const qsizetype indentLength = continuationIndent(line);
    const QString indent(indentLength, QLatin1Char(' '));
    const QString lead = line.left(indentLength);
    QStringList lines;
    // The lead (blanks, or an option and its gap) stays as it is; the words after it are spread.
    QString current = lead;
    bool empty = true;
    for (const QString& text : line.mid(indentLength).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QString& word : piecesOf(text, columns - int(indentLength))) {
            const QString candidate = empty ? current + word : current + QLatin1Char(' ') + word;
            if (!empty && columnsOf(candidate) > columns) {
                lines.append(current);
                current = indent + word;
            } else {
                current = candidate;
            }
            empty = false;
        }
    }
    lines.append(current);
    return lines;
}

} // namespace

QString diagnostic(const QString& message) {
    //: A line on the terminal: the program's name, then the message (%1). Punctuate the colon as
    //: your language does (in French with a no-break space before it).
    return QCoreApplication::translate("Diagnostics", "forkwise: %1").arg(message);
}

void printDiagnostic(const QString& message, std::FILE* out) {
    std::fputs((diagnostic(message) + QLatin1Char('\n')).toLocal8Bit().constData(), out);
}

QString wrappedToColumns(const QString& text, int columns) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines += wrappedLine(line, columns);
    return lines.join(QLatin1Char('\n'));
}
