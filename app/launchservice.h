#pragma once

#include "app/launchwindows.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

// The D-Bus service of the launch windows, org.freedesktop.Application on the file entry's bus
// name, as the Desktop Entry Specification's D-Bus activation has file managers use it. Each
// request gets a launch window a file type among its files, which reads the association file
// afresh and starts the chosen program detached, as `forkwise FILE` does. Once its last window
// has closed the service stays for its idle period, then releases its name and ends.
//
// The service lets another take its name over, so that one that hangs does not keep file managers
// waiting for good: `forkwise FILE`, when its request goes unanswered, opens its own window and
// starts a replacing service. A service that has lost its name, or its bus, never takes it back:
// it keeps its windows and ends once they have closed.
class LaunchService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit LaunchService(int idleSeconds);
    ~LaunchService() override;

    // Offers the service on the session bus, `replacing` the service that holds the name, if any;
    // false, said on standard error, when it cannot be.
    bool offer(bool replacing);

public slots:
    // Opens the files, file:// URIs or paths, in a launch window a type. Platform data:
    // "desktop-startup-id" and "activation-token" give the first window the focus; "cwd" (bytes),
    // "environ" (an array of "NAME=value" bytes) and "umask" are the requester's world, in which
    // the chosen program starts: without them it starts in the home directory with the service's
    // environment, as from a file manager. A requester whose environment would give other windows
    // than the service's (another display, association file, language or look) is refused with
    // OtherWorldError, and opens them itself.
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    // Without a file Forkwise configures: the configuration window, in a process of its own.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    // The file entry offers no actions: every name is refused.
    Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList& parameter,
                                     const QVariantMap& platformData);

private:
    struct Requester;

    void openFiles(const QByteArrayList& files, const Requester& requester);
    void idleTimeout();
    bool claimName(bool replacing);
    void nameLost(const QString& name);
    void busGone();
    // Ends the service when it has nothing left to show, at once or after its idle period.
    void endWhenIdle();
    bool givenUp(const QDBusMessage& request) const;
    // Whether the request is to be served; else it has been answered with the error that says why.
    bool serves(const Requester& requester);

    QTimer m_idle;
    int m_idleMs;
    int m_pending = 0;    // requests whose windows are not made yet
    bool m_named = false; // holds the bus name, or means to take it back after its idle period
    LaunchWindows m_launchWindows;
};
