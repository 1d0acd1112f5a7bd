#pragma once

// Start-up and ending choices for a Wayland session.

// Qt loads its EGL client-buffer integration (Mesa's EGL and GL, about 50 MiB and tens of
// milliseconds) for the first window it shows, though no window of Forkwise draws with OpenGL:
// each is drawn by the CPU into shared-memory buffers either way. Qt 6.4 needs it only to draw
// title bars of its own, and those offer minimize and maximize on every window, fixed-size or not,
// and cut narrow windows' titles. So on Wayland, unless the user chose an integration in
// QT_WAYLAND_CLIENT_BUFFER_INTEGRATION, Forkwise asks for none, and with it for no title bars
// from Qt. Where the compositor draws title bars (it offers xdg-decoration: sway and the other
// wlroots compositors, KDE's KWin) that is all; where it leaves them to the client
// (GNOME's mutter, weston) Forkwise draws its own (widgets/clientdecoration.h).
// Call once the application object is made, before the first window is shown.
void chooseWaylandDecorations();

// On Wayland, ends the process with `exitCode` at once, once the event loop is over, leaving the
// connection for the compositor to close: Qt 6.4 can deadlock while it takes its Wayland
// connection down (one of its event threads waits for the other for ever), and the process
// would stay behind, invisible. Nothing of Forkwise's is left to finish by then: every change of
// the association file was written whole when it was made. Elsewhere it returns.
void endAtOnceOnWayland(int exitCode);
