/*
 * Exercises the three linked pickers for drives, directories and files against a real directory
 * tree that is built anew for each test. A directory set on the directory list passes on to the
 * file list and the drive box, while a file name written to the file list travels back the other
 * way and moves the other two. The pickers also move the working directory of the process, which
 * is state shared between tests, so cleanup puts it back. Mask splitting and the reading of the
 * mount table are tested as plain functions, without widgets.
 */
#include "platform/directorylistbox.h"
#include "platform/drivecombobox.h"
#include "platform/filelistbox.h"
#include "store/error.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The patterns are in upper case with a blank after each semicolon, yet the tests expect
// "game.exe" and "Cmd.Com" to match them.
const QString ProgramMask = QStringLiteral("*.EXE; *.COM; *.BAT; *.PIF");

// All files get the same content, so a test can tell them apart only by name and permission bits.
// The bits are set after the file is closed, because some callers ask for a file that its owner
// may not write.
void makeFile(const QString& path, QFile::Permissions permissions) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Keeps the row order, so a comparison with the result checks the sorting as well as the contents.
QStringList texts(const QListWidget& list) {
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.item(row)->text());
    return result;
}

// Reads the depth stored with each row. A row without one counts as 0, because an empty QVariant
// converts to 0.
QList<int> levels(const QListWidget& list) {
    QList<int> result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.item(row)->data(PickerList::IndentRole).toInt());
    return result;
}

// The three pickers linked as the application dialog links them, over the drives given.
struct Pickers {
    // The links are made with the addresses of the members, so the pickers belong together for the
    // whole life of this object.
    explicit Pickers(const QList<Drive>& drives) {
        drive.setDrives(drives);
        files.setMask(ProgramMask);
        drive.setDirList(&directories);
        directories.setFileList(&files);
    }
    TDriveComboBox drive;
    TDirectoryListBox directories;
    TFileListBox files;
};

} // namespace

class TestPickers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileListShowsProgramFiles();
    void maskPatterns_data();
    void maskPatterns();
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

private:
    // Joins with "/" and does not normalise, so the relative part must not start with a slash. It
    // may be called only between init and cleanup, while m_tree exists.
    QString path(const QString& relative) const { return m_tree->path() + QLatin1Char('/') + relative; }
    // The two drives are nested: a path in the tree lies below "/" and below the tree's own mount
    // point. Tests that compare the drive box with m_tree->path() thereby check that the longer
    // mount point wins.
    QList<Drive> testDrives() const {
        return {Drive{QStringLiteral("/"), {}}, Drive{m_tree->path(), "TEST"}};
    }

    QString m_startDirectory;
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<TemporaryConfig> m_config;
};

// Runs once before the first test, and so records the working directory before a picker can change
// it.
void TestPickers::initTestCase() {
    m_startDirectory = QDir::currentPath();
}

// progs/ holds programs of every kind, files that are none, hidden entries and a locked directory.
void TestPickers::init() {
    m_config = std::make_unique<TemporaryConfig>();
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tree->isValid());
    // These are the modes 0644 and 0755. A plain file can be listed only for its name, an
    // executable one also for its bits.
    const QFile::Permissions plain =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions executable = plain | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QDir tree(m_tree->path());
    for (const char* directory :
         {"progs/sub", "progs/.secret", "progs/Archive", "progs/locked", "empty", "a/deep"})
        QVERIFY(tree.mkpath(QLatin1String(directory)));
    makeFile(path("progs/run"), executable);
    // Mode 0500, with a suffix outside the mask: execution by the owner alone is enough to be
    // listed.
    makeFile(path("progs/tool.sh"), QFile::ExeOwner | QFile::ReadOwner);
    // The next four carry no execute bit and differ in letter case, so they are listed only if the
    // mask ignores case.
    makeFile(path("progs/SETUP.EXE"), plain);
    makeFile(path("progs/game.exe"), plain);
    makeFile(path("progs/Cmd.Com"), plain);
    makeFile(path("progs/start.bat"), plain);
    makeFile(path("progs/notes.txt"), plain);
    // Neither executable nor in the mask, but expected in the list, as is "Viewer.DESKTOP". The
    // names "desktop" and "old.desktop.bak" are the counterparts that must stay out, since
    // ".desktop" is not their ending.
    makeFile(path("progs/org.gnome.Maps.desktop"), plain);
    makeFile(path("progs/Viewer.DESKTOP"), plain);
    makeFile(path("progs/desktop"), plain);
    makeFile(path("progs/old.desktop.bak"), plain);
    // Hidden entries stay out of the list even when executable or matched by the mask.
    makeFile(path("progs/.hidden"), executable);
    makeFile(path("progs/.hidden.exe"), plain);
    makeFile(path("progs/sub/inner"), executable);
    // Comes after the directory is made and takes every right from it. The pickers must still show
    // it, but cannot enter it.
    QVERIFY(QFile::setPermissions(path("progs/locked"), {}));
}

void TestPickers::cleanup() {
    // Gives the rights back first, because the temporary tree can be removed only if its
    // directories can be read and changed.
    QFile::setPermissions(path("progs/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Leaves the tree before it is deleted, or the next test would start in a working directory
    // that no longer exists.
    QDir::setCurrent(m_startDirectory);
    m_tree.reset();
    m_config.reset();
}

void TestPickers::fileListShowsProgramFiles() {
    TFileListBox files;
    files.setMask(ProgramMask);
    files.setDirectory(path("progs"));
    // The order ignores letter case: byte order would put "SETUP.EXE" before "game.exe".
    // Subdirectories, hidden files and "notes.txt" are absent.
    QCOMPARE(texts(files), (QStringList{"Cmd.Com", "game.exe", "org.gnome.Maps.desktop", "run", "SETUP.EXE",
                                        "start.bat", "tool.sh", "Viewer.DESKTOP"}));
    QCOMPARE(files.mask(), ProgramMask);
    // Filling the list picks nothing, so the file name is empty until the user or a caller chooses
    // one.
    QCOMPARE(files.FileName(), QString());
}

void TestPickers::maskPatterns_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("program files") << ProgramMask << QStringList{"*.EXE", "*.COM", "*.BAT", "*.PIF"};
    QTest::newRow("no blanks") << "*.EXE;*.COM" << QStringList{"*.EXE", "*.COM"};
    // Blanks and tabs around a part are trimmed and parts left empty are dropped, so six pieces
    // between semicolons give two patterns.
    QTest::newRow("empty parts") << " ;*.EXE;; \t*.COM ; " << QStringList{"*.EXE", "*.COM"};
    QTest::newRow("one name") << "notes.txt" << QStringList{"notes.txt"};
}

void TestPickers::maskPatterns() {
    QFETCH(QString, mask);
    QFETCH(QStringList, patterns);
    // The "::" is needed because the test slot of the same name hides the free function.
    QCOMPARE(::maskPatterns(mask), patterns);
}

void TestPickers::directoryListShowsChainAndSubdirectories() {
    Pickers pickers(testDrives());
    pickers.directories.setDirectory(path("progs"));
    // The first row is the mount point of the drive, shown as a whole path. Below it comes each
    // directory on the way, then the subdirectories of the last one. "locked" is shown, ".secret"
    // is not.
    QCOMPARE(texts(pickers.directories), (QStringList{m_tree->path(), "progs", "Archive", "locked", "sub"}));
    QCOMPARE(levels(pickers.directories), (QList<int>{0, 1, 2, 2, 2}));
    QCOMPARE(pickers.directories.currentItem()->text(), QString("progs"));

    // Without a drive of its own, the chain starts at the root file system.
    TDirectoryListBox alone;
    // "deep" has no subdirectories, so every row is one level below the row before it. For
    // "/tmp/x/a/deep" the rows would be "/", "tmp", "x", "a" and "deep" with levels 0 to 4, the
    // last being the row count less one.
    alone.setDirectory(path("a/deep"));
    const QStringList chain = texts(alone);
    QCOMPARE(chain.first(), QString("/"));
    QCOMPARE(chain.last(), QString("deep"));
    QCOMPARE(levels(alone).last(), int(chain.size() - 1));
}

void TestPickers::fileNameAfterPickAndChangeOfDirectory() {
    Pickers pickers(testDrives());
    pickers.directories.setDirectory(path("progs"));
    QCOMPARE(pickers.files.directory(), path("progs"));
    QCOMPARE(pickers.files.FileName(), QString());

    // The rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    const QRect run = pickers.files.visualItemRect(pickers.files.findItems("run", Qt::MatchExactly).first());
    QTest::mouseClick(pickers.files.viewport(), Qt::LeftButton, {}, run.center());
    QCOMPARE(pickers.files.FileName(), path("progs/run"));

    // The new directory replaces the rows and clears the pick, although "inner" is there to be
    // chosen.
    pickers.directories.setDirectory(path("progs/sub"));
    QCOMPARE(texts(pickers.files), QStringList{"inner"});
    QCOMPARE(pickers.files.FileName(), QString());

    // A drive's root gets no second "/".
    pickers.directories.setDirectory(QStringLiteral("/"));
    // What lies in "/" depends on the machine. With an empty list this selects nothing, hence the
    // check of the count below.
    pickers.files.setCurrentRow(0);
    if (pickers.files.count() > 0)
        QCOMPARE(pickers.files.FileName(), "/" + pickers.files.item(0)->text());
}

void TestPickers::keyboardAlone() {
    Pickers pickers(testDrives());
    pickers.directories.setDirectory(path("progs"));
    // Type-ahead finds "sub", Enter opens it.
    QTest::keyClicks(&pickers.directories, "su");
    QCOMPARE(pickers.directories.currentItem()->text(), QString("sub"));
    // The letters only moved the current row; Enter is what opens the directory. Return and the
    // keypad's Enter are different key codes, and this test uses both.
    QTest::keyClick(&pickers.directories, Qt::Key_Return);
    QCOMPARE(pickers.directories.directory(), path("progs/sub"));
    // Up to the parent and Enter goes back.
    QTest::keyClick(&pickers.directories, Qt::Key_Up);
    QTest::keyClick(&pickers.directories, Qt::Key_Enter);
    QCOMPARE(pickers.directories.directory(), path("progs"));

    // Moves off the start state with a key, then type-ahead in lower case must find a name written
    // in upper case.
    QTest::keyClick(&pickers.files, Qt::Key_Down);
    QTest::keyClicks(&pickers.files, "se");
    QCOMPARE(pickers.files.FileName(), path("progs/SETUP.EXE"));
}

// The mask column is the one expected after the write. It stays as it was if it already shows the
// file; otherwise it becomes the bare file name, so that the file appears in the list.
void TestPickers::writeExistingFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mask");
    QTest::newRow("listed") << "progs/SETUP.EXE" << ProgramMask;
    QTest::newRow("executable") << "progs/sub/inner" << ProgramMask;
    QTest::newRow("not a program") << "progs/notes.txt"
                                   << "notes.txt";
    QTest::newRow("hidden") << "progs/.hidden"
                            << ".hidden";
}

void TestPickers::writeExistingFile() {
    QFETCH(QString, file);
    QFETCH(QString, mask);
    Pickers pickers(testDrives());
    // Starts in a directory that no row uses, so that the single write below has to move the
    // directory list, the drive and the working directory.
    pickers.directories.setDirectory(path("a/deep"));
    pickers.files.setFileName(path(file));
    QCOMPARE(pickers.files.FileName(), path(file));
    QCOMPARE(pickers.files.mask(), mask);
    const QString directory = QFileInfo(path(file)).path();
    QCOMPARE(pickers.directories.directory(), directory);
    QCOMPARE(pickers.drive.currentData().toString(), m_tree->path());
    QCOMPARE(QDir::currentPath(), directory);
}

void TestPickers::writeEmptyOrSamePathChangesNothing() {
    Pickers pickers(testDrives());
    pickers.files.setFileName(path("progs/run"));
    // A probe: this file is executable and would appear if the directory were read again, so its
    // absence proves that the two writes below did nothing.
    makeFile(path("progs/later"), QFile::ReadOwner | QFile::ExeOwner);

    pickers.files.setFileName(QString());
    pickers.files.setFileName(path("progs/run"));
    QCOMPARE(pickers.files.FileName(), path("progs/run"));
    QVERIFY2(pickers.files.findItems("later", Qt::MatchExactly).isEmpty(), "the list was read again");

    // Letter case names another file here.
    makeFile(path("progs/RUN"), QFile::ReadOwner | QFile::ExeOwner);
    pickers.files.setFileName(path("progs/RUN"));
    QCOMPARE(pickers.files.FileName(), path("progs/RUN"));
}

// The directory part is valid and only the file is missing. The pickers therefore move to the
// directory before the error is raised, and end there with no file chosen.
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
    QCOMPARE(pickers.directories.directory(), path("a/deep"));
    QCOMPARE(pickers.files.directory(), path("a/deep"));
    QCOMPARE(pickers.files.FileName(), QString());
}

// The reason is the system's text for the failed open, which the error message quotes after the
// path.
void TestPickers::writeUnenterableDirectory_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("needsPermissions");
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
    struct Unprivileged {
        bool dropped = false;
        // Runs on every way out of the test, also when a failed check returns early, so cleanup
        // has its rights back. The user comes first, since only the superuser may then reset the
        // group.
        ~Unprivileged() {
            if (dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
                qFatal("cannot return to the superuser's rights");
        }
    } unprivileged;
    if (needsPermissions && ::geteuid() == 0) {
        // A temporary directory is open to its owner alone, so others must be let in before the
        // rights are dropped.
        QVERIFY(QFile::setPermissions(m_tree->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
        // The group goes first, because after the change of user the process may no longer change
        // its group. Only the effective IDs change, which leaves a way back.
        QVERIFY(::setegid(65534) == 0 && ::seteuid(65534) == 0);
        unprivileged.dropped = true;
    }
    Pickers pickers(testDrives());
    pickers.files.setFileName(path("progs/run"));
    try {
        pickers.files.setFileName(path(directory + "/tool"));
        QFAIL("no error raised");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), QString("Unable to open directory %1: %2").arg(path(directory), reason));
    }
    // Unlike a missing file in a good directory, a directory that cannot be entered leaves all as
    // it was: directory, chosen file and working directory.
    QCOMPARE(pickers.directories.directory(), path("progs"));
    QCOMPARE(pickers.files.FileName(), path("progs/run"));
    QCOMPARE(QDir::currentPath(), path("progs"));
}

void TestPickers::currentDirectoryFollowsPickers() {
    {
        Pickers pickers(testDrives());
        pickers.directories.setDirectory(path("progs/sub"));
    }
    // Nothing sets a directory here: the new pickers open where the destroyed ones stood, and the
    // drive box follows.
    Pickers next(testDrives());
    QCOMPARE(next.directories.directory(), path("progs/sub"));
    QCOMPARE(next.files.directory(), path("progs/sub"));
    QCOMPARE(next.drive.currentData().toString(), m_tree->path());
}

void TestPickers::drivesFromMountInfo() {
    // The mount point is the fifth field; the file system type and the device follow the lone "-".
    // A blank in a path is written as the octal escape \040.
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
    const QHash<QString, QString> labels{{"/dev/sdb1", "My Stick"}, {"/dev/sda3", "HOMES"}};
    // Sorted by mount point. System file systems are left out, by type too, as "/mnt/proc" shows;
    // tmpfs stays at "/tmp" but not under "/run/user". "/home" is mounted twice and the later line
    // wins, hence the label of /dev/sda3. The malformed line is skipped.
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
    const QList<Drive> drives{{"/", ""}, {path("a"), "A"}, {path("progs"), "P"}};
    Pickers pickers(drives);
    pickers.directories.setDirectory(path("a/deep"));
    // "a/deep" lies below both "/" and "a"; the deeper mount point is chosen.
    QCOMPARE(pickers.drive.currentIndex(), 1);
    QCOMPARE(texts(pickers.directories).first(), path("a"));

    // Down chooses the next drive, never visited: its mount point.
    QTest::keyClick(&pickers.drive, Qt::Key_Down);
    QCOMPARE(pickers.directories.directory(), path("progs"));
    QCOMPARE(pickers.files.directory(), path("progs"));
    QCOMPARE(QDir::currentPath(), path("progs"));

    // Back on the first drive, the list returns to "a/deep" and not to its mount point "a": the
    // directory is remembered for each drive.
    QTest::keyClick(&pickers.drive, Qt::Key_Up);
    QCOMPARE(pickers.directories.directory(), path("a/deep"));
}

void TestPickers::choosingUnenterableDriveStaysPut() {
    // The last drive has a plain file as its mount point, so opening it as a directory must fail.
    const QList<Drive> drives{{"/", ""}, {path("a"), "A"}, {path("progs/notes.txt"), "BROKEN"}};
    Pickers pickers(drives);
    pickers.directories.setDirectory(path("a/deep"));
    QString shown;
    // Set up before the key is pressed, because a modal box holds up the key event until it is
    // closed.
    answerNextModal([&](QWidget* box) {
        shown = messageText(box);
        box->close();
    });
    QTest::keyClick(&pickers.drive, Qt::Key_Down);
    QCOMPARE(shown, QString("Unable to open directory %1: Not a directory.").arg(path("progs/notes.txt")));
    QCOMPARE(pickers.directories.directory(), path("a/deep"));
    // The drive box had already moved on to the broken drive, so it must step back to match the
    // directory still shown.
    QCOMPARE(pickers.drive.currentIndex(), 1);
}

QTEST_MAIN(TestPickers)
#include "test_pickers.moc"
