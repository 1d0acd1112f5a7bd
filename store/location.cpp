#include "store/location.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

QString homeDirectory() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return qEnvironmentVariable("HOME");
    const passwd* account = ::getpwuid(::geteuid());
    return account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
}

QString associationFilePath() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory rules ignore a relative path.
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = homeDirectory() + QLatin1String("/.config");
    return configHome + QLatin1Char('/') + QLatin1String(AssocFileName);
}
