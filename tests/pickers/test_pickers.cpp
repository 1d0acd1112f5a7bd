/*
 * Drives the linked drive, directory and file lists over a real directory tree, made afresh for
 * each test row, and checks what they show, what FileName gives and where the process's current
 * directory ends up. A written file name, a change of directory, a key or a click starts an
 * action; directory() and FileName() answer at once, while the rows arrive later through the event
 * loop, so tests wait for the listing before they read rows. Masks and mount tables are checked as
 * plain functions from data rows. The current directory, the XDG variables, the icon theme and the
 * listing counters belong to the whole process, so tests undo their changes or compare differences
 * of the counters.
 */
#include "config/appcfg.h"
#include "pickers/applicationplaces.h"
#include "pickers/directorylistbox.h"
#include "pickers/drivecombobox.h"
#include "pickers/filelistbox.h"
#include "store/error.h"
#include "testsupport.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Upper case with a blank after each semicolon: matching ignores case, so it takes game.exe too,
// and mask() has to give back this very text, blanks included.
const QString ProgramMask = QStringLiteral("*.EXE; *.COM; *.BAT; *.PIF");

void makeFile(const QString& path, QFile::Permissions permissions) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("#!/bin/sh\n");
    file.close();
    // Set after writing, since tool.sh gets no write permission at all. Unlike a mode given when a
    // file is created, these bits are not reduced by the umask.
    QVERIFY(file.setPermissions(permissions));
}

// Gives the file or directory names of the rows, not what they display: a desktop entry shown as
// "Red" in its place is still "red.desktop" here.
QStringList texts(const PickerList& list) {
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.text(row));
    return result;
}

// The depth of each row, 0 for the start of the chain. In progs the rows give 0, 1, 2, 2, 2: the
// drive, progs itself and its three subdirectories.
QList<int> levels(const PickerList& list) {
    QList<int> result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.level(row));
    return result;
}

// Whether the list's listing is complete within a few seconds.
bool listed(const PickerList& list) {
    // Waiting has to run the event loop, because the listing starts and reports through it; a
    // plain sleep would never see the end. A list that is already complete returns true without
    // delay.
    return QTest::qWaitFor([&] { return !list.isListing(); }, 5000);
}

QString currentText(const PickerList& list) {
    return list.text(list.currentIndex().row());
}

// The rectangle is in the viewport's coordinates, so a click at its centre must be sent to
// viewport() and a grab of the viewport can be compared with it directly.
QRect itemRect(const PickerList& list, const QString& text) {
    return list.visualRect(list.model()->index(list.row(text), 0));
}

// The three pickers linked as the application dialog links them, over the drives given.
struct Pickers {
    // Drives and mask are set before the links are made, so that whatever linking starts already
    // works with both. The lists begin in the process's current directory, which
    // currentDirectoryFollowsPickers relies on.
    explicit Pickers(const QList<Drive>& drives) {
        drive.setDrives(drives);
        files.setMask(ProgramMask);
        drive.setDirList(&directories);
        directories.setFileList(&files);
    }
    // Moves to `directory` and waits until both lists show it.
    bool moveTo(const QString& directory) {
        directories.setDirectory(directory);
        // Both waits are needed, as each list has its own isListing(). If the first one times out,
        // the second is skipped.
        return listed(directories) && listed(files);
    }
    // Members are destroyed in reverse order: the file list goes before the directory list linked
    // to it, and that one before the drive list. fileListOutlivesDirectoryList covers the opposite
    // order of the first two.
    TDriveComboBox drive;
    TDirectoryListBox directories;
    TFileListBox files;
};

// The places of installed applications under `root`: the user's data folder at root/home, the
// system's data folders below root as a desktop with Flatpak and Snap lists them, for as long as
// the guard lives.
auto placesUnder(const QString& root) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/home"));
    QStringList system;
    // The order matters: places are offered in the order of the data directories, so moving a
    // folder here changes the order that applicationPlacesThatExist expects.
    for (const char* folder : {"/home/flatpak/exports/share", "/var/lib/flatpak/exports/share",
                               "/usr/local/share", "/usr/share", "/var/lib/snapd/desktop"})
        system << root + folder;
    // XDG_DATA_DIRS separates its folders with colons, so the root itself must not contain one.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system.join(':')));
    // The caller has to keep the result in a named variable. A discarded one would unset the
    // variables again before the test uses them.
    return qScopeGuard([] {
        qunsetenv("XDG_DATA_DIRS");
        qunsetenv("XDG_DATA_HOME");
    });
}

// Each of these starts with a slash and is appended to the root as it stands. They are the data
// folders set by placesUnder() with "/applications" added, and must change together with them.
const QString SystemApplications = QStringLiteral("/usr/share/applications");
const QString LocalApplications = QStringLiteral("/usr/local/share/applications");
const QString UserApplications = QStringLiteral("/home/applications");
const QString SystemFlatpaks = QStringLiteral("/var/lib/flatpak/exports/share/applications");
const QString UserFlatpaks = QStringLiteral("/home/flatpak/exports/share/applications");
const QString Snaps = QStringLiteral("/var/lib/snapd/desktop/applications");

} // namespace

class TestPickers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this one once before the tests, init() and cleanup() around each data row, and
    // a slot ending in _data to supply the rows of the test it is named after.
    void initTestCase();
    void init();
    void cleanup();

    void fileListShowsProgramFiles();
    void maskPatterns_data();
    void maskPatterns();
    void maskMatches_data();
    void maskMatches();
    void directoryListShowsChainAndSubdirectories();
    void fileNameAfterPickAndChangeOfDirectory();
    void keyboardAlone();
    void writeExistingFile_data();
    void writeExistingFile();
    void writeEmptyOrSamePathChangesNothing();
    void writeMissingFile();
    void writeUnenterableDirectory_data();
    void writeUnenterableDirectory();
    void currentDirectoryFollowsPickers();
    void drivesFromMountInfo();
    void choosingDriveReturnsWhereItWasLeft();
    void choosingUnenterableDriveStaysPut();
    void oneListingPerChange();
    void largeDirectoryListedInBackground();
    void abandonedListingStopsReading();
    void oddEntriesLeftOut();
    void directoryGoneOrUnreadable();
    void directoryEntriesTellTheirPlace();
    void fileListOutlivesDirectoryList();
    void applicationPlacesThatExist_data();
    void applicationPlacesThatExist();
    void placeShowsEntriesWithTheirIcons();
    void entryIconsDrawnAtRowSize_data();
    void entryIconsDrawnAtRowSize();

private:
    // Usable only between init() and cleanup(), while the tree exists. A trailing slash in
    // `relative` is kept, which oddEntriesLeftOut needs to append raw names.
    QString path(const QString& relative) const { return m_tree->path() + QLatin1Char('/') + relative; }
    // With the tree as a drive of its own, chains start at the tree and not at "/", so the
    // expected rows do not depend on where temporary directories lie. Paths in the tree lie on
    // both drives, and the deeper mount point wins. Tests also rely on its index being 1.
    QList<Drive> testDrives() const {
        return {Drive{QStringLiteral("/"), {}}, Drive{m_tree->path(), "TEST"}};
    }

    // Pickers change the current directory of the process, so cleanup() needs somewhere outside
    // the tree to return to.
    QString m_startDirectory;
    // Held by pointer so that each row gets a new one; destroying it removes the directory from
    // disk.
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<TemporaryConfig> m_config;
};

void TestPickers::initTestCase() {
    m_startDirectory = QDir::currentPath();
}

// progs/ holds programs of every kind, files that are none, hidden entries and a locked directory.
void TestPickers::init() {
    m_config = std::make_unique<TemporaryConfig>();
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tree->isValid());
    // Mode 0644, and 0755 for `executable`. A plain file is listed only if the mask takes it or it
    // is a desktop entry, while an execute bit is enough by itself.
    const QFile::Permissions plain =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions executable = plain | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QDir tree(m_tree->path());
    for (const char* directory :
         {"progs/sub", "progs/.secret", "progs/Archive", "progs/locked", "empty", "a/deep"})
        QVERIFY(tree.mkpath(QLatin1String(directory)));
    makeFile(path("progs/run"), executable);
    // Mode 0500: the owner's execute bit alone makes it a program.
    makeFile(path("progs/tool.sh"), QFile::ExeOwner | QFile::ReadOwner);
    // These four get in by the mask alone, in spite of their mixed letter case, as none has an
    // execute bit.
    makeFile(path("progs/SETUP.EXE"), plain);
    makeFile(path("progs/game.exe"), plain);
    makeFile(path("progs/Cmd.Com"), plain);
    makeFile(path("progs/start.bat"), plain);
    makeFile(path("progs/notes.txt"), plain);
    // Desktop entries are listed whatever the mask says, and their suffix may be in any case. The
    // two names after them, "desktop" without a dot and "old.desktop.bak" with another last
    // suffix, must not pass for one.
    makeFile(path("progs/org.gnome.Maps.desktop"), plain);
    makeFile(path("progs/Viewer.DESKTOP"), plain);
    makeFile(path("progs/desktop"), plain);
    makeFile(path("progs/old.desktop.bak"), plain);
    // One hidden file is executable and the other fits the mask, so only the leading dot can keep
    // them off the list.
    makeFile(path("progs/.hidden"), executable);
    makeFile(path("progs/.hidden.exe"), plain);
    makeFile(path("progs/sub/inner"), executable);
    // Mode 0: the directory still shows as a row of progs, since that needs only rights on its
    // parent, but it cannot be entered or read, except by the superuser.
    QVERIFY(QFile::setPermissions(path("progs/locked"), {}));
}

void TestPickers::cleanup() {
    // Comes before the tree is removed, because removing a directory tree means reading each
    // directory in it. It also needs path(), which stops working once m_tree is reset.
    QFile::setPermissions(path("progs/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A test may have left the process inside the tree, which is about to be deleted, so step out
    // first.
    QDir::setCurrent(m_startDirectory);
    m_tree.reset();
    m_config.reset();
}

void TestPickers::fileListShowsProgramFiles() {
    TFileListBox files;
    files.setMask(ProgramMask);
    // The file list also works alone, with no directory list linked to it.
    files.setDirectory(path("progs"));
    QVERIFY(listed(files));
    // Eight of the thirteen files in progs: four by the mask, two by an execute bit and two
    // desktop entries, sorted without regard to letter case, so that "run" comes before
    // "SETUP.EXE".
    QCOMPARE(texts(files), (QStringList{"Cmd.Com", "game.exe", "org.gnome.Maps.desktop", "run", "SETUP.EXE",
                                        "start.bat", "tool.sh", "Viewer.DESKTOP"}));
    QCOMPARE(files.mask(), ProgramMask);
    // Finishing a listing picks nothing: there is no file name until a row becomes current.
    QCOMPARE(files.FileName(), QString());
}

void TestPickers::maskPatterns_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("program files") << ProgramMask << QStringList{"*.EXE", "*.COM", "*.BAT", "*.PIF"};
    QTest::newRow("no blanks") << "*.EXE;*.COM" << QStringList{"*.EXE", "*.COM"};
    // Splitting at the semicolons gives five parts here. Trimmed of blanks and tabs, three of them
    // are empty and are dropped.
    QTest::newRow("empty parts") << " ;*.EXE;; \t*.COM ; " << QStringList{"*.EXE", "*.COM"};
    QTest::newRow("one name") << "notes.txt" << QStringList{"notes.txt"};
}

void TestPickers::maskPatterns() {
    QFETCH(QString, mask);
    QFETCH(QStringList, patterns);
    // The leading :: is needed, because inside the class the name means this test slot and not the
    // function under test.
    QCOMPARE(::maskPatterns(mask), patterns);
}

void TestPickers::maskMatches_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("suffix, other case") << ProgramMask << "setup.exe" << true;
    // A pattern has to cover the whole name: "*.EXE" finds ".exe" inside this one, but ".txt" is
    // left over.
    QTest::newRow("suffix, not at the end") << ProgramMask << "setup.exe.txt" << false;
    QTest::newRow("star at the end, empty run") << "set*"
                                                << "set" << true;
    QTest::newRow("star at the end, longer run") << "set*"
                                                 << "setup" << true;
    QTest::newRow("two stars, empty runs") << "a*b*"
                                           << "ab" << true;
    // The star cannot settle for the first "b": "bc" fails there against "bx". It has to go back
    // and take "bx", which leaves "bc" to match the end.
    QTest::newRow("star in the middle, going back") << "a*bc"
                                                    << "abxbc" << true;
    QTest::newRow("question mark, one character") << "?.C"
                                                  << "x.c" << true;
    QTest::newRow("question mark, not two") << "?.C"
                                            << "xy.c" << false;
    QTest::newRow("question mark after star") << "*.E?E"
                                              << "a.exe" << true;
    // A pattern without wildcards must equal the whole name, again apart from letter case.
    QTest::newRow("second pattern") << "*.COM;notes"
                                    << "NOTES" << true;
    // Nothing but separators and blanks leaves no patterns, and that matches no name; it does not
    // stand for every name.
    QTest::newRow("no pattern") << " ; "
                                << "anything" << false;
}

void TestPickers::maskMatches() {
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    // FileMask knows the patterns only. Execute bits and desktop entries are a matter for the file
    // list.
    QCOMPARE(FileMask(mask).matches(name), matches);
}

void TestPickers::directoryListShowsChainAndSubdirectories() {
    Pickers pickers(testDrives());
    QVERIFY(pickers.moveTo(path("progs")));
    // The chain starts with the drive's full mount point, goes on with the bare name of each
    // directory down to the current one, and the subdirectories follow. The hidden .secret is
    // missing; locked is there although it cannot be entered.
    QCOMPARE(texts(pickers.directories), (QStringList{m_tree->path(), "progs", "Archive", "locked", "sub"}));
    QCOMPARE(levels(pickers.directories), (QList<int>{0, 1, 2, 2, 2}));
    QCOMPARE(currentText(pickers.directories), QString("progs"));

    // Without a drive of its own, the chain starts at the root file system.
    TDirectoryListBox alone;
    alone.setDirectory(path("a/deep"));
    QVERIFY(listed(alone));
    const QStringList chain = texts(alone);
    QCOMPARE(chain.first(), QString("/"));
    QCOMPARE(chain.last(), QString("deep"));
    // a/deep has no subdirectories, so the chain is all there is and the last level equals the
    // last row number. In a chain of five rows that would be level 4.
    QCOMPARE(levels(alone).last(), int(chain.size() - 1));
}

void TestPickers::fileNameAfterPickAndChangeOfDirectory() {
    Pickers pickers(testDrives());
    QVERIFY(pickers.moveTo(path("progs")));
    QCOMPARE(pickers.files.directory(), path("progs"));
    QCOMPARE(pickers.files.FileName(), QString());

    QTest::mouseClick(pickers.files.viewport(), Qt::LeftButton, {}, itemRect(pickers.files, "run").center());
    QCOMPARE(pickers.files.FileName(), path("progs/run"));

    // Leaving the directory drops the pick: "run" must not reappear as a file of progs/sub.
    QVERIFY(pickers.moveTo(path("progs/sub")));
    QCOMPARE(texts(pickers.files), QStringList{"inner"});
    QCOMPARE(pickers.files.FileName(), QString());

    // A drive's root gets no second "/".
    QVERIFY(pickers.moveTo(QStringLiteral("/")));
    pickers.files.setCurrentRow(0);
    // What lies in "/" depends on the machine, and it may hold no program files at all, so the
    // name is checked only if there is a row to pick.
    if (pickers.files.count() > 0)
        QCOMPARE(pickers.files.FileName(), "/" + pickers.files.text(0));
}

void TestPickers::keyboardAlone() {
    Pickers pickers(testDrives());
    QVERIFY(pickers.moveTo(path("progs")));
    // Type-ahead finds "sub", Enter opens it.
    QTest::keyClicks(&pickers.directories, "su");
    QCOMPARE(currentText(pickers.directories), QString("sub"));
    // Type-ahead only moved the current row; the directory changes with this key.
    QTest::keyClick(&pickers.directories, Qt::Key_Return);
    QCOMPARE(pickers.directories.directory(), path("progs/sub"));
    // directory() has already changed, but the rows have not. The next key must act on the new
    // ones, where "sub" is current and its parent "progs" is the row above.
    QVERIFY(listed(pickers.directories));
    // Up to the parent and Enter goes back.
    QTest::keyClick(&pickers.directories, Qt::Key_Up);
    // Key_Enter is the key of the number pad, Key_Return the main one; the test uses each once, as
    // both must open a directory.
    QTest::keyClick(&pickers.directories, Qt::Key_Enter);
    QCOMPARE(pickers.directories.directory(), path("progs"));
    QVERIFY(listed(pickers.files));

    QTest::keyClick(&pickers.files, Qt::Key_Down);
    // Lower-case letters find "SETUP.EXE", and moving the current row by keyboard is enough to set
    // FileName.
    QTest::keyClicks(&pickers.files, "se");
    QCOMPARE(pickers.files.FileName(), path("progs/SETUP.EXE"));
}

void TestPickers::writeExistingFile_data() {
    QTest::addColumn<QString>("file");
    // The mask expected after the file is written, not one set beforehand.
    QTest::addColumn<QString>("mask");
    QTest::newRow("listed") << "progs/SETUP.EXE" << ProgramMask;
    QTest::newRow("executable") << "progs/sub/inner" << ProgramMask;
    // A file that the list would not show under its present mask replaces the mask with its own
    // name, so that it can be listed and selected. This holds for hidden files too.
    QTest::newRow("not a program") << "progs/notes.txt"
                                   << "notes.txt";
    QTest::newRow("hidden") << "progs/.hidden"
                            << ".hidden";
}

void TestPickers::writeExistingFile() {
    QFETCH(QString, file);
    QFETCH(QString, mask);
    Pickers pickers(testDrives());
    // Start in a directory that none of the rows use, so that the directory, the drive list and
    // the current directory all have to follow the file.
    QVERIFY(pickers.moveTo(path("a/deep")));
    pickers.files.setFileName(path(file));
    // Checked before and after the listing: the written name counts from the start, and must
    // survive the moment when the rows arrive and the file is selected among them.
    QCOMPARE(pickers.files.FileName(), path(file));
    QVERIFY(listed(pickers.files));
    QCOMPARE(pickers.files.FileName(), path(file));
    QCOMPARE(currentText(pickers.files), QFileInfo(path(file)).fileName());
    QCOMPARE(pickers.files.mask(), mask);
    const QString directory = QFileInfo(path(file)).path();
    QCOMPARE(pickers.directories.directory(), directory);
    QCOMPARE(pickers.drive.currentData().toString(), m_tree->path());
    QCOMPARE(QDir::currentPath(), directory);
}

void TestPickers::writeEmptyOrSamePathChangesNothing() {
    Pickers pickers(testDrives());
    pickers.files.setFileName(path("progs/run"));
    QVERIFY(listed(pickers.files));
    // Made after the listing and executable, so that a second reading of progs would show it. Its
    // absence below proves that the old rows are still in use.
    makeFile(path("progs/later"), QFile::ReadOwner | QFile::ExeOwner);

    const int listings = DirectoryLister::listingsStarted();
    // An empty name is ignored; it does not clear the pick.
    pickers.files.setFileName(QString());
    pickers.files.setFileName(path("progs/run"));
    QCOMPARE(pickers.files.FileName(), path("progs/run"));
    QVERIFY2(!pickers.files.isListing(), "the list is read again");
    // A listing that had started and already ended would pass the check of isListing(), but it
    // would still show in this count.
    QCOMPARE(DirectoryLister::listingsStarted(), listings);
    QCOMPARE(pickers.files.row("later"), -1);

    // Letter case names another file here.
    makeFile(path("progs/RUN"), QFile::ReadOwner | QFile::ExeOwner);
    // The rows read earlier hold "run" but not "RUN". A comparison that ignored case would take
    // this for the file already picked and change nothing.
    pickers.files.setFileName(path("progs/RUN"));
    QCOMPARE(pickers.files.FileName(), path("progs/RUN"));
}

void TestPickers::writeMissingFile() {
    Pickers pickers(testDrives());
    pickers.files.setFileName(path("progs/run"));
    const QString missing = path("a/deep/gone.exe");
    try {
        pickers.files.setFileName(missing);
        QFAIL("no error raised");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), "Invalid file name - " + missing);
    }
    // The directory is entered before the file is found missing, so the pickers end up in a/deep
    // with nothing picked, and the earlier "run" is gone.
    QCOMPARE(pickers.directories.directory(), path("a/deep"));
    QCOMPARE(pickers.files.directory(), path("a/deep"));
    QCOMPARE(pickers.files.FileName(), QString());
}

void TestPickers::writeUnenterableDirectory_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("needsPermissions");
    // The parent of the written file is itself a plain file here. The reasons are the system's
    // English texts for ENOTDIR, ENOENT and EACCES.
    QTest::newRow("file as directory") << "progs/notes.txt"
                                       << "Not a directory" << false;
    QTest::newRow("missing directory") << "nowhere"
                                       << "No such file or directory" << false;
    QTest::newRow("no permission") << "progs/locked"
                                   << "Permission denied" << true;
}

void TestPickers::writeUnenterableDirectory() {
    QFETCH(QString, directory);
    QFETCH(QString, reason);
    QFETCH(bool, needsPermissions);
    // Permission bits do not bind the superuser: as root, the row runs with the rights of nobody.
    UnprivilegedRights unprivileged;
    if (needsPermissions && ::geteuid() == 0) {
        // QTemporaryDir makes its directory for the owner alone, so after the change of user even
        // the tree's root would be closed. Mode 0705 lets others in, and it has to be set while
        // the process still has the right to do so.
        QVERIFY(QFile::setPermissions(m_tree->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
        QVERIFY(unprivileged.drop());
    }
    Pickers pickers(testDrives());
    // A valid pick first, so that there is something that the failed write could damage.
    pickers.files.setFileName(path("progs/run"));
    try {
        pickers.files.setFileName(path(directory + "/tool"));
        QFAIL("no error raised");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), QString("Unable to open directory %1: %2").arg(path(directory), reason));
    }
    // Unlike a missing file in a directory that can be entered, a directory that cannot be entered
    // leaves everything as it was: lists, pick and current directory.
    QCOMPARE(pickers.directories.directory(), path("progs"));
    QCOMPARE(pickers.files.FileName(), path("progs/run"));
    QCOMPARE(QDir::currentPath(), path("progs"));
}

void TestPickers::currentDirectoryFollowsPickers() {
    {
        Pickers pickers(testDrives());
        // No wait is needed: the current directory changes together with directory(), before any
        // rows arrive. It is all that passes from these pickers to the next ones, which are built
        // after these are gone.
        pickers.directories.setDirectory(path("progs/sub"));
    }
    Pickers next(testDrives());
    QCOMPARE(next.directories.directory(), path("progs/sub"));
    QCOMPARE(next.files.directory(), path("progs/sub"));
    QCOMPARE(next.drive.currentData().toString(), m_tree->path());
}

void TestPickers::drivesFromMountInfo() {
    // Lines as in /proc/self/mountinfo: the fifth field is the mount point, with a space written
    // as octal \040, and the type and device follow the lone dash. The order is mixed and the last
    // line malformed, so the function has to sort and to skip what it cannot parse.
    const QByteArray table = "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                             "29 28 8:17 / /media/ann/My\\040Stick rw shared:5 - vfat /dev/sdb1 rw\n"
                             "24 28 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
                             "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "30 28 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                             "31 28 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
                             "32 28 8:33 / /run/media/ann/BACKUP rw - ext4 /dev/sdc1 rw\n"
                             "33 28 0:41 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                             "34 30 0:42 / /home/ann/.cache/doc rw - fuse.portal portal rw\n"
                             "35 28 0:43 / /mnt/proc rw - proc proc rw\n"
                             "36 28 0:44 / /tmp rw - tmpfs tmpfs rw\n"
                             "37 30 8:3 / /home rw - ext4 /dev/sda3 rw\n"
                             "garbage line\n";
    // Labels are looked up by device. /dev/sda2 and /dev/sda3 are both mounted on /home, and the
    // name HOMES tells which of them was taken.
    const QHash<QString, QString> labels{{"/dev/sdb1", "My Stick"}, {"/dev/sda3", "HOMES"}};
    // Sorted by mount point. The later mount on /home hides the earlier one, so it appears once,
    // with the later label. /tmp stays although it is a tmpfs, while /run/user/1000 goes;
    // /mnt/proc goes like /proc, so its type counts and not just its path.
    const QList<Drive> expected{{"/", ""},
                                {"/home", "HOMES"},
                                {"/media/ann/My Stick", "My Stick"},
                                {"/run/media/ann/BACKUP", ""},
                                {"/tmp", ""}};
    QCOMPARE(::drivesFromMountInfo(table, labels), expected);

    // This machine's drives start with its root file system.
    QCOMPARE(mountedDrives().first().mountPoint, QString("/"));
}

void TestPickers::choosingDriveReturnsWhereItWasLeft() {
    // All three contain or lie beside each other in one file system, but each counts as a drive
    // because the list says so. "a" is index 1 and "progs" index 2, one key press apart.
    const QList<Drive> drives{{"/", ""}, {path("a"), "A"}, {path("progs"), "P"}};
    Pickers pickers(drives);
    pickers.directories.setDirectory(path("a/deep"));
    QCOMPARE(pickers.drive.currentIndex(), 1);
    QCOMPARE(texts(pickers.directories).first(), path("a"));

    // Down chooses the next drive, never visited: its mount point.
    QTest::keyClick(&pickers.drive, Qt::Key_Down);
    QCOMPARE(pickers.directories.directory(), path("progs"));
    QCOMPARE(pickers.files.directory(), path("progs"));
    QCOMPARE(QDir::currentPath(), path("progs"));

    QTest::keyClick(&pickers.drive, Qt::Key_Up);
    // Back on the first drive, the list returns to a/deep, where it was left, and not to the mount
    // point "a".
    QCOMPARE(pickers.directories.directory(), path("a/deep"));
}

void TestPickers::choosingUnenterableDriveStaysPut() {
    // A plain file as mount point cannot be entered by any user, so this also fails for the
    // superuser, as a missing permission would not.
    const QList<Drive> drives{{"/", ""}, {path("a"), "A"}, {path("progs/notes.txt"), "BROKEN"}};
    Pickers pickers(drives);
    pickers.directories.setDirectory(path("a/deep"));
    QString shown;
    // Has to be arranged before the key press, because the modal message box holds up that call
    // until it is closed.
    answerNextModal([&](QWidget* box) {
        shown = messageText(box);
        box->close();
    });
    QTest::keyClick(&pickers.drive, Qt::Key_Down);
    QCOMPARE(shown, QString("Unable to open directory %1: Not a directory.").arg(path("progs/notes.txt")));
    QCOMPARE(pickers.directories.directory(), path("a/deep"));
    // The key had moved the drive list on to index 2; it has to return to the drive that the
    // directory list still shows.
    QCOMPARE(pickers.drive.currentIndex(), 1);
}

// Building and linking the dialog's lists, writing FileName and a change of mask never list a
// directory twice.
void TestPickers::oneListingPerChange() {
    QVERIFY(QDir::setCurrent(path("progs")));
    // The counter covers the whole process and is never set back here, so only differences from
    // this value mean anything.
    const int before = DirectoryLister::listingsStarted();
    TAppSelectForm dialog;
    // The lists are found by their object names, which therefore must stay as they are in the
    // dialog.
    auto* files = dialog.findChild<TFileListBox*>(QStringLiteral("LBFilename"));
    auto* directories = dialog.findChild<TDirectoryListBox*>(QStringLiteral("LBDirectory"));
    QVERIFY(listed(*files) && listed(*directories));
    // One listing serves both lists, since files and subdirectories are found in the same pass.
    QCOMPARE(DirectoryLister::listingsStarted() - before, 1);
    QCOMPARE(texts(*files).size(), 8);
    QCOMPARE(texts(*directories).last(), QString("sub"));

    dialog.setFileName(path("progs/sub/inner"));
    QVERIFY(listed(*files));
    QCOMPARE(DirectoryLister::listingsStarted() - before, 2);
    QCOMPARE(dialog.fileName(), path("progs/sub/inner"));

    // Another directory and another mask at once: still one listing.
    dialog.setFileName(path("progs/notes.txt"));
    QVERIFY(listed(*files));
    QCOMPARE(DirectoryLister::listingsStarted() - before, 3);
    // The mask is now "notes.txt", so the four files that got in by the program mask are gone.
    // Programs by execute bit and desktop entries stay, which makes five rows.
    QCOMPARE(texts(*files),
             (QStringList{"notes.txt", "org.gnome.Maps.desktop", "run", "tool.sh", "Viewer.DESKTOP"}));
    QCOMPARE(dialog.fileName(), path("progs/notes.txt"));

    // A new mask is applied to what was listed.
    files->setMask(ProgramMask);
    // No wait: the listing keeps the entries that the last mask left out, so the four files come
    // back at once without reading the disk.
    QVERIFY(!files->isListing());
    QCOMPARE(DirectoryLister::listingsStarted() - before, 3);
    QCOMPARE(texts(*files).size(), 8);
}

// A directory too large to list at once fills in the background; a file written meanwhile is
// FileName at once and selected once it is listed.
void TestPickers::largeDirectoryListedInBackground() {
    QVERIFY(QDir(m_tree->path()).mkpath("big/sub"));
    for (int i = 0; i < 3000; ++i) {
        // Padded to four digits, so that the order of names is also the order of numbers:
        // file-0000 first, file-2990 after file-2980.
        const QByteArray name = QFile::encodeName(path(QString("big/file-%1").arg(i, 4, 10, QChar('0'))));
        // Each tenth file is executable, from 0 to 2990. That is 300 of the 3000, and the others
        // fit neither the mask nor any other rule.
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, i % 10 ? 0644 : 0755);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    Pickers pickers(testDrives());
    pickers.files.setFileName(path("big/file-2990"));
    QCOMPARE(pickers.files.FileName(), path("big/file-2990"));
    // Makes sure that the checks before the listing's end really run before its end, or the test
    // would prove nothing about the background.
    QVERIFY(pickers.files.isListing());
    QVERIFY(listed(pickers.files) && listed(pickers.directories));
    const QStringList shown = texts(pickers.files);
    QCOMPARE(shown.size(), 300);
    QCOMPARE(shown.first(), QString("file-0000"));
    QCOMPARE(shown.last(), QString("file-2990"));
    QCOMPARE(currentText(pickers.files), QString("file-2990"));
    QCOMPARE(pickers.files.FileName(), path("big/file-2990"));
    QCOMPARE(texts(pickers.directories).last(), QString("sub"));

    // A move while the large directory is read abandons that listing: what it found never shows.
    pickers.directories.setDirectory(path("big"));
    QCoreApplication::processEvents(); // the worker starts
    QVERIFY(pickers.moveTo(path("progs/sub")));
    QCOMPARE(texts(pickers.files), QStringList{"inner"});
    // Gives a late result of the abandoned listing time to arrive. The same check before and after
    // the pause shows that it is dropped and does not replace the rows of progs/sub.
    QTest::qWait(300);
    QCOMPARE(texts(pickers.files), QStringList{"inner"});
    QCOMPARE(pickers.files.directory(), path("progs/sub"));
}

// A listing left for another directory stops reading: a worker that went on would keep the disk
// and a core busy for nothing, for long in a directory of many entries.
void TestPickers::abandonedListingStopsReading() {
    constexpr int Entries = 100000;
    QVERIFY(QDir(m_tree->path()).mkpath("huge"));
    const QByteArray huge = QFile::encodeName(path("huge"));
    const int directory = ::open(huge.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(directory >= 0);
    for (int i = 0; i < Entries; ++i) {
        // Opened relative to the directory's descriptor, so the system does not walk the full path
        // again for each of the 100000 files.
        const int fd =
            ::openat(directory, QByteArray::number(i).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    ::close(directory);
    // Counts over all listers of the process, hence the difference below.
    const qint64 before = DirectoryLister::entriesRead();
    {
        DirectoryLister lister;
        lister.request(path("huge"));
        QCoreApplication::processEvents(); // the first batch is read here, the rest on a worker
        QVERIFY(lister.busy());
        // The new request takes the place of the first while its worker is still reading.
        lister.request(path("progs"));
        QCoreApplication::processEvents();
    }
    // Listings read on the global thread pool. Only when it is idle is the counter final; the
    // lister is already destroyed at this point.
    QThreadPool::globalInstance()->waitForDone();
    // A worker that read on to the end would bring the difference to 100000 or more. The limit of
    // 50000 leaves room for what it reads before it notices the new request, and for the few
    // entries of progs.
    QVERIFY2(DirectoryLister::entriesRead() - before < Entries / 2,
             qPrintable(QString::number(DirectoryLister::entriesRead() - before)));
}

// Special files are never opened (a FIFO would block the listing for good), and entries that
// cannot be listed faithfully are left out: links in a loop or to nowhere, names that are not
// text. Links to files and directories are listed as what they lead to.
void TestPickers::oddEntriesLeftOut() {
    QVERIFY(QDir(m_tree->path()).mkpath("odd"));
    // Works on bytes, because a name holding the byte 0xff is not valid UTF-8 and would not
    // survive a QString. In the literals the hex escape ends only at a character that is no hex
    // digit, here "-" or ".".
    const auto native = [&](const QByteArray& name) { return QFile::encodeName(path("odd/")) + name; };
    // The name fits the mask and the mode has execute bits, so nothing but its being a FIFO keeps
    // it out. The same goes for the link to it.
    QCOMPARE(::mkfifo(native("pipe.exe").constData(), 0755), 0);
    QCOMPARE(::symlink("pipe.exe", native("pipe-link").constData()), 0);
    // One link that leads to itself, then two that lead to each other: following them never
    // reaches a file.
    QCOMPARE(::symlink("loop", native("loop").constData()), 0);
    QCOMPARE(::symlink("pong", native("ping").constData()), 0);
    QCOMPARE(::symlink("ping", native("pong").constData()), 0);
    QCOMPARE(::symlink("nowhere", native("dangling.exe").constData()), 0);
    // A relative target counts from the directory of the link, so this is the tree's progs, and
    // the link belongs among the subdirectories.
    QCOMPARE(::symlink("../progs", native("progs-link").constData()), 0);
    QCOMPARE(::mkdir(native("bad\xff-dir").constData(), 0755), 0);
    const int bad = ::open(native("bad\xff.exe").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0755);
    QVERIFY(bad >= 0);
    ::close(bad);
    makeFile(path("odd/real"), QFile::ReadOwner | QFile::ExeOwner);
    // Listed under its own name, as a program, because the file it leads to is executable.
    QCOMPARE(::symlink("real", native("alias").constData()), 0);

    Pickers pickers(testDrives());
    QVERIFY(pickers.moveTo(path("odd")));
    QCOMPARE(texts(pickers.files), (QStringList{"alias", "real"}));
    // The first two rows are the chain, the tree and odd; the rest must be the one link to a
    // directory.
    QCOMPARE(texts(pickers.directories).mid(2), QStringList{"progs-link"});
    // Qt cannot remove what it cannot name.
    QCOMPARE(::rmdir(native("bad\xff-dir").constData()), 0);
    QCOMPARE(::unlink(native("bad\xff.exe").constData()), 0);
}

void TestPickers::directoryGoneOrUnreadable() {
    // Removed before it is listed: both lists are empty below the chain.
    QVERIFY(QDir(m_tree->path()).mkpath("doomed/inner"));
    Pickers pickers(testDrives());
    // The directory is entered here but read only once events run, so removing it on the next line
    // comes before the reading.
    pickers.directories.setDirectory(path("doomed"));
    QVERIFY(QDir(path("doomed")).removeRecursively());
    QVERIFY(listed(pickers.directories) && listed(pickers.files));
    QCOMPARE(pickers.files.count(), 0);
    QCOMPARE(texts(pickers.directories), (QStringList{m_tree->path(), "doomed"}));

    // Removed while a worker reads it: the listing ends with what it found.
    QVERIFY(QDir(m_tree->path()).mkpath("vanishing"));
    for (int i = 0; i < 5000; ++i)
        QVERIFY(QDir(path("vanishing")).mkdir(QString::number(i)));
    pickers.directories.setDirectory(path("vanishing"));
    QCoreApplication::processEvents();
    QVERIFY(QDir(path("vanishing")).removeRecursively());
    QVERIFY(listed(pickers.directories) && listed(pickers.files));
    // At most the two rows of the chain and all 5000 subdirectories. How many the worker found
    // before they vanished depends on timing, so only the upper bound is certain.
    QVERIFY(pickers.directories.count() <= 5002);

    if (::geteuid() == 0)
        QSKIP("permission bits do not bind the superuser");
    // The lister is used directly, since the pickers refuse to enter a locked directory and would
    // never ask for it.
    DirectoryLister lister;
    SharedContents contents;
    QObject::connect(&lister, &DirectoryLister::listed, &lister,
                     [&](const SharedContents& c) { contents = c; });
    lister.request(path("progs/locked"));
    // The pointer is null until the signal arrives, and a failed listing must send it too, with
    // the error number and two empty lists. Otherwise a list would wait for ever.
    QVERIFY(QTest::qWaitFor([&] { return bool(contents); }, 5000));
    QCOMPARE(contents->error, EACCES);
    QVERIFY(contents->files.isEmpty() && contents->subdirectories.isEmpty());
}

// Screen readers learn from each entry whether it is a parent folder, the current one or a
// subfolder; an entry's Press action enters its directory, Toggle selects it.
void TestPickers::directoryEntriesTellTheirPlace() {
    Pickers pickers(testDrives());
    QVERIFY(pickers.moveTo(path("progs")));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&pickers.directories);
    QVERIFY(list);
    QStringList names, descriptions;
    // One child a row, in the order of the rows, so child 1 is "progs" and child 4 is "sub".
    for (int i = 0; i < list->childCount(); ++i) {
        names.append(list->child(i)->text(QAccessible::Name));
        descriptions.append(list->child(i)->text(QAccessible::Description));
    }
    QCOMPARE(names, (QStringList{m_tree->path(), "progs", "Archive", "locked", "sub"}));
    // The spoken levels count from 1, one more than level(): the drive is level 1 here and 0
    // there.
    QCOMPARE(descriptions, (QStringList{"parent folder, level 1", "current folder, level 2",
                                        "subfolder, level 3", "subfolder, level 3", "subfolder, level 3"}));
    QVERIFY(list->child(1)->state().selected);

    QAccessibleActionInterface* sub = list->child(4)->actionInterface();
    QVERIFY(sub);
    QCOMPARE(sub->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                              QAccessibleActionInterface::toggleAction()}));
    // Toggle moves only the current row; the directory stays until Press, which does the work of
    // Enter.
    sub->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(currentText(pickers.directories), QString("sub"));
    QCOMPARE(pickers.directories.directory(), path("progs"));
    sub->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pickers.directories.directory(), path("progs/sub"));
    QVERIFY(listed(pickers.files));
    QCOMPARE(texts(pickers.files), QStringList{"inner"});
    // The same interface now reports the new rows: the tree, progs and sub, which has no
    // subdirectories. The former child 4 no longer exists, so the entry is fetched anew as child
    // 2.
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(2)->text(QAccessible::Name), QString("sub"));
    QCOMPARE(list->child(2)->text(QAccessible::Description), QString("current folder, level 3"));
}

void TestPickers::fileListOutlivesDirectoryList() {
    TFileListBox files;
    {
        TDirectoryListBox directories;
        directories.setFileList(&files);
        // The directory list has to be destroyed in the middle of a listing, which is when the
        // file list could be left waiting for a result that never comes.
        QVERIFY(directories.isListing());
    }
    files.setDirectory(path("progs/sub"));
    QVERIFY(listed(files));
    QCOMPARE(texts(files), QStringList{"inner"});
}

void TestPickers::applicationPlacesThatExist_data() {
    QTest::addColumn<QStringList>("folders"); // made under the root; a name ending in "*" as a file
    // The labels in the order expected. Different folders can share one: /usr/local/share and
    // /usr/share both give "Applications".
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("the system's") << QStringList{SystemApplications} << QStringList{"Applications"};
    // In the order of the data directories, as GIO finds entries.
    QTest::newRow("all") << QStringList{Snaps,
                                        UserFlatpaks,
                                        SystemFlatpaks,
                                        UserApplications,
                                        SystemApplications,
                                        LocalApplications}
                         << QStringList{"My applications", "Flatpak applications", "Flatpak applications",
                                        "Applications",    "Applications",         "Snap applications"};
    QTest::newRow("a source install's") << QStringList{LocalApplications} << QStringList{"Applications"};
    QTest::newRow("the user's Flatpaks and Snaps")
        << QStringList{UserFlatpaks, Snaps} << QStringList{"Flatpak applications", "Snap applications"};
    QTest::newRow("a file where a folder would be") << QStringList{SystemApplications + "*"} << QStringList{};
}

// After the drives the list offers the places that exist, each telling its folder to screen readers.
void TestPickers::applicationPlacesThatExist() {
    QFETCH(QStringList, folders);
    QFETCH(QStringList, offered);
    const QString root = path("root");
    const auto restore = placesUnder(root);
    for (const QString& folder : folders) {
        if (folder.endsWith('*')) {
            // The "*" is cut off, and a file is put where the place's folder would be. It exists,
            // but is no directory, so it must not be offered.
            QVERIFY(QDir().mkpath(QFileInfo(root + folder.chopped(1)).path()));
            makeFile(root + folder.chopped(1), QFile::ReadOwner | QFile::WriteOwner);
        } else {
            QVERIFY(QDir().mkpath(root + folder));
        }
    }
    // Built only now, since it has to find the variables set and the folders made.
    TDriveComboBox drive;
    // Places follow the drives in the same list, so the place at index i is places()[i - drives].
    // With two drives, index 2 is the first place.
    const int drives = int(drive.drives().size());
    QStringList shown;
    for (int index = drives; index < drive.count(); ++index) {
        shown << drive.itemText(index);
        QCOMPARE(drive.itemData(index, Qt::AccessibleDescriptionRole).toString(),
                 drive.places().at(index - drives).directory);
        // Compared with the canonical root, because the temporary directory may be reached through
        // a link while places hold resolved paths.
        QVERIFY(drive.places().at(index - drives).directory.startsWith(QDir(root).canonicalPath()));
    }
    QCOMPARE(shown, offered);
}

// Choosing a place lists its desktop entries, each with its application's icon; the drive list
// shows the place while the directory list is in it or below it.
void TestPickers::placeShowsEntriesWithTheirIcons() {
    const QString root = path("root");
    const auto restore = placesUnder(root);
    const QString folder = root + UserApplications;
    QVERIFY(QDir().mkpath(folder + "/sub"));
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(root + "/red.png"));
    const auto writeEntry = [&](const QString& name, const QByteArray& lines) {
        QFile entry(folder + '/' + name);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=true\n" + lines);
    };
    writeEntry("red.desktop", "Name=Red\nIcon=" + QFile::encodeName(root) + "/red.png\n");
    writeEntry("plain.desktop", "Name=Plain\n");

    Pickers pickers(testDrives());
    const int place = pickers.drive.findText(QStringLiteral("My applications"));
    QVERIFY(place >= int(pickers.drive.drives().size()));
    // Setting the index in code does not emit activated(), which QComboBox keeps for a choice by
    // the user, so the signal is sent by hand after it.
    pickers.drive.setCurrentIndex(place);
    emit pickers.drive.activated(place);
    QVERIFY(listed(pickers.directories) && listed(pickers.files));
    QCOMPARE(pickers.directories.directory(), QDir(folder).canonicalPath());
    QCOMPARE(texts(pickers.files), QStringList({"plain.desktop", "red.desktop"}));
    // Shown, and read by screen readers, by their Name; picked, by their file.
    const auto shown = [&](const QString& name) {
        // Rows are found by file name, through row(), even where the model displays the entry's
        // Name.
        return pickers.files.model()->index(pickers.files.row(name), 0).data(Qt::DisplayRole).toString();
    };
    QCOMPARE(shown("plain.desktop"), QString("Plain"));
    QCOMPARE(shown("red.desktop"), QString("Red"));
    pickers.files.setCurrentRow(pickers.files.row("red.desktop"));
    QCOMPARE(pickers.files.FileName(), QDir(folder).canonicalPath() + "/red.desktop");
    const auto iconColour = [&](const QString& name) {
        const QModelIndex index = pickers.files.model()->index(pickers.files.row(name), 0);
        // The middle pixel of a 16 pixel icon, far from edges that scaling could blur.
        return index.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage().pixelColor(8, 8);
    };
    QCOMPARE(iconColour("red.desktop"), QColor(Qt::red));
    QVERIFY(iconColour("plain.desktop") != QColor(Qt::red));
    QCOMPARE(pickers.drive.currentIndex(), place);

    QVERIFY(pickers.moveTo(QDir(folder).canonicalPath() + "/sub"));
    QCOMPARE(pickers.drive.currentIndex(), place);
    // The drive the place lies on, chosen after the place, leaves it for where that drive was left.
    const int placeDrive = pickers.drive.findData(pickers.drive.mountPointOf(folder));
    pickers.drive.setCurrentIndex(placeDrive);
    emit pickers.drive.activated(placeDrive);
    // The directory list was inside the place until now; the drive must go back to a directory
    // outside it, or the drive list would show the place again.
    QVERIFY(listed(pickers.directories));
    QVERIFY(!pickers.directories.directory().startsWith(QDir(folder).canonicalPath()));
    QCOMPARE(pickers.drive.currentIndex(), placeDrive);
    pickers.drive.setCurrentIndex(place);
    emit pickers.drive.activated(place);
    QVERIFY(listed(pickers.directories));
    // Out of the place, the same entries are files like any other.
    QVERIFY(QFile::copy(folder + "/red.desktop", path("progs/red.desktop")));
    QVERIFY(pickers.moveTo(path("progs")));
    // Index 1 is the tree's own drive in testDrives(): having left the place, the list shows a
    // drive again.
    QCOMPARE(pickers.drive.currentText(), pickers.drive.itemText(1));
    QVERIFY(iconColour("red.desktop") != QColor(Qt::red));
    QCOMPARE(shown("red.desktop"), QString("red.desktop"));
}

namespace {

// A square picture of `size` pixels in `colour`, as `format` (PNG or SVG), at `path`.
void writePicture(const QString& path, int size, const QColor& colour, const QByteArray& format) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // QImage cannot write SVG, so the picture is written as text: a square filled with one colour.
    if (format == "SVG") {
        QFile svg(path);
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">"
                                 "<rect width=\"%1\" height=\"%1\" fill=\"%2\"/></svg>")
                      .arg(size)
                      .arg(colour.name())
                      .toUtf8());
        return;
    }
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, format));
}

// Where `image` shows `colour`: the smallest rectangle around those pixels.
QRect areaOf(const QImage& image, const QColor& colour) {
    QRect area;
    // Each matching pixel widens the area: pixels (2,3) and (5,3) give a rectangle 4 wide and 1
    // high at (2,3). Only the exact colour counts, and without a match the result is a null
    // rectangle.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

// Desktop entries' icons come in any size; each is drawn at the size of the list's rows, inside
// its own row, the first one too, however large its picture is (the style's own icon size for
// lists is 24 pixels in Fusion).
void TestPickers::entryIconsDrawnAtRowSize_data() {
    QTest::addColumn<QByteArray>("redIcon");  // the first entry's Icon=, "%1" for the test's root
    QTest::addColumn<QByteArray>("blueIcon"); // the second's
    // Pictures to write: path below the root, size, colour (r or b), format
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QByteArray>("themeIndex"); // for icons/test/index.theme, or none

    // The two pictures differ in size, so rows that took over the size of their pictures could not
    // both pass.
    QTest::newRow("absolute PNGs of 24 and 48 pixels")
        << QByteArray("%1/red.png") << QByteArray("%1/blue.png")
        << QStringList{"red.png 24 r PNG", "blue.png 48 b PNG"} << QByteArray();
    QTest::newRow("absolute SVGs of 24 and 48 pixels")
        << QByteArray("%1/red.svg") << QByteArray("%1/blue.svg")
        << QStringList{"red.svg 24 r SVG", "blue.svg 48 b SVG"} << QByteArray();
    // Icons given by bare name are looked up in the theme, which has just one fixed size to offer.
    QTest::newRow("a theme with 24 pixels only")
        << QByteArray("red") << QByteArray("blue")
        << QStringList{"icons/test/24x24/apps/red.png 24 r PNG", "icons/test/24x24/apps/blue.png 24 b PNG"}
        << QByteArray("[Icon Theme]\nName=Test\nDirectories=24x24/apps\n"
                      "[24x24/apps]\nSize=24\nType=Fixed\n");
    // Red exists at two fixed sizes; blue has one and a scalable picture besides, so the lookup
    // has a choice to make for both.
    QTest::newRow("a theme of several sizes, 24 pixels and up")
        << QByteArray("red") << QByteArray("blue")
        << QStringList{"icons/test/24x24/apps/red.png 24 r PNG", "icons/test/48x48/apps/red.png 48 r PNG",
                       "icons/test/48x48/apps/blue.png 48 b PNG",
                       "icons/test/scalable/apps/blue.svg 64 b SVG"}
        << QByteArray("[Icon Theme]\nName=Test\nDirectories=24x24/apps,48x48/apps,scalable/apps\n"
                      "[24x24/apps]\nSize=24\nType=Fixed\n[48x48/apps]\nSize=48\nType=Fixed\n"
                      "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
}

void TestPickers::entryIconsDrawnAtRowSize() {
    QFETCH(QByteArray, redIcon);
    QFETCH(QByteArray, blueIcon);
    QFETCH(QStringList, pictures);
    QFETCH(QByteArray, themeIndex);
    const QString root = path("root");
    const auto restore = placesUnder(root);
    for (const QString& picture : pictures) {
        // Four fields parted by single blanks: "red.png 24 r PNG" is the path, 24 pixels, red and
        // the format. A path with a blank in it would shift the others.
        const QStringList part = picture.split(' ');
        writePicture(root + '/' + part[0], part[1].toInt(), part[2] == "r" ? Qt::red : Qt::blue,
                     part[3].toLatin1());
    }
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    // The theme belongs to the whole process, and a failed check leaves the test early, so a guard
    // puts it back. The saved values are declared before it, as it refers to them.
    const auto restoreTheme = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });
    if (!themeIndex.isEmpty()) {
        // Its folder exists already, because writing the theme's pictures made it.
        QFile index(root + "/icons/test/index.theme");
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(themeIndex);
        // Closed first, so that the text is on disk when setting the theme makes Qt read it.
        index.close();
        QIcon::setThemeSearchPaths({root + "/icons"});
        QIcon::setThemeName(QStringLiteral("test"));
    }
    const QString folder = root + UserApplications;
    QVERIFY(QDir().mkpath(folder));
    const auto writeEntry = [&](const QString& name, const QByteArray& icon) {
        QFile entry(folder + '/' + name);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The replacement works on a copy, so the row's data stays unchanged; icon names without
        // "%1" pass through as they are.
        entry.write("[Desktop Entry]\nType=Application\nExec=true\nName=" + name.toUtf8() +
                    "\nIcon=" + QByteArray(icon).replace("%1", QFile::encodeName(root)) + '\n');
    };
    // The prefixes fix the order of the rows, red above blue.
    writeEntry("a-red.desktop", redIcon);
    writeEntry("b-blue.desktop", blueIcon);

    // The style outlives the list, which does not own it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    Pickers pickers(testDrives());
    pickers.files.setStyle(fusion.get());
    QVERIFY(pickers.moveTo(QDir(folder).canonicalPath()));
    QCOMPARE(texts(pickers.files), QStringList({"a-red.desktop", "b-blue.desktop"}));
    pickers.files.resize(153, 82);
    // The row rectangles and the grab below need a list that has been laid out at its final size.
    pickers.files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pickers.files));

    const QRect redRow = itemRect(pickers.files, "a-red.desktop");
    const QRect blueRow = itemRect(pickers.files, "b-blue.desktop");
    QCOMPARE(redRow.height(), PickerList::ItemHeight);
    QCOMPARE(blueRow.height(), PickerList::ItemHeight);
    QVERIFY(!redRow.intersects(blueRow));
    const QImage shown = pickers.files.viewport()->grab().toImage();
    // Pixels are compared with row rectangles one to one, which holds only while a pixel of the
    // image is one unit of the viewport. On a scaled display the sizes would differ here.
    QCOMPARE(shown.size(), pickers.files.viewport()->size());
    const QSize rowIcon(PickerList::ItemHeight, PickerList::ItemHeight);
    for (const auto& [row, colour] :
         {std::pair{redRow, QColor(Qt::red)}, std::pair{blueRow, QColor(Qt::blue)}}) {
        const QRect icon = areaOf(shown, colour);
        // An icon that was not drawn at all gives a null rectangle, which no row contains, so it
        // fails here as well.
        QVERIFY2(row.contains(icon), qPrintable(QStringLiteral("icon at %1,%2 %3x%4 outside its row at y %5")
                                                    .arg(icon.x())
                                                    .arg(icon.y())
                                                    .arg(icon.width())
                                                    .arg(icon.height())
                                                    .arg(row.y())));
        // Being inside the row is not enough: the icon has to fill its full height, so one left
        // too small fails too.
        QCOMPARE(icon.size(), rowIcon);
    }
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestPickers)
#include "test_pickers.moc"
