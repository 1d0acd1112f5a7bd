/*
 * Cuts displayed names and their types out of paths as raw bytes, without decoding them.
 */
#include "launch/filetext.h"

#include <algorithm>

QByteArray displayedName(QByteArrayView path) {
    // Without a separator both searches give -1, so the slice starts at 0.
    const qsizetype separator = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.sliced(separator + 1).toByteArray();
}

QByteArray extensionOf(QByteArrayView name) {
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return QByteArray();
    return name.sliced(dot + 1).toByteArray().left(3);
}

QByteArray lastExtensionOf(QByteArrayView name) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return QByteArray();
    return name.sliced(dot + 1).toByteArray().left(3);
}

QByteArrayList candidateTypes(QByteArrayView name) {
    QByteArrayList types{extensionOf(name)};
    // a.b.txt yields b.t and txt; a name without a dot yields one empty type.
    if (const QByteArray last = lastExtensionOf(name); last != types.first())
        types.append(last);
    return types;
}
