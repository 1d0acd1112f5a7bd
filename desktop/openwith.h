#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>

class AssocFile;
class IniDocument;

// Forkwise in the Open With lists of file managers. The user's MIME associations,
// $XDG_CONFIG_HOME/mimeapps.list (read by GIO, KDE and xdg-utils), name the file entry under
// [Added Associations] for every MIME type of a configured file type. An added association offers a
// program without making it the default, except where no list names a default: there GIO would
// take the first association (and KDE ranks the user's associations above the system's defaults),
// so the default that GIO answers until then is named first under [Default Applications], unless
// the user's own lists name it. A type under [Removed Associations] for Forkwise is the user's word and
// is never added back. Every other line of the file stays as it is.
namespace openwith {

// The desktop entry that opens a file with Forkwise, without and with its suffix.
inline constexpr const char* FileEntryName = "io.github.forkwise.Forkwise.Open";
inline constexpr const char* FileEntryId = "io.github.forkwise.Forkwise.Open.desktop";
// The names the file entry had before: in a list they stand for Forkwise, and a write renames them.
inline const QByteArrayList FormerFileEntryIds{"forkwise-open.desktop"};

// $XDG_CONFIG_HOME/mimeapps.list, with XDG_CONFIG_HOME defaulting to ~/.config.
QString mimeAppsListPath();

// The MIME types of the files of the given file types, as the desktop types files: for each name
// pattern "*.SUFFIX" of the MIME database (mime/globs2 of the XDG data directories) whose SUFFIX,
// cut to the length of a file type's extension, is one of the types' names, letter case aside
// (".html" and ".htm" for HTM, ".tar.gz" for TAR), the type that `typeOfName` gives a file named
// "x.SUFFIX". Sorted, each once.
using NameTyping = std::function<QByteArray(const QByteArray& fileName)>;
QStringList mimeTypesOf(const QByteArrayList& typeNames, const NameTyping& typeOfName);

// The desktop entries that the user's own lists name under [Default Applications] for exactly this
// type, in the order GIO tries them: the current desktop's lists in $XDG_CONFIG_HOME
// ("gnome-mimeapps.list"), then `user`, the general one. A default named only by the system's or
// the data directories' lists does not count: KDE ranks the user's added associations above those.
QByteArrayList namedDefaults(const QByteArray& mimeType, const IniDocument& user);

// What the registration asks of the desktop.
struct Desktop {
    std::function<QByteArray(const QByteArray& mimeType)> defaultFor; // empty: none
    std::function<bool(const QByteArray& desktopId)> isInstalled;
    std::function<QByteArrayList(const QByteArray& mimeType, const IniDocument& user)> namedDefaults;
};
// The desktop as GIO sees it.
Desktop gioDesktop();

// Makes `user` name the file entry under [Added Associations] for exactly `mimeTypes`, but for
// types the user removed Forkwise from, and adds none while the file entry is not installed.
// Before Forkwise is added to a type for which the user's lists name no installed default, the
// default in force is written under [Default Applications]. Former names of the file entry are renamed.
// Keys named twice are read as GIO reads them, the last line counting. Returns whether anything
// changed.
bool registerFor(IniDocument& user, const QStringList& mimeTypes, const Desktop& desktop);

// Brings the user's mimeapps.list in step with the file types configured in `file`: one locked,
// atomic change, made only when its result differs from what the file holds. Throws
// ForkwiseError ("Unable to write to mimeapps.list") when the file cannot be changed; it is then
// left as it was.
void updateRegistration(const AssocFile& file);

} // namespace openwith
