/*
 * Drives TLaunchForm the way a user would and judges it by its widgets, its message boxes and the
 * files left behind by the programs it starts. A typical test writes an association file into a
 * temporary configuration, builds the form on a file argument, shows it, waits for the list to
 * fill and then sends keys, clicks or accessibility actions. The association file has to exist
 * before the form is shown, and a reply to a message box has to be arranged before the box can
 * open. Starts are proved by small shell scripts that record their arguments and surroundings.
 */
#include "launch/launchform.h"

#include "desktop/startprogram.h"
#include "widgets/icons.h"

#include "testsupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <optional>

namespace {

const QString NoAssociations =
    QStringLiteral("No Forkwise associations currently exist for the given file type.");

// Runs the event loop as the program does: true when the termination request ended it.
bool runUntilTerminated() {
    // Without the guard a missing termination request would hang the test run. After 30 seconds it
    // ends the loop with exit code 1, so the comparison with 0 yields false and the caller's
    // QVERIFY fails. A regular quit ends the loop with 0.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(30000);
    return QCoreApplication::exec() == 0;
}

// What one message box showed, filled in by answerMessage(). An empty text means that no box has
// been answered yet, which failedStartKeepsWindowOpen() polls for.
struct Answer {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool windowVisibleBehind = false;
};

// Answers the next message box with Enter, noting what it showed.
void answerMessage(Answer& answer, const QWidget* window) {
    // The callback runs later, when a modal window is up, and writes through the captured
    // reference. The Answer and the window must therefore outlive the box.
    answerNextModal([&answer, window](QWidget* modal) {
        answer.text = messageText(modal);
        answer.caption = modal->windowTitle();
        // For a modal window of another class the icon stays NoIcon, so a test expecting Warning
        // or Critical fails instead of crashing on a null pointer.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            answer.icon = box->icon();
        answer.windowVisibleBehind = window->isVisible();
        // The key comes last because it closes the box; text, caption, icon and visibility have to
        // be read while it is still open.
        QTest::keyClick(modal, Qt::Key_Return);
    });
}

} // namespace

// Qt Test runs the private slots in the order of declaration, taking a slot whose name ends in
// _data as the table for the slot of the same name. init() and cleanup() surround each table row,
// not just each function, so rows share no configuration object.
class TestLaunchForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowDescription();
    void nameAndExtension_data();
    void nameAndExtension();
    void longCaptionElidedInTheMiddle();
    void listInFileOrder();
    void desktopEntryIcons_data();
    void desktopEntryIcons();
    void noAssociations();
    void ending_data();
    void ending();
    void failedStartKeepsWindowOpen_data();
    void failedStartKeepsWindowOpen();
    void keysThatStartNothing_data();
    void keysThatStartNothing();
    void numberKeysDescribed();
    void severalFilesInTheRequestersWorld();

private:
    // An executable script that writes its arguments, each ended by a NUL byte, to <path>.out, and
    // its working directory and $FORKWISE_TEST_MARKER to <path>.context.
    QString writeRecorder(const QString& name);
    // Returns what the script at this path wrote to its .out file, or an empty array while there
    // is none, so it can be polled. A script that ran is never mistaken for one that did not: even
    // without arguments its printf writes a single NUL byte.
    static QByteArray recorded(const QString& recorder);
    // Finds the list by object name. Renaming that object in the form makes this return null, and
    // the tests that dereference the result would crash.
    QListWidget* list(TLaunchForm& form) { return form.findChild<QListWidget*>("AvailableApps"); }

    // Optional so that init() can construct a fresh configuration and cleanup() can destroy it,
    // while the test object itself lives through the whole run.
    std::optional<TemporaryConfig> m_config;
};

void TestLaunchForm::initTestCase() {
    // The tests expect this text as the window title and as the caption of message boxes. Without
    // it Qt would fall back to the name of the test executable.
    QApplication::setApplicationName(QStringLiteral("Forkwise"));
}

void TestLaunchForm::init() {
    m_config.emplace();
}

void TestLaunchForm::cleanup() {
    // The forms are local variables of the tests, so they are gone by now, and a window still
    // listed here has leaked. If the check fails it returns before the reset; the emplace() in the
    // next init() then replaces the old configuration.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    m_config.reset();
}

// The script writes .context first, then the arguments to .part, and only then renames .part to
// .out. Once .out exists both records are complete, so waiting for that one file is enough. The
// QFile closes on return, which flushes the text; a script still open for writing could not be
// executed.
QString TestLaunchForm::writeRecorder(const QString& name) {
    const QString path = m_config->directory() + QLatin1Char('/') + name;
    QFile script(path);
    // QVERIFY cannot be used here because it returns without a value, which a function returning
    // QString does not allow.
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // Beside the arguments, <path>.context receives the directory it runs in and a marker variable.
    script.write("#!/bin/sh\nprintf '%s\\0' \"$(pwd -P)\" \"$FORKWISE_TEST_MARKER\" > \"$0.context\"\n"
                 "printf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray TestLaunchForm::recorded(const QString& recorder) {
    QFile file(recorder + QLatin1String(".out"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestLaunchForm::windowDescription() {
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    // The form fills this list with the paths of the programs it offers, as listInFileOrder()
    // checks. It is declared before the form so that it is destroyed after it.
    QByteArrayList appPaths;
    TLaunchForm form("/home/ann/notes.txt", appPaths);
    form.show();
    // The comparison is retried while events are processed, so the test does not rely on the list
    // being full when show() returns.
    QTRY_COMPARE(list(form)->count(), 1);

    QCOMPARE(form.windowTitle(), QStringLiteral("Forkwise"));
    QCOMPARE(form.size(), QSize(398, 158));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // Centred on the screen, as the configuration window is; Qt's own placement stood 40 px higher.
    QCOMPARE(form.pos(), form.screen()->availableGeometry().center() - form.rect().center());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    // QIcon has no equality operator, so both icons are rendered at the same size and compared as
    // images.
    QCOMPARE(form.windowIcon().pixmap(32).toImage(), mainIcon().pixmap(32).toImage());

    auto* label = form.findChild<QLabel*>("LInfo");
    QCOMPARE(label->geometry(), QRect(0, 11, 406, 18)); // wider than the window, as designed
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(list(form)->font().family(), QStringLiteral("Arial"));
    QCOMPARE(list(form)->font().pixelSize(), 15);
    QCOMPARE(list(form)->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list(form)->isSortingEnabled());

    auto* ok = form.findChild<QPushButton*>("BOK");
    auto* cancel = form.findChild<QPushButton*>("BCancel");
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->font().pixelSize(), 13);
    form.activateWindow();
    // QApplication::focusWidget() is null until one of the application's windows is active, so the
    // checks of the tab order have to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), list(form));
    QTest::keyClick(list(form), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cancel);
    form.close();
}

// Each row gives the raw argument bytes, the name expected in the caption and the entry expected
// in the list. The paths are only text here: the test creates none of these files.
void TestLaunchForm::nameAndExtension_data() {
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("offered"); // the program of the section found; empty: the message

    QTest::newRow("drive and directories") << QByteArray("C:\\DOCS\\REPORT.TXT") << "REPORT.TXT"
                                           << "for TXT";
    QTest::newRow("no directory") << QByteArray("REPORT.TXT") << "REPORT.TXT"
                                  << "for TXT";
    QTest::newRow("dot in a directory") << QByteArray("C:\\MY.DIR\\NOTES.DOC") << "NOTES.DOC"
                                        << "for DOC";
    // A colon is no separator, so the drive letter stays part of the shown name. The extension is
    // unaffected, as it depends on the dot.
    QTest::newRow("drive without backslash") << QByteArray("A:REPORT.TXT") << "A:REPORT.TXT"
                                             << "for TXT";
    QTest::newRow("forward slashes separate") << QByteArray("C:/MY.DIR/NOTES.DOC") << "NOTES.DOC"
                                              << "for DOC";
    QTest::newRow("Linux path") << QByteArray("/home/ann/my.dir/notes.txt") << "notes.txt"
                                << "for TXT";
    // The last separator of either kind ends the directory. Stopping at the backslash would leave
    // x.y/a.doc as the name, with its first dot in the wrong place.
    QTest::newRow("both separators") << QByteArray("/home/ann\\x.y/a.doc") << "a.doc"
                                     << "for DOC";
    // The text after the first dot is TAR.GZ; its first three characters, TAR, name a section, so
    // GZ is not needed.
    QTest::newRow("several dots") << QByteArray("ARCHIVE.TAR.GZ") << "ARCHIVE.TAR.GZ"
                                  << "for TAR";
    // The three characters after the first dot may themselves include a dot: X.Y.Z gives Y.Z,
    // which the test file has as a section.
    QTest::newRow("dots after the first") << QByteArray("X.Y.Z") << "X.Y.Z"
                                          << "for Y.Z";
    // Where the text after the first dot names no type, the text after the last one may; the
    // first still counts where it names one.
    QTest::newRow("several dots, the last names the type")
        << QByteArray("/home/ann/report.2024.txt") << "report.2024.txt"
        << "for TXT";
    // Both TXT and DOC have sections in this test. The text after the first dot, txt.doc, is cut
    // to txt and found, so the last extension does not count.
    QTest::newRow("several dots, the first names a type") << QByteArray("notes.txt.doc") << "notes.txt.doc"
                                                          << "for TXT";
    QTest::newRow("several dots, none names a type") << QByteArray("a.qqq.zzz") << "a.qqq.zzz"
                                                     << "";
    QTest::newRow("two letters") << QByteArray("REPORT.TX") << "REPORT.TX"
                                 << "for TX";
    QTest::newRow("cut to three") << QByteArray("PAGE.HTML") << "PAGE.HTML"
                                  << "for HTM";
    QTest::newRow("lower case") << QByteArray("report.txt") << "report.txt"
                                << "for TXT";
    // After the dot comes TXT and the closing quote. The cut to three characters drops the quote,
    // so the type is still found although the caption keeps it.
    QTest::newRow("quotes stay") << QByteArray("\"C:\\DOCS\\A.TXT\"") << "A.TXT\""
                                 << "for TXT";
    QTest::newRow("ends in its only dot") << QByteArray("NAME.") << "NAME."
                                          << "";
    // Nothing follows the last separator, so the name is empty and the caption ends right after
    // "for ". With no name there is no extension either, and the message is expected.
    QTest::newRow("ends in a backslash") << QByteArray("C:\\DOCS\\") << ""
                                         << "";
    QTest::newRow("ends in a slash") << QByteArray("/home/ann/my.dir/") << ""
                                     << "";
    // A name without a dot has no extension: README is not looked up as REA.
    QTest::newRow("no dot") << QByteArray("/home/ann/README") << "README"
                            << "";
    // 304 characters in all. The label cannot show them in the window's width, so the test reads
    // the whole name from the tooltip.
    const QByteArray longName = QByteArray(300, 'n') + ".txt";
    QTest::newRow("long name, nothing cut")
        << QByteArray("/home/ann/" + longName) << QString::fromLatin1(longName) << "for TXT";
    // Each é is two bytes in the argument and one character in the caption, so this row fails if
    // the bytes are decoded as Latin-1.
    QTest::newRow("UTF-8 name") << QByteArray("/home/ann/r\xc3\xa9sum\xc3\xa9.doc")
                                << QString::fromUtf8("résumé.doc") << "for DOC";
}

void TestLaunchForm::nameAndExtension() {
    QFETCH(QByteArray, argument);
    QFETCH(QString, shownName);
    QFETCH(QString, offered);
    QByteArray content;
    // Every section holds one entry named after it, such as "for TXT" under [TXT], so the text of
    // the single list item tells which section was looked up. REA is there as a trap: README would
    // find it if a name without a dot were cut to three characters.
    for (const char* section : {"TXT", "DOC", "TAR", "Y.Z", "TX", "HTM", "REA"})
        content += QByteArray("[") + section + "]\nfor " + section + "=/usr/bin/true\n";
    m_config->writeAssocFile(content);

    QByteArrayList appPaths;
    TLaunchForm form(argument, appPaths);
    Answer answer;
    // Arranged before show(), because the box may open as soon as the form is up and would then
    // wait for an answer that nobody gives.
    if (offered.isEmpty())
        answerMessage(answer, &form);
    form.show();
    if (offered.isEmpty()) {
        // With nothing to offer, the form is expected to ask the program to end once the message
        // is answered; exec() returning 0 is the proof.
        QVERIFY(runUntilTerminated());
        QCOMPARE(answer.text, NoAssociations);
        QCOMPARE(list(form)->count(), 0);
    } else {
        QTRY_COMPARE(list(form)->count(), 1);
        QCOMPARE(list(form)->item(0)->text(), offered);
    }
    // A caption too long for the window shows the name elided; the whole of it is still told.
    const QString caption = QStringLiteral("Choose an application for ") + shownName;
    auto* label = form.findChild<QLabel*>("LInfo");
    // An empty tooltip means the label holds the complete caption. Otherwise the label text has
    // been shortened, and the caption is rebuilt from the fixed beginning and the full name in the
    // tooltip.
    QCOMPARE(label->toolTip().isEmpty() ? label->text()
                                        : QStringLiteral("Choose an application for ") + label->toolTip(),
             caption);
    QCOMPARE(list(form)->accessibleName(), caption);
    form.close();
}

// A long name is elided in the middle: the start of the caption and the name's extension stay in view.
void TestLaunchForm::longCaptionElidedInTheMiddle() {
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    const QString name = QStringLiteral("Quarterly report for the northern region - final version (2).txt");
    QByteArrayList appPaths;
    TLaunchForm form(QFile::encodeName("/home/ann/" + name), appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 1);
    auto* label = form.findChild<QLabel*>("LInfo");
    const QString shown = label->text();
    QVERIFY2(shown.startsWith("Choose an application for Quarterly"), qPrintable(shown));
    // U+2026 is the single ellipsis character that Qt puts in place of the text it leaves out.
    QVERIFY2(shown.endsWith(" (2).txt") && shown.contains(QChar(0x2026)), qPrintable(shown));
    // Too long for its designed place, 4 pixels right of the window's centre line, it stands
    // centred on the window, as far from each edge as the list is from the left one, or farther.
    const int width = label->fontMetrics().horizontalAdvance(shown);
    // The label's contents rectangle is relative to the label; moving it by the label's position
    // makes it comparable with the window's width.
    const QRect room = label->contentsRect().translated(label->pos());
    // For a text 370 pixels wide centred in a room from 0 to 398, left is 14 and right is 398 - 14
    // - 370 = 14. In the designed label, 406 wide, left would be 18 and right 10, and the check
    // below would fail. One pixel of difference is allowed because the division rounds down: a
    // width of 371 gives 13 and 14.
    const int left = room.left() + (room.width() - width) / 2;
    const int right = form.width() - left - width;
    QVERIFY2(std::abs(left - right) <= 1 && std::min(left, right) >= list(form)->x(),
             qPrintable(QStringLiteral("%1 px left, %2 px right").arg(left).arg(right)));
    QCOMPARE(label->toolTip(), name);
    QCOMPARE(label->accessibleDescription(), name);
    QCOMPARE(list(form)->accessibleName(), "Choose an application for " + name);
    form.close();
}

// Every entry with a path is offered, its name and its path from its own line: a name that stands
// again in another letter case too, as the configuration window lists it.
void TestLaunchForm::listInFileOrder() {
    // Four rules in one file: [txt] and [TXT] both serve the type and are joined in file order,
    // [DOC] between them is skipped, an entry without a path is left out, and only the first
    // equals sign separates name from path, so /opt/ed=it survives.
    m_config->writeAssocFile("[txt]\nWriter=/opt/writer\nEmpty=\nEditor=/opt/ed=it\n[DOC]\nOther=/opt/other\n"
                             "[TXT]\nwriter=/opt/second\n");
    QByteArrayList appPaths;
    TLaunchForm form("/home/ann/notes.TXT", appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 3);
    QCOMPARE(list(form)->item(0)->text(), QStringLiteral("Writer"));
    QCOMPARE(list(form)->item(1)->text(), QStringLiteral("Editor"));
    QCOMPARE(list(form)->item(2)->text(), QStringLiteral("writer"));
    // The paths stand at the same indexes as the list rows. The entry without a path must be
    // missing from both; a gap in only one of them would make a row start its neighbour's program.
    QCOMPARE(appPaths, (QByteArrayList{"/opt/writer", "/opt/ed=it", "/opt/second"}));
    // The first row is selected from the start, so Enter alone starts the first program.
    QCOMPARE(list(form)->currentRow(), 0);
    QVERIFY(list(form)->item(0)->isSelected());
    form.close();
}

void TestLaunchForm::desktopEntryIcons_data() {
    QTest::addColumn<QByteArray>("iconKey"); // the entry's Icon line; empty: a plain executable
    QTest::addColumn<bool>("shown");
    // <dir> is replaced with the configuration directory when the row runs, since that path is not
    // known while the table is built.
    QTest::newRow("image file") << QByteArray("Icon=<dir>/app.png") << true;
    QTest::newRow("theme icon") << QByteArray("Icon=forkwise-test-app") << true;
    QTest::newRow("not in the theme") << QByteArray("Icon=no-such-icon-anywhere") << false;
    QTest::newRow("no Icon line") << QByteArray("Comment=none") << false;
    QTest::newRow("plain executable") << QByteArray() << false;
}

void TestLaunchForm::desktopEntryIcons() {
    QFETCH(QByteArray, iconKey);
    QFETCH(bool, shown);
    const QString directory = m_config->directory();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(directory + "/app.png"));
    // An icon theme is found through its index.theme, which must list the subdirectory the image
    // lies in. The same red image serves as the theme icon and as the plain file app.png.
    QVERIFY(QDir().mkpath(directory + "/icons/testtheme/16x16/apps"));
    QVERIFY(image.save(directory + "/icons/testtheme/16x16/apps/forkwise-test-app.png"));
    QFile index(directory + "/icons/testtheme/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Test\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
    // Closed here because the variable lives until the end of the test, and the text might
    // otherwise still be in its buffer when Qt reads the theme.
    index.close();
    QIcon::setThemeSearchPaths({directory + "/icons"});
    QIcon::setThemeName(QStringLiteral("testtheme"));

    QString program = writeRecorder(QStringLiteral("recorder"));
    // An empty key keeps the recorder itself as the program. Otherwise a desktop entry takes its
    // place, and its QFile closes at the end of this block, before the form reads the entry.
    if (!iconKey.isEmpty()) {
        program = directory + "/app.desktop";
        QFile entry(program);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=App\nExec=recorder %f\n" +
                    iconKey.replace("<dir>", QFile::encodeName(directory)) + "\n");
    }
    m_config->writeAssocFile(QFile::encodeName("[TXT]\nProgram=" + program + "\nOther=/usr/bin/true\n"));
    QByteArrayList appPaths;
    TLaunchForm form("/home/ann/notes.txt", appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 2);
    QCOMPARE(!list(form)->item(0)->icon().isNull(), shown);
    QVERIFY(list(form)->item(1)->icon().isNull());
    // An icon changes neither the item height nor the text.
    QCOMPARE(list(form)->item(0)->text(), QStringLiteral("Program"));
    // The first row may have an icon and the second has none, so equal heights show that the icon
    // does not stretch its row.
    QCOMPARE(list(form)->visualItemRect(list(form)->item(0)).height(), 17);
    QCOMPARE(list(form)->visualItemRect(list(form)->item(1)).height(), 17);
    form.close();
}

void TestLaunchForm::noAssociations() {
    // No association file at all.
    QByteArrayList appPaths;
    TLaunchForm form("/home/ann/notes.txt", appPaths);
    Answer answer;
    answerMessage(answer, &form);
    form.show();
    QVERIFY(runUntilTerminated());
    QCOMPARE(answer.text, NoAssociations);
    QCOMPARE(answer.caption, QStringLiteral("Forkwise"));
    QCOMPARE(answer.icon, QMessageBox::Warning);
    QVERIFY(answer.windowVisibleBehind);
    QVERIFY(appPaths.isEmpty());
    // Looking for associations must not create the file as a side effect.
    QVERIFY(!QFile::exists(m_config->assocFilePath()));
    form.close();
}

// The action is a list of steps separated by a comma and a space, which ending() carries out one
// by one. A step it does not know fails the row, so a misspelt one cannot pass unnoticed.
void TestLaunchForm::ending_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("started"); // the recorder that runs, or empty

    QTest::newRow("Enter") << "enter"
                           << "first";
    QTest::newRow("OK") << "ok"
                        << "first";
    QTest::newRow("Down and Enter") << "down, enter"
                                    << "second";
    QTest::newRow("double click") << "double click second"
                                  << "second";
    // A click below the items leaves the selection alone, so a double click there starts the
    // program selected before. The next row checks the same with Enter.
    QTest::newRow("click third, double click blank") << "click third, double click blank"
                                                     << "third";
    QTest::newRow("click third, click blank, Enter") << "click third, click blank, enter"
                                                     << "third";
    // As the accessibility bus selects: the item's Toggle action, or a row selection of the table.
    QTest::newRow("bus toggles second, OK") << "bus toggle second, ok"
                                            << "second";
    QTest::newRow("bus selects third, Enter") << "bus select third, enter"
                                              << "third";
    // The number keys start their program at once, wherever the focus is.
    QTest::newRow("key 2") << "key 2"
                           << "second";
    QTest::newRow("keypad 3") << "keypad 3"
                              << "third";
    QTest::newRow("key 1 after Down") << "down, key 1"
                                      << "first";
    QTest::newRow("OK focused, key 3") << "focus ok, key 3"
                                       << "third";
    QTest::newRow("Escape") << "escape"
                            << "";
    QTest::newRow("Cancel") << "cancel"
                            << "";
}

// Three recorders are offered, the steps are carried out, and the .out files then tell which
// program ran and that the others did not. The file argument stays a byte array because its 0xff
// byte is not valid UTF-8 and would not survive a conversion to QString.
void TestLaunchForm::ending() {
    QFETCH(QString, action);
    QFETCH(QString, started);
    const QString first = writeRecorder(QStringLiteral("first"));
    const QString second = writeRecorder(QStringLiteral("second"));
    const QString third = writeRecorder(QStringLiteral("third"));
    m_config->writeAssocFile(
        QFile::encodeName("[TXT]\nFirst=" + first + "\nSecond=" + second + "\nThird=" + third + "\n"));
    // Passed on as one argument, untouched by any shell.
    const QByteArray argument = "-n /tmp/my dir/it's \"$(touch x)\" `id`; a|b\n\xff.txt";

    const QString workingDirectory = m_config->directory() + "/working directory";
    QVERIFY(QDir().mkpath(workingDirectory));
    const QString previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingDirectory));
    // A failing QVERIFY or QCOMPARE leaves the function by return, so the directory and the
    // variable below are restored by scope guards rather than by statements at the end.
    const auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(previousDirectory); });
    constexpr const char* Marker = "passed on";
    qputenv("FORKWISE_TEST_MARKER", Marker);
    const auto dropMarker = qScopeGuard([] { qunsetenv("FORKWISE_TEST_MARKER"); });

    QByteArrayList appPaths;
    TLaunchForm form(argument, appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 3);
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(list(form));
    const auto centreOf = [&](int row) { return list(form)->visualItemRect(list(form)->item(row)).center(); };
    // Three rows of 17 pixels take the top 51, so a point 3 pixels above the bottom edge hits no
    // item as long as the viewport is clearly taller than that.
    const QPoint blank(5, list(form)->viewport()->height() - 3);
    for (const QString& step : action.split(", ")) {
        if (step == "enter")
            QTest::keyClick(list(form), Qt::Key_Return);
        else if (step == "ok")
            form.findChild<QPushButton*>("BOK")->click();
        else if (step == "down")
            QTest::keyClick(list(form), Qt::Key_Down);
        else if (step == "double click second") {
            // The plain click selects the second row before the double click arrives, as it would
            // under a user's hand.
            QTest::mouseClick(list(form)->viewport(), Qt::LeftButton, {}, centreOf(1));
            QTest::mouseDClick(list(form)->viewport(), Qt::LeftButton, {}, centreOf(1));
        } else if (step == "click third")
            QTest::mouseClick(list(form)->viewport(), Qt::LeftButton, {}, centreOf(2));
        else if (step == "click blank")
            QTest::mouseClick(list(form)->viewport(), Qt::LeftButton, {}, blank);
        else if (step == "double click blank")
            QTest::mouseDClick(list(form)->viewport(), Qt::LeftButton, {}, blank);
        else if (step == "bus toggle second")
            bus->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        else if (step == "bus select third")
            bus->tableInterface()->selectRow(2);
        else if (step.startsWith("key "))
            QTest::keyClick(QApplication::focusWidget(), char(step.back().toLatin1()));
        else if (step.startsWith("keypad "))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + step.back().digitValue()),
                            Qt::KeypadModifier);
        else if (step == "focus ok") {
            form.findChild<QPushButton*>("BOK")->setFocus();
            // setFocus() has no visible effect in an inactive window. The next step sends its key
            // to the focus widget, so the focus is confirmed first.
            QCOMPARE(QApplication::focusWidget(), form.findChild<QPushButton*>("BOK"));
        } else if (step == "escape")
            QTest::keyClick(list(form), Qt::Key_Escape);
        else if (step == "cancel")
            form.findChild<QPushButton*>("BCancel")->click();
        else
            QFAIL(qPrintable("no such step: " + step));
        // Delivers what the step has queued, so that the next step, or the check after the loop,
        // sees its effect.
        QCoreApplication::processEvents();
    }

    // The window closes in every row, whether a program was started or the choice was cancelled.
    QVERIFY(!form.isVisible());
    const QStringList recorders{first, second, third};
    if (started.isEmpty()) {
        // A program started wrongly would need time to write: a witness started now, the same
        // way, has written before the absence is taken as proof.
        const QString witness = writeRecorder(QStringLiteral("witness"));
        StartProgram(QFile::encodeName(witness), {"x"}, {}, ShowCommandShow);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(witness + ".out"), 30000);
        for (const QString& recorder : recorders)
            QVERIFY2(!QFile::exists(recorder + ".out"), qPrintable(recorder));
        return;
    }
    const QString chosen = started == "first" ? first : started == "second" ? second : third;
    // The program is a separate process, so its result is awaited. The .context file needs no wait
    // of its own, as it is written before .out.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(chosen + ".out"), 30000);
    // A name that begins with "-" is passed so that it names the same file and is no option.
    QCOMPARE(recorded(chosen), "./" + argument + '\0');
    // The program runs where Forkwise runs, with Forkwise's environment.
    QFile context(chosen + ".context");
    QVERIFY(context.open(QIODevice::ReadOnly));
    // The script prints its directory with pwd -P, which resolves symbolic links, so the expected
    // path has to be canonical too.
    QCOMPARE(context.readAll(),
             QFile::encodeName(QDir(workingDirectory).canonicalPath()) + '\0' + Marker + '\0');
    for (const QString& recorder : recorders)
        QVERIFY(recorder == chosen || !QFile::exists(recorder + ".out"));
}

void TestLaunchForm::failedStartKeepsWindowOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("script"); // content of the configured program; empty: no file
    QTest::addColumn<QString>("reason");    // after the program's path in the message
    QTest::newRow("no such file") << "my editor" << QByteArray() << ": No such file or directory";
    // The file is executable but has neither a binary format nor a #! line. A shell would fall
    // back to reading it as a script; here the system's error is expected to reach the user.
    QTest::newRow("executable that cannot run")
        << "my editor" << QByteArray("not a program\n") << ": Exec format error";
    QTest::newRow("desktop entry of a link")
        << "my link.desktop" << QByteArray("[Desktop Entry]\nType=Link\nURL=/\n")
        << ": it is not an application";
}

void TestLaunchForm::failedStartKeepsWindowOpen() {
    QFETCH(QString, name);
    QFETCH(QByteArray, script);
    QFETCH(QString, reason);
    const QString program = m_config->directory() + QLatin1Char('/') + name;
    // The block closes the file before the form tries to run it. While open for writing it would
    // give "Text file busy" instead of the expected reason.
    if (!script.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_config->writeAssocFile(QFile::encodeName("[TXT]\nEditor=" + program + "\n"));
    QByteArrayList appPaths;
    TLaunchForm form("/home/ann/notes.txt", appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 1);

    Answer answer;
    // Arranged before the key press, because the box may open and wait while that key is still
    // being handled.
    answerMessage(answer, &form);
    QTest::keyClick(list(form), Qt::Key_Return);
    QTRY_VERIFY(!answer.text.isEmpty());
    QCOMPARE(answer.text, "Unable to start " + program + reason + ".");
    QCOMPARE(answer.caption, QStringLiteral("Forkwise"));
    QCOMPARE(answer.icon, QMessageBox::Critical);
    // A failed start leaves the window and its selection in place, so the user can try again or
    // choose another program; Escape then closes it as usual.
    QVERIFY(form.isVisible());
    QVERIFY(list(form)->item(0)->isSelected());

    QTest::keyClick(list(form), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestLaunchForm::keysThatStartNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected"); // the row selected afterwards

    QTest::newRow("a key beyond the list") << "4" << 0;
    // The letters are sent without a pause, so the list joins them into one search text and finds
    // Third.
    QTest::newRow("type-ahead, first letters") << "th" << 2;
    QTest::newRow("type-ahead, one letter") << "s" << 1;
    QTest::newRow("type-ahead, upper case finds lower") << "SE" << 1;
    QTest::newRow("type-ahead, no match") << "x" << 0;
    QTest::newRow("Ctrl with a number") << "ctrl 2" << 0;
    // With eleven programs: the keys beside 1 to 9 are no number keys. ":" follows "9" among the
    // key codes, and French keyboards have it unshifted.
    QTest::newRow("the key after 9") << ":" << 0;
    // Both keys lie just outside the range 1 to 9. Counted from the code of "1", ":" gives row 9,
    // the tenth program, and "0" gives row -1.
    QTest::newRow("0") << "0" << 0;
}

// Type-ahead selects without starting; a number key without a program, or with Ctrl, does nothing.
void TestLaunchForm::keysThatStartNothing() {
    QFETCH(QString, typed);
    QFETCH(int, selected);
    const QString recorder = writeRecorder(QStringLiteral("recorder"));
    // All entries start the same recorder, so one missing .out file at the end proves that no row
    // was started.
    QString content = "[TXT]\nFirst=" + recorder + "\nSecond=" + recorder + "\nThird=" + recorder + "\n";
    // Row 9 has to exist for the ":" case: with three programs, a key wrongly taken as the tenth
    // would find nothing to start and the test would pass regardless.
    const int programs = typed == ":" || typed == "0" ? 11 : 3;
    for (int i = 4; i <= programs; ++i)
        content += QStringLiteral("Program %1=%2\n").arg(i).arg(recorder);
    m_config->writeAssocFile(QFile::encodeName(content));
    QByteArrayList appPaths;
    TLaunchForm form("notes.txt", appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), programs);
    if (typed == "ctrl 2")
        QTest::keyClick(list(form), Qt::Key_2, Qt::ControlModifier);
    else
        QTest::keyClicks(list(form), typed);
    QCoreApplication::processEvents();

    QVERIFY(form.isVisible());
    QCOMPARE(list(form)->currentRow(), selected);
    QVERIFY(list(form)->item(selected)->isSelected());
    form.close();
    // Had anything started, the recorder would have written by the time a witness has.
    const QString witness = writeRecorder(QStringLiteral("witness"));
    StartProgram(QFile::encodeName(witness), {"x"}, {}, ShowCommandShow);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(witness + ".out"), 30000);
    QVERIFY(!QFile::exists(recorder + ".out"));
}

// Each of the first nine programs tells a screen reader its key; the tenth has none.
void TestLaunchForm::numberKeysDescribed() {
    QByteArray content = "[TXT]\n";
    for (int i = 1; i <= 10; ++i)
        content += "Program " + QByteArray::number(i) + "=/usr/bin/true\n";
    m_config->writeAssocFile(content);
    QByteArrayList appPaths;
    TLaunchForm form("notes.txt", appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 10);
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(list(form));
    // Children count from 0 and keys from 1, so child 8 belongs to key 9 and child 9 is the first
    // program without a key.
    QCOMPARE(bus->child(0)->text(QAccessible::Description), QStringLiteral("Key 1 starts it"));
    QCOMPARE(bus->child(8)->text(QAccessible::Description), QStringLiteral("Key 9 starts it"));
    QCOMPARE(bus->child(9)->text(QAccessible::Description), QString());
    QCOMPARE(bus->child(0)->text(QAccessible::Name), QStringLiteral("Program 1"));
    form.close();
}

// A request of several files of one type: the caption counts them and names the list, and the
// program chosen gets them all in one start, in the requester's directory, environment and mask.
void TestLaunchForm::severalFilesInTheRequestersWorld() {
    // Not written by writeRecorder(), because this script also records its umask.
    const QString recorder = m_config->directory() + QStringLiteral("/world");
    QFile script(recorder);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\nprintf '%s\\0' \"$(pwd -P)\" \"$FORKWISE_TEST_MARKER\" \"$(umask)\" > \"$0.context\"\n"
        "printf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n");
    // The variable stays in scope for the whole test, so the file is closed by hand; the script
    // could not be executed while it is open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_config->writeAssocFile(QFile::encodeName("[TXT]\nWorld=" + recorder + "\n"));
    const QString directory = QDir(m_config->directory()).canonicalPath();
    // Starts from this process's own environment, so the script still finds its usual variables.
    // The marker is added only to the copy, so the value recorded later must have come through the
    // request.
    QByteArrayList environment = processEnvironment();
    environment.append("FORKWISE_TEST_MARKER=the requester's");

    QByteArrayList appPaths;
    // The same file is given twice and must be counted and passed twice, and a.TXT belongs to the
    // type of b.txt despite its letter case. The mask is octal, and the script's umask prints it
    // as 0077.
    TLaunchForm form(LaunchRequest{{"/tmp/b.txt", "a.TXT", "/tmp/b.txt"},
                                   {QFile::encodeName(directory), environment},
                                   077},
                     appPaths);
    form.show();
    QTRY_COMPARE(list(form)->count(), 1);
    const QString caption = QStringLiteral("Choose an application for 3 files");
    QCOMPARE(form.findChild<QLabel*>("LInfo")->text(), caption);
    QCOMPARE(list(form)->accessibleName(), caption);
    QTest::keyClick(list(form), Qt::Key_Return);
    QTRY_VERIFY(!recorded(recorder).isEmpty());
    // Joining puts a NUL between the texts and the last one is added by hand, matching the
    // script's printf, which ends each text with one: "a" and "b" become a, NUL, b, NUL.
    const auto nulEnded = [](const QByteArrayList& texts) { return texts.join('\0') + '\0'; };
    QCOMPARE(recorded(recorder), nulEnded({"/tmp/b.txt", "a.TXT", "/tmp/b.txt"}));
    QFile context(recorder + QLatin1String(".context"));
    QVERIFY(context.open(QIODevice::ReadOnly));
    QCOMPARE(context.readAll(), nulEnded({QFile::encodeName(directory), "the requester's", "0077"}));
}

// Creates the QApplication before any slot runs. The moc file is included after it because a class
// with Q_OBJECT defined in a source file needs its generated code in the same translation unit.
QTEST_MAIN(TestLaunchForm)
#include "test_launchform.moc"
