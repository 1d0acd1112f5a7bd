#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The Debian package built from this tree: Debian's own checker finds nothing to report, it holds
// every installed file at its standard place, depends on what the program needs, and the program
// in it starts.
class TestPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lintianFindsNothing();
    void dependsOn_data();
    void dependsOn();
    void holds_data();
    void holds();
    void extractedProgramStarts();
    void extractedProgramSpeaksTheSessionsLanguage();
    void buildTreeKeptAsItWas();

private:
    static QByteArray run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_work;
    QString m_package;
    QDateTime m_packagingStarted;
    QDateTime m_installRecordWritten; // null while there is none
};

static const char* const InstallRecord = FORKWISE_BUILD_DIR "/install_manifest.txt";

QByteArray TestPackage::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1)) {
        qWarning("%s: %s", qPrintable(program), qPrintable(process.errorString()));
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed:\n%s%s", qPrintable(program), process.readAllStandardOutput().constData(),
                 process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

void TestPackage::initTestCase() {
    QVERIFY(m_work.isValid());
    m_packagingStarted = QDateTime::currentDateTime();
    m_installRecordWritten = QFileInfo(InstallRecord).lastModified();
    QVERIFY(
        !run("cpack", {"-G", "DEB", "--config", FORKWISE_BUILD_DIR "/CPackConfig.cmake", "-B", m_work.path()})
             .isEmpty());
    const QStringList packages = QDir(m_work.path()).entryList({"forkwise_*.deb"}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    m_package = m_work.filePath(packages.first());
}

// Any error, warning or pedantic note fails. Informational tags are not asked for: with every
// fortifiable call checked at compile time, lintian still notes hardening-no-fortify-functions.
void TestPackage::lintianFindsNothing() {
    QProcess lintian;
    lintian.start("lintian", {"--pedantic", "--fail-on", "error,warning,pedantic", m_package});
    if (!lintian.waitForStarted(-1))
        QSKIP(qPrintable("lintian cannot be started: " + lintian.errorString()));
    QVERIFY(lintian.waitForFinished(-1));
    const QByteArray report = lintian.readAllStandardOutput();
    QVERIFY2(report.trimmed().isEmpty(), report.constData());
    QVERIFY2(lintian.exitStatus() == QProcess::NormalExit && lintian.exitCode() == 0,
             lintian.readAllStandardError().constData());
}

void TestPackage::dependsOn_data() {
    QTest::addColumn<QByteArray>("package");
    // Found by dpkg-shlibdeps from the program's own libraries.
    QTest::newRow("Qt widgets") << QByteArray("libqt6widgets6");
    QTest::newRow("Qt core") << QByteArray("libqt6core6");
    // Named by hand: the windows ask for Arial, met by its metric twin.
    QTest::newRow("Liberation fonts") << QByteArray("fonts-liberation");
    // Named by hand: GIO is opened at run time, out of dpkg-shlibdeps' sight.
    QTest::newRow("GIO") << QByteArray("libglib2.0-0");
}

void TestPackage::dependsOn() {
    QFETCH(QByteArray, package);
    const QList<QByteArray> depends = run("dpkg-deb", {"--field", m_package, "Depends"}).trimmed().split(',');
    QStringList names;
    for (const QByteArray& dependency : depends)
        names << QString::fromUtf8(dependency.trimmed().split(' ').first());
    QVERIFY2(names.contains(QString::fromUtf8(package)), qPrintable(names.join(", ")));
}

void TestPackage::holds_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "./usr/bin/forkwise";
    QTest::newRow("menu entry") << "./usr/share/applications/io.github.forkwise.Forkwise.desktop";
    QTest::newRow("handler entry") << "./usr/share/applications/io.github.forkwise.Forkwise.Open.desktop";
    QTest::newRow("the file entry's D-Bus service")
        << "./usr/share/dbus-1/services/io.github.forkwise.Forkwise.Open.service";
    QTest::newRow("the menu entry's D-Bus service")
        << "./usr/share/dbus-1/services/io.github.forkwise.Forkwise.service";
    QTest::newRow("metainfo") << "./usr/share/metainfo/" FORKWISE_APP_ID ".metainfo.xml";
    QTest::newRow("manual page") << "./usr/share/man/man1/forkwise.1.gz";
    QTest::newRow("copyright") << "./usr/share/doc/forkwise/copyright";
    QTest::newRow("changelog") << "./usr/share/doc/forkwise/changelog.gz";
    QTest::newRow("removal notes") << "./usr/share/doc/forkwise/README.Debian";
    QTest::newRow("scalable icon") << "./usr/share/icons/hicolor/scalable/apps/forkwise.svg";
    QTest::newRow("scalable file icon") << "./usr/share/icons/hicolor/scalable/apps/forkwise-file.svg";
    for (const char* size : {"16x16", "32x32"}) {
        for (const char* name : {"forkwise", "forkwise-file"}) {
            const QString path = QStringLiteral("./usr/share/icons/hicolor/%1/apps/%2.png").arg(size, name);
            QTest::newRow(qPrintable(path)) << path;
        }
    }
    for (const char* language : {"de", "es", "fr"}) {
        const QString path = QStringLiteral("./usr/share/forkwise/translations/forkwise_%1.qm").arg(language);
        QTest::newRow(qPrintable(path)) << path;
    }
}

void TestPackage::holds() {
    QFETCH(QString, path);
    const QStringList listing = QString::fromUtf8(run("dpkg-deb", {"--contents", m_package})).split('\n');
    bool found = false;
    for (const QString& line : listing)
        found = found || line.endsWith(' ' + path);
    QVERIFY2(found, qPrintable(path));
}

// Only an early failure (a library missing, a crash at start-up) can show here; the program has no
// way of saying it is up, so a slow machine can make this miss a fault but never fail it.
void TestPackage::extractedProgramStarts() {
    const QString root = m_work.filePath("root");
    QVERIFY(QDir().mkpath(root));
    run("dpkg-deb", {"--extract", m_package, root});
    TemporaryConfig config;

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(root + "/usr/bin/forkwise", {});
    QVERIFY2(program.waitForStarted(-1), qPrintable(program.errorString()));
    QVERIFY2(!program.waitForFinished(1000), "the program ended on its own");
    program.kill();
    program.waitForFinished(-1);
}

// The installed program finds the translations installed with it, under share/forkwise beside its bin.
void TestPackage::extractedProgramSpeaksTheSessionsLanguage() {
    const QString root = m_work.filePath("speaking");
    QVERIFY(QDir().mkpath(root));
    run("dpkg-deb", {"--extract", m_package, root});
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(root + "/usr/bin/forkwise", {"--help"});
    QVERIFY(program.waitForFinished(-1));
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Aufruf: forkwise [DATEI]..."));
}

// Building the package writes nothing of `cmake --install`'s into the build tree: the record of a
// source install, by which it is taken out again, keeps the files it names, and the installed
// service file goes into the package alone. An install run as root leaves its files there, which
// a package built by the user afterwards could not write.
void TestPackage::buildTreeKeptAsItWas() {
    QCOMPARE(QFileInfo(InstallRecord).lastModified(), m_installRecordWritten);
    QStringList written;
    for (QDirIterator it(FORKWISE_BUILD_DIR "/data", QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo file(it.next());
        if (file.lastModified() >= m_packagingStarted)
            written << file.filePath();
    }
    QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
