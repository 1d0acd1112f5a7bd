#pragma once

// Start-up and ending choices for a Wayland session.

// On Wayland, Qt loads its EGL client-buffer integration (Mesa's EGL and GL, about 50 MiB and
// tens of milliseconds) for the first window it decorates, although no window of Forkwise draws
// with OpenGL: every one is drawn by the CPU into shared-memory buffers either way. Unless the
// user chose an integration in QT_WAYLAND_CLIENT_BUFFER_INTEGRATION, Forkwise asks for none.
//
// Call useSharedMemoryBuffersOnly() before the application object is made and
// settleBufferIntegration() right after. In between, the choice stands in the environment, where
// Qt reads it; afterwards it is gone again, so started programs never inherit it.
void useSharedMemoryBuffersOnly();
void settleBufferIntegration();

// On Wayland, ends the process with `exitCode` at once, once the event loop is over, leaving the
// connection for the compositor to close: Qt 6.4 can deadlock while it takes its Wayland
// connection down (one of its event threads waits for the other for ever), and the process
// would stay behind, invisible. Nothing of Forkwise's is left to finish by then: every change of
// the association file was written whole when it was made. Elsewhere it returns.
void endAtOnceOnWayland(int exitCode);
