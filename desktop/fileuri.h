#pragma once

#include <QByteArray>

// The local path that a launch argument names, as its exact bytes: a "file://" URI percent-decoded
// (its host empty or "localhost"), a plain path unchanged. Throws ForkwiseError ("Forkwise opens
// local files only: <the URI>") for any other URI.
QByteArray localPathOf(const QByteArray& argument);
