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

qsizetype leadingBlanks(const QString& line) {
    qsizetype blanks = 0;
    while (blanks < line.size() && line.at(blanks) == QLatin1Char(' '))
        ++blanks;
    return blanks;
}

// A paragraph broken into lines of at most `columns`: its first line's lead (blanks, or an option and
// its gap) stays, the words after it are spread, and every further line begins at `indent`.
QStringList wrappedParagraph(const QString& lead, const QString& words, qsizetype indent, int columns) {
    QStringList lines;
    QString current = lead;
    bool empty = true;
    for (const QString& text : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QString& word : piecesOf(text, columns - int(indent))) {
            const QString candidate = empty ? current + word : current + QLatin1Char(' ') + word;
            if (!empty && columnsOf(candidate) > columns) {
                lines.append(current);
                current = QString(indent, QLatin1Char(' ')) + word;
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

//: A line on the terminal: the program's name, then the message (%1). Punctuate the colon as
//: your language does (in French with a no-break space before it).
const char* const Diagnostics::Form = QT_TRANSLATE_NOOP("Diagnostics", "forkwise: %1");

QString diagnostic(const QString& message) {
    return QCoreApplication::translate(Diagnostics::Context, Diagnostics::Form).arg(message);
}

void printDiagnostic(const QString& message, std::FILE* out) {
    std::fputs((diagnostic(message) + QLatin1Char('\n')).toLocal8Bit().constData(), out);
}

// A paragraph is a line and the lines after it that go on where its text goes on: the lines of a
// plain paragraph, or an option's description. Only a paragraph with a line too wide is broken
// anew, as a whole, so that the lines a translator broke stay as they are wherever they fit.
QString wrappedToColumns(const QString& text, int columns) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList result;
    for (qsizetype first = 0; first < lines.size();) {
        const qsizetype indent = continuationIndent(lines.at(first));
        const bool continues =
            !lines.at(first).trimmed().isEmpty() && (indent == 0 || indent != leadingBlanks(lines.at(first)));
        qsizetype end = first + 1;
        while (continues && end < lines.size() && !lines.at(end).trimmed().isEmpty() &&
               leadingBlanks(lines.at(end)) == indent)
            ++end;
        const QStringList paragraph = lines.mid(first, end - first);
        if (std::all_of(paragraph.cbegin(), paragraph.cend(),
                        [columns](const QString& line) { return columnsOf(line) <= columns; })) {
            result += paragraph;
        } else {
            QString words = paragraph.first().mid(indent);
            for (qsizetype i = 1; i < paragraph.size(); ++i)
                words += QLatin1Char(' ') + paragraph.at(i).mid(indent);
            result += wrappedParagraph(paragraph.first().left(indent), words, indent, columns);
        }
        first = end;
    }
    return result.join(QLatin1Char('\n'));
}
