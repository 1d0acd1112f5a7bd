/*
 * Puts the file type and application dialogs through keys, clicks and modal loops, and checks
 * their layout, their refusals, what they return and what screen readers read from them. A modal
 * call blocks its caller, so each test first arms a callback that acts once the dialog is up, then
 * calls exec; showModal wraps that pair. Steps that raise a message box arm a second callback in
 * the same way before the click or key that opens it. Every test works in a new directory tree
 * that is also the current directory, because the application dialog takes its starting place from
 * there.
 */
#include "config/appcfg.h"
#include "config/filetype.h"
#include "pickers/drivecombobox.h"
#include "pickers/filelistbox.h"
#include "store/error.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace {

// The defaults stand for no box seen: empty texts and no icon. A test that expects a message
// therefore fails in its comparisons when none came up.
struct Message {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Notes the next message box over `dialog` and answers it with OK.
void noteNextMessage(Message* message, QWidget* dialog) {
    // Must be called before the step that opens the box, since that step does not return until the
    // box has been answered.
    answerNextModal(
        [message](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A modal window of another kind is closed and the message left at its defaults, so
            // the test goes on to a failed comparison instead of waiting.
            if (!box) {
                modal->close();
                return;
            }
            *message = {box->text(), box->windowTitle(), box->icon()};
            // The texts are copied out before the click, because the box may not outlive its
            // answer.
            box->button(QMessageBox::Ok)->click();
        },
        dialog);
}

// Whether the dialog shown modally has taken its answer (an answered dialog still shows until the
// next one is up or it is destroyed).
bool answered(const QDialog& dialog) {
    // Relies on every answer being non-zero. QDialog::Rejected is 0, so a Cancel with that value
    // would pass for no answer, and showModal would reject a dialog that was already cancelled.
    return dialog.result() != 0;
}

// Shows `dialog` modally and runs `steps` in it; a dialog the steps leave unanswered (a failed
// check) is cancelled, so that a failure never hangs the test.
int showModal(ModalForm& dialog, const std::function<void()>& steps) {
    // A failed check inside the steps returns from their lambda only, so control still comes back
    // here and the dialog still gets an answer. The captured references stay good because exec
    // below returns only after the dialog has ended.
    answerNextModal([&](QWidget*) {
        steps();
        if (!answered(dialog))
            dialog.reject();
    });
    return dialog.exec();
}

// Looks through all descendants for one with this object name that is a T or derives from it, so a
// button can also be fetched as a plain QWidget. A missing control aborts the whole run, which is
// why callers use the pointer without a check.
template <class T> T* control(QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The control that Tab moves to from `widget`.
QWidget* nextTabStop(QWidget* widget) {
    // The focus chain is a ring, so the walk ends at the widget itself if nothing else takes Tab.
    // Only the focus policy is looked at, not whether a widget is enabled or visible.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// Types `text` character by character, as a keyboard with any layout would.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The character travels as the event's text with no key code, so a letter such as é goes
        // the same way as t. The event is sent straight to the widget, which needs neither focus
        // nor a visible window.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The name must be in the list, as a row that is not found has no rectangle to click. Item
// rectangles are in viewport coordinates, so the click goes to the viewport and not to the list
// itself.
void doubleClickItem(TFileListBox* list, const QString& name) {
    const QRect item = list->visualRect(list->model()->index(list->row(name), 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot without that ending, which then runs once for each row.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Run before and after each test, and for each row of a test with a table, so no row sees
    // files or settings left by another.
    void init();
    void cleanup();

    void fileTypeWindow();
    void appSelectWindow();
    void extensionAsTyped_data();
    void extensionAsTyped();
    void fileTypeRefusesEmptyExtension();
    void escapeAndCloseReturnCancel_data();
    void escapeAndCloseReturnCancel();
    void hiddenDialogReturnsCancel();
    void dialogShownWithoutExecCloses();
    void reshownDialogKeepsWhatWasTyped();
    void appSelectRefusalsInOrder();
    void doubleClickOnFileReturnsOK();
    void doubleClickOnEmptyListRefuses();
    void doubleClickOnBlankActsOnSelectedFile();
    void changeOfDirectoryClearsSelection();
    void prefilledEntryReturnsSameFile();
    void prefilledMissingFileRaises();
    void namesShowTheirLettersInTheFields();
    void appNameReadsAtMost255Bytes();
    void fieldsReadWholeByScreenReaders();
    void pickedEntryNamesTheApplication_data();
    void pickedEntryNamesTheApplication();

private:
    // Gives an absolute path in the tree; it can be used only between init and cleanup, while the
    // tree exists.
    QString path(const QString& relative) const { return m_tree->path() + QLatin1Char('/') + relative; }

    // Kept for the whole run so that cleanup can step out of the tree before deleting it.
    QString m_startDirectory;
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<TemporaryConfig> m_config;
};

void TestDialogs::initTestCase() {
    m_startDirectory = QDir::currentPath();
}

void TestDialogs::init() {
    m_config = std::make_unique<TemporaryConfig>();
    m_tree = std::make_unique<QTemporaryDir>();
    QDir tree(m_tree->path());
    // Creating progs/sub creates progs as well; empty stays without files for the tests that need
    // a bare list.
    QVERIFY(tree.mkpath("progs/sub") && tree.mkpath("empty"));
    for (const char* name : {"progs/run", "progs/edit.exe"}) {
        QFile file(path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The files have no content, only the execute permission. The file run has no ending from
        // the dialog's mask, and the tests still pick it from the list.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The application dialog opens in the current directory.
    QVERIFY(QDir::setCurrent(path("progs")));
}

void TestDialogs::cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable("left open: " + window->objectName()));
    // The current directory leaves the tree before the tree is removed, so the process never
    // stands in a deleted directory.
    QDir::setCurrent(m_startDirectory);
    m_tree.reset();
    m_config.reset();
}

void TestDialogs::fileTypeWindow() {
    TFileTypeForm dialog;
    QCOMPARE(dialog.windowTitle(), QString("Create file type"));
    QCOMPARE(dialog.size(), QSize(233, 101));
    // Equal limits mean that the window cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.pos(), QPoint(338, 419));
    const Qt::WindowFlags buttons =
        Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // The three flags are tested as one mask, so a single one of them being set fails the check.
    QVERIFY(!(dialog.windowFlags() & buttons));
    // A font sized in points reports a pixel size of -1, so this also checks that the size was
    // given in pixels.
    QCOMPARE(dialog.font().pixelSize(), 13);
    auto* help = control<QLabel>(dialog, "LHelp");
    QCOMPARE(help->text(), QString("Enter extension of new file type to create:"));
    QCOMPARE(help->font().pixelSize(), 12);
    QCOMPARE(help->font().family(), QString("Arial"));
    QVERIFY(control<QPushButton>(dialog, "BOK")->isDefault());
    QCOMPARE(nextTabStop(control<QLineEdit>(dialog, "EExtension")), control<QWidget>(dialog, "BOK"));
    QCOMPARE(nextTabStop(control<QWidget>(dialog, "BOK")), control<QWidget>(dialog, "BCancel"));

    dialog.setWindowTitle("Copy file type");
    dialog.setPrompt("Enter extension of duplicate file type:");
    // The label fetched before the change shows the new text, so the prompt is changed in place
    // and pointers to it stay good.
    QCOMPARE(help->text(), QString("Enter extension of duplicate file type:"));
    QCOMPARE(control<QWidget>(dialog, "EExtension")->accessibleName(), QString("Extension"));
}

void TestDialogs::appSelectWindow() {
    TAppSelectForm dialog;
    QCOMPARE(dialog.windowTitle(), QString("Application"));
    QCOMPARE(dialog.size(), QSize(469, 269));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.pos(), QPoint(373, 315));
    QCOMPARE(control<TFileListBox>(dialog, "LBFilename")->mask(), QString("*.EXE; *.COM; *.BAT; *.PIF"));
    QCOMPARE(control<QLabel>(dialog, "Label1")->font().pixelSize(), 12);
    auto* group = control<QGroupBox>(dialog, "GHelp");
    QCOMPARE(group->font().pixelSize(), 13);
    QVERIFY(group->font().bold());
    // The bold of the group's title must not reach the help text.
    QVERIFY(!control<QLabel>(dialog, "LHelp")->font().bold());
    QVERIFY(control<QPushButton>(dialog, "BOK")->isDefault());
    QWidget* stop = control<QWidget>(dialog, "EAppName");
    // The walk carries on from the stop it has just reached, so the five names check one unbroken
    // order that starts at the name field.
    for (const char* name : {"LBFilename", "LBDirectory", "CBDrive", "BOK", "BCancel"}) {
        stop = nextTabStop(stop);
        QCOMPARE(stop->objectName(), QString(name));
    }
    // Named for screen readers as the labels read. Qt names a combo box by its value on Linux: the
    // drive list is named "Drive" by an interface of its own, its value is the choice, and its list
    // of choices carries the name too.
    QCOMPARE(control<QWidget>(dialog, "EAppName")->accessibleName(), QString("Application name"));
    QCOMPARE(control<QWidget>(dialog, "LBFilename")->accessibleName(),
             QString("Application filename and path"));
    QCOMPARE(control<QWidget>(dialog, "LBDirectory")->accessibleName(), QString("Directory"));
    auto* drive = control<QComboBox>(dialog, "CBDrive");
    QCOMPARE(drive->view()->accessibleName(), QString("Drive"));
    QAccessibleInterface* driveAccessible = QAccessible::queryAccessibleInterface(drive);
    QCOMPARE(driveAccessible->role(), QAccessible::ComboBox);
    QCOMPARE(driveAccessible->text(QAccessible::Name), QString("Drive"));
    QCOMPARE(driveAccessible->text(QAccessible::Value), drive->currentText());
    // The view is the only child, so a screen reader finds the list of choices and nothing else
    // below the drive list.
    QCOMPARE(driveAccessible->childCount(), 1);
    QCOMPARE(driveAccessible->child(0)->object(), drive->view());
}

void TestDialogs::extensionAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case") << "t"
                                << "T";
    QTest::newRow("three letters") << "doc"
                                   << "DOC";
    // A fourth character is dropped and does not push out an earlier one: after DOC, the x changes
    // nothing.
    QTest::newRow("no fourth") << "docx"
                               << "DOC";
    // A refused character takes up no room: the dot goes, and all three letters after it still
    // fit.
    QTest::newRow("leading dot") << ".doc"
                                 << "DOC";
    QTest::newRow("blank") << "a b"
                           << "AB";
    QTest::newRow("section and path marks") << "[x]=/\\"
                                            << "X";
    QTest::newRow("digits and marks") << "7z~"
                                      << "7Z~";
    // Both é and ß are dropped, which leaves only A. Upper-casing ß by the Unicode rules would
    // have given SS, so a filter that ran after such a step would let two letters through.
    QTest::newRow("not ASCII") << "\u00e9a\u00df"
                               << "A";
}

void TestDialogs::extensionAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TFileTypeForm dialog;
    typeText(control<QLineEdit>(dialog, "EExtension"), typed);
    QCOMPARE(dialog.extension(), shown);
}

// Qt 6.4 gave a field's attributes as runs of no length, and a screen reader reading the text by its
// runs left out the last character ("Kate Edito selected").
void TestDialogs::fieldsReadWholeByScreenReaders() {
    TAppSelectForm dialog;
    auto* field = control<QLineEdit>(dialog, "EAppName");
    field->setText(QStringLiteral("Kate Editor"));
    field->selectAll();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QString("Application name"));
    QCOMPARE(accessible->text(QAccessible::Value), QString("Kate Editor"));
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QString("Kate Editor"));
    // The first character, one in the middle and the last must all lie in the same run. The text
    // has 11 characters and the end is exclusive, so the run is 0 to 11; an end of 10 would lose
    // the final r.
    for (const int offset : {0, 5, 10}) {
        // Starting from -1 shows up a call that leaves its results unset.
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 11));
    }
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 11));
    // Text set through the bus goes through the field's own rules: the extension takes at most three.
    TFileTypeForm typeDialog;
    QAccessibleInterface* extension =
        QAccessible::queryAccessibleInterface(control<QLineEdit>(typeDialog, "EExtension"));
    // Replacing the empty range from 0 to 0 inserts the text into the empty field.
    extension->editableTextInterface()->replaceText(0, 0, QStringLiteral("LOG"));
    QCOMPARE(typeDialog.extension(), QString("LOG"));
}

void TestDialogs::fileTypeRefusesEmptyExtension() {
    TFileTypeForm dialog;
    auto* extension = control<QLineEdit>(dialog, "EExtension");
    Message message;
    const int result = showModal(dialog, [&] {
        QCOMPARE(dialog.focusWidget(), extension);
        // Focus is moved away first, so that finding it back in the field after the refusal proves
        // that the refusal put it there.
        control<QPushButton>(dialog, "BCancel")->setFocus();
        noteNextMessage(&message, &dialog);
        control<QPushButton>(dialog, "BOK")->click();
        // The click returns only once the message has been answered, so the refusal is over here
        // and the dialog must still be waiting.
        QVERIFY(!answered(dialog));
        QCOMPARE(dialog.focusWidget(), extension);
        QTest::keyClicks(extension, "t");
        control<QPushButton>(dialog, "BOK")->click();
    });
    QCOMPARE(message.text, QString("You must specify a file extension."));
    QCOMPARE(message.caption, QString("Forkwise Configuration"));
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(result, int(mrOK));
    QCOMPARE(dialog.extension(), QString("T"));
}

void TestDialogs::escapeAndCloseReturnCancel_data() {
    // The two columns give four rows: each dialog is left once with Escape and once by closing its
    // window.
    QTest::addColumn<bool>("application");
    QTest::addColumn<bool>("escape");
    QTest::newRow("file type, Escape") << false << true;
    QTest::newRow("file type, closed") << false << false;
    QTest::newRow("application, Escape") << true << true;
    QTest::newRow("application, closed") << true << false;
}

void TestDialogs::escapeAndCloseReturnCancel() {
    QFETCH(bool, application);
    QFETCH(bool, escape);
    std::unique_ptr<ModalForm> dialog;
    if (application)
        dialog = std::make_unique<TAppSelectForm>();
    else
        dialog = std::make_unique<TFileTypeForm>();
    const int result = showModal(*dialog, [&] {
        // What is typed (a whole valid input in the application dialog) makes no difference.
        QTest::keyClicks(dialog->focusWidget(), "run");
        // The cast holds because the same flag chose the type of dialog above. In the file type
        // dialog the typed letters alone are already a valid extension.
        if (application)
            static_cast<TAppSelectForm&>(*dialog).setFileName(path("progs/run"));
        if (escape)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        else
            dialog->close();
    });
    QCOMPARE(result, int(mrCancel));
    // Answered, it shows on until the next dialog is up or it is destroyed.
    QVERIFY(dialog->isVisible());
}

// Hidden by other means while it waits for its answer, a dialog is answered with Cancel.
void TestDialogs::hiddenDialogReturnsCancel() {
    TFileTypeForm dialog;
    bool rescued = false;
    answerNextModal([&](QWidget*) {
        dialog.hide();
        // Should hiding not end the loop, this rejects the dialog after five seconds. That would
        // also return Cancel, so the flag is what tells the two cases apart.
        QTimer::singleShot(5000, &dialog, [&] {
            rescued = true;
            dialog.reject();
        });
    });
    QCOMPARE(dialog.exec(), int(mrCancel));
    QVERIFY(!rescued);
}

// Shown without a modal loop, a dialog closes as any window does, and lets the program quit.
void TestDialogs::dialogShownWithoutExecCloses() {
    TFileTypeForm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Outside exec a close takes effect at once and hides the window, whereas a dialog answered
    // inside exec stays visible.
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(mrCancel));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Queued so that it runs inside the loop started below. In Qt 6 quit first asks the open
    // windows to close, and one that refuses keeps the program running, so the dialog has to let
    // itself be closed.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!dialog.isVisible());
}

void TestDialogs::reshownDialogKeepsWhatWasTyped() {
    TFileTypeForm dialog;
    auto* extension = control<QLineEdit>(dialog, "EExtension");
    // The steps give no answer, so showModal cancels this first showing with AB still in the
    // field.
    QCOMPARE(showModal(dialog, [&] { QTest::keyClicks(extension, "ab"); }), int(mrCancel));
    QCOMPARE(showModal(dialog,
                       [&] {
                           QCOMPARE(dialog.focusWidget(), extension);
                           QCOMPARE(extension->text(), QString("AB"));
                           // Return in the field presses the default button, so the kept text is
                           // accepted without being typed again.
                           QTest::keyClick(extension, Qt::Key_Return);
                       }),
             int(mrOK));
    QCOMPARE(dialog.extension(), QString("AB"));
}

void TestDialogs::appSelectRefusalsInOrder() {
    TAppSelectForm dialog;
    auto* name = control<QLineEdit>(dialog, "EAppName");
    auto* drive = control<QWidget>(dialog, "CBDrive");
    auto* files = control<TFileListBox>(dialog, "LBFilename");
    Message nameMessage, blanksMessage, fileMessage;
    const int result = showModal(dialog, [&] {
        QCOMPARE(dialog.focusWidget(), name);
        // Neither a name nor a file: only the name is asked for.
        drive->setFocus();
        noteNextMessage(&nameMessage, &dialog);
        // Return is pressed in the drive list and not in the name field, which shows that it
        // reaches OK from there too and gives the focus a place to be moved from.
        QTest::keyClick(drive, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), name);

        // Blanks alone are no name: the file would hold the line "=path".
        QTest::keyClicks(name, "   ");
        drive->setFocus();
        noteNextMessage(&blanksMessage, &dialog);
        QTest::keyClick(drive, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), name);

        // A name but no file: the focus stays where it was.
        QTest::keyClicks(name, "A ");
        drive->setFocus();
        noteNextMessage(&fileMessage, &dialog);
        QTest::keyClick(drive, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), drive);
        QVERIFY(!answered(dialog));

        // The list is sorted by name, so row 0 is edit.exe and run comes after it.
        files->setCurrentRow(0);
        control<QPushButton>(dialog, "BOK")->click();
    });
    QCOMPARE(nameMessage.text, QString("You must give the name of the application."));
    QCOMPARE(nameMessage.caption, QString("Forkwise Configuration"));
    QCOMPARE(blanksMessage.text, nameMessage.text);
    QCOMPARE(fileMessage.text, QString("You must choose an application path and filename."));
    QCOMPARE(fileMessage.icon, QMessageBox::Warning);
    QCOMPARE(result, int(mrOK));
    // The three blanks survived the refusal, and the later A and blank were added to them. The
    // name is returned untrimmed, although blanks alone count as no name.
    QCOMPARE(dialog.appName(), QString("   A "));
    QCOMPARE(dialog.fileName(), path("progs/edit.exe"));
}

void TestDialogs::doubleClickOnFileReturnsOK() {
    TAppSelectForm dialog;
    const int result = showModal(dialog, [&] {
        QTest::keyClicks(control<QLineEdit>(dialog, "EAppName"), "Runner");
        doubleClickItem(control<TFileListBox>(dialog, "LBFilename"), "run");
    });
    QCOMPARE(result, int(mrOK));
    QCOMPARE(dialog.appName(), QString("Runner"));
    QCOMPARE(dialog.fileName(), path("progs/run"));
}

// The blank part of a list that holds the selected file acts on that file, as a click on it would.
void TestDialogs::doubleClickOnBlankActsOnSelectedFile() {
    TAppSelectForm dialog;
    auto* files = control<TFileListBox>(dialog, "LBFilename");
    const int result = showModal(dialog, [&] {
        QTest::keyClicks(control<QLineEdit>(dialog, "EAppName"), "Runner");
        const QRect item = files->visualRect(files->model()->index(files->row("run"), 0));
        // A single click selects the file without answering the dialog; the double click that
        // follows lands on no item and has only this selection to act on.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, item.center());
        const QPoint blank(5, files->viewport()->height() - 2);
        // Makes sure that the two entries really leave the bottom of the list free. In a full list
        // the point would hit an item and the test would prove nothing.
        QVERIFY(!files->indexAt(blank).isValid());
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, blank);
    });
    QCOMPARE(result, int(mrOK));
    QCOMPARE(dialog.fileName(), path("progs/run"));
}

void TestDialogs::doubleClickOnEmptyListRefuses() {
    // Has to come before the dialog is made, since the dialog takes up the current directory when
    // it is constructed.
    QVERIFY(QDir::setCurrent(path("empty")));
    TAppSelectForm dialog;
    auto* files = control<TFileListBox>(dialog, "LBFilename");
    QCOMPARE(files->count(), 0);
    Message message;
    const int result = showModal(dialog, [&] {
        QTest::keyClicks(control<QLineEdit>(dialog, "EAppName"), "Runner");
        noteNextMessage(&message, &dialog);
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // The double click was refused just as OK would be, and the dialog is left waiting;
        // showModal then cancels it, hence the Cancel checked below.
        QVERIFY(!answered(dialog));
    });
    QCOMPARE(message.text, QString("You must choose an application path and filename."));
    QCOMPARE(result, int(mrCancel));
}

void TestDialogs::changeOfDirectoryClearsSelection() {
    TAppSelectForm dialog;
    auto* directories = control<QWidget>(dialog, "LBDirectory");
    Message message;
    const int result = showModal(dialog, [&] {
        QTest::keyClicks(control<QLineEdit>(dialog, "EAppName"), "Runner");
        control<TFileListBox>(dialog, "LBFilename")->setCurrentRow(0);
        QCOMPARE(dialog.fileName(), path("progs/edit.exe"));
        // Typing the name moves to that directory in the list, and Return then opens it instead of
        // pressing the default button.
        QTest::keyClicks(directories, "sub");
        QTest::keyClick(directories, Qt::Key_Return);
        // The file name is empty as soon as the directory changes, so a file chosen in progs
        // cannot be returned while the lists show sub.
        QCOMPARE(dialog.fileName(), QString());
        noteNextMessage(&message, &dialog);
        control<QPushButton>(dialog, "BOK")->click();
        QVERIFY(!answered(dialog));
    });
    QCOMPARE(message.text, QString("You must choose an application path and filename."));
    QCOMPARE(result, int(mrCancel));
    // The next dialog opens where this one was left.
    TAppSelectForm next;
    QCOMPARE(control<TFileListBox>(next, "LBFilename")->directory(), path("progs/sub"));
}

void TestDialogs::prefilledEntryReturnsSameFile() {
    // Starting in a directory without the file means that setFileName has to bring the lists to
    // progs by itself.
    QVERIFY(QDir::setCurrent(path("empty")));
    TAppSelectForm dialog;
    dialog.setAppName("Runner");
    dialog.setFileName(path("progs/run"));
    const int result = showModal(dialog, [&] {
        // The data of a drive entry is its mount point, so this checks that the drive list points
        // to the file system that holds the file.
        QCOMPARE(control<TDriveComboBox>(dialog, "CBDrive")->currentData().toString(),
                 control<TDriveComboBox>(dialog, "CBDrive")->mountPointOf(path("progs")));
        control<QPushButton>(dialog, "BOK")->click();
    });
    QCOMPARE(result, int(mrOK));
    QCOMPARE(dialog.appName(), QString("Runner"));
    QCOMPARE(dialog.fileName(), path("progs/run"));
}

// A name and a file name with a right-to-left override show it as U+FFFD, in the name field and
// in the file list; an edit that leaves the name as shown keeps the name as it was stored.
void TestDialogs::namesShowTheirLettersInTheFields() {
    const QString disguised = QStringLiteral("\u202Egnp.exe");
    const QString shown = QString(QChar::ReplacementCharacter) + QStringLiteral("gnp.exe");
    QFile program(path(QStringLiteral("progs/") + disguised));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TAppSelectForm dialog;
    dialog.setAppName(disguised);
    dialog.setFileName(program.fileName());
    const int result = showModal(dialog, [&] {
        QCOMPARE(control<QLineEdit>(dialog, "EAppName")->text(), shown);
        auto* files = control<TFileListBox>(dialog, "LBFilename");
        // The list is filled while events are handled, so the selection may come a little after
        // the dialog is shown; the macro keeps handling events until it is there or the time is
        // up.
        QTRY_VERIFY(files->selectionModel()->hasSelection());
        QCOMPARE(files->selectionModel()->selectedIndexes().constFirst().data(Qt::DisplayRole).toString(),
                 shown);
        control<QPushButton>(dialog, "BOK")->click();
    });
    QCOMPARE(result, int(mrOK));
    // The field showed the replacement character, yet what comes back is the stored name with the
    // override in it. Returning the text as shown would rename an entry that the user never
    // edited.
    QCOMPARE(dialog.appName(), disguised);
    QCOMPARE(dialog.fileName(), program.fileName());
}

void TestDialogs::prefilledMissingFileRaises() {
    TAppSelectForm dialog;
    // The error comes from the call itself, before the dialog is ever shown.
    QVERIFY_THROWS_EXCEPTION(ForkwiseError, dialog.setFileName(path("progs/gone")));
}

// The name is read as at most 255 bytes of UTF-8, never cut inside a character.
void TestDialogs::appNameReadsAtMost255Bytes() {
    TAppSelectForm dialog;
    dialog.setAppName(QString(300, QLatin1Char('n')));
    QCOMPARE(dialog.appName(), QString(255, QLatin1Char('n')));
    // In UTF-8 é takes two bytes, so this name has 254 + 2 = 256 bytes, one too many. The whole
    // letter goes and 254 characters remain; keeping 255 bytes would have left half of it.
    dialog.setAppName(QString(254, QLatin1Char('n')) + QString::fromUtf8("\u00e9"));
    QCOMPARE(dialog.appName(), QString(254, QLatin1Char('n')));
}

void TestDialogs::pickedEntryNamesTheApplication_data() {
    QTest::addColumn<QString>("typed"); // in the name field before the first pick
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("name"); // in the name field afterwards

    QTest::newRow("empty name, entry")
        << "" << QStringList{"editor.desktop"} << QByteArray("C") << "Text Editor";
    // The locale de_DE.UTF-8 has to match the shorter key Name[de]; with no key for French, the
    // next row falls back to the plain Name.
    QTest::newRow("in the user's language")
        << "" << QStringList{"editor.desktop"} << QByteArray("de_DE.UTF-8") << "Texteditor";
    QTest::newRow("a language the entry lacks")
        << "" << QStringList{"editor.desktop"} << QByteArray("fr_FR.UTF-8") << "Text Editor";
    QTest::newRow("a typed name stays")
        << "Mine" << QStringList{"editor.desktop"} << QByteArray("C") << "Mine";
    // A name taken from an entry may be replaced by the next pick, unlike a typed one: the first
    // pick gives Text Editor, the second makes it Viewer.
    QTest::newRow("a taken name follows the next entry")
        << "" << QStringList{"editor.desktop", "viewer.desktop"} << QByteArray("C") << "Viewer";
    // A plain program brings no name of its own, so the one taken from the entry before it stays.
    QTest::newRow("then a plain program")
        << "" << QStringList{"editor.desktop", "run"} << QByteArray("C") << "Text Editor";
    QTest::newRow("an entry without a name") << "" << QStringList{"noname.desktop"} << QByteArray("C") << "";
    QTest::newRow("a plain program") << "" << QStringList{"run"} << QByteArray("C") << "";
}

void TestDialogs::pickedEntryNamesTheApplication() {
    QFETCH(QString, typed);
    QFETCH(QStringList, picked);
    QFETCH(QByteArray, language);
    QFETCH(QString, name);
    // An unset variable and an empty one both read as an empty array, so whether it was set is
    // noted separately for the restore.
    const bool hadLanguage = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray previousLanguage = qgetenv("LC_ALL");
    qputenv("LC_ALL", language);
    // Runs however the test is left, including the early return of a failed check, so the language
    // never carries over to the next row.
    const auto restore = qScopeGuard([&] {
        if (hadLanguage)
            qputenv("LC_ALL", previousLanguage);
        else
            qunsetenv("LC_ALL");
    });
    // Each file is closed, and so written out, when the lambda ends. All three entries are on disk
    // before the dialog is made and lists the directory.
    const auto writeEntry = [&](const char* file, const QByteArray& lines) {
        QFile entry(path("progs/") + QLatin1String(file));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=true\n" + lines);
    };
    writeEntry("editor.desktop", "Name=Text Editor\nName[de]=Texteditor\n");
    writeEntry("viewer.desktop", "Name=Viewer\n");
    writeEntry("noname.desktop", "");

    TAppSelectForm dialog;
    dialog.setAppName(typed);
    auto* files = control<TFileListBox>(dialog, "LBFilename");
    // Until the listing is done a name may have no row yet, and the picks below would then select
    // nothing.
    QTRY_VERIFY(!files->isListing() && files->row("editor.desktop") >= 0);
    // The files are picked one after another, and only the name left after the last pick is
    // checked.
    for (const QString& file : picked)
        files->setCurrentRow(files->row(file));
    QCOMPARE(dialog.appName(), name);
}

// Supplies main with a QApplication, which widgets need. The include after it brings in the
// generated code for the class, needed here because the class is declared in a source file and not
// in a header.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
