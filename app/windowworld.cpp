#include "app/windowworld.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <array>

namespace {

// The variables that Forkwise's windows, Qt and the libraries below it read: the display server
// and the session, the association file and the places of desktop entries, icons and installed
// applications, the language, fonts, input method and cursor, and the desktop whose theme Qt takes.
constexpr std::array<QByteArrayView, 26> WindowVariables{
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "XAUTHORITY",
    "XDG_RUNTIME_DIR",
    "XDG_SESSION_TYPE",
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_CONFIG_DIRS",
    "XDG_DATA_HOME",
    "XDG_DATA_DIRS",
    "FORKWISE_SYSTEM_ROOT",
    "LANGUAGE",
    "LC_ALL",
    "LC_MESSAGES",
    "LC_CTYPE",
    "LANG",
    "FONTCONFIG_FILE",
    "FONTCONFIG_PATH",
    "XMODIFIERS",
    "XCURSOR_THEME",
    "XCURSOR_SIZE",
    "XDG_CURRENT_DESKTOP",
    "DESKTOP_SESSION",
    "KDE_SESSION_VERSION",
    "KDE_FULL_SESSION",
    "GTK_THEME",
};

bool decidesTheWindows(QByteArrayView name) {
    // Every variable of Qt's own too.
    return name.startsWith("QT_") ||
           std::find(WindowVariables.begin(), WindowVariables.end(), name) != WindowVariables.end();
}

// The entries of `environment` that decide the windows, by name.
QHash<QByteArray, QByteArray> windowVariables(const QByteArrayList& environment) {
    QHash<QByteArray, QByteArray> variables;
    for (const QByteArray& entry : environment) {
        const qsizetype equals = entry.indexOf('=');
        const QByteArray name = entry.left(equals);
        // Of a name that stands twice, the first counts, as getenv() finds it.
        if (equals > 0 && decidesTheWindows(name) && !variables.contains(name))
            variables.insert(name, entry.mid(equals + 1));
    }
    return variables;
}

} // namespace

bool sharesWindowWorld(const QByteArrayList& requester, const QByteArrayList& own) {
    return windowVariables(requester) == windowVariables(own);
}
