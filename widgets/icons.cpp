#include "widgets/icons.h"

#include <QImageReader>
#include <QPixmap>

namespace {

// Read as what it is, the picture needs no image format plugin: left to detect the format, the
// reader would load every plugin to ask each of them whether it knows the file.
QPixmap xpmPicture(const QString& path) {
    QImageReader reader(path, "XPM");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon iconNamed(const QString& name) {
    QIcon icon;
    for (const int size : {32, 16})
        icon.addPixmap(xpmPicture(QStringLiteral(":/icons/%1-%2.xpm").arg(name).arg(size)));
    return icon;
}

} // namespace

QIcon mainIcon() {
    // The application and the launch window both carry it: the pictures are read once.
    static const QIcon icon = iconNamed(QStringLiteral("mainicon"));
    return icon;
}

QIcon fileIcon() {
    return iconNamed(QStringLiteral("fileicon"));
}
