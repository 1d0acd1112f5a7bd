#include "pickers/applicationplaces.h"

#include "desktop/xdgdirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString placeName(const QString& dataDirectory, bool isUsers) {
    const QString directory = QDir::cleanPath(dataDirectory);
    if (directory.endsWith(QLatin1String("/flatpak/exports/share")))
        //: A place in the application dialog's drive list: the folder of the applications Flatpak installed,
        //: for the system or for the user.
        return QCoreApplication::translate("ApplicationPlaces", "Flatpak applications");
    if (directory.endsWith(QLatin1String("/snapd/desktop")))
        //: A place in the application dialog's drive list: the folder of the applications Snap installed.
        return QCoreApplication::translate("ApplicationPlaces", "Snap applications");
    if (isUsers)
        //: A place in the application dialog's drive list: the folder of the user's own installed
        //: applications.
        return QCoreApplication::translate("ApplicationPlaces", "My applications");
    //: A place in the application dialog's drive list: the folder of the system's installed applications.
    return QCoreApplication::translate("ApplicationPlaces", "Applications");
}

} // namespace

QList<ApplicationPlace> applicationPlaces() {
    const QStringList directories = xdg::dataDirectories();
    QList<ApplicationPlace> places;
    for (qsizetype i = 0; i < directories.size(); ++i) {
        // As the directory list shows a folder: with its links resolved.
        const QFileInfo folder(directories[i] + QLatin1String("/applications"));
        const QString directory = folder.canonicalFilePath();
        const bool listed = std::any_of(places.begin(), places.end(), [&](const ApplicationPlace& place) {
            return place.directory == directory;
        });
        if (folder.isDir() && !listed)
            places.append({placeName(directories[i], i == 0), directory});
    }
    return places;
}

const ApplicationPlace* placeHolding(const QList<ApplicationPlace>& places, const QString& directory) {
    // The added slash keeps siblings apart: "/a/apps-old" does not lie in "/a/apps". The result
    // points into `places`, so it is good only while that list lives unchanged.
    for (const ApplicationPlace& place : places)
        if (directory == place.directory || directory.startsWith(place.directory + QLatin1Char('/')))
            return &place;
    return nullptr;
}
