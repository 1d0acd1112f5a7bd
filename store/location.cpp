#include "store/location.h"

#include <QDir>

QString associationFilePath() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory rules ignore a relative path.
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QLatin1String("/.config");
    return configHome + QLatin1Char('/') + QLatin1String(AssocFileName);
}
