#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class AssocFile;

// Forkwise in the Open With lists of file managers. The user's MIME associations,
// $XDG_CONFIG_HOME/mimeapps.list (read by GIO, KDE and xdg-utils), name the file entry under
// [Added Associations] for the MIME types of the configured file types, but for a subtype of one of
// them, whose files the desktop offers Forkwise for through their parent type. An added
// association offers a program without making it the default, except where nothing ranks above the
// user's added associations: GIO ranks only defaults named by a list above them, KDE only those
// named by the user's own lists, and either would then take Forkwise. There, and only there, the
// order in which GIO would try the type's programs without Forkwise, asked of GIO in a control home
// that holds the user's lists without Forkwise's lines, is written under [Default Applications]:
// in the general list for every session, and in the user's list of a desktop ("gnome-mimeapps.list")
// where that desktop's session orders them otherwise. Forkwise keeps what it wrote in a state file of
// its own, brings those lines up to date at every registration while they still say what it wrote,
// and takes them back with the type. A type under [Removed Associations] for Forkwise is the user's
// word and is never added back. Every other line stays as it is.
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

// The user's lists by the desktop they belong to: "" for the general mimeapps.list, "gnome" for
// gnome-mimeapps.list; each as its bytes, empty when missing.
using Lists = std::map<QString, QByteArray>;

// The lines Forkwise wrote into the user's lists, as the state file keeps them.
struct OwnLines {
    // A default written under [Default Applications]: its value, and the value of the user's own
    // line that it extended, if there was one.
    struct Pin {
        QString list;
        QByteArray type;
        QByteArray value;
        std::optional<QByteArray> before;
        bool operator==(const Pin&) const = default;
    };
    std::vector<Pin> pins;
    // Keys of [Added Associations] whose line Forkwise made, and those of the user's own lines it
    // added itself to: taking itself out, it removes the first and keeps the second.
    QByteArrayList madeLines;
    QByteArrayList joinedLines;
    // Groups Forkwise began, as "LIST/GROUP": they go once they hold nothing.
    QStringList madeGroups;

    // These lines and those of `earlier` that the lists may still hold while these are written: its
    // defaults, and the user's lines it joined that these do not take as made.
    OwnLines withEarlier(const OwnLines& earlier) const;

    static OwnLines parse(const QByteArray& content);
    QByteArray serialized() const;
    bool operator==(const OwnLines&) const = default;
};

// What the registration asks of the desktop.
struct Desktop {
    std::function<bool(const QByteArray& desktopId)> isInstalled;
    std::function<bool(const QByteArray& type, const QByteArray& parent)> isSubtype;
    // For each type, the programs GIO would try for it, in its order, in a session of the desktop
    // ("" none) and a home whose lists are `control`.
    using Orders = std::map<QByteArray, QByteArrayList>;
    std::function<Orders(const QString& desktop, const QByteArrayList& types, const Lists& control)> orders;
};
// The desktop as GIO sees it; the orders are asked of this program, run as ControlArgument says.
Desktop gioDesktop();

// The user's lists and Forkwise's lines once Forkwise is registered for exactly `mimeTypes` (none
// while the file entry is not installed), in sessions of no desktop and of each of `desktops`.
// Throws ForkwiseError when a list that would change is one GLib cannot read.
struct Registration {
    Lists lists;
    OwnLines own;
};
Registration registered(const Lists& lists, const OwnLines& own, const QStringList& mimeTypes,
                        const QStringList& desktops, const Desktop& desktop);

// Brings the user's lists in step with the file types configured in `file`: each list changed in
// one locked, atomic change, made only when its result differs from what it holds. Returns
// whether the file entry is installed; throws ForkwiseError ("Unable to write to mimeapps.list")
// when a list cannot be changed, leaving it as it was, and when the file entry is installed where
// the desktop cannot use it, changing nothing.
bool updateRegistration(const AssocFile& file);
// Takes back every line Forkwise wrote into the user's lists, and nothing else.
void removeRegistration();

// The first argument that makes this program answer, for a control home, the orders of the MIME
// types that follow, on standard output, one "TYPE=ID;ID;" line each; and the code of that answer.
inline constexpr const char* ControlArgument = "--open-with-orders";
int printOrders(int argc, const char* const* argv);

} // namespace openwith
