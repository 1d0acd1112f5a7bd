/*
 * Works out the user's configuration and data directories and the association file's path from the
 * environment, anew at each call.
 */
#include "store/location.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

QString homeDirectory() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return qEnvironmentVariable("HOME");
    // Looks up the effective user, whose rights govern file access. Without an entry or a
    // directory in it, the result is a null string.
    const passwd* account = ::getpwuid(::geteuid());
    return account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
}

QString baseDirectory(const char* variable, const char* homeRelative) {
    const QString configured = qEnvironmentVariable(variable);
    // An empty value needs its own test besides the one for relative paths.
    if (configured.isEmpty() || QDir::isRelativePath(configured))
        return homeDirectory() + QLatin1Char('/') + QLatin1String(homeRelative);
    return configured;
}

QString configHome() {
    return baseDirectory("XDG_CONFIG_HOME", ".config");
}

QString dataHome() {
    return baseDirectory("XDG_DATA_HOME", ".local/share");
}

QString associationFilePath() {
    return configHome() + QLatin1Char('/') + QLatin1String(AssocFileName);
}
