// The title bars Forkwise draws itself where the compositor draws none, on each of its windows: the
// whole title, only the buttons the window has (never maximize), closing as the window's own close
// does, the content where it was relative to the area below the bar, and a screen reader's names.

#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "launch/launchform.h"
#include "widgets/clientdecoration.h"
#include "widgets/titlebar.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLayout>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The data rows carry a kind and not a window, so each test builds its own window after the
// decoration is installed.
enum class Kind { Launch, Configure, FileType, AppSelect, MessageOk, MessageShort, MessageYesNo };

// Keeps the lists that the forms are constructed with. Declare it before the window in a test, so
// that the window is destroyed first.
struct Windows {
    QByteArrayList appPaths;
    QByteArrayList currentPairs;

    // Returns the window unshown and owned by the caller, which lets a test look at it before it
    // gets its bar.
    std::unique_ptr<QWidget> make(Kind kind) {
        switch (kind) {
        case Kind::Launch:
            return std::make_unique<TLaunchForm>("report.txt", appPaths);
        case Kind::Configure:
            return std::make_unique<TConfigureForm>(currentPairs);
        case Kind::FileType:
            return std::make_unique<TFileTypeForm>();
        case Kind::AppSelect:
            return std::make_unique<TAppSelectForm>();
        case Kind::MessageOk:
            return std::make_unique<QMessageBox>(QMessageBox::Warning,
                                                 QStringLiteral("Forkwise Configuration"),
                                                 QStringLiteral("File type TXT already exists."));
        // The text is much shorter than the caption, so the title and not the message decides how
        // wide the box must be.
        case Kind::MessageShort:
            return std::make_unique<QMessageBox>(
                QMessageBox::Warning, QStringLiteral("Forkwise Configuration"), QStringLiteral("No."));
        case Kind::MessageYesNo:
            return std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Confirmation"),
                                                 QStringLiteral("Remove TXT?"),
                                                 QMessageBox::Yes | QMessageBox::No);
        }
        return {};
    }
};

// Looks at direct children only, so a bar inside a nested window is not taken for this window's.
// The result is null while the window has no bar.
TitleBar* barOf(const QWidget& window) {
    return window.findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Sorted, so the comparison depends neither on the order in which the buttons were created nor on
// where they stand.
QStringList buttonNames(const TitleBar& bar) {
    QStringList names;
    for (const QAbstractButton* button : bar.findChildren<QAbstractButton*>())
        names << button->accessibleName();
    names.sort();
    return names;
}

} // namespace

// Lets the enum travel through the data table. It stands outside the unnamed namespace because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(Kind)

class TestTitleBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void barShowsWholeTitleAndOnlyTheWindowsButtons_data();
    void barShowsWholeTitleAndOnlyTheWindowsButtons();
    // Borrows the rows of the test above. The test itself fetches only the kind and ignores the
    // buttons column.
    void contentKeepsItsPlaceBelowTheBar_data() { barShowsWholeTitleAndOnlyTheWindowsButtons_data(); }
    void contentKeepsItsPlaceBelowTheBar();
    void narrowWindowGrowsForItsWholeTitle();
    void closeActsAsTheWindowsOwnClose_data();
    void closeActsAsTheWindowsOwnClose();
    void minimizeMinimizes();
    void buttonsAreNamedAndOutOfTheTabOrder();
    void activeAndInactiveLookDiffer();

private:
    // Made once in initTestCase() and shared by all tests here, as the windows only need some
    // configuration to open with.
    std::unique_ptr<TemporaryConfig> m_config;
};

void TestTitleBar::initTestCase() {
    m_config = std::make_unique<TemporaryConfig>();
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/editor\n");
    // Has to be called before a window is shown, since a window gets its bar on showing.
    decorateWindowsOnClientSide();
}

void TestTitleBar::barShowsWholeTitleAndOnlyTheWindowsButtons_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("buttons");
    // An empty list means a bar with a title and no buttons, not a window without a bar.
    QTest::newRow("launch window") << Kind::Launch << QStringList();
    QTest::newRow("configuration window") << Kind::Configure << QStringList{"Close", "Minimize"};
    QTest::newRow("file type dialog") << Kind::FileType << QStringList();
    QTest::newRow("application dialog") << Kind::AppSelect << QStringList();
    QTest::newRow("message box") << Kind::MessageOk << QStringList{"Close"};
    QTest::newRow("message box, text shorter than its title") << Kind::MessageShort << QStringList{"Close"};
    QTest::newRow("question box") << Kind::MessageYesNo << QStringList{"Close"};
}

void TestTitleBar::barShowsWholeTitleAndOnlyTheWindowsButtons() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, buttons);
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(kind);
    // The bar comes with the first showing, not with construction.
    QVERIFY(!barOf(*window));
    window->show();
    const TitleBar* bar = barOf(*window);
    QVERIFY(bar);
    QVERIFY(!window->windowTitle().isEmpty());
    QCOMPARE(bar->shownTitle(), window->windowTitle());
    QCOMPARE(buttonNames(*bar), buttons);

    // The title stands whole on the bar, clear of every button.
    const QRect title = bar->titleRect();
    // Measured in the bar's own font. A narrower rectangle would mean that the title is cut, even
    // if shownTitle() still returned all of it.
    QVERIFY(title.width() >= bar->fontMetrics().horizontalAdvance(window->windowTitle()));
    QVERIFY(bar->rect().contains(title));
    for (const QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        QVERIFY(!button->geometry().intersects(title));
        QVERIFY(bar->rect().contains(button->geometry()));
    }
    // A second showing adds no second bar.
    window->hide();
    window->show();
    // This search goes through all descendants, so a second bar nested deeper would be found too.
    QCOMPARE(window->findChildren<TitleBar*>().size(), 1);
}

void TestTitleBar::contentKeepsItsPlaceBelowTheBar() {
    QFETCH(Kind, kind);
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(kind);
    // Tells the windows that place their controls by coordinates from those, like the message
    // boxes, that use a layout. The two kinds are checked differently below.
    const bool placedControls = !window->layout();
    // Size and geometry are taken before show(), while no bar exists, as the measure for what the
    // window looks like afterwards.
    const QSize designedSize = window->size();
    QHash<QWidget*, QRect> designed;
    for (QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        designed.insert(control, control->geometry());
    window->show();
    const TitleBar* bar = barOf(*window);
    QVERIFY(bar);

    const QRect content = window->contentsRect();
    QCOMPARE(content.top(), TitleBar::FrameWidth + TitleBar::barHeight());
    QCOMPARE(bar->geometry(), QRect(TitleBar::FrameWidth, TitleBar::FrameWidth,
                                    window->width() - 2 * TitleBar::FrameWidth, TitleBar::barHeight()));
    // The content fills the window below the bar except for one pixel at the left, right and
    // bottom. QRect::bottom() is the last row inside: with a frame of 1 and a bar of 30 the bar
    // ends at row 30 and the content starts at row 31, so widening it by one gives 30 on both
    // sides.
    QCOMPARE(content.adjusted(-1, -1, 1, 1), window->rect().adjusted(0, bar->geometry().bottom(), 0, 0));
    if (placedControls) {
        // The window has grown by the frame and the bar, and the area left for the controls is as
        // large as before.
        QCOMPARE(content.size(), designedSize);
        // Undoes the shift of the content: a control designed at (10, 20) stands at (11, 51) when
        // the content starts at (1, 31), and maps back to (10, 20). The bar is not among these
        // controls, as it did not exist when they were collected.
        for (auto it = designed.cbegin(); it != designed.cend(); ++it)
            QCOMPARE(it.key()->geometry().translated(-content.topLeft()), it.value());
    } else {
        // The layout places its items itself, so only the area it was given is compared.
        QCOMPARE(window->layout()->geometry(), content);
    }
    // Nothing of the content lies under the bar. (The launch window's caption is wider than the
    // window by design, on both sides.)
    for (const QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (control != bar && !control->isWindow())
            QVERIFY2(control->geometry().top() >= content.top(), qPrintable(control->objectName()));
}

// A title longer than the window is wide widens the window, whose controls stay in place; so does
// a longer title given while the window is shown.
void TestTitleBar::narrowWindowGrowsForItsWholeTitle() {
    QDialog dialog(nullptr,
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("Create file type, with a title longer than the dialog"));
    // Far too narrow for the title, and fixed, so the window can widen only if its size limits are
    // changed with it.
    dialog.setFixedSize(60, 40);
    dialog.show();
    const TitleBar* bar = barOf(dialog);
    QVERIFY(bar);
    QCOMPARE(bar->shownTitle(), dialog.windowTitle());
    QVERIFY(bar->titleRect().right() < bar->closeButton()->geometry().left());
    // The growth in height goes to the bar and the frame, none of it to the content.
    QCOMPARE(dialog.contentsRect().height(), 40);
    // Equal limits mean that the dialog is still of fixed size after widening.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(", and retitled at length while shown"));
    QCOMPARE(bar->shownTitle(), dialog.windowTitle());
    QVERIFY(bar->titleRect().right() < bar->closeButton()->geometry().left());
}

void TestTitleBar::closeActsAsTheWindowsOwnClose_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("result");
    // This window gives no result, so the answer keeps its initial -1 and only the closing is
    // checked.
    QTest::newRow("configuration window") << Kind::Configure << -1;
    // Closing a message box answers with its escape button. A single button takes that part, here
    // OK, and of Yes and No it is No.
    QTest::newRow("message box: OK") << Kind::MessageOk << int(QMessageBox::Ok);
    QTest::newRow("question box: No") << Kind::MessageYesNo << int(QMessageBox::No);
}

void TestTitleBar::closeActsAsTheWindowsOwnClose() {
    QFETCH(Kind, kind);
    QFETCH(int, result);
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(kind);
    auto* box = qobject_cast<QMessageBox*>(window.get());
    int answer = -1;
    if (box) {
        // exec() does not return until the box is closed, so the click is queued beforehand. It
        // runs from the event loop inside exec(), when the box has been shown and has its bar.
        QTimer::singleShot(0, box, [box] { barOf(*box)->closeButton()->click(); });
        answer = box->exec();
    } else {
        window->show();
        barOf(*window)->closeButton()->click();
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(answer, result);
}

void TestTitleBar::minimizeMinimizes() {
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(Kind::Configure);
    window->show();
    barOf(*window)->minimizeButton()->click();
    // Retried, because the window system may report the new state only later.
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
}

void TestTitleBar::buttonsAreNamedAndOutOfTheTabOrder() {
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(Kind::Configure);
    window->show();
    const TitleBar* bar = barOf(*window);
    const QString title = window->windowTitle();
    // The descriptions include the window's title, so a screen reader user can tell which window
    // the button acts on.
    const QList<std::pair<QAbstractButton*, QString>> expected{
        {bar->closeButton(), QStringLiteral("Closes ") + title},
        {bar->minimizeButton(), QStringLiteral("Minimizes ") + title}};
    for (const auto& [button, description] : expected) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    // The query takes a pointer to a non-const object. The test does not change the bar through
    // it.
    QAccessibleInterface* barAccessible = QAccessible::queryAccessibleInterface(const_cast<TitleBar*>(bar));
    QVERIFY(barAccessible);
    // Qt's AT-SPI bridge reports the title-bar role as text, which screen readers read as a field.
    QCOMPARE(barAccessible->role(), QAccessible::ToolBar);
    QCOMPARE(barAccessible->text(QAccessible::Name), title);
    // Tabbing from the focused control around the window never reaches the bar.
    QWidget* start = window->focusWidget() ? window->focusWidget() : window.get();
    for (QWidget* next = start->nextInFocusChain(); next != start; next = next->nextInFocusChain())
        QVERIFY(next->parentWidget() != bar || next->focusPolicy() == Qt::NoFocus);

    // Description and name have to follow a title that changes while the window is shown.
    window->setWindowTitle(QStringLiteral("Renamed"));
    QCOMPARE(bar->closeButton()->accessibleDescription(), QStringLiteral("Closes Renamed"));
    QCOMPARE(bar->accessibleName(), QStringLiteral("Renamed"));
}

void TestTitleBar::activeAndInactiveLookDiffer() {
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(Kind::Configure);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const TitleBar* bar = barOf(*window);
    // Two pixels inside the frame, in the top left corner of the bar, where the plain background
    // is expected. The other point lies on the left frame, halfway down the window.
    const QPoint ground(TitleBar::FrameWidth + 2, TitleBar::FrameWidth + 2);
    const QPoint frame(0, window->height() / 2);
    // Grabbed only after the window is known to be active, since it serves as the reference for
    // both colours.
    const QImage activeLook = window->grab().toImage();
    const QColor active = activeLook.pixelColor(ground);
    QCOMPARE(active, window->palette().color(QPalette::Active, QPalette::Highlight));
    QVERIFY(activeLook.pixelColor(frame) != window->palette().color(QPalette::Window));

    // Takes the activation away while the first window stays visible, so only its active state
    // changes.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Grabbed again on each try, because the bar may be told of the lost activation with a delay.
    QTRY_VERIFY(window->grab().toImage().pixelColor(ground) != active);
    QVERIFY(window->grab().toImage().pixelColor(frame) != activeLook.pixelColor(frame));
    QVERIFY(bar->isVisible());
}

QTEST_MAIN(TestTitleBar)
#include "test_titlebar.moc"
