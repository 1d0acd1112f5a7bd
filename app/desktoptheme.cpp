#include "app/desktoptheme.h"

#include <QByteArrayList>

QByteArray builtInDesktopTheme(const QByteArray& currentDesktop, const QByteArray& chosenTheme) {
    if (!chosenTheme.isEmpty())
        return {};
    // The desktops for which Qt chooses its GTK theme.
    static const QByteArrayList gtkBasedDesktops{"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    for (const QByteArray& desktop : currentDesktop.toUpper().split(':'))
        if (gtkBasedDesktops.contains(desktop))
            return QByteArrayLiteral("gnome");
    return {};
}
