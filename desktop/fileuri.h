#pragma once

#include <QByteArray>

// The local path that a launch argument names, as its exact bytes. A desktop passes a file either
// as a path or, through an entry's %u, as a URI: a "file://" URI (empty host or "localhost") is
// percent-decoded to the path, as GLib reads it; any other argument is a path and comes back
// unchanged. Throws ForkwiseError("Forkwise opens local files only: <argument>") for a URI of any
// other scheme or host, and for a "file://" URI that names no path (a bad escape, an escaped "/" or
// NUL, a fragment).
QByteArray localPathOf(const QByteArray& argument);
