#include "pickers/applicationplaces.h"

#include "store/location.h"

#include <QCoreApplication>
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
        //: A place in the application dialog's drive list: the folder of the system's installed applications.
        {QCoreApplication::translate("ApplicationPlaces", "Applications"),
         root + QLatin1String("/usr/share/applications")},
        //: A place in the application dialog's drive list: the folder of the user's own installed
        //: applications.
        {QCoreApplication::translate("ApplicationPlaces", "My applications"),
         home + QLatin1String("/applications")},
        //: A place in the application dialog's drive list: the folder of the applications Flatpak installed,
        //: for the system or for the user.
        {QCoreApplication::translate("ApplicationPlaces", "Flatpak applications"),
         root + QLatin1String("/var/lib/flatpak/exports/share/applications")},
        //: A place in the application dialog's drive list: the folder of the applications Flatpak installed,
        //: for the system or for the user.
        {QCoreApplication::translate("ApplicationPlaces", "Flatpak applications"),
         home + QLatin1String("/flatpak/exports/share/applications")},
        //: A place in the application dialog's drive list: the folder of the applications Snap installed.
        {QCoreApplication::translate("ApplicationPlaces", "Snap applications"),
         root + QLatin1String("/var/lib/snapd/desktop/applications")},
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
