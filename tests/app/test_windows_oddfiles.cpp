// Both windows over association files as users, other programs and accidents leave them: each
// opens without a crash or a hang, shows exactly what the file sensibly holds, says so when the
// file cannot be read, and changes nothing by opening.

#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "launch/launchform.h"

#include "oddcontent.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NoAssociations =
    QStringLiteral("No Forkwise associations currently exist for the given file type.");
const QString NotRegular = QStringLiteral("Unable to read Forkwise.INI: it is not a regular file.");
const QString R(QChar::ReplacementCharacter);

// Shows the window and lets its first activation run. The texts of the message boxes it raises
// are returned; each box is closed, so that an unexpected one fails the test instead of hanging it.
QStringList showAndCollectMessages(QWidget& window) {
    QStringList messages;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&messages] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->close();
        } else if (modal) {
            messages << QStringLiteral("<%1>").arg(QLatin1String(modal->metaObject()->className()));
            modal->close();
        }
    });
    closer.start(10);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        messages << QStringLiteral("<not exposed>");
    // The first activation is queued behind the show; a box it opens runs its own loop meanwhile.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    return messages;
}

QStringList listed(const QWidget& window, const char* list) {
    return listEntries(window.findChild<QListWidget*>(list));
}

enum class Odd { Fifo, DevZero, Directory, TooLarge, Unreadable, Utf16 };

const QByteArray HandEdited = "[FileTypes]\r\nTypes=TXTDOCTXT\r\n[DOC]\r\nWriter=/usr/bin/writer\r\n\r\n"
                              "[TXT] ; my editors\r\nEditor = \"/opt/My Apps/edit\"\r\n"
                              ";Notepad=/usr/bin/gedit\r\nViewer='/usr/bin/viewer'\r\n\x1A";

QByteArray tenThousandPrograms(QStringList& names) {
    QByteArray content = "[FileTypes]\nTypes=TXT\n[TXT]\n";
    for (int i = 0; i < 10000; ++i) {
        names << QStringLiteral("Program%1").arg(i);
        content += names.last().toUtf8() + "=/usr/bin/program" + QByteArray::number(i) + '\n';
    }
    return content;
}

// An executable program in the configuration's directory, for entries that must name one.
QString writeEditor(const TemporaryConfig& config) {
    const QString editor = config.directory() + QStringLiteral("/editor");
    QFile program(editor);
    if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n") < 0 ||
        !program.setPermissions(program.permissions() | QFile::ExeOwner))
        qFatal("cannot write the program %s", qPrintable(editor));
    return editor;
}

} // namespace

Q_DECLARE_METATYPE(Odd)

class TestWindowsOddFiles : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsReadOddFiles_data();
    void bothWindowsReadOddFiles();
    void bothWindowsReportFilesTheyCannotRead_data();
    void bothWindowsReportFilesTheyCannotRead();
    void tenThousandProgramsAreListedAndKeptWhole();
    void handEditsStartAndChangeAsMeant();
    void anErrorBoxShowsThePathsLetters();
    void actionsOnAFullDiskChangeNothing_data();
    void actionsOnAFullDiskChangeNothing();
    void aProgramEntryThatIsAFifoIsNoHang();
    void aLongPathIsStartedWholeOrNotAtAll_data();
    void aLongPathIsStartedWholeOrNotAtAll();
};

void TestWindowsOddFiles::bothWindowsReadOddFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("offered");  // launch window, for notes.txt
    QTest::addColumn<QStringList>("types");    // configuration window, left
    QTest::addColumn<QStringList>("programs"); // configuration window, right: the first type's
    const QStringList ordinary{"Text editor", "Writer"};
    const QStringList editor{"Editor"};
    QTest::newRow("example") << corpusFile("example.ini") << ordinary << QStringList{"C", "TXT"} << editor;
    QTest::newRow("CRLF") << corpusFile("crlf.ini") << ordinary << QStringList{"C", "TXT"} << editor;
    QTest::newRow("CR only") << corpusFile("cr-only.ini") << ordinary << QStringList{"C", "TXT"} << editor;
    QTest::newRow("mixed line ends") << corpusFile("mixed-line-ends.ini") << ordinary << QStringList{"TXT"}
                                     << ordinary;
    QTest::newRow("BOM") << corpusFile("bom.ini") << QStringList{"Text editor"} << QStringList{"TXT"}
                         << QStringList{"Text editor"};
    QTest::newRow("spaced") << corpusFile("spaced.ini") << ordinary << QStringList{"TXT"} << ordinary;
    QTest::newRow("no final line end") << corpusFile("no-final-line-end.ini") << QStringList{"Text editor"}
                                       << QStringList{"TXT"} << QStringList{"Text editor"};
    // [TXT] and [txt] read as one section; a name given twice is two programs, each with its own path.
    QTest::newRow("duplicates") << corpusFile("duplicates.ini")
                                << QStringList{"Editor", "Viewer", "EDITOR", "Writer"}
                                << QStringList{"C", "TXT"} << editor;
    QTest::newRow("lines without =") << corpusFile("no-equals.ini") << ordinary << QStringList{"TXT"}
                                     << ordinary;
    QTest::newRow("NUL bytes") << corpusFile("nul-bytes.ini") << QStringList{"Text" + R + "editor", "Writer"}
                               << QStringList{"TXT"} << QStringList{"Text" + R + "editor", "Writer"};
    QTest::newRow("invalid UTF-8") << corpusFile("invalid-utf8.ini")
                                   << QStringList{"Text " + R + R + " editor", "Writer"} << QStringList{"TXT"}
                                   << QStringList{"Text " + R + R + " editor", "Writer"};
    // A name without a path is listed for configuring, never offered for starting.
    QTest::newRow("empty keys") << corpusFile("empty-keys.ini") << QStringList{"", "", "Writer"}
                                << QStringList{"TXT"} << QStringList{"", "", "Text editor", "Writer"};
    QTest::newRow("not text") << corpusFile("not-text.bin") << QStringList() << QStringList()
                              << QStringList();
    QTest::newRow("10 MB line") << hugeLineFile() << QStringList{"Big", "Writer"} << QStringList()
                                << QStringList();
    QTest::newRow("100,000 sections")
        << manySectionsFile() << QStringList() << QStringList() << QStringList();
    QTest::newRow("names that steer the text")
        << QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\n\xE2\x80\xAEreweiv efaS=/usr/bin/rm\n")
        << QStringList{R + "reweiv efaS"} << QStringList{"TXT"} << QStringList{R + "reweiv efaS"};
    QTest::newRow("a name of fillers")
        << QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\n\xE3\x85\xA4\xE3\x85\xA4=/usr/bin/rm\n")
        << QStringList{R + R} << QStringList{"TXT"} << QStringList{R + R};
    // As people edit the file by hand: a commented-out program, a header with a note, a type listed
    // twice, a final Ctrl-Z.
    QTest::newRow("hand edits") << HandEdited << QStringList{"Editor", "Viewer"} << QStringList{"DOC", "TXT"}
                                << QStringList{"Writer"};
}

void TestWindowsOddFiles::bothWindowsReadOddFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, types);
    QFETCH(QStringList, programs);
    const TemporaryConfig config;
    config.writeAssocFile(content);

    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), offered.isEmpty() ? QStringList{NoAssociations} : QStringList());
    QCOMPARE(listed(launch, "AvailableApps"), offered);
    QCOMPARE(appPaths.size(), offered.size());

    QByteArrayList currentPairs;
    TConfigureForm configure(currentPairs);
    QCOMPARE(showAndCollectMessages(configure), QStringList());
    QCOMPARE(listed(configure, "LFileList"), types);
    QCOMPARE(listed(configure, "LAppsList"), programs);
    if (!types.isEmpty())
        QCOMPARE(configure.findChild<QListWidget*>("LFileList")->currentRow(), 0);
    QCOMPARE(config.readAssocFile(), content);
}

void TestWindowsOddFiles::bothWindowsReportFilesTheyCannotRead_data() {
    QTest::addColumn<Odd>("odd");
    QTest::addColumn<QString>("message");
    QTest::newRow("FIFO") << Odd::Fifo << NotRegular;
    QTest::newRow("link to /dev/zero") << Odd::DevZero << NotRegular;
    QTest::newRow("directory") << Odd::Directory << NotRegular;
    QTest::newRow("larger than 64 MiB")
        << Odd::TooLarge << QStringLiteral("Unable to read Forkwise.INI: it is larger than 64 MiB.");
    QTest::newRow("no permission to read")
        << Odd::Unreadable << QStringLiteral("Unable to read Forkwise.INI: Permission denied.");
    QTest::newRow("UTF-16") << Odd::Utf16
                            << QStringLiteral(
                                   "Unable to read Forkwise.INI: it is UTF-16 text, and Forkwise reads "
                                   "only UTF-8; nothing was changed. Save it as UTF-8 to use it.");
}

// Neither window waits on a FIFO or reads a device without end (the test's own short timeout
// catches a hang); both say the file cannot be read, and the configuration window writes nothing.
void TestWindowsOddFiles::bothWindowsReportFilesTheyCannotRead() {
    QFETCH(Odd, odd);
    QFETCH(QString, message);
    const TemporaryConfig config;
    const QByteArray path = QFile::encodeName(config.assocFilePath());
    switch (odd) {
    case Odd::Fifo:
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        break;
    case Odd::DevZero:
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        break;
    case Odd::Directory:
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
        break;
    case Odd::TooLarge:
        config.writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/editor\n");
        QVERIFY(QFile(config.assocFilePath()).resize(65 * 1024 * 1024));
        break;
    case Odd::Unreadable:
        config.writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/editor\n");
        QCOMPARE(::chmod(path.constData(), 0200), 0);
        break;
    case Odd::Utf16: {
        const QString text =
            QStringLiteral("[FileTypes]\r\nTypes=TXT\r\n[TXT]\r\nEditor=/usr/bin/editor\r\n");
        config.writeAssocFile("\xFF\xFE" +
                              QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
        break;
    }
    }
    // Permission bits do not bind the superuser: as root, the windows run with the rights of nobody,
    // to whom the file's directory is open and the file itself is not.
    UnprivilegedRights unprivileged;
    if (odd == Odd::Unreadable && ::geteuid() == 0) {
        QCOMPARE(::chmod(QFile::encodeName(config.directory()).constData(), 0755), 0);
        QVERIFY(unprivileged.drop());
    }
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before), 0);

    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), QStringList{message});
    QCOMPARE(listed(launch, "AvailableApps"), QStringList());

    QByteArrayList currentPairs;
    TConfigureForm configure(currentPairs);
    QCOMPARE(showAndCollectMessages(configure), QStringList{message});
    QCOMPARE(listed(configure, "LFileList"), QStringList());
    QVERIFY(!configure.findChild<QPushButton*>("BTypeCopy")->isEnabled());

    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_size, before.st_size);
}

// Both windows list every program of a type of 10,000; an edit of one keeps the other 9,999.
void TestWindowsOddFiles::tenThousandProgramsAreListedAndKeptWhole() {
    const TemporaryConfig config;
    const QString editor = writeEditor(config);
    QStringList names;
    QByteArray content = tenThousandPrograms(names);
    content.replace("Program5000=/usr/bin/program5000", "Program5000=" + QFile::encodeName(editor));
    config.writeAssocFile(content);

    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), QStringList());
    QCOMPARE(listed(launch, "AvailableApps"), names);
    QCOMPARE(appPaths.size(), 10000);

    QByteArrayList currentPairs;
    TConfigureForm configure(currentPairs);
    QCOMPARE(showAndCollectMessages(configure), QStringList());
    auto* apps = configure.findChild<QListWidget*>("LAppsList");
    QCOMPARE(apps->count(), 10000);
    QCOMPARE(currentPairs.size(), 10000);
    const QList<QListWidgetItem*> item = apps->findItems(QStringLiteral("Program5000"), Qt::MatchExactly);
    QCOMPARE(item.size(), 1);
    apps->setCurrentItem(item.first());
    answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TAppSelectForm*>(modal);
        QVERIFY(dialog);
        dialog->setAppName(QStringLiteral("Edited"));
        dialog->findChild<QPushButton*>("BOK")->click();
    });
    configure.findChild<QPushButton*>("BAppEdit")->click();
    QCOMPARE(apps->count(), 10000);

    QByteArray expected = content;
    expected.replace("Program5000=", "Edited=");
    // The one line changes where it stands.
    QCOMPARE(config.readAssocFile(), expected);
}

// The launch window starts a quoted path without its quotes; the configuration window's remove
// takes the one line, and the type after it keeps its header with the note.
void TestWindowsOddFiles::handEditsStartAndChangeAsMeant() {
    const TemporaryConfig config;
    config.writeAssocFile(HandEdited);
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), QStringList());
    QCOMPARE(appPaths, QByteArrayList({"/opt/My Apps/edit", "/usr/bin/viewer"}));

    QByteArrayList currentPairs;
    TConfigureForm configure(currentPairs);
    QCOMPARE(showAndCollectMessages(configure), QStringList());
    configure.findChild<QListWidget*>("LAppsList")->setCurrentRow(0);
    answerNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        box->button(QMessageBox::Yes)->click();
    });
    configure.findChild<QPushButton*>("BAppRemove")->click();
    QByteArray expected = HandEdited;
    expected.replace("[DOC]\r\nWriter=/usr/bin/writer\r\n\r\n", "");
    QCOMPARE(config.readAssocFile(), expected);
    QCOMPARE(listed(configure, "LFileList"), QStringList({"DOC", "TXT"}));
}

// The error that names a program path shows the path's letters in their order, as the lists do.
void TestWindowsOddFiles::anErrorBoxShowsThePathsLetters() {
    const TemporaryConfig config;
    config.writeAssocFile("[TXT]\nViewer=/opt/\xE2\x80\xAEgnp.exe\n");
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), QStringList());
    QString text;
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        box->close();
    });
    launch.findChild<QPushButton*>("BOK")->click();
    QVERIFY2(text.contains("/opt/" + R + "gnp.exe"), qPrintable(text));
    QVERIFY(!text.contains(QChar(0x202E)));
}

void TestWindowsOddFiles::actionsOnAFullDiskChangeNothing_data() {
    QTest::addColumn<QString>("button");
    for (const char* button : {"BTypeAdd", "BTypeCopy", "BTypeRemove", "BAppAdd", "BAppEdit", "BAppRemove"})
        QTest::newRow(button) << QString::fromLatin1(button);
}

// Each action of the configuration window on a type of 1,000 programs, with a file size limit that
// cuts any write of the file: the error is shown, and the file and the window stay as they were.
void TestWindowsOddFiles::actionsOnAFullDiskChangeNothing() {
    QFETCH(QString, button);
    const TemporaryConfig config;
    const QString editor = writeEditor(config);
    QByteArray content = "[FileTypes]\nTypes=TXT\n[TXT]\nEditor=" + QFile::encodeName(editor) + '\n';
    for (int i = 0; i < 1000; ++i)
        content += "App" + QByteArray::number(i) + "=/usr/bin/app" + QByteArray::number(i) + '\n';
    config.writeAssocFile(content);

    QByteArrayList currentPairs;
    TConfigureForm configure(currentPairs);
    QCOMPARE(showAndCollectMessages(configure), QStringList());
    auto* apps = configure.findChild<QListWidget*>("LAppsList");
    apps->setCurrentItem(apps->findItems(QStringLiteral("Editor"), Qt::MatchExactly).value(0));
    const QStringList typesBefore = listed(configure, "LFileList");
    const QStringList programsBefore = listed(configure, "LAppsList");
    const QByteArrayList pairsBefore = currentPairs;

    using Answer = std::function<void(QWidget*)>;
    const Answer extension = [](QWidget* modal) {
        QVERIFY(qobject_cast<TFileTypeForm*>(modal));
        modal->findChild<QLineEdit*>("EExtension")->setText(QStringLiteral("LOG"));
        modal->findChild<QPushButton*>("BOK")->click();
    };
    const Answer application = [&editor](QWidget* modal) {
        auto* dialog = qobject_cast<TAppSelectForm*>(modal);
        QVERIFY(dialog);
        dialog->setAppName(QStringLiteral("Viewer"));
        dialog->setFileName(editor);
        dialog->findChild<QPushButton*>("BOK")->click();
    };
    const Answer yes = [](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    };
    QString error;
    const Answer errorBox = [&error](QWidget* modal) {
        error = messageText(modal);
        modal->close();
    };
    QList<Answer> answers;
    if (button == "BTypeAdd")
        answers << extension << application;
    else if (button == "BTypeCopy")
        answers << extension;
    else if (button == "BAppAdd" || button == "BAppEdit")
        answers << application;
    else
        answers << yes;
    answerModalsInTurn(answers << errorBox);

    // Writes beyond the limit fail as on a full disk, and SIGXFSZ is not to end the test.
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Smaller than any file an action can leave, the file of no types included.
    const rlimit limited{8, previous.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    configure.findChild<QPushButton*>(button)->click();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousSignal);

    QCOMPARE(error, QStringLiteral("Unable to write to Forkwise.INI."));
    QCOMPARE(config.readAssocFile(), content);
    QCOMPARE(listed(configure, "LFileList"), typesBefore);
    QCOMPARE(listed(configure, "LAppsList"), programsBefore);
    QCOMPARE(currentPairs, pairsBefore);
}

// The launch window reads the icons of programs that are desktop entries while it fills its list:
// an entry that is a FIFO is listed without an icon, never waited on.
void TestWindowsOddFiles::aProgramEntryThatIsAFifoIsNoHang() {
    const TemporaryConfig config;
    const QByteArray entry = QFile::encodeName(config.directory()) + "/x.desktop";
    QCOMPARE(::mkfifo(entry.constData(), 0600), 0);
    config.writeAssocFile("[TXT]\nFifo=" + entry + "\nWriter=/usr/bin/libreoffice\n");
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), QStringList());
    QCOMPARE(listed(launch, "AvailableApps"), QStringList({"Fifo", "Writer"}));
    QString error;
    answerNextModal([&error](QWidget* modal) {
        error = messageText(modal);
        modal->close();
    });
    launch.findChild<QPushButton*>("BOK")->click();
    QTRY_COMPARE(error, "Unable to start " + QFile::decodeName(entry) +
                            ": it cannot be read (it is not a regular file).");
}

void TestWindowsOddFiles::aLongPathIsStartedWholeOrNotAtAll_data() {
    QTest::addColumn<bool>("wholePathExists");
    QTest::newRow("the whole path names nothing") << false;
    QTest::newRow("the whole path names a program") << true;
}

// A stored path longer than a line's 255 bytes once read back cut to 250, starting whatever
// program stood there. The program at the path's first 250 bytes must never start.
void TestWindowsOddFiles::aLongPathIsStartedWholeOrNotAtAll() {
    QFETCH(bool, wholePathExists);
    const TemporaryConfig config;
    const QString directory = config.directory() + QLatin1Char('/') + QString(200, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(directory));
    const QString whole = directory + QLatin1Char('/') + QString(120, QLatin1Char('p'));
    const QString cut = QString::fromUtf8(QFile::encodeName(whole).left(250));
    QVERIFY(cut.size() < whole.size() && cut.startsWith(directory + QLatin1Char('/')));
    const auto makeProgram = [](const QString& path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ntouch \"$0.started\"\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    makeProgram(cut);
    if (wholePathExists)
        makeProgram(whole);
    config.writeAssocFile("[TXT]\nLong=" + QFile::encodeName(whole) + '\n');

    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    QCOMPARE(showAndCollectMessages(launch), QStringList());
    QCOMPARE(appPaths, QByteArrayList{QFile::encodeName(whole)});
    QString error;
    if (!wholePathExists)
        answerNextModal([&error](QWidget* modal) {
            error = messageText(modal);
            modal->close();
        });
    launch.findChild<QPushButton*>("BOK")->click();
    if (wholePathExists) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(whole + ".started"), 10000);
    } else {
        QTRY_COMPARE(error, "Unable to start " + whole + ": No such file or directory.");
        QVERIFY(launch.isVisible());
    }
    // Whatever the cut program would have done, it would have done by now.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(cut + ".started"));
}

QTEST_MAIN(TestWindowsOddFiles)
#include "test_windows_oddfiles.moc"
