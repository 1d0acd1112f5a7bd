#pragma once

#include <QByteArray>

// Hands `file` to the Forkwise service when one is running on the session bus, so that it opens
// the launch window at once: the file as given, with this process's working directory, and the
// start-up id or activation token this process was started with. True once the service has taken
// the request; false when there is no bus or no service, the file cannot be passed on as it is,
// or no answer came within ForwardTimeoutMs (a service that hangs): the caller then opens the
// window itself. A service is never started for it.
inline constexpr int ForwardTimeoutMs = 500;
bool forwardToRunningService(const QByteArray& file);
