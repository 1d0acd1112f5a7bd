#pragma once

#include <QByteArray>

// The local path that a launch argument names, as its exact bytes. A desktop passes a file either
// as a path or, through an entry's %u, as a URI ("scheme://…", or "file:" followed by a path), and
// the path of a URI is what GIO gives for it, as the desktop's file managers read it: a "file:" URI
// is percent-decoded to its path as GLib decodes it (what GIO's local files do: a fragment is no
// part of it, and "file:/tmp/a.txt" names /tmp/a.txt); a URI of another scheme has the local path
// that GIO knows for it, such as the FUSE path of a location mounted with gvfs. Any other argument
// is a path and comes back unchanged, without GIO being loaded. Throws ForkwiseError("Forkwise
// opens local files only: <argument>") for a URI that has no local path, and for a "file:" URI that
// names another host than this one ("localhost", this machine's name or none): GIO would take its
// path as a local one, and open another file than the one meant.
QByteArray localPathOf(const QByteArray& argument);

// Whether localPathOf asks GIO for the argument's path: a URI of another scheme than "file", whose
// answer may take GIO a while (it asks gvfs for the location's mount).
bool asksGio(const QByteArray& argument);
