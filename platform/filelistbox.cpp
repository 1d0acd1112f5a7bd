/*
 * Lists a directory's program files and turns the selection into a full path and back. The
 * directory and the mask are the whole input: changing either rebuilds the list, which also drops
 * the selection. Setting a file name moves first, through the linked directory list if there is
 * one, and selects afterwards.
 */
#include "platform/filelistbox.h"

#include "platform/desktopentry.h"
#include "platform/directorylistbox.h"
#include "store/error.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

QStringList maskPatterns(const QString& mask) {
    QStringList patterns;
    for (const QString& pattern : mask.split(QLatin1Char(';')))
        if (!pattern.trimmed().isEmpty())
            patterns.append(pattern.trimmed());
    return patterns;
}

// One execute bit is enough, whoever it applies to, so a file may be listed that the present user
// cannot run. With no patterns, executables and desktop entries still qualify.
bool isProgramFile(const QFileInfo& file, const QStringList& patterns) {
    constexpr QFile::Permissions executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return (file.permissions() & executable) || QDir::match(patterns, file.fileName()) ||
           isDesktopEntryPath(QFile::encodeName(file.fileName()));
}

TFileListBox::TFileListBox(QWidget* parent) : PickerList(parent), m_directory(QDir::currentPath()) {
    refresh();
}

void TFileListBox::setMask(const QString& mask) {
    m_mask = mask;
    refresh();
}

void TFileListBox::setDirectory(const QString& directory) {
    m_directory = directory;
    refresh();
}

QString TFileListBox::FileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : joinPath(m_directory, selected.first()->text());
}

void TFileListBox::setFileName(const QString& path) {
    if (path.isEmpty() || path == FileName())
        return;
    // Made absolute before the move, which changes the directory that relative paths start from.
    // In /opt, "bin/run" gives the directory /opt/bin and the name "run".
    const QFileInfo file(QDir(m_directory).absoluteFilePath(path));
    const QString directory = QDir::cleanPath(file.absolutePath());
    if (m_dirList) {
        // The directory list's signal calls setDirectory here before this returns, so m_directory
        // is already the new one.
        m_dirList->setDirectory(directory);
    } else {
        enterDirectory(directory);
        setDirectory(directory);
    }
    if (!file.isFile())
        throw ForkwiseError(QStringLiteral("Invalid file name - ") + path);
    if (!select(file.fileName())) {
        // Setting the mask refreshes the list, and a name equal to the mask is listed even if
        // hidden or not a program, so the second select can find it.
        setMask(file.fileName());
        select(file.fileName());
    }
}

void TFileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    PickerList::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TFileListBox::refresh() {
    clear();
    const QStringList patterns = maskPatterns(m_mask);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Hidden files are fetched too, because the loop may need one that the mask names.
    const QFileInfoList files =
        QDir(m_directory).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // A file the mask names exactly is listed even when hidden: it was asked for by name.
        const bool named = file.fileName() == m_mask;
        // The exact name is compared with the whole mask, not its patterns, so a name containing
        // ";" can be found as well.
        if (named || (!file.isHidden() && isProgramFile(file, patterns)))
            new QListWidgetItem(icon, file.fileName(), this);
    }
}

bool TFileListBox::select(const QString& name) {
    // A fixed-string match ignores case unless told otherwise, and "Run" and "run" can be two
    // files in one directory.
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    scrollToItem(found.first());
    return true;
}
