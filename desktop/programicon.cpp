/*
 * Turns a desktop entry's icon value into a QIcon, telling an image file from a theme name by its
 * leading slash.
 */
#include "desktop/programicon.h"

#include "desktop/desktopentry.h"

#include <QFile>

QIcon programIcon(const QByteArray& path) {
    const QByteArray name = isDesktopEntryPath(path) ? desktopEntryIconName(path) : QByteArray();
    if (name.isEmpty())
        return {};
    return name.startsWith('/') ? QIcon(QFile::decodeName(name)) : QIcon::fromTheme(QString::fromUtf8(name));
}
