#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// The name that the launch window shows for a file: the text after the last "/" or "\" of its
// path, or the whole path when it holds neither.
QByteArray displayedName(QByteArrayView path);

// The extension of a displayed name: the text after its first ".", cut to 3 bytes, letter case as
// it stands. A name without any "." has no extension.
QByteArray extensionOf(QByteArrayView name);

// The text after the last "." of a displayed name, cut to 3 bytes: the type that a name with
// several dots ("report.2024.txt") is offered for when its extension names none.
QByteArray lastExtensionOf(QByteArrayView name);

// The types whose programs a file of this displayed name is offered, in order: the first that has
// programs is the one. Its extension's type, then, where that text differs, the type of the text
// after its last dot: report.2024.txt is offered the programs of TXT when 202 has none.
QByteArrayList candidateTypes(QByteArrayView name);
