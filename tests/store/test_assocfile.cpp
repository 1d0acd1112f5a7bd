#include "store/assocfile.h"
#include "store/error.h"
#include "store/profilefile.h"

#include "../support/lockholder.h"

#include <QtTest>

#include <QDir>
#include <QtEndian>

#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison can tell a
// missing file from an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Puts content in place without AssocFile, so that reading is tested against bytes its own writer
// did not produce. Closing on return flushes the data.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Turns the outcome into bytes that can be compared or sent through a pipe. Only ForkwiseError is
// caught; another exception passes through.
QByteArray errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ForkwiseError& error) {
        return error.what();
    }
    return "<no error>";
}

constexpr uid_t Nobody = 65534;
constexpr int SkippedChild = 77;

enum class Rights { Unprivileged, AsIs };

// Runs `operation` in a child process, as an unprivileged user when the test runs as root (root
// ignores permission bits) unless asked to keep the test's rights, and returns the error it
// raised; "<skipped>" when `prepare` cannot set the child up.
QByteArray errorInChild(const std::function<bool()>& prepare, const std::function<void()>& operation,
                        Rights rights = Rights::Unprivileged) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (rights == Rights::Unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
             ::setresuid(Nobody, Nobody, Nobody) != 0))
            ::_exit(3);
        if (!prepare())
            ::_exit(SkippedChild);
        const QByteArray error = errorOf(operation);
        (void)!::write(pipeFds[1], error.constData(), size_t(error.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray error;
    char buffer[256];
    for (ssize_t count; (count = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, count);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == SkippedChild)
        return "<skipped>";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return error;
}

// system.posix_acl_access as the kernel takes it: a version, then each entry's tag, permissions and
// id, in the order of their tags, little-endian.
enum AclTag : quint16 { UserObj = 0x01, NamedUser = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20 };
struct AclEntry {
    AclTag tag;
    quint16 permissions;
    quint32 id = 0xFFFFFFFF;
};
QByteArray aclValue(std::initializer_list<AclEntry> entries) {
    QByteArray value;
    const auto append = [&](auto number) {
        number = qToLittleEndian(number);
        value.append(reinterpret_cast<const char*>(&number), sizeof number);
    };
    append(quint32(2));
    for (const AclEntry& entry : entries) {
        append(quint16(entry.tag));
        append(entry.permissions);
        append(entry.id);
    }
    return value;
}
constexpr const char* AclName = "system.posix_acl_access";

bool setAttribute(const QString& path, const char* name, const QByteArray& value) {
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()),
                      0) == 0;
}

QByteArray attributeOf(const QString& path, const char* name) {
    QByteArray value(4096, Qt::Uninitialized);
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return size < 0 ? QByteArray("<none>") : value.left(size);
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

} // namespace

class TestAssocFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void buildsTheWorkedExampleByteForByte();
    void matchesNamesWithoutRegardToCase();
    void replacesAValueWhereItStands();
    void emptyValues();
    void listPairsReplacesTargetLinesWhereTheyStand();
    void pairsOfSeveralSectionsInOneRead();
    void aMissingFileReadsAsEmpty();
    void dropsSections();
    void equalsSignsInNamesAndPaths();
    void cutsNamesAndValuesAtTheirLimits();
    void listsEveryKey();
    void refusesWhatWouldNotReadBack_data();
    void refusesWhatWouldNotReadBack();
    void failedWritesLeaveTheFileUnchanged_data();
    void failedWritesLeaveTheFileUnchanged();
    void keepsSymbolicLinksAndPermissions();
    void keepsTheAclAndTheAttributes();
    void anotherUsersFileGrantsNoMoreThanBefore_data();
    void anotherUsersFileGrantsNoMoreThanBefore();
    void aHardLinkKeepsTheOldContent();
    void aMountedFileIsRefusedWithTheReason();
    void aFifoAtThePathIsRefusedAtOnce();
    void aReadThatASaveOverlapsIsTakenAgain();
    void createsTheDirectoryOnTheFirstWrite();
    void keepsTheUsersCopiesAndLeavesNoLockFile_data();
    void keepsTheUsersCopiesAndLeavesNoLockFile();
    void repaintsWhileAnotherWriterHoldsTheLock();

private:
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_path;
};

// The directory is opened to everybody, since a child running as another user must be able to
// reach and change it. The path is only a name at this point: each test starts without a file.
void TestAssocFile::init() {
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
    ::chmod(QFile::encodeName(m_directory->path()).constData(), 0777);
    m_path = m_directory->filePath("Forkwise.INI");
}

void TestAssocFile::buildsTheWorkedExampleByteForByte() {
    AssocFile file(m_path);
    file.WriteValue("TXT", "Notepad", "C:\\WINDOWS\\NOTEPAD.EXE");
    file.WriteValue("FileTypes", "Types", "TXT");
    file.WriteValue("C", "Editor", "C:\\TOOLS\\EDIT.EXE");
    // Replaces the value in its place, so "FileTypes" stays the second section. Sections stand in
    // the order of their first write.
    file.WriteValue("FileTypes", "Types", "TXTC..");
    file.WriteValue("BAK", "Notepad", "C:\\WINDOWS\\NOTEPAD.EXE");
    file.WriteValue("FileTypes", "Types", "TXTC..BAK");
    // "TXT" is no longer the last section, so the new line must go in at its end, before
    // "[FileTypes]", and not at the end of the file.
    file.WriteValue("TXT", "Write", "C:\\WINDOWS\\WRITE.EXE");
    QCOMPARE(readFile(m_path), QByteArray("[TXT]\n"
                                          "Notepad=C:\\WINDOWS\\NOTEPAD.EXE\n"
                                          "Write=C:\\WINDOWS\\WRITE.EXE\n"
                                          "[FileTypes]\n"
                                          "Types=TXTC..BAK\n"
                                          "[C]\n"
                                          "Editor=C:\\TOOLS\\EDIT.EXE\n"
                                          "[BAK]\n"
                                          "Notepad=C:\\WINDOWS\\NOTEPAD.EXE\n"));
}

void TestAssocFile::matchesNamesWithoutRegardToCase() {
    writeFile(m_path, "[TXT]\nNotepad=/usr/bin/notepad\n");
    AssocFile file(m_path);
    QCOMPARE(file.ReadValue("txt", "NOTEPAD", "none"), QByteArray("/usr/bin/notepad"));
    QByteArrayList pairs;
    file.ListPairs("txt", pairs);
    QCOMPARE(pairs, QByteArrayList({"Notepad=/usr/bin/notepad"}));
    // The section and the key are found despite their letter case, and the file keeps its own
    // spelling: only the value changes.
    file.WriteValue("tXt", "notePAD", "/usr/bin/other");
    QCOMPARE(readFile(m_path), QByteArray("[TXT]\nNotepad=/usr/bin/other\n"));
}

void TestAssocFile::replacesAValueWhereItStands() {
    writeFile(m_path, "[s]\na=1\nb=2\nc=3\n");
    AssocFile file(m_path);
    // The middle one of three keys, so that a value removed and added again at the end would show.
    file.WriteValue("s", "b", "20");
    QCOMPARE(readFile(m_path), QByteArray("[s]\na=1\nb=20\nc=3\n"));
    QByteArrayList keys;
    file.ListKeys("s", keys);
    QCOMPARE(keys, QByteArrayList({"a", "b", "c"}));
}

void TestAssocFile::emptyValues() {
    writeFile(m_path, "[s]\nNotepad=\nWrite=/w\n");
    AssocFile file(m_path);
    // The list starts with an entry to show that ListKeys appends and does not clear it. A key
    // with an empty value is listed as well.
    QByteArrayList keys{"kept"};
    file.ListKeys("s", keys);
    QCOMPARE(keys, QByteArrayList({"kept", "Notepad", "Write"}));
    // The default stands in for a missing key only; a key that is there with nothing after "="
    // gives an empty value.
    QCOMPARE(file.ReadValue("s", "Notepad", "default"), QByteArray());
    // Here an empty value takes away: "Notepad=" removes the line "notepad=/old" and adds none,
    // while "Write" is new and goes to the end.
    QByteArrayList pairs{"notepad=/old", "x=1"};
    file.ListPairs("s", pairs);
    QCOMPARE(pairs, QByteArrayList({"x=1", "Write=/w"}));
}

void TestAssocFile::listPairsReplacesTargetLinesWhereTheyStand() {
    writeFile(m_path, "[s]\nA=/a\nB=/b\na=/second\n");
    QByteArrayList pairs{"first=1", "B", "b=/old", "last=2"};
    AssocFile(m_path).ListPairs("s", pairs);
    // A line of the target is replaced by the first entry of its name; every other entry is a
    // line of its own, a name met again too. A line without "=" is never found.
    QCOMPARE(pairs, QByteArrayList({"first=1", "B", "B=/b", "last=2", "A=/a", "a=/second"}));
}

// Each section reads as ListPairs reads it alone: in any letter case, from all of its parts, a
// section named twice in each of its places, an absent one as no programs.
void TestAssocFile::pairsOfSeveralSectionsInOneRead() {
    writeFile(m_path, "[TXT]\nA=/a\n[doc]\nB=/b\nE=\n[txt]\nC=/c\n[Other]\nD=/d\n");
    const AssocFile file(m_path);
    const QByteArrayList sections{"doc", "TXT", "none", "Txt", ""};
    std::vector<QByteArrayList> expected;
    for (const QByteArray& section : sections) {
        QByteArrayList pairs;
        file.ListPairs(section, pairs);
        expected.push_back(pairs);
    }
    QCOMPARE(file.pairsOfSections(sections), expected);
    QCOMPARE(expected.at(1), QByteArrayList({"A=/a", "C=/c"}));
    QCOMPARE(file.pairsOfSections({}), std::vector<QByteArrayList>());
}

void TestAssocFile::aMissingFileReadsAsEmpty() {
    AssocFile file(m_path);
    QCOMPARE(file.ReadValue("FileTypes", "Types", "ERROR"), QByteArray("ERROR"));
    QByteArrayList list;
    file.ListKeys("TXT", list);
    file.ListPairs("TXT", list);
    QVERIFY(list.isEmpty());
    // Nothing to drop means nothing to write, so the call must not create the file.
    file.DropSection("TXT");
    QVERIFY(!QFile::exists(m_path));
}

void TestAssocFile::dropsSections() {
    const QByteArray content("[a]\nx=1\n[b]\ny=2\n");
    writeFile(m_path, content);
    AssocFile file(m_path);
    // An unknown section leaves every byte as it was.
    file.DropSection("missing");
    QCOMPARE(readFile(m_path), content);
    // The header goes together with its lines, up to the next header, and the name is matched
    // without regard to case.
    file.DropSection("A");
    QCOMPARE(readFile(m_path), QByteArray("[b]\ny=2\n"));
}

void TestAssocFile::equalsSignsInNamesAndPaths() {
    AssocFile file(m_path);
    // The key is written as it is. The line "A=B=P" is split at its first "=" when read, so it
    // comes back as the key "A" with the value "B=P".
    file.WriteValue("s", "A=B", "P");
    file.WriteValue("s", "Tool", "/opt/x=y/tool");
    QCOMPARE(readFile(m_path), QByteArray("[s]\nA=B=P\nTool=/opt/x=y/tool\n"));
    QByteArrayList pairs;
    file.ListPairs("s", pairs);
    // Pairs are whole lines, so they stay right wherever the line is split.
    QCOMPARE(pairs, QByteArrayList({"A=B=P", "Tool=/opt/x=y/tool"}));
    QCOMPARE(file.ReadValue("s", "A", {}), QByteArray("B=P"));
}

void TestAssocFile::cutsNamesAndValuesAtTheirLimits() {
    AssocFile file(m_path);
    const QByteArray longName(130, 'n');
    file.WriteValue("s", longName, "/p");
    QCOMPARE(file.ReadValue("s", longName.left(127), {}), QByteArray("/p"));
    QCOMPARE(file.ReadValue("s", longName, {}), QByteArray("/p"));

    // A cut never splits a UTF-8 sequence: "é" would straddle byte 127.
    const QByteArray accented = QByteArray(126, 'a') + "\xC3\xA9";
    file.WriteValue("s", accented, "/q");
    QByteArrayList keys;
    file.ListKeys("s", keys);
    QCOMPARE(keys.last(), QByteArray(126, 'a'));

    // A cut that ends in blanks stores the name without them, as it reads back: written again, the
    // name finds its own section and line instead of adding another of each.
    const QByteArray blanksAtTheCut = QByteArray(120, 'b') + QByteArray(20, ' ') + "tail";
    writeFile(m_path, {});
    file.WriteValue(blanksAtTheCut, blanksAtTheCut, "/one");
    file.WriteValue(blanksAtTheCut, blanksAtTheCut, "/two");
    QCOMPARE(readFile(m_path), "[" + QByteArray(120, 'b') + "]\n" + QByteArray(120, 'b') + "=/two\n");

    // Hand-written lines longer than the program writes come back whole: a path cut short would
    // name another program, and a section written back from cut lines would lose their ends.
    writeFile(m_path, "[s]\nk=" + QByteArray(300, 'v') + "\n" + QByteArray(200, 'k') + "=" +
                          QByteArray(100, 'w') + "\n");
    QCOMPARE(file.ReadValue("s", "k", {}), QByteArray(300, 'v'));
    QByteArrayList pairs;
    file.ListPairs("s", pairs);
    QCOMPARE(pairs, (QByteArrayList{"k=" + QByteArray(300, 'v'),
                                    QByteArray(200, 'k') + '=' + QByteArray(100, 'w')}));
}

// A section's names far past 8192 bytes are all listed, in file order: a later write of the section
// from a shorter list would delete the rest.
void TestAssocFile::listsEveryKey() {
    QByteArray content("[s]\n");
    QByteArrayList expectedKeys;
    QByteArrayList expectedPairs;
    // Counting from 10000 gives every name five digits, so each is unique and 5 + 96 = 101 bytes
    // long. All together they come to 1,010,000 bytes.
    for (int i = 0; i < 10000; ++i) {
        expectedKeys << QByteArray::number(10000 + i) + QByteArray(96, 'k');
        expectedPairs << expectedKeys.last() + "=/p" + QByteArray::number(i);
        content += expectedPairs.last() + '\n';
    }
    writeFile(m_path, content);
    QByteArrayList keys;
    AssocFile(m_path).ListKeys("s", keys);
    QCOMPARE(keys, expectedKeys);
    QByteArrayList pairs;
    AssocFile(m_path).ListPairs("s", pairs);
    QCOMPARE(pairs, expectedPairs);
}

void TestAssocFile::refusesWhatWouldNotReadBack_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    // Written as it is, this value would end its line and start a section of its own.
    QTest::newRow("line break in a value") << QByteArray("s") << QByteArray("k") << QByteArray("/a\n[x]");
    QTest::newRow("carriage return in a key") << QByteArray("s") << QByteArray("k\r") << QByteArray("/a");
    // The length is given because a NUL would otherwise end the literal after "s".
    QTest::newRow("NUL in a section") << QByteArray("s\0t", 3) << QByteArray("k") << QByteArray("/a");
    // A value that is too long is refused, while a key that is too long is cut: a shortened path
    // would name something else.
    QTest::newRow("value too long to read back")
        << QByteArray("s") << QByteArray("k") << QByteArray(256, 'v');
    // Neither part is wrong by itself, but joined they make the line "[k=v]", which has the form
    // of a section header.
    QTest::newRow("entry that reads as a section") << QByteArray("s") << QByteArray("[k") << QByteArray("v]");
}

void TestAssocFile::refusesWhatWouldNotReadBack() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const QByteArray content("[s]\nk=old\n");
    writeFile(m_path, content);
    AssocFile file(m_path);
    const QByteArray error = errorOf([&] { file.WriteValue(section, key, value); });
    // The error must name the file. The content check after it shows that the refusal comes before
    // anything is written.
    QVERIFY2(error.contains("Forkwise.INI") && error != "<no error>", error);
    QCOMPARE(readFile(m_path), content);
}

void TestAssocFile::failedWritesLeaveTheFileUnchanged_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("read-only directory") << "read-only directory";
    QTest::newRow("full disk") << "full disk";
}

void TestAssocFile::failedWritesLeaveTheFileUnchanged() {
    QFETCH(QString, fault);
    const QByteArray content("[s]\nk=old\n" + QByteArray(4000, ';') + "\n");
    writeFile(m_path, content);
    ::chmod(QFile::encodeName(m_path).constData(), 0666);
    const QByteArray directory = QFile::encodeName(m_directory->path());
    if (fault == "read-only file")
        ::chmod(QFile::encodeName(m_path).constData(), 0444);
    if (fault == "read-only directory")
        ::chmod(directory.constData(), 0555);
    const auto prepare = [&] {
        if (fault == "full disk") {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        return true;
    };
    const QByteArray error = errorInChild(prepare, [&] { AssocFile(m_path).WriteValue("s", "k", "new"); });
    ::chmod(directory.constData(), 0777);
    QCOMPARE(error, QByteArray("Unable to write to Forkwise.INI"));
    QCOMPARE(readFile(m_path), content);
    QVERIFY(QDir(m_directory->path())
                .entryList(QDir::Files | QDir::Hidden)
                .filter(QRegularExpression("^\\.Forkwise"))
                .isEmpty());
}

void TestAssocFile::keepsSymbolicLinksAndPermissions() {
    QVERIFY(QDir(m_directory->path()).mkdir("real"));
    const QString target = m_directory->filePath("real/assoc.ini");
    writeFile(target, "[s]\nk=1\n");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    // The target is relative and is resolved from the directory of the link, not from the working
    // directory of the test.
    QVERIFY(QFile::link("real/assoc.ini", m_path));
    AssocFile(m_path).WriteValue("s", "k", "2");
    // The link must still be a link: a file moved over it would cut it off from its target and
    // leave the target with the old value.
    QCOMPARE(QFileInfo(m_path).symLinkTarget(), target);
    QCOMPARE(readFile(target), QByteArray("[s]\nk=2\n"));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    // The mask keeps the permission bits and drops the file type. Mode 0640 is unlike the usual
    // mode of a new file, so a replacement that did not copy it would show.
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
}

// The file's ACL and attributes stay. Without its ACL the new file's group would take the ACL's
// mask, rw-, as its bits: write access that the group never had.
void TestAssocFile::keepsTheAclAndTheAttributes() {
    writeFile(m_path, "[s]\nk=1\n");
    const QByteArray acl =
        aclValue({{UserObj, 6}, {NamedUser, 4, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    if (!setAttribute(m_path, AclName, acl) || !setAttribute(m_path, "user.origin", "by hand"))
        QSKIP("the temporary folder's file system takes no ACL or user attributes");
    const mode_t mode = statusOf(m_path).st_mode & 07777;
    AssocFile(m_path).WriteValue("s", "k", "2");
    QCOMPARE(readFile(m_path), QByteArray("[s]\nk=2\n"));
    QCOMPARE(attributeOf(m_path, AclName), acl);
    QCOMPARE(attributeOf(m_path, "user.origin"), QByteArray("by hand"));
    QCOMPARE(statusOf(m_path).st_mode & 07777, mode);
}

void TestAssocFile::anotherUsersFileGrantsNoMoreThanBefore_data() {
    QTest::addColumn<mode_t>("mode");
    QTest::addColumn<bool>("acl");           // an ACL lets the unprivileged user read and write
    QTest::addColumn<QByteArray>("refusal"); // the start of the error; empty when written
    QTest::newRow("anyone may write it") << mode_t(0666) << false << QByteArray();
    QTest::newRow("its group may also run it")
        << mode_t(0676) << false
        << QByteArray("Unable to write to Forkwise.INI: the new file that every change writes in its place "
                      "cannot have its group");
    QTest::newRow("an ACL lets this user write it")
        << mode_t(0640) << true << QByteArray("Unable to write to Forkwise.INI: it belongs to another user");
}

// A file of root's that the unprivileged user may write: the new file is the user's, which is
// made only where its owner's and its group's bits give nobody more than before; else nothing is
// written and the action says why.
void TestAssocFile::anotherUsersFileGrantsNoMoreThanBefore() {
    QFETCH(mode_t, mode);
    QFETCH(bool, acl);
    QFETCH(QByteArray, refusal);
    if (::geteuid() != 0)
        QSKIP("another user's file is made by root");
    const QByteArray content = "[s]\nk=1\n";
    writeFile(m_path, content);
    QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), mode), 0);
    if (acl &&
        !setAttribute(m_path, AclName,
                      aclValue({{UserObj, 6}, {NamedUser, 6, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}})))
        QSKIP("the temporary folder's file system takes no ACL");
    const QByteArray error =
        errorInChild([] { return true; }, [&] { AssocFile(m_path).WriteValue("s", "k", "2"); });
    const struct stat status = statusOf(m_path);
    if (refusal.isEmpty()) {
        QCOMPARE(error, QByteArray("<no error>"));
        QCOMPARE(readFile(m_path), QByteArray("[s]\nk=2\n"));
        QCOMPARE(status.st_uid, Nobody);
        QCOMPARE(status.st_mode & 07777, mode);
        return;
    }
    QVERIFY2(error.startsWith(refusal), error.constData());
    QVERIFY(error.endsWith("Nothing was changed"));
    QCOMPARE(readFile(m_path), content);
    QCOMPARE(status.st_uid, uid_t(0));
    QCOMPARE(QDir(m_directory->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Forkwise.INI"});
}

// Every write puts a new file in the name's place: another name of the old file keeps the old
// content. The documentation says so; a symbolic link is the way to give the file a second name.
void TestAssocFile::aHardLinkKeepsTheOldContent() {
    writeFile(m_path, "[s]\nk=1\n");
    const QString other = m_directory->filePath("linked.ini");
    QCOMPARE(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(other).constData()), 0);
    AssocFile(m_path).WriteValue("s", "k", "2");
    QCOMPARE(readFile(m_path), QByteArray("[s]\nk=2\n"));
    QCOMPARE(readFile(other), QByteArray("[s]\nk=1\n"));
}

// A file mounted on the file's place cannot be replaced by a new file: the write says so, and the
// file stays as it was. The mount lives in a mount namespace of a child's own.
void TestAssocFile::aMountedFileIsRefusedWithTheReason() {
    const QString source = m_directory->filePath("mounted.ini");
    writeFile(source, "[s]\nk=1\n");
    writeFile(m_path, {});
    const QByteArray error = errorInChild(
        [&] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(QFile::encodeName(source).constData(), QFile::encodeName(m_path).constData(),
                           nullptr, MS_BIND, nullptr) == 0;
        },
        [&] { AssocFile(m_path).WriteValue("s", "k", "2"); }, Rights::AsIs);
    if (error == "<skipped>")
        QSKIP("no mount namespace of its own for this test (it needs CAP_SYS_ADMIN)");
    QVERIFY2(error.startsWith("Unable to write to Forkwise.INI: it is a mount point"), error.constData());
    QCOMPARE(readFile(source), QByteArray("[s]\nk=1\n"));
    QCOMPARE(QDir(m_directory->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"Forkwise.INI", "mounted.ini"}));
}

// A FIFO at the file's path is refused at once: opened to be locked, it would wait for a writer
// that never comes. The child ends itself after 5 s, which the refusal takes a small part of.
void TestAssocFile::aFifoAtThePathIsRefusedAtOnce() {
    QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0666), 0);
    const QByteArray error = errorInChild(
        [] {
            ::alarm(5);
            return true;
        },
        [&] { AssocFile(m_path).WriteValue("s", "k", "2"); });
    QCOMPARE(error, QByteArray("Unable to write to Forkwise.INI"));
}

// Another program saves the file in place, shorter, while the launch window's read is halfway: the
// read is taken again and gives the saved file whole, never the start of one and the end of the
// other. Run as another user than the file's, who gets no lease on it, the file's identity alone
// tells.
void TestAssocFile::aReadThatASaveOverlapsIsTakenAgain() {
    // More than one piece of the read.
    QByteArray content = "[s]\n";
    while (content.size() < 600 * 1024)
        content += "Program" + QByteArray::number(content.size()) + "=/usr/bin/old\n";
    const QByteArray saved = content.left(400 * 1024).replace("/old", "/new") + "\n";
    writeFile(m_path, content);
    ::chmod(QFile::encodeName(m_path).constData(), 0666);
    const QByteArray error =
        errorInChild([] { return true; },
                     [&] {
                         QByteArray read;
                         bool saving = true;
                         ProfileFile(m_path, QStringLiteral("Forkwise.INI"))
                             .scan([&] { read.clear(); },
                                   [&](QByteArrayView piece) {
                                       read += piece;
                                       if (std::exchange(saving, false)) {
                                           QFile file(m_path);
                                           if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                                               file.write(saved) != saved.size())
                                               throw ForkwiseError("cannot save");
                                       }
                                   });
                         if (read != saved)
                             throw ForkwiseError("a read of " + QString::number(read.size()) +
                                                 " bytes, not the saved file");
                     });
    QCOMPARE(error, QByteArray("<no error>"));
}

void TestAssocFile::createsTheDirectoryOnTheFirstWrite() {
    // Two levels of directories are missing, so creating just the last one would not be enough.
    const QString path = m_directory->filePath("config/deeper/Forkwise.INI");
    AssocFile(path).WriteValue("TXT", "Editor", "/usr/bin/editor");
    QCOMPARE(readFile(path), QByteArray("[TXT]\nEditor=/usr/bin/editor\n"));
}

// No test here shows a widget, so an application object without a GUI is enough. The slots defined
// further down still run, since the class declares them.
QTEST_GUILESS_MAIN(TestAssocFile)
void TestAssocFile::keepsTheUsersCopiesAndLeavesNoLockFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("association file") << QStringLiteral("Forkwise.INI");
    QTest::newRow("mimeapps.list") << QStringLiteral("mimeapps.list");
}

// The file lives in a dotfiles directory and the configuration directory links to it. A write
// removes only a temporary file that a dead writer left, never a copy the user made, and leaves
// no lock file in either directory.
void TestAssocFile::keepsTheUsersCopiesAndLeavesNoLockFile() {
    QFETCH(QString, name);
    const QDir base(m_directory->path());
    QVERIFY(base.mkdir(QStringLiteral("config")) && base.mkdir(QStringLiteral("dotfiles")));
    const QString target = base.filePath(QStringLiteral("dotfiles/") + name);
    const QString link = base.filePath(QStringLiteral("config/") + name);
    QVERIFY(QFile::link(target, link));
    // Only the six letters or digits of the store's own names mark a temporary file: a longer or
    // shorter suffix, or another character in it, is the user's.
    const QString mark = QLatin1Char('.') + name + QStringLiteral(".forkwise-write-");
    const QStringList copies{QLatin1Char('.') + name + QStringLiteral(".backup"),
                             QLatin1Char('.') + name + QStringLiteral(".abc123"),
                             name + QStringLiteral(".orig"),
                             mark + QStringLiteral("Ab12Cd7"),
                             mark + QStringLiteral("Ab12C"),
                             mark + QStringLiteral("Ab12C~")};
    for (const QString& file :
         copies + QStringList{QLatin1Char('.') + name + QStringLiteral(".forkwise-write-Ab12Cd")}) {
        QFile copy(base.filePath(QStringLiteral("dotfiles/") + file));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("[TXT]\nEditor=/usr/bin/editor\n");
    }
    ProfileFile(link, name).update([](const QByteArray& content) -> std::optional<QByteArray> {
        return content + "[TXT]\nViewer=/usr/bin/viewer\n";
    });
    const auto entries = [&](const QString& directory) {
        QStringList found =
            QDir(base.filePath(directory))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        found.sort();
        return found;
    };
    QStringList expected = copies + QStringList{name};
    expected.sort();
    QCOMPARE(entries(QStringLiteral("dotfiles")), expected);
    QCOMPARE(entries(QStringLiteral("config")), QStringList{name});
    QVERIFY(QFileInfo(link).isSymLink());
}

// A writer that waits for the lock lets the window repaint meanwhile, and says that the file is
// busy when it gives up.
void TestAssocFile::repaintsWhileAnotherWriterHoldsTheLock() {
    AssocFile(m_path).WriteValue("TXT", "Editor", "/usr/bin/editor");
    // The other writer holds the lock until this one has given up.
    LockHolder holder(m_path);
    int steps = 0;
    ProfileFile::setWaitStep([&] { ++steps; });
    QString message;
    try {
        ProfileFile(m_path, QStringLiteral("Forkwise.INI"), std::chrono::milliseconds(300))
            .update([](const QByteArray& content) { return content + "x=1\n"; });
    } catch (const ForkwiseError& error) {
        message = error.message();
    }
    holder.release();
    ProfileFile::setWaitStep({});
    QVERIFY2(message.startsWith(QLatin1String("Forkwise.INI is busy")), qPrintable(message));
    QVERIFY(steps >= 3);
    QCOMPARE(AssocFile(m_path).ReadValue("TXT", "Editor", {}), QByteArray("/usr/bin/editor"));
}

#include "test_assocfile.moc"
