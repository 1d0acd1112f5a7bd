#include "desktop/openwith.h"
#include "store/assocfile.h"
#include "store/inidocument.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

// Forkwise in the Open With lists: which MIME types a file type takes, how the user's
// mimeapps.list is changed (and what of it is kept), and which default the desktop would use.
class TestOpenWith : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mimeTypesOfFileTypes_data();
    void mimeTypesOfFileTypes();
    void registration_data();
    void registration();
    void desktopDefault_data();
    void desktopDefault();
    void updatesTheUsersList();
};

// Qt reads the MIME database once, from the system's data directories: after that the lookups
// below can be given data directories of their own, without the system's desktop entries.
void TestOpenWith::initTestCase() {
    if (!QMimeDatabase().mimeTypeForName("text/x-csrc").isValid())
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
}

void TestOpenWith::mimeTypesOfFileTypes() {
    QFETCH(QByteArrayList, types);
    QFETCH(QStringList, included);
    QFETCH(QStringList, excluded);
    const QMimeDatabase database;
    const QStringList found = openwith::mimeTypesOf(types, database);
    for (const QString& name : included)
        QVERIFY2(found.contains(name), qPrintable(name + " not in " + found.join(' ')));
    for (const QString& name : excluded)
        QVERIFY2(!found.contains(name), qPrintable(name + " in " + found.join(' ')));
}

void TestOpenWith::registration_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("mimeTypes");
    QTest::addColumn<QByteArray>("fallback"); // the default where the lists name none
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("first type, nothing installed for it")
        << QByteArray() << QStringList{"text/plain"} << QByteArray()
        << QByteArray("[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
    QTest::newRow("the default in force is named before Forkwise is added")
        << QByteArray() << QStringList{"text/plain"} << QByteArray("vim.desktop")
        << QByteArray("[Default Applications]\ntext/plain=vim.desktop\n"
                      "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
    QTest::newRow("a default already named stays alone")
        << QByteArray("[Default Applications]\ntext/plain=gedit.desktop\n") << QStringList{"text/plain"}
        << QByteArray("vim.desktop")
        << QByteArray("[Default Applications]\ntext/plain=gedit.desktop\n"
                      "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
    QTest::newRow("other programs' lines are kept, Forkwise comes last")
        << QByteArray(
               "# mine\r\n[Added Associations]\r\ntext/plain=kate.desktop;\r\nimage/png=gimp.desktop\r\n"
               "[Removed Associations]\r\ntext/plain=nano.desktop;\r\n")
        << QStringList{"text/plain"} << QByteArray("kate.desktop")
        << QByteArray("# mine\r\n[Added Associations]\r\ntext/plain=kate.desktop;io.github.forkwise.Forkwise.Open.desktop;\r\n"
                      "image/png=gimp.desktop\r\n[Removed Associations]\r\ntext/plain=nano.desktop;\r\n");
    QTest::newRow("a type no longer configured loses Forkwise only")
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;io.github.forkwise.Forkwise.Open.desktop;\n"
                      "text/html=io.github.forkwise.Forkwise.Open.desktop;\n[Default Applications]\ntext/html=firefox.desktop\n")
        << QStringList{} << QByteArray()
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n"
                      "[Default Applications]\ntext/html=firefox.desktop\n");
    QTest::newRow("registered already: nothing changes")
        << QByteArray("[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n")
        << QStringList{"text/plain"} << QByteArray("vim.desktop")
        << QByteArray("[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
    QTest::newRow("Forkwise the user's default stays it")
        << QByteArray("[Default Applications]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop\n")
        << QStringList{"text/plain"} << QByteArray()
        << QByteArray("[Default Applications]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop\n"
                      "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n");
}

void TestOpenWith::registration() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, mimeTypes);
    QFETCH(QByteArray, fallback);
    QFETCH(QByteArray, after);
    // As GIO decides: a named default, else the first added association, else the fallback.
    const auto defaultOf = [&](const QByteArray& mimeType, const IniDocument& user) -> QByteArray {
        if (const auto named = user.value("Default Applications", mimeType))
            return named->split(';').first();
        if (const auto added = user.value("Added Associations", mimeType))
            return added->split(';').first();
        return fallback;
    };
    IniDocument document(before);
    const bool changed = openwith::registerFor(document, mimeTypes, defaultOf);
    QCOMPARE(document.content(), after);
    QCOMPARE(changed, before != after);
    QVERIFY2(!openwith::registerFor(document, mimeTypes, defaultOf), "a second run changed it again");
}

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

void TestOpenWith::desktopDefault_data() {
    QTest::addColumn<QByteArrayList>("files"); // path below the root, then its content, in turn
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray cache = "sys/applications/mimeinfo.cache";
    const QByteArray systemList = "etc/mimeapps.list";

    QTest::newRow("nothing") << QByteArrayList{} << QByteArray() << QByteArray();
    QTest::newRow("the entries' own types")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=vim.desktop;\n"} << QByteArray()
        << QByteArray("vim.desktop");
    QTest::newRow("the user's entries before the system's")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=vim.desktop;\n",
                          "data/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=kate.desktop;\n"}
        << QByteArray() << QByteArray("kate.desktop");
    QTest::newRow("an added association before the entries' types")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=vim.desktop;\n"}
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n") << QByteArray("kate.desktop");
    QTest::newRow("a system default before the user's added association")
        << QByteArrayList{systemList, "[Default Applications]\ntext/plain=vim.desktop\n"}
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n") << QByteArray("vim.desktop");
    QTest::newRow("an entry not installed is passed over")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=vim.desktop;\n"}
        << QByteArray("[Default Applications]\ntext/plain=gone.desktop\n") << QByteArray("vim.desktop");
    QTest::newRow("an entry whose program is missing is passed over")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=broken.desktop;vim.desktop;\n"} << QByteArray()
        << QByteArray("vim.desktop");
    QTest::newRow("a removed association hides the entry's type")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=vim.desktop;kate.desktop;\n"}
        << QByteArray("[Removed Associations]\ntext/plain=vim.desktop;\n") << QByteArray("kate.desktop");
    QTest::newRow("the desktop's own list first")
        << QByteArrayList{"config/test-mimeapps.list", "[Default Applications]\ntext/plain=kate.desktop\n"}
        << QByteArray("[Default Applications]\ntext/plain=vim.desktop\n") << QByteArray("kate.desktop");
    QTest::newRow("a parent type's default")
        << QByteArrayList{cache, "[MIME Cache]\ntext/plain=vim.desktop;\n"} << QByteArray()
        << QByteArray("vim.desktop");
}

void TestOpenWith::desktopDefault() {
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const char* entry : {"vim", "kate"})
        writeFile(root.filePath(QStringLiteral("sys/applications/%1.desktop").arg(entry)),
                  "[Desktop Entry]\nType=Application\nName=x\nExec=true\n");
    writeFile(root.filePath("sys/applications/broken.desktop"),
              "[Desktop Entry]\nType=Application\nName=x\nExec=/nonexistent/program %f\n");
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        writeFile(root.filePath(QString::fromUtf8(files[i])), files[i + 1]);
    QDir().mkpath(root.filePath("data/applications"));
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", root.filePath("etc").toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", root.filePath("sys").toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "Test");
    const char* mimeType =
        QByteArray(QTest::currentDataTag()) == "a parent type's default" ? "text/x-csrc" : "text/plain";
    QCOMPARE(openwith::desktopDefault(mimeType, IniDocument(user)), expected);
}

// The whole round: the configured types reach the user's list in one change, and leave it again.
void TestOpenWith::updatesTheUsersList() {
    TemporaryConfig config;
    const QString list = config.directory() + "/mimeapps.list";
    QCOMPARE(openwith::mimeAppsListPath(), list);
    writeFile(list, "[Default Applications]\ntext/plain=vim.desktop\n");
    config.writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nEd=/bin/true\n");
    AssocFile file;
    openwith::updateRegistration(file);
    QFile written(list);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("[Default Applications]\ntext/plain=vim.desktop\n"
                                           "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n"));
    written.close();

    config.writeAssocFile("[FileTypes]\nTypes=\n");
    openwith::updateRegistration(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("[Default Applications]\ntext/plain=vim.desktop\n"
                                           "[Added Associations]\n"));
}

QTEST_GUILESS_MAIN(TestOpenWith)
#include "test_openwith.moc"
