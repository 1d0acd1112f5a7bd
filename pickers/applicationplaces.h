#pragma once

#include <QList>
#include <QString>

// A folder where installed applications' desktop entries live, offered in the drive list.
struct ApplicationPlace {
    QString name; // as the drive list shows it
    QString directory;

    bool operator==(const ApplicationPlace&) const = default;
};

// The places that exist, in this order: "Applications" (the system's), "My applications"
// ($XDG_DATA_HOME, by default ~/.local/share), "Flatpak applications" (system-wide, then the
// user's), "Snap applications". The system-wide folders lie under $FORKWISE_SYSTEM_ROOT when it
// is set (for tests), else under "/".
QList<ApplicationPlace> applicationPlaces();

// The place that holds `directory` (itself or a folder below it), or nullptr.
const ApplicationPlace* placeHolding(const QList<ApplicationPlace>& places, const QString& directory);
