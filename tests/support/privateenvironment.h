#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// This process's environment for a run of the forkwise binary that touches nothing of the user's:
// the folders the program keeps its own files in (configuration, state, data) under `home`, and a
// session bus that is not there.
inline QProcessEnvironment privateEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/forkwise-test-bus"));
    return environment;
}
