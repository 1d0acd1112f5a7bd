#pragma once

#include <QString>
#include <QStringList>

// The XDG base directories that the desktop searches, in their order of precedence, as GLib lists
// them: the user's directory first, then the system's list, whose relative entries are ignored.
namespace xdg {

// $XDG_DATA_HOME, then $XDG_DATA_DIRS (by default /usr/local/share:/usr/share).
QStringList dataDirectories();
// $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS (by default /etc/xdg).
QStringList configDirectories();
// $XDG_STATE_HOME, by default ~/.local/state.
QString stateHome();

} // namespace xdg
