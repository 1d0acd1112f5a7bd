#include "pickers/directorylistbox.h"

#include "pickers/directorylistaccessible.h"
#include "pickers/drivecombobox.h"
#include "pickers/filelistbox.h"
#include "store/error.h"
#include "widgets/messages.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {

// The error number comes in as a value, so errno is read before the calls made here can change it.
QString ioError(const QString& path, int error) {
    return QCoreApplication::translate("TDirectoryListBox", "Unable to open directory %1: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The current path is empty when the working directory can no longer be determined; the root then
// stands in.
QString startDirectory() {
    const QString current = QDir::currentPath();
    return current.isEmpty() ? QDir::rootPath() : current;
}

} // namespace

// Opening needs read permission and entering needs search permission, so both are tested: a folder
// with read permission alone opens but fails at access. An empty result means no problem.
QString directoryProblem(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return ioError(path, errno);
    ::closedir(dir);
    if (::access(native.constData(), X_OK) != 0)
        return ioError(path, errno);
    return {};
}

// This changes the working directory of the whole process, and with it the meaning of relative
// paths everywhere. The check comes first because chdir alone would accept a folder that cannot be
// listed.
void enterDirectory(const QString& path) {
    const QString problem = directoryProblem(path);
    if (!problem.isEmpty())
        throw ForkwiseError(problem);
    if (::chdir(QFile::encodeName(path).constData()) != 0)
        throw ForkwiseError(ioError(path, errno));
}

namespace {
// The order matches the three icon and description pairs that the constructor gives to PickerList;
// change both together.
enum Kind { ParentFolder, CurrentFolder, Subfolder };
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : PickerList({{QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon),
                   //: What screen readers say of an entry of the directory list after its name: %1 is its
                   //: depth, 1 for the drive's top folder.
                   QCoreApplication::translate("TDirectoryListBox", "parent folder, level %1")},
                  {QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon),
                   //: What screen readers say of an entry of the directory list after its name: %1 is its
                   //: depth, 1 for the drive's top folder.
                   QCoreApplication::translate("TDirectoryListBox", "current folder, level %1")},
                  {QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon),
                   //: What screen readers say of an entry of the directory list after its name: %1 is its
                   //: depth, 1 for the drive's top folder.
                   QCoreApplication::translate("TDirectoryListBox", "subfolder, level %1")}},
                 parent),
      m_directory(startDirectory()), m_lister(new DirectoryLister(this)) {
    // A static is initialised once per process, so the factory is installed once however many
    // lists are made.
    static const bool accessible = (QAccessible::installFactory(directoryListAccessible), true);
    Q_UNUSED(accessible);
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { enterEntry(index.row()); });
    // Qt calls slots in the order of connection, so the subfolder rows are in place before
    // PickerList::listed is called.
    connect(m_lister, &DirectoryLister::listed, this, &TDirectoryListBox::showSubdirectories);
    connect(m_lister, &DirectoryLister::listed, this, &PickerList::listed);
    showChain();
    m_lister->request(m_directory);
}

// A file list that outlives its directory list goes on with a lister of its own.
TDirectoryListBox::~TDirectoryListBox() {
    if (m_fileList) {
        m_fileList->m_dirList = nullptr;
        m_fileList->followLister(nullptr);
    }
}

void TDirectoryListBox::setDirectory(const QString& path) {
    // A relative path is resolved against the shown directory: ".." in "/home/src" gives "/home".
    const QString directory = QDir::cleanPath(QDir(m_directory).absoluteFilePath(path));
    // This throws before any member changes, so a folder that cannot be entered leaves the list as
    // it was.
    enterDirectory(directory);
    m_directory = directory;
    showChain();
    m_lister->request(m_directory);
    emit directoryChanged(m_directory);
}

void TDirectoryListBox::setFileList(TFileListBox* fileList) {
    // The earlier file list is released completely; otherwise it would go on following this list
    // and its lister.
    if (m_fileList) {
        disconnect(this, nullptr, m_fileList, nullptr);
        m_fileList->m_dirList = nullptr;
        m_fileList->followLister(nullptr);
    }
    m_fileList = fileList;
    m_fileList->m_dirList = this;
    m_fileList->followLister(m_lister);
    connect(this, &TDirectoryListBox::directoryChanged, m_fileList, &TFileListBox::setDirectory);
    // The signal reports later changes only, so the present directory is passed on here.
    // `fileList` must not be null.
    m_fileList->setDirectory(m_directory);
}

QString TDirectoryListBox::entryPath(int row) const {
    // Chain rows have their full paths stored; a later row's text is a bare subfolder name. With
    // the chain "/", "/home", row 1 gives "/home" and row 2, "src", gives "/home/src".
    return row < m_chain.size() ? m_chain[row] : joinPath(m_directory, text(row));
}

void TDirectoryListBox::enterEntry(int row) {
    if (row < 0 || row >= count())
        return;
    // The path is worked out first, because setDirectory rebuilds the chain and the rows that it
    // comes from.
    const QString path = entryPath(row);
    handled([&] { setDirectory(path); });
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    PickerList::keyPressEvent(event);
    // Enter opens the directory; it must not also reach the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

// The chain of opened folders is known without reading any directory; the subdirectories
// follow it when the listing is complete.
void TDirectoryListBox::showChain() {
    const QString mountPoint = m_driveCombo ? m_driveCombo->mountPointOf(m_directory) : QDir::rootPath();
    m_chain = QStringList{mountPoint};
    // For "/mnt/disk/a" on "/mnt/disk" this is "/a", whose leading slash makes an empty part that
    // the split skips; the chain becomes "/mnt/disk", "/mnt/disk/a".
    const QString below = m_directory.mid(mountPoint.size());
    for (const QString& name : below.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        m_chain.append(joinPath(m_chain.last(), name));

    QList<PickerEntry> chain;
    for (qsizetype level = 0; level < m_chain.size(); ++level) {
        chain.append(PickerEntry{level == 0 ? mountPoint : m_chain[level].section(QLatin1Char('/'), -1),
                                 int(level), level == m_chain.size() - 1 ? CurrentFolder : ParentFolder});
    }
    // Cleared before the rows change, since currentChanged reads it while they are being replaced.
    m_subdirectoriesShown = false;
    entries()->setEntries(std::move(chain));
    setCurrentRow(count() - 1);
    // Contents already read for this directory are shown at once; while the lister is busy, its
    // signal brings them instead.
    if (m_lister->contents() && m_lister->contents()->directory == m_directory && !m_lister->busy())
        showSubdirectories(m_lister->contents());
}

void TDirectoryListBox::showSubdirectories(const SharedContents& contents) {
    // A late listing of a folder since left is ignored. Once subfolders are in, the count exceeds
    // the chain, so a repeated listing does not add them twice.
    if (contents->directory != m_directory || count() != m_chain.size())
        return;
    const int level = int(m_chain.size());
    QList<PickerEntry> subdirectories;
    subdirectories.reserve(contents->subdirectories.size());
    for (const QString& name : contents->subdirectories)
        subdirectories.append(PickerEntry{name, level, Subfolder});
    entries()->append(std::move(subdirectories));
    m_subdirectoriesShown = true;
    scrollTo(currentIndex());
    announceCurrent();
}

// While the new folder's chain stands without its subfolders, the focus is not reported: a screen
// reader would read the list's size before the rows are in place. The current folder is reported
// once they are.
void TDirectoryListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (m_subdirectoriesShown)
        PickerList::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void TDirectoryListBox::announceCurrent() {
    if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The child number is the row, which DirectoryListAccessible::child turns into that row's
    // interface.
    event.setChild(currentIndex().row());
    QAccessible::updateAccessibility(&event);
}
