#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <list>
#include <memory>

class TLaunchForm;

// The D-Bus service of the launch windows, org.freedesktop.Application on the file entry's bus
// name, as the Desktop Entry Specification's D-Bus activation has file managers use it. Each file
// of each request gets a launch window of its own, which reads the association file afresh and
// starts the chosen program detached, as `forkwise FILE` does. Once its last window has closed
// the service stays for its idle period, then releases its name and ends.
//
// The service lets another take its name over, so that one that hangs does not keep file managers
// waiting for good: `forkwise FILE`, when its request goes unanswered, opens its own window and
// starts a replacing service. A service that has lost its name never takes it back: it keeps its
// windows and ends once they have closed. So does a service whose program file has been removed
// or replaced, so that an upgrade's next file goes to the new program.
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
    // Opens each file, a file:// URI or a path, in a launch window of its own. Platform data:
    // "desktop-startup-id" and "activation-token" give the windows the focus, "cwd" (bytes) is
    // the directory the programs start in.
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    // Without a file Forkwise configures: the configuration window, in a process of its own.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    // The file entry offers no actions: every name is refused.
    Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList& parameter,
                                     const QVariantMap& platformData);

private:
    struct Window;
    struct Focus;

    void openWindow(const QByteArray& uri, const QByteArray& directory, const Focus& focus);
    void closed(const TLaunchForm* form);
    void idleTimeout();
    bool claimName(bool replacing);
    void nameLost(const QString& name);
    void executableGone();
    // Ends the service when it has nothing left to show, at once or after its idle period.
    void endWhenIdle();
    bool givenUp(const QDBusMessage& request) const;

    QTimer m_idle;
    int m_idleMs;
    int m_pending = 0;    // files asked for whose windows are not made yet
    bool m_named = false; // holds the bus name, or means to take it back after its idle period
    bool m_executableGone = false;
    std::list<Window> m_windows;
};
