#include "pickers/drivecombobox.h"

#include "pickers/directorylistbox.h"
#include "pickers/drivecomboaccessible.h"
#include "widgets/messages.h"

#include <QAccessible>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMap>
#include <QStyle>

#include <optional>

namespace {

// Where each drive was left during this run, by mount point; shared by every drive list.
QHash<QString, QString> lastVisited;

const QString Root = QStringLiteral("/");

bool isPseudoType(const QByteArray& type) {
    static const QList<QByteArray> pseudo = {
        "autofs",   "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs", "devpts",
        "devtmpfs", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "overlay", "proc",
        "pstore",   "rpc_pipefs",  "securityfs", "selinuxfs", "sysfs",   "tracefs"};
    return pseudo.contains(type);
}

bool isUnder(const QString& path, const QString& directory) {
    return path == directory || path.startsWith(directory + QLatin1Char('/'));
}

// Mount points of the system's own trees, and of hidden directories, are none of the user's.
bool isSystemPlace(const QString& mountPoint) {
    if (isUnder(mountPoint, QStringLiteral("/run/media")))
        return false;
    for (const char* tree : {"/proc", "/sys", "/dev", "/run", "/snap"})
        if (isUnder(mountPoint, QLatin1String(tree)))
            return true;
    return mountPoint.contains(QLatin1String("/."));
}

// A mount table field with its octal escapes (\040 for a blank) decoded.
QString decodeMountField(const QByteArray& field) {
    QByteArray decoded;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                decoded += char(code);
                i += 3;
                continue;
            }
        }
        decoded += field[i];
    }
    return QFile::decodeName(decoded);
}

// A label as udev names its link in /dev/disk/by-label, with its \xHH escapes decoded.
QString decodeLabelLink(const QString& name) {
    QByteArray raw = QFile::encodeName(name);
    QByteArray decoded;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int code = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                decoded += char(code);
                i += 3;
                continue;
            }
        }
        decoded += raw[i];
    }
    return QString::fromUtf8(decoded);
}

QHash<QString, QString> volumeLabels() {
    QHash<QString, QString> labels;
    QDirIterator links(QStringLiteral("/dev/disk/by-label"), QDir::System | QDir::Files);
    while (links.hasNext()) {
        links.next();
        labels.insert(links.fileInfo().canonicalFilePath(), decodeLabelLink(links.fileName()));
    }
    return labels;
}

QString displayText(const Drive& drive) {
    return drive.label.isEmpty() ? drive.mountPoint
                                 : drive.mountPoint + QLatin1String("  [") + drive.label + QLatin1Char(']');
}

} // namespace

QList<Drive> drivesFromMountInfo(const QByteArray& mountInfo, const QHash<QString, QString>& labelByDevice) {
    // A later mount on the same point hides the earlier one.
    QMap<QString, std::optional<Drive>> byMountPoint;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 5 || separator < 5 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = decodeMountField(fields[4]);
        const QByteArray type = fields[separator + 1];
        const QString device = decodeMountField(fields[separator + 2]);
        const bool browsed = mountPoint == Root || (!isPseudoType(type) && !isSystemPlace(mountPoint));
        if (!browsed) {
            byMountPoint[mountPoint] = std::nullopt;
            continue;
        }
        const QString canonicalDevice = QFileInfo(device).canonicalFilePath();
        byMountPoint[mountPoint] =
            Drive{mountPoint, labelByDevice.value(device, labelByDevice.value(canonicalDevice))};
    }
    QList<Drive> drives;
    for (const auto& drive : std::as_const(byMountPoint))
        if (drive)
            drive->mountPoint == Root ? drives.prepend(*drive) : drives.append(*drive);
    return drives;
}

QList<Drive> mountedDrives() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    QList<Drive> drives;
    if (table.open(QIODevice::ReadOnly))
        drives = drivesFromMountInfo(table.readAll(), volumeLabels());
    // Files bound over files (as containers do with /etc/hosts) are no drives.
    drives.removeIf([](const Drive& drive) { return !QFileInfo(drive.mountPoint).isDir(); });
    if (drives.isEmpty() || drives.first().mountPoint != Root)
        drives.prepend(Drive{Root, QString()});
    return drives;
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    static const bool accessible = (QAccessible::installFactory(driveComboAccessible), true);
    Q_UNUSED(accessible);
    connect(this, &QComboBox::activated, this, &TDriveComboBox::driveChosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!view()->isVisible())
            showChoiceInList();
    });
    m_drives = mountedDrives();
    m_places = applicationPlaces();
    showChoices();
}

void TDriveComboBox::setDrives(const QList<Drive>& drives) {
    m_drives = drives;
    showChoices();
}

// The drives, then the places; each item's data is the folder it leads to. Two places may read
// the same (the system's and the user's Flatpak applications): their folders tell them apart.
void TDriveComboBox::showChoices() {
    clear();
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const Drive& drive : m_drives)
        addItem(driveIcon, displayText(drive), drive.mountPoint);
    const QIcon placeIcon =
        QIcon::fromTheme(QStringLiteral("applications-other"), style()->standardIcon(QStyle::SP_DirIcon));
    for (const ApplicationPlace& place : m_places) {
        addItem(placeIcon, place.name, place.directory);
        setItemData(count() - 1, place.directory, Qt::AccessibleDescriptionRole);
        setItemData(count() - 1, place.directory, Qt::ToolTipRole);
    }
    if (m_dirList)
        followDirectory(m_dirList->directory());
}

// A key that changes the choice of the closed list says the new choice.
void TDriveComboBox::keyPressEvent(QKeyEvent* event) {
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before && !view()->isVisible())
        reportChoice(*this);
}

// Qt takes the choice from the list's current item once the list is hidden.
void TDriveComboBox::hidePopup() {
    QComboBox::hidePopup();
    QMetaObject::invokeMethod(this, &TDriveComboBox::showChoiceInList, Qt::QueuedConnection);
}

// The closed list of choices has the choice as its one selected item, and no current item, which
// Qt would report as focused.
void TDriveComboBox::showChoiceInList() {
    QItemSelectionModel* selection = view()->selectionModel();
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    selection->select(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                      QItemSelectionModel::ClearAndSelect);
}

void TDriveComboBox::setDirList(TDirectoryListBox* dirList) {
    if (m_dirList)
        disconnect(m_dirList, nullptr, this, nullptr);
    m_dirList = dirList;
    m_dirList->m_driveCombo = this;
    connect(m_dirList, &TDirectoryListBox::directoryChanged, this, &TDriveComboBox::followDirectory);
    m_dirList->showChain();
    followDirectory(m_dirList->directory());
}

QString TDriveComboBox::mountPointOf(const QString& path) const {
    QString best;
    for (const Drive& drive : m_drives)
        if ((drive.mountPoint == Root || isUnder(path, drive.mountPoint)) &&
            drive.mountPoint.size() > best.size())
            best = drive.mountPoint;
    return best.isEmpty() ? Root : best;
}

void TDriveComboBox::driveChosen(int index) {
    if (!m_dirList || index < 0)
        return;
    handled([&] {
        const QString folder = itemData(index).toString();
        if (index >= m_drives.size()) {
            m_dirList->setDirectory(folder);
            return;
        }
        const QString last = lastVisited.value(folder);
        m_dirList->setDirectory(!last.isEmpty() && directoryProblem(last).isEmpty() ? last : folder);
    });
    // A drive that could not be entered leaves the list showing the drive it is on.
    followDirectory(m_dirList->directory());
}

// Shows the place that holds the directory, else its drive. A directory in a place is no visit of
// the drive it lies on: choosing that drive after the place leaves the place.
void TDriveComboBox::followDirectory(const QString& directory) {
    const QString mountPoint = mountPointOf(directory);
    if (const ApplicationPlace* place = placeHolding(m_places, directory)) {
        setCurrentIndex(int(m_drives.size() + (place - m_places.constData())));
        return;
    }
    lastVisited.insert(mountPoint, directory);
    setCurrentIndex(findData(mountPoint)); // the drives come first
}
