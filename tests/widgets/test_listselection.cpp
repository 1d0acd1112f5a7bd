/*
 * Each data row opens one list in a real window, plays a comma-separated script of user actions on
 * it and compares the selected row, the framed row and the number of double clicks with what the
 * data expect. rule() drives this: open() prepares the files, builds the window and leaves the
 * list in m_list, then step() plays one action at a time on it. init() and cleanup() run around
 * every data row, so each starts from a config and counts of its own. A check that fails inside
 * step() leaves only step(), so rule() looks for a failure after each action.
 */
#include "config/appcfg.h"
#include "config/configur.h"
#include "launch/launchform.h"
#include "widgets/listselection.h"

#include "testsupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>

#include <memory>
#include <optional>

// The one selection rule, tried in every list of the windows the way users meet it: mouse,
// keyboard, and the calls the accessibility bus makes (the item's Toggle action, a row selection).
class TestListSelection : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rule_data();
    void rule();

private:
    // Opens the window that holds `list` with `count` items in it; sets m_list.
    void open(const QString& list, int count);
    // Rows are counted under the list's root index, so this also holds where the model is a tree
    // and the list shows one branch of it.
    QModelIndex row(int number) const { return m_list->model()->index(number, 0, m_list->rootIndex()); }
    int selectedRow() const;
    void step(const QString& action);

    std::optional<TemporaryConfig> m_config;
    QString m_previousDirectory;
    QString m_listName;
    QByteArrayList m_appPaths;
    QByteArrayList m_currentPairs;
    std::unique_ptr<QWidget> m_window;
    // Belongs to m_window, so it is valid only from open() until cleanup().
    QAbstractItemView* m_list = nullptr;
    int m_doubleClicks = 0;
};

void TestListSelection::init() {
    m_config.emplace();
    m_previousDirectory = QDir::currentPath();
    m_appPaths.clear();
    m_currentPairs.clear();
    m_doubleClicks = 0;
}

void TestListSelection::cleanup() {
    m_window.reset();
    // The process leaves the pickers' directory before m_config goes, as that directory lies
    // inside the config's own.
    QDir::setCurrent(m_previousDirectory);
    // Checked once the test's own window is gone: a dialog left behind by a step shows up here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    m_config.reset();
}

void TestListSelection::open(const QString& list, int count) {
    QByteArray programs;
    for (int i = 0; i < count; ++i)
        programs += "Program " + QByteArray::number(i) + "=/usr/bin/true\n";
    // The pickers list where the process is: programs and subdirectories of a directory of its own.
    const QString directory = m_config->directory() + "/pick";
    QDir().mkpath(directory);
    for (int i = 0; i < count; ++i) {
        QDir().mkpath(directory + "/folder " + QString::number(i));
        QFile program(directory + "/program " + QString::number(i));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // Marked executable, as these empty files are to pass for programs.
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Set before the window is built, since TAppSelectForm is given no path.
    QVERIFY(QDir::setCurrent(directory));

    QByteArray types;
    QByteArray sections;
    for (int i = 0; i < count; ++i) {
        // Three equal letters for each type: a count of 3 gives AAA, BBB and CCC, so
        // Types=AAABBBCCC, with a section for each.
        const QByteArray code(3, char('A' + i));
        types += code;
        sections += "[" + code + "]\nProgram=/usr/bin/true\n";
    }
    if (list == "launch") {
        m_config->writeAssocFile("[TXT]\n" + programs);
        // The .txt ending goes with the [TXT] section just written, which holds the programs.
        m_window = std::make_unique<TLaunchForm>("/home/ann/notes.txt", m_appPaths);
        m_list = m_window->findChild<QAbstractItemView*>("AvailableApps");
    } else if (list == "types" || list == "apps") {
        // For "types" there are `count` types with one program each, for "apps" one type with
        // `count` programs; either way the list under test gets `count` entries.
        m_config->writeAssocFile(list == "types" ? "[FileTypes]\nTypes=" + types + "\n" + sections
                                                 : "[FileTypes]\nTypes=TXT\n[TXT]\n" + programs);
        m_window = std::make_unique<TConfigureForm>(m_currentPairs);
        m_list = m_window->findChild<QAbstractItemView*>(list == "types" ? "LFileList" : "LAppsList");
    } else {
        m_window = std::make_unique<TAppSelectForm>();
        m_list = m_window->findChild<QAbstractItemView*>(list == "files" ? "LBFilename" : "LBDirectory");
    }
    QVERIFY(m_list);
    // Counts the double clicks that the list's ListSelection child reports, not the raw mouse
    // events.
    connect(m_list->findChild<ListSelection*>(), &ListSelection::doubleClicked, this,
            [this] { ++m_doubleClicks; });
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_listName = list;
    if (list == "directories") {
        // Waits, since the entries may arrive after the window is shown.
        QTRY_VERIFY(m_list->model()->rowCount(m_list->rootIndex()) > count); // the path, then the folders
        m_list->resize(m_list->width(), 400); // room for a blank part below the entries
    } else
        QTRY_COMPARE(m_list->model()->rowCount(m_list->rootIndex()), count);
}

// Gives -1 for no selection and -2 for more than one selected index, so that a multiple selection
// is not mistaken for a row or for none.
int TestListSelection::selectedRow() const {
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.first().row() : (selected.isEmpty() ? -1 : -2);
}

void TestListSelection::step(const QString& action) {
    const int last = m_list->model()->rowCount(m_list->rootIndex()) - 1;
    // Three pixels above the viewport's lower edge, which is blank as long as the rows end higher
    // up; the steps that use it check that first with indexAt().
    const QPoint blank(5, m_list->viewport()->height() - 3);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_list);
    // visualRect() is in viewport coordinates, so the clicks below go to the viewport and not to
    // the list itself.
    const auto rowCentre = [this](int number) { return m_list->visualRect(row(number)).center(); };
    // Keys reach a list that has the keyboard; a list that opens without it is given it first.
    const auto withTheKeyboard = [this] {
        if (!m_list->hasFocus())
            m_list->setFocus(Qt::OtherFocusReason);
    };
    if (action == "leave") {
        m_list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_list, Qt::Key_Tab);
        QVERIFY(!m_list->hasFocus());
    } else if (action == "return") {
        // Follows a "leave": the key goes to whichever control took the focus then, and Shift+Tab
        // leads back from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_list);
    } else if (action == "tab") {
        // A real Tab from the control before the list.
        QWidget* before = m_list->previousInFocusChain();
        // Passes over controls that are disabled or take no Tab, so that a single Tab from the one
        // found lands on the list.
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled())
            before = before->previousInFocusChain();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_list);
    } else if (action == "down" || action == "up" || action == "home" || action == "end" ||
               action == "space") {
        const Qt::Key key = action == "down"   ? Qt::Key_Down
                            : action == "up"   ? Qt::Key_Up
                            : action == "home" ? Qt::Key_Home
                            : action == "end"  ? Qt::Key_End
                                               : Qt::Key_Space;
        withTheKeyboard();
        QTest::keyClick(m_list, key);
    } else if (action == "ctrl+space") {
        withTheKeyboard();
        QTest::keyClick(m_list, Qt::Key_Space, Qt::ControlModifier);
    } else if (action == "click blank") {
        QVERIFY(!m_list->indexAt(blank).isValid());
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, blank);
    } else if (action == "click last") {
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCentre(last));
    } else if (action == "ctrl+click selected") {
        // Needs a selected row, as -1 has no rectangle to click. The data use it on lists that
        // open with a selection, or after a key has made one.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(selectedRow()));
    } else if (action == "double click blank") {
        QVERIFY(!m_list->indexAt(blank).isValid());
        // The application dialog answers with its refusal of an empty name.
        if (m_listName == "files")
            answerNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        // A modal box opened by the double click runs its own event loop inside this call, so its
        // answer has to be arranged beforehand.
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, blank);
    } else if (action == "bus toggle selected") {
        // The row's number serves as the accessible child's number, which fits a list of one
        // column without headers.
        list->child(selectedRow())->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    } else if (action == "bus toggle last") {
        list->child(last)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    } else if (action == "bus select last") {
        QVERIFY(list->tableInterface());
        list->tableInterface()->selectRow(last);
    } else {
        // A step misspelt in the data fails here instead of passing as an action that changed
        // nothing.
        QFAIL(qPrintable("no such step: " + action));
    }
}

void TestListSelection::rule_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("steps");    // separated by ", "
    QTest::addColumn<QString>("selected"); // none, first, last, as opened, next
    QTest::addColumn<int>("doubleClicks");

    // Lists that hold a selection from the start keep one, and the user can only move it.
    for (const char* list : {"launch", "types", "directories"}) {
        // Fills the first two columns; what follows each call adds the steps, the expected
        // selection and the double clicks, in the order of the columns.
        const auto row = [list](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", list, name) << list << 3;
        };
        row("click blank") << "click blank"
                           << "as opened" << 0;
        row("click last, click blank") << "click last, click blank"
                                       << "last" << 0;
        row("ctrl+click") << "ctrl+click selected"
                          << "as opened" << 0;
        row("ctrl+space") << "ctrl+space"
                          << "as opened" << 0;
        row("down") << "down"
                    << "next" << 0;
        row("down, leave") << "down, leave"
                           << "next" << 0;
        row("down, leave, return") << "down, leave, return"
                                   << "next" << 0;
        row("double click blank") << "double click blank"
                                  << "as opened" << 1;
        // Taken literally, a toggle would clear the only selected item; the selection has to
        // survive it, as it does Ctrl+click.
        row("bus toggles the selected item") << "bus toggle selected"
                                             << "as opened" << 0;
        row("bus toggles another") << "bus toggle last"
                                   << "last" << 0;
        // The directory list's entries are selected through the bus by their Toggle action; it
        // offers no table of rows.
        if (QByteArrayView(list) != "directories")
            row("bus selects a row") << "bus select last"
                                     << "last" << 0;
    }
    // Lists that start with no selection: entering frames nothing, the first key selects.
    for (const char* list : {"apps", "files"}) {
        const auto row = [list](const char* name, int count = 3) -> QTestData& {
            return QTest::addRow("%s: %s", list, name) << list << count;
        };
        row("tab") << "tab"
                   << "none" << 0;
        row("tab, down") << "tab, down"
                         << "first" << 0;
        row("tab, up") << "tab, up"
                       << "first" << 0;
        row("tab, home") << "tab, home"
                         << "first" << 0;
        row("tab, end") << "tab, end"
                        << "last" << 0;
        row("tab, space") << "tab, space"
                          << "first" << 0;
        // The first Down only selects row 0, the second moves on to row 1.
        row("tab, down, down") << "tab, down, down"
                               << "next" << 0;
        // With a single row the key has nowhere to move to, and must still select it.
        row("one item: tab, down", 1) << "tab, down"
                                      << "first" << 0;
        row("one item: tab, up", 1) << "tab, up"
                                    << "first" << 0;
        row("click blank") << "click blank"
                           << "none" << 0;
        row("tab, down, click blank") << "tab, down, click blank"
                                      << "first" << 0;
        row("tab, down, ctrl+click") << "tab, down, ctrl+click selected"
                                     << "first" << 0;
        row("tab, down, ctrl+space") << "tab, down, ctrl+space"
                                     << "first" << 0;
        // The double click is reported although it hits no item and selects nothing.
        row("double click blank") << "double click blank"
                                  << "none" << 1;
        row("bus toggles an item") << "bus toggle last"
                                   << "last" << 0;
        row("bus selects, toggles it again") << "bus select last, bus toggle selected"
                                             << "last" << 0;
    }
}

void TestListSelection::rule() {
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(QString, steps);
    QFETCH(QString, selected);
    QFETCH(int, doubleClicks);
    open(list, count);
    // Taken before the first step, as "as opened" and "next" are measured from it.
    const int opened = selectedRow();
    // Only "apps" and "files" may open without a selection, and they must.
    QCOMPARE(opened == -1, list == "apps" || list == "files");

    for (const QString& action : steps.split(", ")) {
        step(action);
        if (QTest::currentTestFailed())
            return;
        // Lets events queued by this step take effect before the next one starts.
        QCoreApplication::processEvents();
    }

    const int last = m_list->model()->rowCount(m_list->rootIndex()) - 1;
    // "next" counts from the opening row: a list opened at row 0 expects 1. One opened with none
    // also expects 1, since its first key went into selecting row 0.
    const int expected = selected == "none"    ? -1
                         : selected == "first" ? 0
                         : selected == "last"  ? last
                         : selected == "next"  ? (opened < 0 ? 1 : opened + 1)
                                               : opened;
    QTRY_COMPARE(selectedRow(), expected);
    // What is framed is what is selected: the item a key acts on. Without the focus nothing is
    // framed, or Qt would report the framed item as focused beside the control that has the focus.
    const int framed = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    // After "down, leave" the moved selection is still expected above, but here the frame must be
    // gone, hence -1.
    QCOMPARE(framed, m_list->hasFocus() ? expected : -1);
    QCOMPARE(m_doubleClicks, doubleClicks);
}

QTEST_MAIN(TestListSelection)
#include "test_listselection.moc"
