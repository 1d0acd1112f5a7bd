// Several instances writing the association file at once, readers beside them, and writers killed
// in the middle of a write: nothing may be lost, and no read may see a torn file.

#include "store/assocfile.h"
#include "store/error.h"
#include "store/inidocument.h"
#include "store/location.h"
#include "store/profilefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

constexpr int WriteTimeout = 10 * 60 * 1000;

std::unique_ptr<QProcess> startDriver(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(FORKWISE_STORE_DRIVER), arguments);
    return process;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The file of the crash test at a version: a line that changes and many that must survive.
QByteArray versionContent(qlonglong version) {
    QByteArray content = "[Crash]\nVersion=" + QByteArray::number(version) + "\n[Filler]\n";
    for (int i = 0; i < 2000; ++i)
        content +=
            "Entry" + QByteArray::number(i) + "=/usr/lib/filler/program-" + QByteArray::number(i) + '\n';
    return content;
}

qsizetype leftoverTemporaries(const QString& directory) {
    return QDir(directory).entryList({QStringLiteral(".Forkwise.INI.*")}, QDir::Files | QDir::Hidden).size();
}

// Runs `writers` writer processes of `keysEach` keys at once, with a reader beside them, and
// checks that every entry is in the file, and nothing else. Returns the reader's figures.
QByteArrayList runWriters(const QString& directory, int writers, int keysEach,
                          const QStringList& options = {}) {
    const QString path = directory + QLatin1Char('/') + QLatin1String(AssocFileName);
    const QString stopFile = directory + QStringLiteral("/stop");
    const auto reader = startDriver({QStringLiteral("reader"), path, stopFile});
    if (!reader->waitForStarted())
        return {};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int writer = 0; writer < writers; ++writer)
        processes.push_back(startDriver(
            QStringList{QStringLiteral("writers"), path, QString::number(writer), QString::number(keysEach)} +
            options));
    for (const auto& process : processes) {
        if (!process->waitForFinished(WriteTimeout))
            return {};
        const QByteArray error = process->readAllStandardError();
        if (!error.isEmpty() || process->exitCode() != 0) {
            qWarning("a writer failed: %s", error.constData());
            return {};
        }
    }
    writeFile(stopFile, {});
    if (!reader->waitForFinished(WriteTimeout) || reader->exitCode() != 0) {
        qWarning("the reader failed: %s", reader->readAllStandardError().constData());
        return {};
    }

    const QByteArray content = readFile(path);
    const IniDocument document(content);
    const AssocFile file(path);
    bool complete = content.endsWith('\n') &&
                    qsizetype(document.entries("Shared").size()) == writers * ((keysEach + 1) / 2)
                    // Nothing else is in the file: one line per entry and one per section.
                    && content.count('\n') == writers * keysEach + writers + 1;
    for (int writer = 0; writer < writers; ++writer) {
        complete = complete &&
                   qsizetype(document.entries("Writer" + QByteArray::number(writer)).size()) == keysEach / 2;
        for (int key = 0; key < keysEach; ++key) {
            const QByteArray name = 'w' + QByteArray::number(writer) + 'k' + QByteArray::number(key);
            const QByteArray section =
                key % 2 == 0 ? QByteArray("Shared") : "Writer" + QByteArray::number(writer);
            complete = complete && file.ReadValue(section, name, "missing") == 'v' + name.mid(1);
        }
    }
    if (!complete) {
        qWarning("entries are missing from the file");
        return {};
    }
    return reader->readAllStandardOutput().trimmed().split(' ');
}

} // namespace

class TestConcurrency : public QObject {
    Q_OBJECT

private slots:
    void concurrentWritersLoseNothingAndReadersSeeWholeFiles();
    void writersOnASlowDiskEachGetTheirTurn();
    void killedWritersLeaveTheOldOrTheNewFile();
};

void TestConcurrency::concurrentWritersLoseNothingAndReadersSeeWholeFiles() {
    constexpr int Writers = 8;
    constexpr int KeysEach = 200;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QByteArrayList readerFigures = runWriters(directory.path(), Writers, KeysEach);
    QCOMPARE(readerFigures.size(), 2);
    qInfo("%d processes wrote %d entries, all present; %s reads checked whole, %s of them saw a change",
          Writers, Writers * KeysEach, readerFigures[0].constData(), readerFigures[1].constData());
}

// While one writer writes again and again, each write holding the lock for a while, the others
// must still get the lock between its writes, well within their lock timeout.
void TestConcurrency::writersOnASlowDiskEachGetTheirTurn() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QCOMPARE(
        runWriters(directory.path(), 8, 40, {QStringLiteral("--sync-delay"), QStringLiteral("20")}).size(),
        2);
}

// A writer is killed at a random moment of a run of writes, over and over. After each kill the
// file holds the last version the writer reported or the one it was writing, and the next writer
// finds the lock free at once: the dead writer's lock went with it.
void TestConcurrency::killedWritersLeaveTheOldOrTheNewFile() {
    constexpr int Kills = 200;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QLatin1String(AssocFileName));
    writeFile(path, versionContent(0));
    const ProfileFile immediateWriter(path, QString::fromLatin1(AssocFileName), std::chrono::milliseconds(0));

    // The moments of the kills come from a fixed seed, the same in every run.
    const quint32 seed = 20240611;
    QRandomGenerator random(seed);
    qlonglong version = 0;
    int newVersionsFound = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const auto writer = startDriver({QStringLiteral("versions"), path});
        QVERIFY(writer->waitForReadyRead(WriteTimeout));
        QThread::usleep(random.bounded(20000));
        ::kill(pid_t(writer->processId()), SIGKILL);
        QVERIFY(writer->waitForFinished(WriteTimeout));
        QCOMPARE(writer->exitStatus(), QProcess::CrashExit);

        const QByteArrayList reported = writer->readAllStandardOutput().split('\n');
        // "ready", the versions written, then an empty piece after the last line end.
        const qlonglong lastReported =
            reported.size() > 2 ? reported[reported.size() - 2].toLongLong() : version;
        const QByteArray content = readFile(path);
        if (content == versionContent(lastReported + 1)) {
            ++newVersionsFound;
            version = lastReported + 1;
        } else {
            QVERIFY2(content == versionContent(lastReported),
                     qPrintable(QStringLiteral("kill %1 (seed %2) left neither version %3 nor %4")
                                    .arg(kill)
                                    .arg(seed)
                                    .arg(lastReported)
                                    .arg(lastReported + 1)));
            version = lastReported;
        }
        try {
            immediateWriter.update([](const QByteArray&) { return std::nullopt; });
        } catch (const ForkwiseError& error) {
            QFAIL(qPrintable(
                QStringLiteral("kill %1: the lock stayed taken: %2").arg(kill).arg(error.message())));
        }
    }
    const qsizetype leftBehind = leftoverTemporaries(directory.path());
    // The next write clears what the killed writers left.
    AssocFile(path).WriteValue("After", "Key", "value");
    QCOMPARE(leftoverTemporaries(directory.path()), 0);
    qInfo(
        "%d writers killed (seed %u) after %lld versions written; each left a whole file, %d the version "
        "it had not yet reported; %lld temporary files left by writers killed while writing, removed by the "
        "next write",
        Kills, seed, version, newVersionsFound, qlonglong(leftBehind));
}

QTEST_GUILESS_MAIN(TestConcurrency)
#include "test_concurrency.moc"
