#pragma once

#include "app/sessionbus.h"

#include <QByteArray>
#include <QByteArrayList>

#include <cstdint>
#include <optional>

// The calls of org.freedesktop.Application, the interface through which the Desktop Entry
// Specification's D-Bus activation opens files and starts an application, as Forkwise makes and
// reads them: `forkwise FILE` sends them, the service answers them.

// What Forkwise writes and reads of a call's platform data: the requester's focus and its world.
// Other entries are left alone.
struct PlatformData {
    QByteArray startupId;                      // "desktop-startup-id"
    QByteArray activationToken;                // "activation-token"
    std::optional<QByteArray> directory;       // "cwd": the working directory, as bytes
    std::optional<QByteArrayList> environment; // "environ": "NAME=value" entries, as bytes
    std::optional<uint32_t> umask;             // "umask": the file mode creation mask
};

// Whether `text` can be sent as a D-Bus string: UTF-8 without NUL.
bool isDBusString(const QByteArray& text);

// Open(as uris, a{sv} platform_data), or without URIs Activate(a{sv} platform_data), for the
// object `path` of the bus name `destination`, which the bus does not start for it; null when it
// cannot be made (a URI or a text of the platform data that is no UTF-8).
sessionbus::Message applicationCall(const char* destination, const char* path, const QByteArrayList& uris,
                                    const PlatformData& platformData);

// The arguments of a call: the URIs of Open, the action of ActivateAction, the platform data.
struct ApplicationCall {
    QByteArrayList uris;
    QByteArray action;
    PlatformData platformData;
};

// Reads the arguments of a call of Open, Activate or ActivateAction, which must have the method's
// signature. Throws ForkwiseError, saying what is wrong, when they do not, or when an entry of the
// requester's world is of another type than it must be.
ApplicationCall readApplicationCall(DBusMessage* message);
