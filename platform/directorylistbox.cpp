/*
 * Shows a directory as a chain of folders with its subdirectories beneath, and takes the whole
 * process along on every move. A move resolves the path, checks and enters it, and only then
 * stores it, rebuilds the list and emits the signal that a linked file list follows. A failure is
 * raised before the list changes. The process's current directory is shared state: the starting
 * directory is read from it.
 */
#include "platform/directorylistbox.h"

#include "platform/drivecombobox.h"
#include "platform/filelistbox.h"
#include "platform/messages.h"
#include "store/error.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {

QString ioError(const QString& path, int error) {
    return QStringLiteral("Unable to open directory %1: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The current path is empty when it cannot be determined, for instance after its directory was
// deleted; the root then stands in.
QString startDirectory() {
    const QString current = QDir::currentPath();
    return current.isEmpty() ? QDir::rootPath() : current;
}

} // namespace

QString directoryProblem(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return ioError(path, errno);
    ::closedir(dir);
    // Opening a directory needs read permission, entering it needs execute permission, so a
    // directory that opened can still fail here.
    if (::access(native.constData(), X_OK) != 0)
        return ioError(path, errno);
    return {};
}

void enterDirectory(const QString& path) {
    const QString problem = directoryProblem(path);
    if (!problem.isEmpty())
        throw ForkwiseError(problem);
    // The directory can change between the check and this call, so the call's own result counts as
    // well.
    if (::chdir(QFile::encodeName(path).constData()) != 0)
        throw ForkwiseError(ioError(path, errno));
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : PickerList(parent), m_directory(startDirectory()) {
    connect(this, &QListWidget::itemActivated, this, &TDirectoryListBox::entryActivated);
    refresh();
}

void TDirectoryListBox::setDirectory(const QString& path) {
    // Resolves against the list's directory, not the process's: from /home/a, "../b" becomes
    // /home/b, while an absolute path is only cleaned.
    const QString directory = QDir::cleanPath(QDir(m_directory).absoluteFilePath(path));
    enterDirectory(directory);
    m_directory = directory;
    refresh();
    emit directoryChanged(m_directory);
}

void TDirectoryListBox::setFileList(TFileListBox* fileList) {
    // Drops the connections to the earlier list; linking the same list twice would otherwise make
    // each move refresh it twice.
    if (m_fileList)
        disconnect(this, nullptr, m_fileList, nullptr);
    m_fileList = fileList;
    m_fileList->m_dirList = this;
    connect(this, &TDirectoryListBox::directoryChanged, m_fileList, &TFileListBox::setDirectory);
    // Brings the file list to this directory at once, as the signal reports later moves only. The
    // list passed in must not be null.
    m_fileList->setDirectory(m_directory);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    PickerList::keyPressEvent(event);
    // Enter opens the directory; it must not also reach the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void TDirectoryListBox::refresh() {
    clear();
    const QString mountPoint = m_driveCombo ? m_driveCombo->mountPointOf(m_directory) : QDir::rootPath();
    QStringList chain{mountPoint};
    // Cuts by length, so the mount point must be a prefix of the directory. For /mnt/usb and
    // /mnt/usb/a/b the chain is /mnt/usb, /mnt/usb/a, /mnt/usb/a/b at levels 0 to 2, and
    // subdirectories get level 3.
    const QString below = m_directory.mid(mountPoint.size());
    for (const QString& name : below.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        chain.append(joinPath(chain.last(), name));

    const auto addEntry = [this](const QIcon& icon, const QString& text, const QString& path, int level) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(Qt::UserRole, path);
        item->setData(IndentRole, level);
    };
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    addEntry(opened, mountPoint, mountPoint, 0);
    for (qsizetype level = 1; level < chain.size(); ++level)
        addEntry(opened, chain[level].section(QLatin1Char('/'), -1), chain[level], int(level));
    // Must come before the subdirectories are added, while the last row is still the directory
    // itself.
    setCurrentRow(count() - 1);

    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList subdirectories =
        QDir(m_directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subdirectories)
        addEntry(closed, name, joinPath(m_directory, name), int(chain.size()));
    scrollToItem(currentItem());
}

void TDirectoryListBox::entryActivated(QListWidgetItem* item) {
    // The path is copied out first because the move clears the list, which deletes this item.
    const QString path = item->data(Qt::UserRole).toString();
    handled([&] { setDirectory(path); });
}
