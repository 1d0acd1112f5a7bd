#pragma once

#include <QList>
#include <QString>

// A folder where installed applications' desktop entries live, offered in the drive list.
struct ApplicationPlace {
    QString name; // as the drive list shows it
    QString directory;

    bool operator==(const ApplicationPlace&) const = default;
};

// The "applications" folders that exist, where GIO finds desktop entries and in its order: that of
// $XDG_DATA_HOME (by default ~/.local/share) first, then those of $XDG_DATA_DIRS (by default
// /usr/local/share:/usr/share), each once. Each is named for what installs there: "My applications"
// (the user's), "Flatpak applications" (a flatpak/exports folder, as Flatpak adds the system's and
// the user's to the list), "Snap applications" (snapd's desktop folder), "Applications" (any other).
QList<ApplicationPlace> applicationPlaces();

// The place that holds `directory` (itself or a folder below it), or nullptr.
const ApplicationPlace* placeHolding(const QList<ApplicationPlace>& places, const QString& directory);
