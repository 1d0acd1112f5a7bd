#pragma once

#include <QByteArrayList>

// Hands `files` to the Forkwise service when one is running on the session bus, so that it opens
// the launch windows at once, or, without files, asks it for the configuration window: the files
// as given, with this process's world (working directory, environment, file mode creation mask)
// and the start-up id or activation token this process was started with. The caller opens the
// window itself unless the service took the request: when there is no bus or no service, a file
// cannot be passed on as it is, the service's windows would not be this process's (another
// display, association file, language or look), or no answer came within ForwardTimeoutMs. A
// service is never started for it.
inline constexpr int ForwardTimeoutMs = 500;

struct Forwarding {
    enum class Outcome {
        Forwarded, // the service took the request
        NotForwarded,
        // The name's owner took no request in time (stopped, hung or busy): a fresh service
        // should take its name over, with the owner's idle period.
        Unanswered,
    };
    Outcome outcome = Outcome::NotForwarded;
    int idleSeconds = 0; // the unanswering owner's idle period, when the outcome is Unanswered
};
Forwarding forwardToRunningService(const QByteArrayList& files);

// Starts this program as `forkwise --replace-service=SECONDS`, detached, with this process's
// environment but the start-up id and activation token meant for this process's own window. A
// failure is said on standard error only: this process's own window is up. Call once the
// application is made.
void startReplacementService(int idleSeconds);
