/*
 * Builds the program's two icons from XPM resources, giving each a 32 and a 16 pixel picture.
 */
#include "app/icons.h"

namespace {

QIcon iconNamed(const QString& name) {
    QIcon icon;
    for (const int size : {32, 16})
        icon.addFile(QStringLiteral(":/icons/%1-%2.xpm").arg(name).arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon mainIcon() {
    return iconNamed(QStringLiteral("mainicon"));
}

QIcon fileIcon() {
    return iconNamed(QStringLiteral("fileicon"));
}
