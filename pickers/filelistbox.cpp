/*
 * Shows the files of one directory that pass the mask and gives the chosen one as a path. Listings
 * arrive later, through showContents, from the list's own lister or from one it follows; fill then
 * rebuilds the rows from the contents held. A name set before its listing arrives waits in
 * m_pendingName, and FileName answers with it until fill has tried to select its row.
 */
#include "pickers/filelistbox.h"

#include "desktop/desktopentry.h"
#include "desktop/programicon.h"
#include "pickers/applicationplaces.h"
#include "pickers/directorylistbox.h"
#include "store/error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

bool isProgramFile(const ListedFile& file, const FileMask& mask) {
    return file.runnable || mask.matches(file.name);
}

namespace {

// Whether the file list shows `file` under the mask `maskText`. A file the mask names exactly is
// listed even when hidden: it was asked for by name.
bool isShown(const ListedFile& file, const QString& maskText, const FileMask& mask) {
    return file.name == maskText || (!file.name.startsWith(QLatin1Char('.')) && isProgramFile(file, mask));
}

// The order matches the two kinds handed to PickerList in the constructor.
enum FileKind { PlainFile, PlacedDesktopEntry };

} // namespace

// In the places of installed applications each desktop entry shows its application's icon and
// name; the entry's file name is what FileName gives.
TFileListBox::TFileListBox(QWidget* parent)
    : PickerList({{QApplication::style()->standardIcon(QStyle::SP_FileIcon), {}},
                  {QApplication::style()->standardIcon(QStyle::SP_FileIcon),
                   {},
                   [this](const QString& name) {
                       // Reads m_directory when called, so the path follows later directory
                       // changes; the member is not yet constructed while the base constructor
                       // runs.
                       return programIcon(QFile::encodeName(joinPath(m_directory, name)));
                   },
                   [this](const QString& name) {
                       return QString::fromUtf8(
                           desktopEntryName(QFile::encodeName(joinPath(m_directory, name))));
                   }}},
                 parent),
      m_directory(QDir::currentPath()), m_ownLister(new DirectoryLister(this)), m_lister(m_ownLister) {
    connect(m_ownLister, &DirectoryLister::listed, this, &TFileListBox::showContents);
    m_ownLister->request(m_directory);
}

void TFileListBox::setMask(const QString& mask) {
    m_mask = mask;
    // Filters the contents already held, without a new listing.
    fill();
}

void TFileListBox::setDirectory(const QString& directory) {
    m_directory = directory;
    m_pendingName.clear();
    // Without this the old directory's files would show under the new path; the list stays empty
    // until contents for the new one are there.
    m_contents.reset();
    // A followed lister gets no request from here: its finished listing is taken if it is for this
    // directory, otherwise showContents delivers it later.
    if (m_lister == m_ownLister)
        m_ownLister->request(directory);
    else if (!m_lister->busy() && m_lister->contents() && m_lister->contents()->directory == directory)
        m_contents = m_lister->contents();
    fill();
}

bool TFileListBox::isListing() const {
    return m_lister->busy();
}

QString TFileListBox::FileName() const {
    if (!m_pendingName.isEmpty())
        return joinPath(m_directory, m_pendingName);
    const int row = selectedRow();
    return row < 0 ? QString() : joinPath(m_directory, text(row));
}

void TFileListBox::setFileName(const QString& path) {
    // Setting the current path again does nothing, not even the check that the file exists.
    if (path.isEmpty() || path == FileName())
        return;
    const QFileInfo file(QDir(m_directory).absoluteFilePath(path));
    const QString directory = QDir::cleanPath(file.absolutePath());
    if (m_dirList) {
        m_dirList->setDirectory(directory);
    } else {
        enterDirectory(directory);
        setDirectory(directory);
    }
    // The directory change above stands when this throws, but the mask is untouched.
    if (!file.isFile())
        //: %1 is the path of a program file that does not exist.
        throw ForkwiseError(QCoreApplication::translate("TFileListBox", "Invalid file name - %1").arg(path));
    const QString name = file.fileName();
    constexpr QFile::Permissions executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const ListedFile listed{name, isRunnable(file.permissions() & executable, QFile::encodeName(name))};
    // A mask that would hide the file gives way to its exact name, which isShown accepts at once:
    // a plain notes.txt that the mask rejects makes the mask "notes.txt".
    if (!isShown(listed, m_mask, FileMask(m_mask)))
        m_mask = name;
    m_pendingName = name;
    // Selects the name at once if contents are held, else leaves it pending for showContents.
    fill();
}

void TFileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    PickerList::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TFileListBox::followLister(DirectoryLister* lister) {
    // Stops the own listing before the switch, so that only the lister in use reports here; null
    // goes back to the own one. Nothing is requested.
    m_ownLister->cancel();
    disconnect(m_lister, nullptr, this, nullptr);
    m_lister = lister ? lister : m_ownLister;
    connect(m_lister, &DirectoryLister::listed, this, &TFileListBox::showContents);
}

void TFileListBox::showContents(const SharedContents& contents) {
    // A followed lister may report another directory than the one shown.
    if (contents->directory != m_directory)
        return;
    m_contents = contents;
    fill();
    // Sent after fill, so receivers find the rows and the selection in place.
    emit listed();
}

void TFileListBox::fill() {
    QList<PickerEntry> shown;
    if (m_contents) {
        const FileMask mask(m_mask);
        const bool inPlace = placeHolding(applicationPlaces(), m_directory) != nullptr;
        for (const ListedFile& file : m_contents->files)
            if (isShown(file, m_mask, mask)) {
                const bool placedEntry = inPlace && isDesktopEntryPath(QFile::encodeName(file.name));
                shown.append(PickerEntry{file.name, 0, placedEntry ? PlacedDesktopEntry : PlainFile});
            }
    }
    entries()->setEntries(std::move(shown));
    if (m_contents && !m_pendingName.isEmpty()) {
        select(m_pendingName);
        // Cleared even if no row has the name; FileName then goes by the selected row.
        m_pendingName.clear();
    }
}

bool TFileListBox::select(const QString& name) {
    const int found = row(name);
    if (found < 0)
        return false;
    setCurrentRow(found);
    scrollTo(entries()->index(found));
    return true;
}
