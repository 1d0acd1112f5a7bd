/*
 * Builds the search lists through one helper that puts the user's directory ahead of a
 * colon-separated system list; the state directory is a single path.
 */
#include "desktop/xdgdirectories.h"

#include "store/location.h"

#include <QDir>

namespace {

QStringList withSystemDirectories(const QString& user, const char* variable, const char* fallback) {
    QStringList directories{user};
    const QString list = qEnvironmentVariable(variable);
    // An unset or empty variable takes the fallback; a list of only relative entries does not,
    // which leaves just the user's directory.
    for (const QString& directory :
         (list.isEmpty() ? QString::fromLatin1(fallback) : list).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(directory))
            directories.append(directory);
    return directories;
}

} // namespace

namespace xdg {

QStringList dataDirectories() {
    return withSystemDirectories(dataHome(), "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

QStringList configDirectories() {
    return withSystemDirectories(configHome(), "XDG_CONFIG_DIRS", "/etc/xdg");
}

QString stateHome() {
    return baseDirectory("XDG_STATE_HOME", ".local/state");
}

} // namespace xdg
