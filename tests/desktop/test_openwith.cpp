#include "desktop/gioassociations.h"
#include "desktop/openwith.h"
#include "store/error.h"
#include "store/inidocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Forkwise in the Open With lists: which MIME types a file type takes, how the user's
// mimeapps.list is changed (and what of it is kept), which defaults the lists name. What GIO answers about defaults is checked with the desktop's own
// clients end to end (tests/e2e/open_with_registration.sh).
class TestOpenWith : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mimeTypesOfFileTypes_data();
    void mimeTypesOfFileTypes();
    void registration_data();
    void registration();
    void namedDefaults_data();
    void namedDefaults();
};

void TestOpenWith::initTestCase() {
    if (gio::contentTypeOfName("x.c") != "text/x-csrc")
        QSKIP("no MIME database (shared-mime-info) on this machine");
}

void TestOpenWith::mimeTypesOfFileTypes_data() {
    QTest::addColumn<QByteArrayList>("types");
    QTest::addColumn<QStringList>("included");
    QTest::addColumn<QStringList>("excluded");

    QTest::newRow("none") << QByteArrayList{} << QStringList{} << QStringList{"text/plain"};
    QTest::newRow("TXT") << QByteArrayList{"TXT"} << QStringList{"text/plain"} << QStringList{"text/html"};
    QTest::newRow("letter case aside") << QByteArrayList{"txt"} << QStringList{"text/plain"} << QStringList{};
    // page.html is of the type HTM, archive.tar.gz of the type TAR: the suffix is cut to 3.
    QTest::newRow("HTM takes .html") << QByteArrayList{"HTM"} << QStringList{"text/html"} << QStringList{};
    QTest::newRow("TAR takes .tar.gz")
        << QByteArrayList{"TAR"} << QStringList{"application/x-tar", "application/x-compressed-tar"}
        << QStringList{"application/gzip"};
    QTest::newRow("C is not CPP") << QByteArrayList{"C"} << QStringList{"text/x-csrc"}
                                  << QStringList{"text/x-chdr"};
    QTest::newRow("two types") << QByteArrayList{"TXT", "HTM"} << QStringList{"text/plain", "text/html"}
                               << QStringList{};
    // Subtypes are offered Forkwise by the desktop through their parent; they are not named.
    QTest::newRow("no subtypes of text/plain")
        << QByteArrayList{"TXT"} << QStringList{} << QStringList{"text/markdown", "text/csv", "text/x-log"};
    QTest::newRow("no octet-stream") << QByteArrayList{"PDF"} << QStringList{"application/pdf"}
                                     << QStringList{"application/octet-stream"};
}

void TestOpenWith::mimeTypesOfFileTypes() {
    QFETCH(QByteArrayList, types);
    QFETCH(QStringList, included);
    QFETCH(QStringList, excluded);
    const QStringList found = openwith::mimeTypesOf(types, gio::contentTypeOfName);
    for (const QString& name : included)
        QVERIFY2(found.contains(name), qPrintable(name + " not in " + found.join(' ')));
    for (const QString& name : excluded)
        QVERIFY2(!found.contains(name), qPrintable(name + " in " + found.join(' ')));
}

void TestOpenWith::registration_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("mimeTypes");
    QTest::addColumn<QByteArray>("inForce");   // the default GIO answers before the change
    QTest::addColumn<QByteArrayList>("named"); // the defaults the lists name for the type
    QTest::addColumn<bool>("forkwiseInstalled");
    QTest::addColumn<QByteArray>("after");
    const QByteArray added = "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n";

    QTest::newRow("first type, nothing installed for it")
        << QByteArray() << QStringList{"text/plain"} << QByteArray() << QByteArrayList{} << true << added;
    QTest::newRow("the default in force is named before Forkwise is added")
        << QByteArray() << QStringList{"text/plain"} << QByteArray("vim.desktop") << QByteArrayList{} << true
        << "[Default Applications]\ntext/plain=vim.desktop\n" + added;
    QTest::newRow("a default a list names stays alone")
        << QByteArray() << QStringList{"text/plain"} << QByteArray("vim.desktop")
        << QByteArrayList{"gone.desktop", "vim.desktop"} << true << added;
    // gone.desktop is not installed: the next one found would be Forkwise without the pin. The
    // user's word comes first still, should gone.desktop be installed again.
    QTest::newRow("a named default that is not installed")
        << QByteArray("[Default Applications]\ntext/plain=gone.desktop\n") << QStringList{"text/plain"}
        << QByteArray("vim.desktop") << QByteArrayList{"gone.desktop"} << true
        << "[Default Applications]\ntext/plain=gone.desktop;vim.desktop;\n" + added;
    QTest::newRow("other programs' lines are kept, Forkwise comes last")
        << QByteArray(
               "# mine\r\n[Added Associations]\r\ntext/plain=kate.desktop;\r\nimage/png=gimp.desktop\r\n"
               "[Removed Associations]\r\ntext/plain=nano.desktop;\r\n")
        << QStringList{"text/plain"} << QByteArray("kate.desktop") << QByteArrayList{"kate.desktop"} << true
        << QByteArray("# mine\r\n[Added "
                      "Associations]\r\ntext/plain=kate.desktop;io.github.forkwise.Forkwise.Open.desktop;\r\n"
                      "image/png=gimp.desktop\r\n[Removed Associations]\r\ntext/plain=nano.desktop;\r\n");
    QTest::newRow("a type no longer configured loses Forkwise only")
        << QByteArray(
               "[Added Associations]\ntext/plain=kate.desktop;io.github.forkwise.Forkwise.Open.desktop;\n"
               "text/html=io.github.forkwise.Forkwise.Open.desktop;\n[Default "
               "Applications]\ntext/html=firefox.desktop\n")
        << QStringList{} << QByteArray() << QByteArrayList{} << true
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n"
                      "[Default Applications]\ntext/html=firefox.desktop\n");
    QTest::newRow("registered already: nothing changes")
        << added << QStringList{"text/plain"} << QByteArray("vim.desktop") << QByteArrayList{} << true
        << added;
    QTest::newRow("Forkwise the user's default stays it")
        << QByteArray("[Default Applications]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop\n")
        << QStringList{"text/plain"} << QByteArray("io.github.forkwise.Forkwise.Open.desktop")
        << QByteArrayList{"io.github.forkwise.Forkwise.Open.desktop"} << true
        << "[Default Applications]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop\n" + added;
    // GIO writes a removal of Forkwise by the user under [Removed Associations].
    QTest::newRow("removed by the user: never added back")
        << QByteArray("[Removed Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n")
        << QStringList{"text/plain"} << QByteArray("vim.desktop") << QByteArrayList{} << true
        << QByteArray("[Removed Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
    QTest::newRow("removed under the former name: never added back, renamed")
        << QByteArray("[Removed Associations]\ntext/plain=forkwise-open.desktop;\n")
        << QStringList{"text/plain"} << QByteArray("vim.desktop") << QByteArrayList{} << true
        << QByteArray("[Removed Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
    QTest::newRow("the former name is renamed in its place")
        << QByteArray("[Added Associations]\ntext/plain=forkwise-open.desktop;kate.desktop;\n")
        << QStringList{"text/plain"} << QByteArray("kate.desktop") << QByteArrayList{} << true
        << QByteArray(
               "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;kate.desktop;\n");
    QTest::newRow("the former name as the user's default is renamed")
        << QByteArray("[Default Applications]\ntext/plain=forkwise-open.desktop\n") << QStringList{}
        << QByteArray() << QByteArrayList{} << true
        << QByteArray("[Default Applications]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop\n");
    QTest::newRow("the former name leaves a type no longer configured")
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;forkwise-open.desktop;\n")
        << QStringList{} << QByteArray() << QByteArrayList{} << true
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n");
    // GLib's key files read the last line of a key named twice: the line Forkwise joins.
    QTest::newRow("a key named twice is read as its last line")
        << QByteArray(
               "[Added "
               "Associations]\ntext/plain=a.desktop;\nimage/png=gimp.desktop;\ntext/plain=b.desktop;\n")
        << QStringList{"text/plain"} << QByteArray("b.desktop") << QByteArrayList{} << true
        << QByteArray("[Added Associations]\nimage/png=gimp.desktop;\n"
                      "text/plain=b.desktop;io.github.forkwise.Forkwise.Open.desktop;\n"
                      "[Default Applications]\ntext/plain=b.desktop\n");
    QTest::newRow("not installed: named nowhere")
        << QByteArray("[Added Associations]\ntext/html=io.github.forkwise.Forkwise.Open.desktop;\n")
        << QStringList{"text/plain"} << QByteArray("vim.desktop") << QByteArrayList{} << false
        << QByteArray("[Added Associations]\n");
}

void TestOpenWith::registration() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, mimeTypes);
    QFETCH(QByteArray, inForce);
    QFETCH(QByteArrayList, named);
    QFETCH(bool, forkwiseInstalled);
    QFETCH(QByteArray, after);
    const openwith::Desktop desktop{[&](const QByteArray&) { return inForce; },
                                    [&](const QByteArray& id) {
                                        return id != "gone.desktop" &&
                                               (forkwiseInstalled || id != openwith::FileEntryId);
                                    },
                                    [&](const QByteArray&, const IniDocument&) { return named; }};
    IniDocument document(before);
    const bool changed = openwith::registerFor(document, mimeTypes, desktop);
    QCOMPARE(document.content(), after);
    QCOMPARE(changed, before != after);
    QVERIFY2(!openwith::registerFor(document, mimeTypes, desktop), "a second run changed it again");
}

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

void TestOpenWith::namedDefaults_data() {
    QTest::addColumn<QByteArrayList>("files"); // path below the root, then its content, in turn
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArrayList>("expected");
    const QByteArray line = "[Default Applications]\ntext/plain=";

    QTest::newRow("nothing") << QByteArrayList{} << QByteArray() << QByteArrayList{};
    QTest::newRow("the user's list") << QByteArrayList{} << line + "vim.desktop\n"
                                     << QByteArrayList{"vim.desktop"};
    // The system's lists and those of the directories of desktop entries do not count: KDE ranks
    // the user's added associations above their defaults.
    QTest::newRow("the user's desktop list first, no other directory's")
        << QByteArrayList{"config/test-mimeapps.list",
                          line + "a.desktop\n",
                          "etc/mimeapps.list",
                          line + "c.desktop;\n",
                          "data/applications/mimeapps.list",
                          line + "d.desktop\n",
                          "sys/applications/test-mimeapps.list",
                          line + "e.desktop\n",
                          "sys/applications/defaults.list",
                          line + "f.desktop\n"}
        << line + "b.desktop\n"
        << QByteArrayList{"a.desktop", "b.desktop"};
    QTest::newRow("only the type itself") << QByteArrayList{} << line.chopped(6) + "html=vim.desktop\n"
                                          << QByteArrayList{};
    QTest::newRow("a key named twice: the last line")
        << QByteArrayList{} << line + "a.desktop\ntext/plain=b.desktop\n"
        << QByteArrayList{"b.desktop"};
}

void TestOpenWith::namedDefaults() {
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArray, user);
    QFETCH(QByteArrayList, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        writeFile(root.filePath(QString::fromUtf8(files[i])), files[i + 1]);
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", root.filePath("etc").toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", root.filePath("sys").toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "Test");
    QCOMPARE(openwith::namedDefaults("text/plain", IniDocument(user)), expected);
}

QTEST_GUILESS_MAIN(TestOpenWith)
#include "test_openwith.moc"
