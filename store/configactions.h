#pragma once

#include "store/inidocument.h"

#include <QByteArray>
#include <QByteArrayList>

#include <functional>
#include <vector>

class AssocFile;

// The configuration window's seven actions on the association file, each one transaction: the
// check that the file still holds what the window shows and the whole change are made under the
// write lock, and the file is written once. After a crash, a full disk or any write error the file
// holds all of the action or none of it.
namespace configactions {

// What the window shows of the file: as it last read it, or as its last action left it.
struct Shown {
    QByteArray typeList;                     // [FileTypes] Types
    QByteArray extension;                    // the type shown on the right
    std::vector<IniDocument::Entry> entries; // its section's entries, in file order
    QByteArrayList pairs;                    // its programs as lines name=path (CurrentPairs)
};

enum class Outcome {
    Done,
    // The file no longer holds what the window shows (another instance changed it): nothing was
    // written, and `shown` is unchanged.
    ChangedElsewhere,
};

// Which type of a type list just read is to be shown.
using TypeChoice = std::function<QByteArray(const QByteArray& typeList)>;

// Reads the type list, and the section of `extension`, from one snapshot of the file.
void readTypes(const AssocFile& file, Shown& shown);
// Reads the type list, then the section of the type that `choose` names on seeing it, from one
// read of the file.
void readTypes(const AssocFile& file, Shown& shown, const TypeChoice& choose);
// Reads the section of `extension` only; the type list stays as shown.
void readType(const AssocFile& file, Shown& shown, const QByteArray& extension);
// Whether the section of `extension` has an entry named `name` (letters compared without case).
bool hasProgramNamed(const AssocFile& file, const QByteArray& extension, const QByteArray& name);

// Each action checks what it relies on and, when it is Done, leaves in `shown` the state it wrote:
// the type list and the section of the type then shown. Write errors are thrown.

// A new type with its first program; the type then is the shown one. Relies on the type list, and
// on no program of that name in the type's section. An extension listed already is no new type:
// the program is added to it, and the type list stays as it is.
Outcome addType(AssocFile& file, Shown& shown, const QByteArray& extension, const QByteArray& name,
                const QByteArray& path);
// The shown type's programs copied to a new type, which then is the shown one. Relies on the
// type list and the shown section.
Outcome copyType(AssocFile& file, Shown& shown, const QByteArray& extension);
// The shown type removed with its section. Relies on the type list and the shown section.
Outcome removeType(AssocFile& file, Shown& shown);
// A program added at the end of the shown type's section. Relies on the shown section.
Outcome addProgram(AssocFile& file, Shown& shown, const QByteArray& name, const QByteArray& path);

// A program of the shown type is named by its row: its index in `shown.entries`, as the window
// lists them, so that a name that stands twice, an empty name and an empty path are each one row.
// Each program action changes only the line of the row it acts on: comments, blank lines, spacing,
// every other entry, however long, and another entry of the same name stay as they stand. Each
// relies on the shown section.

// The program in `row` given a new name and path, in place.
Outcome editProgram(AssocFile& file, Shown& shown, std::size_t row, const QByteArray& newName,
                    const QByteArray& newPath);
// The program in `row` removed: its line goes; the last one takes the section with it where the
// section holds nothing else.
Outcome removeProgram(AssocFile& file, Shown& shown, std::size_t row);
// The program in row `from` moved to row `to`, those between moving one place towards its old one:
// the order in which the launch window offers the programs.
Outcome moveProgram(AssocFile& file, Shown& shown, std::size_t from, std::size_t to);

} // namespace configactions
