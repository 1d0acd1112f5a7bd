#pragma once

#include <QByteArray>

// Asks the Wayland compositor, through xdg-activation, for a token that lets a program started
// now take the focus: the compositor ties it to the user's last key press or click in the
// active window of this process. `appId` (empty if unknown) names the program's desktop entry.
// Empty when the session is no Wayland session, or the compositor does not offer
// xdg-activation or refuses a token.
QByteArray requestActivationToken(const QByteArray& appId);

class QWindow;

// X: makes `startupId` (a start-up notification id, as a launcher sets DESKTOP_STARTUP_ID) the id
// of the next window that is shown, which tells the window manager which launch the window answers
// (and ends that launch's busy cursor), and the time in its "_TIME" suffix that window's user
// time, when the user asked for it. Nothing on other platforms.
void useStartupIdForNextWindow(const QByteArray& startupId);
// X: the time in `startupId`'s "_TIME" suffix, when the user asked for a window, as the time of
// this process's next window and activation request, so that the window manager's focus-stealing
// prevention sees them answer the user's latest action. Nothing on other platforms.
void useUserTimeOf(const QByteArray& startupId);

// Wayland: asks the compositor, through xdg-activation, to activate the mapped `window` with
// `token`, a token that the launching program got for the user's action, so that the window may
// take the focus as a newly started program's would. Nothing when the session is no Wayland
// session or the compositor does not offer xdg-activation.
void activateWithToken(QWindow& window, const QByteArray& token);

// Wayland: activates the next top-level window that is shown with `token` (as activateWithToken),
// once the compositor shows it: the window that answers a launcher's request takes the focus for
// the user's action, as a newly started program's would, and the launch that the token stands for
// is complete. A later call takes the place of one whose window has not been shown yet. Nothing on
// other platforms, or for an empty token.
void useActivationTokenForNextWindow(const QByteArray& token);
