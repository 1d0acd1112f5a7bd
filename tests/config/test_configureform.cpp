/*
 * Drives the configuration window through its own lists, buttons and dialogs, and checks after a
 * command what the window shows, what the pair list holds and which bytes the association file
 * contains. A command opens modal dialogs that block the test's function, so a test first queues
 * Answer functions with answerModalsInTurn() and then clicks the button. The answers run inside
 * the modal loops and leave what they saw in the test's local variables. init() gives each test a
 * fresh configuration and real program files, openWindow() stores the starting content before it
 * shows the window, and cleanup() destroys the window before the directories under it.
 */
#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "testsupport.h"

#include <QtTest>

#include <QAccessible>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

using Answer = std::function<void(QWidget*)>;

// The name also serves as the failure text. QVERIFY2 returns from this function alone, so a null
// button is never clicked, but the caller goes on after the failure has been recorded.
void clickButton(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(name);
    if (!button)
        window->close(); // a test that fails here must not leave a modal loop behind
    QVERIFY2(button, name);
    button->click();
}

// The file-type dialog: type the extension, press OK.
Answer typeExtension(const QString& extension) {
    // Captured by value: the answer runs later, inside the dialog's modal loop, when a temporary
    // passed as the extension is long gone.
    return [extension](QWidget* modal) {
        // The cast also checks the order of the dialogs. If another window is modal at this turn
        // it yields null, and the test fails here rather than filling in the wrong dialog.
        auto* dialog = qobject_cast<TFileTypeForm*>(modal);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("EExtension")->setText(extension);
        clickButton(dialog, "BOK");
    };
}

// The application dialog: type the name, pick the file, press OK.
Answer pickApplication(const QString& name, const QString& path) {
    // Name and path are copied for the same reason as in typeExtension(): callers pass temporaries
    // such as program("writer").
    return [name, path](QWidget* modal) {
        auto* dialog = qobject_cast<TAppSelectForm*>(modal);
        QVERIFY(dialog);
        dialog->setAppName(name);
        // The path goes in through the dialog's setter instead of its file list, so tests can hand
        // over paths that were never listed, such as one ending in a blank.
        dialog->setFileName(path);
        clickButton(dialog, "BOK");
    };
}

// Needs no more than a child button named BCancel, so it answers the file-type dialog and the
// application dialog alike.
Answer cancel() {
    return [](QWidget* modal) { clickButton(modal, "BCancel"); };
}

// A message box: remember its text, press the button.
Answer pressInMessage(QMessageBox::StandardButton button, QString* text = nullptr) {
    // The text pointer is kept until the box opens, so it has to point to a variable that outlives
    // the command. The tests pass locals declared before the click.
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box, "a message box");
        // Read before the button is pressed, because the press ends the box.
        if (text)
            *text = box->text();
        // The box must offer this standard button, since QMessageBox::button() returns null for
        // one it lacks. Asking for Yes or No thus also tells a question from a plain notice.
        box->button(button)->click();
    };
}

// The answer, once the modal widget's window is on the screen.
Answer onceOnScreen(const Answer& answer) {
    // Waiting for the exposure runs the event loop, so DialogLog notes "on screen" before the
    // answer closes the dialog. Answered straight away, a dialog could end without that entry and
    // the compared order would vary.
    return [answer](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        answer(modal);
    };
}

// Notes, in turn, when a dialog or message box is shown ("shown TITLE"), when its window is first
// exposed ("on screen TITLE") and when it is hidden ("hidden TITLE").
class DialogLog : public QObject {
public:
    // A filter on the application sees events of widgets and of their native windows, so dialogs
    // need not be known beforehand. QObject drops a destroyed filter by itself, and the log
    // therefore ends with the test's local variable.
    DialogLog() { qApp->installEventFilter(this); }
    // In order of arrival and compared as a whole list, so an extra showing fails a test just as a
    // wrong order does.
    QStringList entries;

protected:
    // Show and Hide are delivered to the dialog widget, but Expose goes to its QWindow. The two
    // are brought together through windowHandle(). A QMessageBox is a QDialog, so boxes are logged
    // too, under their own titles.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            entries << "shown " + dialog->windowTitle();
            // Kept until the matching Expose arrives; a dialog shown a second time is entered
            // again and gets a second "on screen" entry.
            m_notOnScreen << dialog;
        } else if (dialog && event->type() == QEvent::Hide) {
            entries << "hidden " + dialog->windowTitle();
        } else if (auto* window = qobject_cast<QWindow*>(watched);
                   window && event->type() == QEvent::Expose && window->isExposed()) {
            // as_const keeps the loop from detaching the shared list while it only looks for the
            // dialog that owns the window.
            for (QDialog* shown : std::as_const(m_notOnScreen))
                if (shown->windowHandle() == window) {
                    entries << "on screen " + shown->windowTitle();
                    // Taking the dialog out means that further Expose events of the same showing,
                    // such as repaints, add no entry. The break must follow, because the removal
                    // invalidates the loop's iterators.
                    m_notOnScreen.removeOne(shown);
                    break;
                }
        }
        // False passes the event on to its receiver: the log watches and changes nothing about how
        // dialogs behave.
        return false;
    }

private:
    // Dialogs that have been shown and whose window has not been exposed yet.
    QList<QDialog*> m_notOnScreen;
};

// The windows that show, other than `except`.
QWidgetList shownWindows(const QWidget* except) {
    // topLevelWidgets() also returns hidden windows, for instance dialogs kept after their use, so
    // visibility decides. An empty result means that nothing but the excepted window is on the
    // screen.
    QWidgetList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != except && window->isVisible())
            shown << window;
    return shown;
}

// While it lives, a message box that opens is answered (OK, or No to a question) and its text noted,
// and a dialog shown again after it is cancelled: a refusal that should not come fails its test at
// once, instead of waiting for an answer that no test gives.
class StrayBoxes {
public:
    // Polls with a timer because the test's function is stuck in the click while a box is open.
    // The box's own event loop still delivers timeouts, here at most about 10 ms apart.
    StrayBoxes() {
        m_timer.callOnTimeout([this] { answer(); });
        m_timer.start(10);
    }
    // Empty as long as no box has come, which is what the tests compare it with after the command.
    QStringList texts;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal widget that is not visible yet is left for a later tick, so that it is answered
        // while it shows.
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            // No is preferred when the box has it, so a question is never confirmed by accident; a
            // notice without No gets OK.
            box->button(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok)->click();
        } else if (!texts.isEmpty()) {
            // Reached only after a box has been noted. Until then a modal dialog belongs to the
            // answers the test has queued, and cancelling it here would spoil them.
            clickButton(modal, "BCancel");
        }
    }
    // Destroyed with the object, which stops the polling at the end of the enclosing block.
    QTimer m_timer;
};

// Without a selection this is a null string, which compares equal to an empty one. A selected row
// whose name is empty gives the same value.
QString selected(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

} // namespace

// QtTest runs the private slots as tests in the order declared, except init() and cleanup(), which
// it calls around each test and each data row. A slot named like a test with _data appended fills
// that test's table. No test depends on what another leaves, since the fixture is rebuilt each
// time.
class TestConfigureForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartWithoutAFile();
    void centredWhenFirstShown();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void toldApartByScreenReaders();
    void showsStoredTypesSorted();
    void sortsTypesWithoutRegardToCase();
    void showingATypeAgainReadsNothing();
    void addsATypeWithItsFirstProgram();
    void anAnsweredDialogShowsUntilTheNextIsOnScreen();
    void aRefusalOpensOverTheDialogItRefuses();
    void noDialogShowsOnceACommandEnds_data();
    void noDialogShowsOnceACommandEnds();
    void cancellingTheApplicationDialogWritesNothing();
    void addsAnExtensionThatIsListedAlready();
    void copiesATypeAfterRefusingATakenExtension();
    void copyingATypeWithoutProgramsWritesNoSection();
    void removesATypeAndSelectsItsNeighbour_data();
    void removesATypeAndSelectsItsNeighbour();
    void removingTheLastTypeEmptiesBothSides();
    void answeringNoChangesNothing();
    void addsPrograms();
    void editsAProgramKeepingItsPlace();
    void removesPrograms();
    void refusesNamesThatCannotBeStored_data();
    void refusesNamesThatCannotBeStored();
    void storesANameAndPathOfUpTo255Bytes_data();
    void storesANameAndPathOfUpTo255Bytes();
    void refusesAnEightySixthType();
    void refusesAPathThatWouldReadBackAsAnother();
    void listsANameAsStored();
    void movesPrograms_data();
    void movesPrograms();
    void aMoveAfterAChangeElsewhereWritesNothing();
    void noticesChangesMadeElsewhere();
    void neverLosesAProgramAddedElsewhere_data();
    void neverLosesAProgramAddedElsewhere();
    void aWriteErrorChangesNothing();
    void editingAProgramWhoseFileIsGone();
    void actsOnTheRowShown();
    void finishingEndsConfiguring();
    void aSessionOfChangesLeavesTheExpectedFile();

private:
    void openWindow(const QByteArray& content = {});
    // Widgets are looked up by object name, so renaming one in the window breaks these helpers.
    // They need openWindow() to have run, because m_form is null before it.
    QListWidget* fileList() const { return m_form->findChild<QListWidget*>("LFileList"); }
    QListWidget* appsList() const { return m_form->findChild<QListWidget*>("LAppsList"); }
    bool enabled(const char* name) const { return m_form->findChild<QPushButton*>(name)->isEnabled(); }
    QString appsFor() const { return m_form->findChild<QLabel*>("LAppsFor")->text(); }
    // A click on a disabled button does nothing, so a command on a program needs selectApp()
    // first. Otherwise no dialog opens and the queued answers stay unused.
    void click(const char* name) { clickButton(m_form.get(), name); }
    void selectApp(const QString& name);
    void selectType(const QString& name);
    // Gives a path and does not create a file: init() makes editor, viewer and writer, and other
    // names stand for programs that do not exist.
    QString program(const char* name) const { return m_programs->filePath(name); }

    // Held by pointers so that init() can replace the directories for each test instead of sharing
    // one for the whole run.
    std::unique_ptr<TemporaryConfig> m_config;
    std::unique_ptr<QTemporaryDir> m_programs;
    // Handed to the window, which keeps it in step with the type shown: one "name=path" entry for
    // each program that has a path. Declared before m_form, so that it outlives the window.
    QByteArrayList m_pairs;
    std::unique_ptr<TConfigureForm> m_form;
};

// Runs before each test and each data row. The programs are real executable files because the
// application dialog is given their paths, and editing an entry whose file does not exist ends in
// an error instead of the dialog.
void TestConfigureForm::init() {
    m_config = std::make_unique<TemporaryConfig>();
    m_programs = std::make_unique<QTemporaryDir>();
    for (const char* name : {"editor", "viewer", "writer"}) {
        QFile file(m_programs->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    // The list belongs to the test object and survives from one test to the next. Cleared here, it
    // cannot show a program of the test before.
    m_pairs.clear();
}

// The window goes first, while the pair list, the configuration and the programs it was working
// with still exist. Only then are the temporary directories removed.
void TestConfigureForm::cleanup() {
    m_form.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                         [](QWidget* widget) { return widget->isVisible(); }));
    m_programs.reset();
    m_config.reset();
}

// Empty content writes no file at all, which is how a first start is set up. Otherwise the file
// must be in place before the window is made, as the window shows the stored types from its
// opening on.
void TestConfigureForm::openWindow(const QByteArray& content) {
    if (!content.isEmpty())
        m_config->writeAssocFile(content);
    m_form = std::make_unique<TConfigureForm>(m_pairs);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Runs what the show has queued, so that the lists are filled before the test looks at them or
    // clicks a row.
    QCoreApplication::processEvents();
}

// Clicks with the mouse instead of setting the current item, so the window takes the same path as
// for a user. The name must match exactly one row, and case counts: "Editor" and "editor" are told
// apart.
void TestConfigureForm::selectApp(const QString& name) {
    const QList<QListWidgetItem*> items = appsList()->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // visualItemRect() is in the viewport's coordinates, so the click has to go to the viewport
    // and not to the list widget. The comparison after it fails the test if the click selected
    // another row.
    QTest::mouseClick(appsList()->viewport(), Qt::LeftButton, {},
                      appsList()->visualItemRect(items.first()).center());
    QCOMPARE(selected(appsList()), name);
}

// Takes the name in the case in which it is listed. Selecting a type that is not shown yet also
// fills the right list and m_pairs anew, which tests read straight after this call.
void TestConfigureForm::selectType(const QString& name) {
    const QList<QListWidgetItem*> items = fileList()->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {},
                      fileList()->visualItemRect(items.first()).center());
    QCOMPARE(selected(fileList()), name);
}

// With no types to act on, only adding one and finishing are possible. The label names no type,
// and opening the window must not create the file.
void TestConfigureForm::firstStartWithoutAFile() {
    openWindow();
    QCOMPARE(fileList()->count(), 0);
    QCOMPARE(appsList()->count(), 0);
    QCOMPARE(appsFor(), QString("Applications"));
    QVERIFY(enabled("BTypeAdd") && enabled("BFinish"));
    for (const char* name :
         {"BTypeCopy", "BTypeRemove", "BAppAdd", "BAppEdit", "BAppRemove", "BAppSetDefault"})
        QVERIFY2(!enabled(name), name);
    QVERIFY(!QFile::exists(m_config->assocFilePath()));
}

// Compares the centre of the window with its frame to the centre of the usable screen area. The
// sum of both offsets may be 4 pixels, which leaves room for rounding: 2 and 2 pass, 3 and 2 do
// not.
void TestConfigureForm::centredWhenFirstShown() {
    openWindow();
    const QPoint screenCentre = m_form->screen()->availableGeometry().center();
    QVERIFY2((m_form->frameGeometry().center() - screenCentre).manhattanLength() <= 4,
             qPrintable(QString("%1,%2")
                            .arg(m_form->frameGeometry().center().x())
                            .arg(m_form->frameGeometry().center().y())));
}

void TestConfigureForm::keysPressTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    // Qt has separate codes for the main Return key and the keypad's Enter, so both need a row.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Enter on a focused button presses it, as Space does: keyboard users need not know which one works.
void TestConfigureForm::keysPressTheFocusedButton() {
    QFETCH(int, key);
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/e\n");
    auto* remove = m_form->findChild<QPushButton*>("BTypeRemove");
    // A widget gets the keyboard focus only in an active window; without the wait setFocus() might
    // not take effect before the key is sent.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    remove->setFocus();
    QString question;
    QString severity;
    // The description is read first, because pressInMessage() ends the box. Answering No keeps the
    // type, so the list can be compared at the end.
    answerModalsInTurn({[&](QWidget* modal) {
        severity = modal->accessibleDescription();
        pressInMessage(QMessageBox::No, &question)(modal);
    }});
    QTest::keyClick(remove, Qt::Key(key));
    // Keeps running events until the answer has stored the text, so the test does not depend on
    // whether the question was opened and closed within keyClick().
    QTRY_COMPARE(question, QString("Do you really want to remove file type TXT?"));
    QCOMPARE(severity, QString("Question"));
    QCOMPARE(listEntries(fileList()), QStringList{"TXT"});
}

// What a screen reader announces: each list by its label, the two Add... and Remove buttons by what
// they act on, the window as a frame and the bevels as separators.
void TestConfigureForm::toldApartByScreenReaders() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/e\n");
    QCOMPARE(fileList()->accessibleName(), QString("File types"));
    QCOMPARE(appsList()->accessibleName(), QString("Applications for .TXT"));
    for (const auto& [typeButton, appButton] :
         {std::pair{"BTypeAdd", "BAppAdd"}, {"BTypeRemove", "BAppRemove"}}) {
        // Both buttons of a pair bear the same caption, so their descriptions have to differ and
        // each has to name what its own button acts on.
        const QString forType = m_form->findChild<QPushButton*>(typeButton)->accessibleDescription();
        const QString forApp = m_form->findChild<QPushButton*>(appButton)->accessibleDescription();
        QVERIFY2(forType.contains("file type") && forApp.contains("application") && forType != forApp,
                 typeButton);
    }
    // Asks for the interface that assistive technology is given, so the role is checked where a
    // screen reader would get it.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form.get())->role(), QAccessible::Window);
    for (const char* bevel : {"Bevel1", "Bevel2", "Bevel3"})
        QCOMPARE(QAccessible::queryAccessibleInterface(m_form->findChild<QWidget*>(bevel))->role(),
                 QAccessible::Separator);
}

// Types are listed in alphabetical order whatever the case they were stored in.
void TestConfigureForm::sortsTypesWithoutRegardToCase() {
    // Types holds three characters for each type with nothing between them: txtDOCbak is txt, DOC
    // and bak. Sorted by character code DOC would come first, as capitals precede small letters;
    // the expected order is bak, DOC, txt.
    openWindow("[FileTypes]\nTypes=txtDOCbak\n[txt]\nA=/a\n[DOC]\nB=/b\n[bak]\nC=/c\n");
    QCOMPARE(listEntries(fileList()), QStringList({"bak", "DOC", "txt"}));
}

void TestConfigureForm::showsStoredTypesSorted() {
    // A code shorter than three characters is filled up with dots, so TXTC..BAK reads as TXT, C
    // and BAK. The section [TXT] stands before [FileTypes] here, which must make no difference.
    openWindow("[TXT]\nNotepad=/n\nWrite=/w\n[FileTypes]\nTypes=TXTC..BAK\n[C]\nEditor=/e\n[BAK]\nzed=/"
               "z\nAbc=/a\nEmpty=\n");
    QCOMPARE(listEntries(fileList()), QStringList({"BAK", "C", "TXT"}));
    QCOMPARE(selected(fileList()), QString("BAK"));
    // The types sorted, a type's programs in the order the launch window offers them.
    QCOMPARE(listEntries(appsList()), QStringList({"zed", "Abc", "Empty"}));
    // "Empty" has no path, so it is a row of the list but has no entry in m_pairs: three rows, two
    // pairs.
    QCOMPARE(m_pairs, QByteArrayList({"zed=/z", "Abc=/a"}));
    QCOMPARE(appsFor(), QString("Applications for .BAK"));
    QVERIFY(enabled("BTypeCopy") && enabled("BTypeRemove") && enabled("BAppAdd"));
    QVERIFY(!enabled("BAppEdit") && !enabled("BAppRemove") && !enabled("BAppSetDefault"));
    selectApp("zed");
    QVERIFY(enabled("BAppEdit") && enabled("BAppRemove"));
    // Changing the type drops the selected program, so Edit and Remove are disabled again although
    // they were enabled for "zed".
    selectType("TXT");
    QCOMPARE(listEntries(appsList()), QStringList({"Notepad", "Write"}));
    QCOMPARE(m_pairs, QByteArrayList({"Notepad=/n", "Write=/w"}));
    QVERIFY(!enabled("BAppEdit") && !enabled("BAppRemove"));
}

// Clicking the type that is shown already must not read the file again.
void TestConfigureForm::showingATypeAgainReadsNothing() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    // Rewritten behind the open window, so a second reading would show B. The list still showing A
    // proves that the file was left alone.
    m_config->writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nB=/b\n");
    selectType("TXT");
    QCOMPARE(listEntries(appsList()), QStringList({"A"}));
}

void TestConfigureForm::addsATypeWithItsFirstProgram() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    // One command, two dialogs: the queue must hold an answer for each in the order they open. The
    // extension is typed in small letters and comes back as DOC in the list, the label and the
    // file.
    answerModalsInTurn({typeExtension("doc"), pickApplication("Writer", program("writer"))});
    click("BTypeAdd");
    QCOMPARE(listEntries(fileList()), QStringList({"DOC", "TXT"}));
    QCOMPARE(selected(fileList()), QString("DOC"));
    QCOMPARE(listEntries(appsList()), QStringList({"Writer"}));
    // The new type is selected, but its first program is not, and so the program buttons stay
    // disabled.
    QCOMPARE(selected(appsList()), QString());
    QCOMPARE(m_pairs, QByteArrayList({"Writer=" + QFile::encodeName(program("writer"))}));
    QCOMPARE(appsFor(), QString("Applications for .DOC"));
    QVERIFY(!enabled("BAppEdit") && !enabled("BAppRemove"));
    // The code is appended to Types and the section to the end of the file, in stored order; DOC
    // stands before TXT only in the sorted list.
    QCOMPARE(m_config->readAssocFile(), "[FileTypes]\nTypes=TXTDOC\n[TXT]\nA=/a\n[DOC]\nWriter=" +
                                            QFile::encodeName(program("writer")) + "\n");
    selectType("TXT");
    QCOMPARE(listEntries(appsList()), QStringList({"A"}));
}

// The compositor moves the keyboard from dialog to dialog, never to the configuration window: the
// file-type dialog still shows when the application dialog opens, and hides once that one's window
// is on the screen.
void TestConfigureForm::anAnsweredDialogShowsUntilTheNextIsOnScreen() {
    openWindow();
    DialogLog log;
    // A QPointer turns null if the dialog is destroyed, so the later check never touches a deleted
    // widget.
    QPointer<QWidget> typeDialog;
    answerModalsInTurn({onceOnScreen([&](QWidget* modal) {
                            typeDialog = modal;
                            typeExtension("doc")(modal);
                        }),
                        onceOnScreen([&](QWidget* modal) {
                            // The first dialog hides only after the second has been exposed, so
                            // this waits while events run. It must still exist by then: a null
                            // pointer fails the check as well.
                            QTRY_VERIFY(typeDialog && !typeDialog->isVisible());
                            pickApplication("Writer", program("writer"))(modal);
                        })});
    click("BTypeAdd");
    // "hidden Create file type" stands after "on screen Application": at no moment between the two
    // dialogs is there none on the screen.
    QCOMPARE(log.entries,
             QStringList({"shown Create file type", "on screen Create file type", "shown Application",
                          "on screen Application", "hidden Create file type", "hidden Application"}));
    QCOMPARE(listEntries(appsList()), QStringList({"Writer"}));
}

// A refusal's box belongs to the dialog it refuses, which shows under it and is still there, with
// the focus on its first field, when the box is answered.
void TestConfigureForm::aRefusalOpensOverTheDialogItRefuses() {
    openWindow();
    DialogLog log;
    QPointer<QWidget> typeDialog;
    QPointer<QWidget> appDialog;
    // The flags start false and are set inside the answers, then checked after the command. An
    // answer that never ran therefore fails the test too, and a failed check cannot leave a dialog
    // open.
    bool ownedByAppDialog = false;
    bool shownUnderBox = false;
    bool sameDialogAfterBox = false;
    bool nameFocusedAfterBox = false;
    answerModalsInTurn({onceOnScreen([&](QWidget* modal) {
                            typeDialog = modal;
                            typeExtension("doc")(modal);
                        }),
                        onceOnScreen([&](QWidget* modal) {
                            QTRY_VERIFY(typeDialog && !typeDialog->isVisible());
                            appDialog = modal;
                            // Moves the focus away from the name field first. Otherwise finding it
                            // there after the refusal would not show that the window put it back.
                            modal->findChild<QWidget*>("LBFilename")->setFocus();
                            // The "=" makes the name impossible to store, since it separates name
                            // and path in the file, and so brings up the refusal.
                            pickApplication("x=y", program("writer"))(modal);
                        }),
                        onceOnScreen([&](QWidget* modal) {
                            ownedByAppDialog = appDialog && modal->parentWidget() == appDialog;
                            shownUnderBox = appDialog && appDialog->isVisible();
                            pressInMessage(QMessageBox::Ok)(modal);
                        }),
                        [&](QWidget* modal) {
                            // Not wrapped in onceOnScreen(), because the dialog has stayed on the
                            // screen under the box and no new exposure marks its return.
                            sameDialogAfterBox = modal == appDialog;
                            nameFocusedAfterBox =
                                modal->focusWidget() == modal->findChild<QWidget*>("EAppName");
                            pickApplication("Writer", program("writer"))(modal);
                        }});
    click("BTypeAdd");
    QVERIFY(ownedByAppDialog);
    QVERIFY(shownUnderBox);
    QVERIFY(sameDialogAfterBox);
    QVERIFY(nameFocusedAfterBox);
    // "shown Application" occurs once: the refused dialog is not closed and opened again. It hides
    // last, after its box.
    QCOMPARE(log.entries,
             QStringList({"shown Create file type", "on screen Create file type", "shown Application",
                          "on screen Application", "hidden Create file type", "shown Forkwise Configuration",
                          "on screen Forkwise Configuration", "hidden Forkwise Configuration",
                          "hidden Application"}));
    QCOMPARE(listEntries(appsList()), QStringList({"Writer"}));
}

void TestConfigureForm::noDialogShowsOnceACommandEnds_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("answers");   // "type EXT", "program NAME", "OK" in a box, "cancel"
    QTest::addColumn<bool>("changedElsewhere"); // the type's section changes before the command
    // A row's answers are listed in the order the dialogs open, and the number of "OK" entries is
    // also the number of boxes that must belong to a dialog.
    QTest::newRow("new type") << QByteArray("BTypeAdd") << QStringList{"type DOC", "program Writer"} << false;
    QTest::newRow("new type, cancelled") << QByteArray("BTypeAdd") << QStringList{"cancel"} << false;
    QTest::newRow("new type, its program cancelled")
        << QByteArray("BTypeAdd") << QStringList{"type DOC", "cancel"} << false;
    QTest::newRow("new type, program refused, then cancelled")
        << QByteArray("BTypeAdd") << QStringList{"type DOC", "program x=y", "OK", "cancel"} << false;
    QTest::newRow("copy") << QByteArray("BTypeCopy") << QStringList{"type DOC"} << false;
    QTest::newRow("copy, taken extension refused, then cancelled")
        << QByteArray("BTypeCopy") << QStringList{"type TXT", "OK", "cancel"} << false;
    QTest::newRow("new program") << QByteArray("BAppAdd") << QStringList{"program Writer"} << false;
    // The command's dialog is accepted first, and only then does the window find the section
    // changed and say so, hence the "OK" after the program.
    QTest::newRow("new program, changed elsewhere")
        << QByteArray("BAppAdd") << QStringList{"program Writer", "OK"} << true;
    QTest::newRow("edit") << QByteArray("BAppEdit") << QStringList{"program Writer"} << false;
    QTest::newRow("edit, changed elsewhere")
        << QByteArray("BAppEdit") << QStringList{"program Writer", "OK"} << true;
}

// Once a command's last dialog or box is answered and the command has done its work, only the
// configuration window shows; a box that reports a change made elsewhere belongs to the dialog.
void TestConfigureForm::noDialogShowsOnceACommandEnds() {
    QFETCH(QByteArray, button);
    QFETCH(QStringList, answers);
    QFETCH(bool, changedElsewhere);
    // Ends before the path of A, so the same beginning serves for the content at the start and for
    // the changed one.
    const QByteArray section = "[FileTypes]\nTypes=TXT\n[TXT]\nA=";
    openWindow(section + QFile::encodeName(program("editor")) + "\n");
    // Selected before the file is changed. It enables Edit for the rows that need it, while the
    // window still shows the path of the editor.
    selectApp("A");
    if (changedElsewhere)
        m_config->writeAssocFile(section + QFile::encodeName(program("viewer")) + "\n");
    QList<Answer> inTurn;
    qsizetype boxesOverDialogs = 0;
    for (const QString& answer : std::as_const(answers)) {
        // Everything after the first space: "program x=y" gives "x=y", and "OK" or "cancel" gives
        // an empty string.
        const QString argument = answer.section(' ', 1);
        if (answer.startsWith("type "))
            inTurn << typeExtension(argument);
        else if (answer.startsWith("program "))
            inTurn << pickApplication(argument, program("writer"));
        else if (answer == "cancel")
            inTurn << cancel();
        else
            inTurn << [&](QWidget* modal) {
                // Counts the box only if a dialog is its parent. The cast gives null both for a
                // box without a parent and for one opened over the configuration window.
                if (qobject_cast<ModalForm*>(modal->parentWidget()))
                    ++boxesOverDialogs;
                pressInMessage(QMessageBox::Ok)(modal);
            };
    }
    answerModalsInTurn(inTurn);
    click(button);
    // Checked directly after the click, with no event processing between: the dialogs have to be
    // gone when the command returns, not some time later.
    QCOMPARE(shownWindows(m_form.get()), QWidgetList());
    // For "type DOC", "program x=y", "OK", "cancel" this expects 1. A row without "OK" expects 0.
    QCOMPARE(boxesOverDialogs, answers.count("OK"));
}

// The extension has been accepted by the time the second dialog is cancelled, yet no trace of it
// may remain: the type is stored only together with its first program.
void TestConfigureForm::cancellingTheApplicationDialogWritesNothing() {
    openWindow();
    answerModalsInTurn({typeExtension("DOC"), cancel()});
    click("BTypeAdd");
    QCOMPARE(fileList()->count(), 0);
    QVERIFY(!QFile::exists(m_config->assocFilePath()));
}

void TestConfigureForm::addsAnExtensionThatIsListedAlready() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    // Unlike copying, adding accepts an extension that is taken and then adds the program to that
    // type.
    answerModalsInTurn({typeExtension("TXT"), pickApplication("Editor", program("editor"))});
    click("BTypeAdd");
    // The program goes to the listed type, which is shown once and listed once.
    QCOMPARE(listEntries(fileList()), QStringList({"TXT"}));
    // Checks the row itself, not just the entries, so that the listed type is the one selected
    // after the command.
    QCOMPARE(fileList()->currentRow(), 0);
    QCOMPARE(listEntries(appsList()), QStringList({"A", "Editor"}));
    QCOMPARE(m_config->readAssocFile(),
             "[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nEditor=" + QFile::encodeName(program("editor")) + "\n");
}

// Copying refuses an extension that is taken, also when typed in another case: "c" clashes with C.
// The same dialog then returns with the text kept, in capitals, and the next answer changes it to
// LOG.
void TestConfigureForm::copiesATypeAfterRefusingATakenExtension() {
    openWindow("[FileTypes]\nTypes=TXTC..\n[TXT]\nB=/b\nA=/a\n[C]\nE=/e\n");
    selectType("TXT");
    QString refusal;
    QString keptText;
    QString caption;
    // Three answers for one command: the dialog with a taken extension, the refusal's box, and the
    // dialog once more.
    answerModalsInTurn({[&](QWidget* modal) {
                            caption = modal->windowTitle();
                            typeExtension("c")(modal);
                        },
                        pressInMessage(QMessageBox::Ok, &refusal),
                        [&](QWidget* modal) {
                            keptText = modal->findChild<QLineEdit*>("EExtension")->text();
                            typeExtension("LOG")(modal);
                        }});
    click("BTypeCopy");
    QCOMPARE(caption, QString("Copy file type"));
    QCOMPARE(refusal,
             QString("You cannot copy a file type to a new file type with an extension already taken by "
                     "another file type."));
    QCOMPARE(keptText, QString("C"));
    QCOMPARE(listEntries(fileList()), QStringList({"C", "LOG", "TXT"}));
    QCOMPARE(selected(fileList()), QString("LOG"));
    QCOMPARE(appsFor(), QString("Applications for .LOG"));
    // The copy keeps the stored order B, A and does not sort the programs.
    QCOMPARE(listEntries(appsList()), QStringList({"B", "A"}));
    QCOMPARE(m_config->readAssocFile(),
             "[FileTypes]\nTypes=TXTC..LOG\n[TXT]\nB=/b\nA=/a\n[C]\nE=/e\n[LOG]\nB=/b\nA=/a\n");
    // Going back to the source checks that copying left its programs as they were.
    selectType("TXT");
    QCOMPARE(listEntries(appsList()), QStringList({"B", "A"}));
}

// NIL is listed without a section of its own. Its copy gets a code in Types, but no empty [TMP]
// header is written.
void TestConfigureForm::copyingATypeWithoutProgramsWritesNoSection() {
    openWindow("[FileTypes]\nTypes=NIL\n");
    answerModalsInTurn({typeExtension("TMP")});
    click("BTypeCopy");
    QCOMPARE(listEntries(fileList()), QStringList({"NIL", "TMP"}));
    QCOMPARE(m_config->readAssocFile(), QByteArray("[FileTypes]\nTypes=NILTMP\n"));
}

// The file stores TXT, C, BAK, while the list shows BAK, C, TXT. Removing TXT, the last row,
// selects the row before it; removing BAK, the first, selects the row that moves up. Both end at
// C, and "types" is the value of Types that must remain.
void TestConfigureForm::removesATypeAndSelectsItsNeighbour_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QByteArray>("types");
    QTest::newRow("the last entry: the one before") << "TXT"
                                                    << "C" << QByteArray("C..BAK");
    QTest::newRow("another entry: the one moving up") << "BAK"
                                                      << "C" << QByteArray("TXTC..");
}

void TestConfigureForm::removesATypeAndSelectsItsNeighbour() {
    QFETCH(QString, removed);
    QFETCH(QString, selectedAfter);
    QFETCH(QByteArray, types);
    // Each type has one program with a name of its own, so the single entry E on the right shows
    // that the programs of C were loaded after the removal.
    openWindow("[FileTypes]\nTypes=TXTC..BAK\n[TXT]\nT=/t\n[C]\nE=/e\n[BAK]\nB=/b\n");
    selectType(removed);
    QString question;
    answerModalsInTurn({pressInMessage(QMessageBox::Yes, &question)});
    click("BTypeRemove");
    QCOMPARE(question, "Do you really want to remove file type " + removed + "?");
    QCOMPARE(selected(fileList()), selectedAfter);
    QCOMPARE(listEntries(appsList()), QStringList({"E"}));
    QCOMPARE(appsFor(), QString("Applications for .C"));
    const QByteArray file = m_config->readAssocFile();
    // The line end belongs to the comparison, so that a code left over behind the expected ones
    // does not pass.
    QVERIFY(file.contains("Types=" + types + "\n"));
    QVERIFY(!file.contains("[" + removed.toLatin1() + "]"));
}

void TestConfigureForm::removingTheLastTypeEmptiesBothSides() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nT=/t\n");
    // Enables Edit and Remove before the type goes, which gives the check that they are disabled
    // afterwards something to prove.
    selectApp("T");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BTypeRemove");
    QCOMPARE(fileList()->count(), 0);
    QCOMPARE(appsList()->count(), 0);
    QVERIFY(m_pairs.isEmpty());
    for (const char* name : {"BTypeCopy", "BTypeRemove", "BAppAdd", "BAppEdit", "BAppRemove"})
        QVERIFY2(!enabled(name), name);
    // Neither the label nor the list names the type removed.
    QCOMPARE(appsFor(), QString("Applications"));
    QCOMPARE(appsList()->accessibleName(), QString("Applications, no file type chosen"));
    // The section of TXT disappears, while [FileTypes] and its key stay with an empty value.
    QCOMPARE(m_config->readAssocFile(), QByteArray("[FileTypes]\nTypes=\n"));

    // The emptied window must remain usable: adding a type enables the buttons that were switched
    // off.
    answerModalsInTurn({typeExtension("C"), pickApplication("Editor", program("editor"))});
    click("BTypeAdd");
    QCOMPARE(listEntries(fileList()), QStringList({"C"}));
    QVERIFY(enabled("BTypeCopy") && enabled("BTypeRemove") && enabled("BAppAdd"));
}

void TestConfigureForm::answeringNoChangesNothing() {
    const QByteArray content("[FileTypes]\nTypes=TXT\n[TXT]\nT=/t\n");
    openWindow(content);
    // Without a selected program the Remove button is disabled and the second question would never
    // be asked.
    selectApp("T");
    answerModalsInTurn({pressInMessage(QMessageBox::No)});
    click("BTypeRemove");
    answerModalsInTurn({pressInMessage(QMessageBox::No)});
    click("BAppRemove");
    QCOMPARE(listEntries(fileList()), QStringList({"TXT"}));
    QCOMPARE(listEntries(appsList()), QStringList({"T"}));
    QCOMPARE(m_config->readAssocFile(), content);
}

// Adds once with no program selected and once with A selected. In the first case nothing is
// selected afterwards, in the second the new program is. Both go to the end of the section
// whatever was selected.
void TestConfigureForm::addsPrograms() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nB=/b\nA=/a\n");
    answerModalsInTurn({pickApplication("Viewer", program("viewer"))});
    click("BAppAdd");
    QCOMPARE(listEntries(appsList()), QStringList({"B", "A", "Viewer"}));
    QCOMPARE(selected(appsList()), QString());
    QVERIFY(!enabled("BAppEdit"));

    selectApp("A");
    answerModalsInTurn({pickApplication("Editor", program("editor"))});
    click("BAppAdd");
    QCOMPARE(selected(appsList()), QString("Editor"));
    QVERIFY(enabled("BAppEdit") && enabled("BAppRemove"));
    const QByteArray viewer = QFile::encodeName(program("viewer"));
    const QByteArray editor = QFile::encodeName(program("editor"));
    QCOMPARE(m_pairs, QByteArrayList({"B=/b", "A=/a", "Viewer=" + viewer, "Editor=" + editor}));
    QCOMPARE(m_config->readAssocFile(),
             "[FileTypes]\nTypes=TXT\n[TXT]\nB=/b\nA=/a\nViewer=" + viewer + "\nEditor=" + editor + "\n");
}

void TestConfigureForm::editsAProgramKeepingItsPlace() {
    const QByteArray editor = QFile::encodeName(program("editor"));
    const QByteArray viewer = QFile::encodeName(program("viewer"));
    const QByteArray writer = QFile::encodeName(program("writer"));
    // B stands between two others, so an edit that removed and appended the entry, or sorted the
    // list, would show in the order.
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=" + editor + "\nB=" + viewer + "\nC=" + editor + "\n");
    selectApp("B");
    QString shownName;
    QString shownFile;
    // The dialog's fields are read before they are overwritten: it has to open with the name and
    // the path of the selected row.
    answerModalsInTurn({[&](QWidget* modal) {
        auto* dialog = qobject_cast<TAppSelectForm*>(modal);
        shownName = dialog->appName();
        shownFile = dialog->fileName();
        pickApplication("Z", program("writer"))(modal);
    }});
    click("BAppEdit");
    QCOMPARE(shownName, QString("B"));
    QCOMPARE(shownFile, program("viewer"));
    QCOMPARE(listEntries(appsList()), QStringList({"A", "Z", "C"}));
    QCOMPARE(selected(appsList()), QString("Z"));
    QVERIFY(enabled("BAppEdit") && enabled("BAppRemove"));
    QCOMPARE(m_pairs, QByteArrayList({"A=" + editor, "Z=" + writer, "C=" + editor}));
    QCOMPARE(m_config->readAssocFile(),
             "[FileTypes]\nTypes=TXT\n[TXT]\nA=" + editor + "\nZ=" + writer + "\nC=" + editor + "\n");

    // OK without a change still writes the section anew, in the same order.
    selectApp("A");
    // Accepts the dialog with nothing changed. The name A then equals that of the row being
    // edited, which must not count as a duplicate.
    answerModalsInTurn({[](QWidget* modal) { clickButton(modal, "BOK"); }});
    click("BAppEdit");
    QCOMPARE(m_config->readAssocFile(),
             "[FileTypes]\nTypes=TXT\n[TXT]\nA=" + editor + "\nZ=" + writer + "\nC=" + editor + "\n");
}

// Removes the last row, then the first, then the one that is left. The selection goes to the row
// before, then to the row moving up, then to none.
void TestConfigureForm::removesPrograms() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nB=/b\nC=/c\n");
    selectApp("C");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BAppRemove");
    QCOMPARE(listEntries(appsList()), QStringList({"A", "B"}));
    QCOMPARE(selected(appsList()), QString("B"));

    selectApp("A");
    QString question;
    answerModalsInTurn({pressInMessage(QMessageBox::Yes, &question)});
    click("BAppRemove");
    QCOMPARE(question, QString("Do you really want to remove the application A from the list?"));
    QCOMPARE(selected(appsList()), QString("B"));
    QCOMPARE(m_config->readAssocFile(), QByteArray("[FileTypes]\nTypes=TXT\n[TXT]\nB=/b\n"));

    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BAppRemove");
    QCOMPARE(appsList()->count(), 0);
    QVERIFY(m_pairs.isEmpty());
    QVERIFY(!enabled("BAppEdit") && !enabled("BAppRemove"));
    QCOMPARE(listEntries(fileList()), QStringList({"TXT"}));
    // The type stays listed without programs; its section header goes with the last line of the
    // section.
    QCOMPARE(m_config->readAssocFile(), QByteArray("[FileTypes]\nTypes=TXT\n"));
}

// The line "name=path" may hold 255 bytes: one more is refused, the name kept in the dialog.
void TestConfigureForm::storesANameAndPathOfUpTo255Bytes_data() {
    QTest::addColumn<int>("lineLength");
    QTest::newRow("255 bytes: stored") << 255;
    QTest::newRow("256 bytes: refused") << 256;
}

void TestConfigureForm::storesANameAndPathOfUpTo255Bytes() {
    QFETCH(int, lineLength);
    const QByteArray content("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    openWindow(content);
    // The longest name that is stored whole, and a path that fills the line up.
    const QString name(127, QLatin1Char('n'));
    const QString directory = m_programs->path() + QLatin1Char('/');
    // The name takes 127 bytes and the "=" one. For a line of 255 the path gets 255 - 127 - 1 =
    // 127 bytes, directory included; for 256 it gets 128. The characters are fitted in after the
    // directory's own length is taken off.
    const QString path =
        directory + QString(lineLength - name.size() - 1 - directory.size(), QLatin1Char('p'));
    // The file is created so that the length is the one thing that can be refused about this path.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    file.close();
    QString message;
    if (lineLength <= 255) {
        answerModalsInTurn({pickApplication(name, path)});
    } else {
        // A refusal brings the dialog back after its box, so a third answer is needed to leave it.
        answerModalsInTurn(
            {pickApplication(name, path), pressInMessage(QMessageBox::Ok, &message), cancel()});
    }
    click("BAppAdd");
    if (lineLength <= 255) {
        QCOMPARE(m_pairs, QByteArrayList({"A=/a", name.toUtf8() + '=' + QFile::encodeName(path)}));
        // The file must be the old content plus exactly one line, the same bytes that the last
        // pair holds.
        QCOMPARE(m_config->readAssocFile(), content + m_pairs.last() + '\n');
    } else {
        QCOMPARE(message,
                 QString("The application name and path together may not be longer than 255 characters."));
        QCOMPARE(m_config->readAssocFile(), content);
    }
}

// Each row names the button that opens the dialog, the name typed and the refusal expected. The
// characters refused are those that would make the stored line read as something else: a divider,
// a comment or a section header.
void TestConfigureForm::refusesNamesThatCannotBeStored_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("add: =") << "BAppAdd"
                            << "A=B"
                            << "An application name cannot contain \"=\".";
    const QString beginning = "An application name cannot begin with \";\", \"#\" or \"[\".";
    QTest::newRow("add: a comment") << "BAppAdd"
                                    << ";Old" << beginning;
    QTest::newRow("add: a comment of GLib's key files") << "BAppAdd"
                                                        << "#Old" << beginning;
    QTest::newRow("edit: a section") << "BAppEdit"
                                     << "[Old]" << beginning;
    // The stored name is Notepad, so this row and the next also show that names are compared
    // without regard to case, while the message repeats the name as typed.
    QTest::newRow("add: a name of the type") << "BAppAdd"
                                             << "notepad"
                                             << "File type TXT already has an application named notepad.";
    QTest::newRow("edit: another entry's name") << "BAppEdit"
                                                << "NOTEPAD"
                                                << "File type TXT already has an application named NOTEPAD.";
    QTest::newRow("new type: =") << "BTypeAdd"
                                 << "x=y"
                                 << "An application name cannot contain \"=\".";
    // A listed extension may be added again, but not with a name that would replace a program.
    QTest::newRow("listed type again: a name of the type")
        << "BTypeAdd"
        << "NotePad"
        << "File type TXT already has an application named NotePad.";
}

// The refusal shows the dialog again with the input kept; Cancel then changes nothing.
void TestConfigureForm::refusesNamesThatCannotBeStored() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QByteArray viewer = QFile::encodeName(program("viewer"));
    const QByteArray content("[FileTypes]\nTypes=TXT\n[TXT]\nNotepad=" + viewer + "\nWrite=" + viewer + "\n");
    openWindow(content);
    // Edit works on Write, so typing NOTEPAD in it clashes with the other row and not with its own
    // name.
    selectApp("Write");
    QString message;
    QString kept;
    QList<Answer> answers;
    // Adding a type asks for the extension first. The row about a name already taken uses the
    // listed type, typed as "txt"; the row about "=" uses LOG, which is new.
    if (button == "BTypeAdd")
        answers << typeExtension(reason.contains("already") ? "txt" : "LOG");
    answers << pickApplication(name, program("editor")) << pressInMessage(QMessageBox::Ok, &message)
            << [&](QWidget* modal) {
                   kept = qobject_cast<TAppSelectForm*>(modal)->appName();
                   cancel()(modal);
               };
    // The order is fixed: application dialog, refusal, then the dialog again, where the kept name
    // is read before Cancel closes it.
    answerModalsInTurn(answers);
    click(button.toLatin1());
    QCOMPARE(message, reason);
    QCOMPARE(kept, name);
    QCOMPARE(listEntries(appsList()), QStringList({"Notepad", "Write"}));
    QCOMPARE(m_config->readAssocFile(), content);
}

// The file keeps no blanks at a value's ends: "editor " would read back as "editor".
void TestConfigureForm::refusesAPathThatWouldReadBackAsAnother() {
    // The name really ends in a blank and the file exists, so the refusal is about storing the
    // path and not about finding the program.
    const QString blankEnded = program("editor") + ' ';
    QFile file(blankEnded);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    file.close();
    const QByteArray content("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    openWindow(content);
    QString message;
    answerModalsInTurn(
        {pickApplication("Editor", blankEnded), pressInMessage(QMessageBox::Ok, &message), cancel()});
    click("BAppAdd");
    QCOMPARE(message, QString("A program path that begins or ends with a blank cannot be stored."));
    QCOMPARE(m_config->readAssocFile(), content);
}

// A name of more than 127 bytes is stored under its first 127, and listed so.
void TestConfigureForm::listsANameAsStored() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    const QString longName(130, QLatin1Char('n'));
    // One answer is enough because a long name is shortened without a refusal, unlike a line that
    // is too long as a whole.
    answerModalsInTurn({pickApplication(longName, program("editor"))});
    click("BAppAdd");
    QCOMPARE(listEntries(appsList()), QStringList({"A", longName.left(127)}));
    QCOMPARE(m_pairs,
             QByteArrayList({"A=/a", QByteArray(127, 'n') + '=' + QFile::encodeName(program("editor"))}));
    // The 130 characters typed are listed as 127, and the row can be selected and removed under
    // that shortened name, so the list and the file agree on it.
    selectApp(longName.left(127));
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BAppRemove");
    QCOMPARE(listEntries(appsList()), QStringList({"A"}));
}

void TestConfigureForm::refusesAnEightySixthType() {
    QByteArray types;
    // Codes 100 to 184 have three characters each and need no filling dots, so the value of Types
    // is 85 × 3 = 255 bytes long.
    for (int i = 0; i < 85; ++i)
        types += QByteArray::number(100 + i);
    // Only [100] has a section. It sorts first and is therefore shown at the start, and a type
    // without a section is listed all the same.
    const QByteArray content("[FileTypes]\nTypes=" + types + "\n[100]\nA=/a\n");
    openWindow(content);
    QCOMPARE(fileList()->count(), 85);
    for (const char* button : {"BTypeAdd", "BTypeCopy"}) {
        QString message;
        // One answer, and it is for a box: the refusal comes before any extension is asked for.
        answerModalsInTurn({pressInMessage(QMessageBox::Ok, &message)});
        click(button);
        QCOMPARE(message, QString("No more than 85 file types can be configured."));
    }
    QCOMPARE(fileList()->count(), 85);
    QCOMPARE(m_config->readAssocFile(), content);
}

void TestConfigureForm::movesPrograms_data() {
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("gesture"); // Ctrl+Up or Ctrl+Down
    QTest::addColumn<QStringList>("after");

    // Used for the two moves beyond an end, where neither the list nor the file may change.
    const QStringList unchanged{"A", "B", "C"};
    QTest::newRow("top, up") << "A"
                             << "up" << unchanged;
    QTest::newRow("top, down") << "A"
                               << "down" << QStringList{"B", "A", "C"};
    QTest::newRow("middle, up") << "B"
                                << "up" << QStringList{"B", "A", "C"};
    QTest::newRow("middle, down") << "B"
                                  << "down" << QStringList{"A", "C", "B"};
    QTest::newRow("bottom, up") << "C"
                                << "up" << QStringList{"A", "C", "B"};
    QTest::newRow("bottom, down") << "C"
                                  << "down" << unchanged;
}

// A move writes the section in its new order at once, the order the launch window offers; the
// moved program stays selected and tells its new place. A move beyond an end writes nothing.
void TestConfigureForm::movesPrograms() {
    QFETCH(QString, moved);
    QFETCH(QString, gesture);
    QFETCH(QStringList, after);
    const QByteArray content = "[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nB=/b\nC=/c\n";
    openWindow(content);
    selectApp(moved);
    QListWidget* list = appsList();
    // Dragging is tested on a real X server (tests/e2e/reorder_then_launch.sh): Qt's offscreen
    // platform carries out no drag.
    QTest::keyClick(list, gesture == "up" ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
    QByteArray expected = "[FileTypes]\nTypes=TXT\n[TXT]\n";
    QByteArrayList pairs;
    // Builds the expected lines from the names, as in B=/b for B, in the order after the move.
    // They serve both for the file and for m_pairs.
    for (const QString& name : after)
        pairs << name.toUtf8() + "=/" + name.toLower().toUtf8();
    if (after != QStringList{"A", "B", "C"})
        expected += pairs.join('\n') + '\n';
    else
        expected = content;
    // Waits for the file and the list while events run, so the test does not rely on the move
    // being finished when keyClick() returns.
    QTRY_COMPARE(m_config->readAssocFile(), expected);
    QTRY_COMPARE(listEntries(list), after);
    QCOMPARE(m_pairs, pairs);
    QCOMPARE(selected(list), moved);
    QVERIFY(enabled("BAppEdit") && enabled("BAppRemove"));
    QCOMPARE(selected(fileList()), QString("TXT"));
    // A screen reader hears the moved program's new place with it.
    const QListWidgetItem* item = list->findItems(moved, Qt::MatchExactly).constFirst();
    // Places count from one: A moved down from the top has index 1 and is announced as "2 of 3".
    QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("%1 of 3").arg(after.indexOf(moved) + 1));
}

// Another instance changed the type since the window showed it: the move writes nothing and the
// window shows the type as it is stored now.
void TestConfigureForm::aMoveAfterAChangeElsewhereWritesNothing() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nB=/b\n");
    const QByteArray changed = "[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\nB=/b\nC=/c\n";
    m_config->writeAssocFile(changed);
    // The click selects a row of the type already shown and so does not read the file again. The
    // window still holds A and B when the move is asked for.
    selectApp("A");
    QString message;
    answerModalsInTurn({pressInMessage(QMessageBox::Ok, &message)});
    QTest::keyClick(appsList(), Qt::Key_Down, Qt::ControlModifier);
    // The message is filled in when the box is answered, so waiting for it also waits until the
    // window has noticed the change.
    QTRY_VERIFY(!message.isEmpty());
    QCOMPARE(message,
             QString("The applications of file type TXT were changed elsewhere. They are shown again "
                     "as they are stored now."));
    QCOMPARE(m_config->readAssocFile(), changed);
    QCOMPARE(listEntries(appsList()), QStringList({"A", "B", "C"}));
}

void TestConfigureForm::noticesChangesMadeElsewhere() {
    const QByteArray editor = QFile::encodeName(program("editor"));
    const QByteArray writer = QFile::encodeName(program("writer"));
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=" + editor + "\nB=/b\n");
    QByteArray changed;
    for (const char* button : {"BAppRemove", "BAppEdit"}) {
        // Another instance changes the section meanwhile.
        const QByteArray otherPath = changed.contains(writer) ? editor : writer;
        // The path of A alternates: the window shows editor and finds writer in the first round,
        // then shows writer and finds editor in the second. Each round thus meets a real change,
        // and C in place of B shows that the section was read anew.
        changed = "[FileTypes]\nTypes=TXT\n[TXT]\nA=" + otherPath + "\nC=/c\n";
        m_config->writeAssocFile(changed);
        // A is in both versions, so the row can still be selected after the file has changed
        // behind the window.
        selectApp("A");
        QString message;
        QList<Answer> answers;
        if (QByteArray(button) == "BAppRemove")
            answers << pressInMessage(QMessageBox::Yes);
        else
            answers << [](QWidget* modal) { clickButton(modal, "BOK"); };
        answers << pressInMessage(QMessageBox::Ok, &message);
        answerModalsInTurn(answers);
        click(button);
        QCOMPARE(message,
                 QString("The applications of file type TXT were changed elsewhere. They are shown again "
                         "as they are stored now."));
        QCOMPARE(m_config->readAssocFile(), changed);
        QCOMPARE(listEntries(appsList()), QStringList({"A", "C"}));
        QCOMPARE(m_pairs, QByteArrayList({"A=" + otherPath, "C=/c"}));
    }
    // Another instance removes the last type: the window shown again names no type.
    m_config->writeAssocFile("[FileTypes]\nTypes=\n");
    // The window still shows A although the file now holds no types, so Remove is enabled and the
    // command runs into the change.
    selectApp("A");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes), pressInMessage(QMessageBox::Ok)});
    click("BAppRemove");
    QCOMPARE(fileList()->count(), 0);
    QCOMPARE(appsFor(), QString("Applications"));
    // The accessible name has to follow the label, or a screen reader would go on naming a type
    // that is gone.
    QCOMPARE(appsList()->accessibleName(), QString("Applications, no file type chosen"));
}

void TestConfigureForm::neverLosesAProgramAddedElsewhere_data() {
    // One row for each command that acts on the shown type. In the test, the remove commands get
    // Yes first, the edit an unchanged OK and the addition a new program.
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("edit another program") << QByteArray("BAppEdit");
    QTest::newRow("remove another program") << QByteArray("BAppRemove");
    QTest::newRow("add a program") << QByteArray("BAppAdd");
    QTest::newRow("remove the type") << QByteArray("BTypeRemove");
}

// Another instance adds a program to the shown type; this window's next action on the type
// writes nothing, says so and shows the type as stored, the other instance's program included.
void TestConfigureForm::neverLosesAProgramAddedElsewhere() {
    QFETCH(QByteArray, button);
    const QByteArray editor = QFile::encodeName(program("editor"));
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=" + editor + "\nB=/b\n");
    // The line of A is the same in both versions, and only one for another program is added. A
    // check of the selected row alone would miss it, so the whole type has to be compared.
    const QByteArray changed = "[FileTypes]\nTypes=TXT\n[TXT]\nA=" + editor + "\nB=/b\nOther=/other\n";
    m_config->writeAssocFile(changed);
    selectApp("A");
    QString message;
    QList<Answer> answers;
    if (button == "BAppEdit")
        answers << [](QWidget* modal) { clickButton(modal, "BOK"); };
    else if (button == "BAppAdd")
        answers << pickApplication("Viewer", program("viewer"));
    else
        answers << pressInMessage(QMessageBox::Yes);
    answers << pressInMessage(QMessageBox::Ok, &message);
    answerModalsInTurn(answers);
    click(button.constData());
    QCOMPARE(message,
             QString("The applications of file type TXT were changed elsewhere. They are shown again "
                     "as they are stored now."));
    QCOMPARE(m_config->readAssocFile(), changed);
    // Also holds for the row that removes the type: the confirmed removal is given up and TXT
    // stays listed.
    QCOMPARE(listEntries(fileList()), QStringList({"TXT"}));
    QCOMPARE(listEntries(appsList()), QStringList({"A", "B", "Other"}));
    QCOMPARE(m_pairs, QByteArrayList({"A=" + editor, "B=/b", "Other=/other"}));
}

// An action whose write fails changes nothing: the window goes on showing what the file holds.
void TestConfigureForm::aWriteErrorChangesNothing() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    const QByteArray content = m_config->readAssocFile();
    // A link to itself cannot be written through, not even by root.
    const QString moved = m_config->assocFilePath() + ".saved";
    // The good file is set aside, not deleted, so that it can be put back and compared at the end.
    QVERIFY(QFile::rename(m_config->assocFilePath(), moved));
    QVERIFY(QFile::link(m_config->assocFilePath(), m_config->assocFilePath()));
    QString error;
    // The dialog is accepted before the write is tried, so the error box comes second.
    answerModalsInTurn(
        {pickApplication("Editor", program("editor")), pressInMessage(QMessageBox::Ok, &error)});
    click("BAppAdd");
    QCOMPARE(error, QString("Unable to write to Forkwise.INI."));
    QCOMPARE(listEntries(appsList()), QStringList({"A"}));
    QCOMPARE(m_pairs, QByteArrayList({"A=/a"}));
    // Removes the link itself, which frees the name for the file set aside.
    QVERIFY(QFile::remove(m_config->assocFilePath()));
    QVERIFY(QFile::rename(moved, m_config->assocFilePath()));
    QCOMPARE(m_config->readAssocFile(), content);
}

// Every row is one line of the file, as the launch window offers them: names that differ only in
// case, an empty path and an empty name are rows of their own, each edited and removed alone.
void TestConfigureForm::actsOnTheRowShown() {
    const QByteArray editor = QFile::encodeName(program("editor"));
    const QByteArray viewer = QFile::encodeName(program("viewer"));
    const QByteArray writer = QFile::encodeName(program("writer"));
    const QByteArray head = "[FileTypes]\nTypes=TXT\n[TXT]\n";
    // Four rows: two names that differ only in case, one name without a path, and the line "=",
    // whose name and path are both empty.
    openWindow(head + "Editor=" + editor + "\neditor=" + viewer + "\nText editor=\n=\n");
    QCOMPARE(listEntries(appsList()), QStringList({"Editor", "editor", "Text editor", ""}));

    // The second of two names keeps its name: no other row is taken for it.
    selectApp("editor");
    QString shownFile;
    {
        // Confined to this block, so that its polling has stopped before the question of the later
        // removal, which it could answer with No.
        const StrayBoxes refusals;
        answerModalsInTurn({[&](QWidget* modal) {
            shownFile = qobject_cast<TAppSelectForm*>(modal)->fileName();
            pickApplication("editor", program("writer"))(modal);
        }});
        click("BAppEdit");
        QCOMPARE(refusals.texts, QStringList());
    }
    // Proves that the dialog opened on the second row, whose path is viewer; the row "Editor" has
    // the editor's path.
    QCOMPARE(shownFile, program("viewer"));
    QCOMPARE(selected(appsList()), QString("editor"));
    QCOMPARE(m_config->readAssocFile(),
             head + "Editor=" + editor + "\neditor=" + writer + "\nText editor=\n=\n");

    // A row without a path is given one; a row without a name is removed.
    selectApp("Text editor");
    {
        const StrayBoxes refusals;
        answerModalsInTurn({pickApplication("Text editor", program("editor"))});
        click("BAppEdit");
        QCOMPARE(refusals.texts, QStringList());
    }
    // The empty string matches the row without a name exactly. Its line "=" leaves the file and
    // the other three stay.
    selectApp("");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BAppRemove");
    QCOMPARE(m_config->readAssocFile(),
             head + "Editor=" + editor + "\neditor=" + writer + "\nText editor=" + editor + "\n");

    // Removing the first of the two names leaves the other's line.
    selectApp("Editor");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BAppRemove");
    // The row left is "editor" with the writer's path, so the removal went by row and not by a
    // name compared without case.
    QCOMPARE(listEntries(appsList()), QStringList({"editor", "Text editor"}));
    QCOMPARE(m_pairs, QByteArrayList({"editor=" + writer, "Text editor=" + editor}));
    QCOMPARE(m_config->readAssocFile(), head + "editor=" + writer + "\nText editor=" + editor + "\n");
}

void TestConfigureForm::editingAProgramWhoseFileIsGone() {
    // init() creates no file of this name, so the path stored for the row leads nowhere.
    const QString gone = program("gone");
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nGone=" + QFile::encodeName(gone) + "\n");
    selectApp("Gone");
    QString error;
    // The error comes in place of the application dialog, so a single answer for a box is queued.
    answerModalsInTurn({pressInMessage(QMessageBox::Ok, &error)});
    click("BAppEdit");
    QCOMPARE(error, "Invalid file name - " + gone + ".");
    QCOMPARE(listEntries(appsList()), QStringList({"Gone"}));
}

// Finishing hides the window; the object lives on until cleanup() destroys it, which allows the
// check of its visibility.
void TestConfigureForm::finishingEndsConfiguring() {
    openWindow("[FileTypes]\nTypes=TXT\n[TXT]\nA=/a\n");
    click("BFinish");
    QVERIFY(!m_form->isVisible());
}

// A whole session, from no file: every change lands in the file at once and in order.
void TestConfigureForm::aSessionOfChangesLeavesTheExpectedFile() {
    const QByteArray editor = QFile::encodeName(program("editor"));
    const QByteArray viewer = QFile::encodeName(program("viewer"));
    const QByteArray writer = QFile::encodeName(program("writer"));
    openWindow();
    // Each command gets its own queue directly before its click, so an answer cannot slip into the
    // dialog of another command.
    answerModalsInTurn({typeExtension("txt"), pickApplication("Editor", program("editor"))});
    click("BTypeAdd");
    answerModalsInTurn({pickApplication("Viewer", program("viewer"))});
    click("BAppAdd");
    answerModalsInTurn({pickApplication("Writer", program("writer"))});
    click("BAppAdd");
    answerModalsInTurn({typeExtension("log")});
    click("BTypeCopy");
    // After the copy the new type LOG is shown, so this edit changes the Viewer of LOG and not
    // that of TXT.
    selectApp("Viewer");
    answerModalsInTurn({pickApplication("Pager", program("viewer"))});
    click("BAppEdit");
    // Removing Editor from TXT must leave the copy alone: LOG still has its Editor line in the
    // file expected at the end.
    selectType("TXT");
    selectApp("Editor");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BAppRemove");
    answerModalsInTurn({typeExtension("c"), pickApplication("Editor", program("editor"))});
    click("BTypeAdd");
    selectType("TXT");
    answerModalsInTurn({pressInMessage(QMessageBox::Yes)});
    click("BTypeRemove");
    // TXT came first and is gone, so LOG and C remain: stored in the order they were made, listed
    // in alphabetical order.
    QCOMPARE(listEntries(fileList()), QStringList({"C", "LOG"}));
    // The copy stored its code before it wrote its section, so [LOG] follows [FileTypes].
    QCOMPARE(m_config->readAssocFile(), "[FileTypes]\nTypes=LOGC..\n[LOG]\nEditor=" + editor + "\nPager=" +
                                            viewer + "\nWriter=" + writer + "\n[C]\nEditor=" + editor + "\n");
}

// Provides main() with the QApplication that widgets and the qApp event filter need. The class has
// Q_OBJECT in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestConfigureForm)
#include "test_configureform.moc"
