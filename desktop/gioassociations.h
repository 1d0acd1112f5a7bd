#pragma once

#include <QByteArray>
#include <QByteArrayList>

// What GLib's GIO, the library that GNOME Files, Thunar and pcmanfm-qt ask, answers about file
// types and the programs that open them. GIO reads the MIME database and the desktop's
// associations itself, in this process, and follows their changes on its own.
namespace gio {

// The MIME type of a file of this name, from its name alone; "application/octet-stream" when no
// name pattern matches.
QByteArray contentTypeOfName(const QByteArray& fileName);

// The desktop entry (its id, "vim.desktop") that opens files of the type by default; empty when
// there is none.
QByteArray defaultApplication(const QByteArray& mimeType);

// Whether the desktop entry of this id is installed, as GIO counts it.
bool isInstalled(const QByteArray& desktopId);

// Whether files of `type` are files of `parent` too, as the MIME database says (text/x-csrc of
// text/plain).
bool isSubtype(const QByteArray& type, const QByteArray& parent);

// The desktop entries that GIO would try, one after the other, to open files of the type by
// default: the default it answers, then every program it lists for the type and for the types the
// type is a subtype of, in its order; each once.
QByteArrayList programOrder(const QByteArray& mimeType);

// The local path of the file that a URI of any scheme names, as GIO gives it (g_file_get_path): for a
// location mounted with gvfs ("sftp://…", "archive://…"), its path in gvfs's FUSE folder; empty when
// the file has no local path.
QByteArray localPathOfUri(const QByteArray& uri);

// What opens an existing file by default, as a file manager finds it.
struct FileOpener {
    // The file's MIME type, from its name and, where the name leaves it open, its first bytes.
    QByteArray contentType;
    // The path of the desktop entry of the application that opens that type; empty when none does.
    QByteArray entryPath;
};
FileOpener defaultOpenerOfFile(const QByteArray& path);

} // namespace gio
