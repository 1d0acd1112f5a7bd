#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>

class AssocFile;
class IniDocument;
class QMimeDatabase;

// Forkwise in the Open With lists of file managers. The user's MIME associations,
// $XDG_CONFIG_HOME/mimeapps.list (read by GIO, KDE and xdg-utils), name the file entry under
// [Added Associations] for every MIME type of a configured file type, and for no other. An added
// association offers a program without making it the default, except where no default is named:
// there the first added association would become it, so the default in force is named first.
// Every other line of the file stays as it is.
namespace openwith {

// The desktop entry that opens a file with Forkwise, without and with its suffix.
inline constexpr const char* FileEntryName = "io.github.forkwise.Forkwise.Open";
inline constexpr const char* FileEntryId = "io.github.forkwise.Forkwise.Open.desktop";

// $XDG_CONFIG_HOME/mimeapps.list, with XDG_CONFIG_HOME defaulting to ~/.config.
QString mimeAppsListPath();

// The MIME types of the files of the given file types: each type with a name pattern "*.SUFFIX"
// whose SUFFIX, cut to the length of a file type's extension, is one of the types' names, letter
// case aside ("*.html" and "*.htm" for HTM, "*.tar.gz" for TAR). Sorted, each once.
QStringList mimeTypesOf(const QByteArrayList& typeNames, const QMimeDatabase& database);

// The desktop entry that would open files of `mimeType` by default, given `user` as the user's
// mimeapps.list; empty when there is none.
using DefaultLookup = std::function<QByteArray(const QByteArray& mimeType, const IniDocument& user)>;

// Makes `user` name the file entry under [Added Associations] for exactly `mimeTypes`. Where
// adding it would change the default that `defaultOf` finds, that default is first written under
// [Default Applications]. Returns whether anything changed.
bool registerFor(IniDocument& user, const QStringList& mimeTypes, const DefaultLookup& defaultOf);

// The default as GIO finds it, over the XDG directories of the environment: for the type and then
// each of its parent types, the defaults named in the mimeapps.list files, then the added
// associations and the desktop entries of each directory in turn (mimeinfo.cache), the first
// desktop entry that is installed.
QByteArray desktopDefault(const QByteArray& mimeType, const IniDocument& user);

// Brings the user's mimeapps.list in step with the file types configured in `file`: one locked,
// atomic change, made only when something is to change. Throws ForkwiseError
// ("Unable to write to mimeapps.list") when the file cannot be changed; it is then left as it was.
void updateRegistration(const AssocFile& file);

} // namespace openwith
