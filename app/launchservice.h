#pragma once

#include "app/launchwindows.h"
#include "app/sessionbus.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class TConfigureForm;

// The D-Bus service of Forkwise's windows: org.freedesktop.Application on the bus names of the file
// entry and of the menu entry, as the Desktop Entry Specification's D-Bus activation has file
// managers and menus use it. Open gives a request a launch window a file type among its files,
// which reads the association file afresh and starts the chosen program detached, as `forkwise
// FILE` does; Activate shows the configuration window, one at a time. Once its last window has
// closed the service stays for its idle period, then releases its names and ends.
//
// The request's platform data gives the first window the focus ("desktop-startup-id",
// "activation-token") and the world its program starts in ("cwd", "environ", "umask"): without them,
// as from a file manager, the home directory and the service's environment. A requester whose
// environment would give other windows than the service's (another display, association file,
// language or look) is refused with OtherWorldError, and opens them itself.
//
// The service lets another take its names over, so that one that hangs does not keep file
// managers waiting for good: `forkwise FILE`, when its request goes unanswered, opens its own
// window and starts a replacing service. A service that has lost its names, or its bus, never
// takes them back: it keeps its windows and ends once they have closed. So does a service whose
// program file has been removed or replaced, so that an upgrade's next file goes to the new program.
class LaunchService : public QObject {
    Q_OBJECT
public:
    // The session bus with the service's names taken, `replacing` a service that holds them, or
    // why neither name can be had. Take them before the application is made: the request that the
    // bus started the service for then arrives while Qt starts.
    enum class Unclaimed { NoBus, Taken };
    struct Claim {
        sessionbus::Connection bus; // null when the names are not had
        Unclaimed why = Unclaimed::NoBus;
    };
    static Claim claimNames(bool replacing);
    // What start-up says when the names are not had (a diagnostic), in the session's language.
    static QString unclaimedText(Unclaimed why);

    // Serves the names that `bus` holds.
    LaunchService(sessionbus::Connection bus, int idleSeconds);
    ~LaunchService() override;

private:
    struct Requester;

    bool handle(DBusMessage* message);
    void answerApplicationCall(DBusMessage* message);
    void answerProperties(DBusMessage* message, const char* member);
    void openFiles(const LocalFiles& files, const Requester& requester);
    void configure(const Requester& requester);
    void configurationClosed();
    bool givenUp(DBusMessage* request);
    void nameLost(const QByteArray& name);
    void busGone();
    void executableGone();
    void releaseNames();
    void idleTimeout();
    bool hasWindows() const;
    // Ends the service when it has nothing left to show, at once or after its idle period.
    void endWhenIdle();
    void reply(DBusMessage* call, sessionbus::Message answer);

    sessionbus::Dispatcher m_bus;
    QTimer m_idle;
    int m_idleMs;
    int m_pending = 0;   // requests whose windows are not made yet
    bool m_named = true; // holds its names, or means to take them back after its idle period
    // Lost its names to another service, its bus, or its program file: never takes the names back.
    bool m_retired = false;
    LaunchWindows m_launchWindows;
    QByteArrayList m_currentPairs;
    std::unique_ptr<TConfigureForm> m_configuration;
};
