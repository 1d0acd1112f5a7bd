#include "pickers/applicationplaces.h"

#include "store/location.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString systemRoot() {
    const QString root = qEnvironmentVariable("FORKWISE_SYSTEM_ROOT");
    return QDir::isAbsolutePath(root) ? QDir::cleanPath(root) : QString();
}

} // namespace

QList<ApplicationPlace> applicationPlaces() {
    const QString root = systemRoot();
    const QString home = dataHome();
    const QList<ApplicationPlace> candidates = {
        {QStringLiteral("Applications"), root + QLatin1String("/usr/share/applications")},
        {QStringLiteral("My applications"), home + QLatin1String("/applications")},
        {QStringLiteral("Flatpak applications"),
         root + QLatin1String("/var/lib/flatpak/exports/share/applications")},
        {QStringLiteral("Flatpak applications"), home + QLatin1String("/flatpak/exports/share/applications")},
        {QStringLiteral("Snap applications"), root + QLatin1String("/var/lib/snapd/desktop/applications")},
    };
    QList<ApplicationPlace> places;
    // As the directory list shows a folder: with its links resolved.
    for (const ApplicationPlace& place : candidates)
        if (const QFileInfo folder(place.directory); folder.isDir())
            places.append({place.name, folder.canonicalFilePath()});
    return places;
}

const ApplicationPlace* placeHolding(const QList<ApplicationPlace>& places, const QString& directory) {
    for (const ApplicationPlace& place : places)
        if (directory == place.directory || directory.startsWith(place.directory + QLatin1Char('/')))
            return &place;
    return nullptr;
}
