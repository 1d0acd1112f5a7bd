#pragma once

#include <QByteArray>

// Asks the Wayland compositor, through xdg-activation, for a token that lets a program started
// now take the focus: the compositor ties it to the user's last key press or click in the
// active window of this process. `appId` (empty if unknown) names the program's desktop entry.
// Empty when the session is no Wayland session, or the compositor does not offer
// xdg-activation or refuses a token.
QByteArray requestActivationToken(const QByteArray& appId);
