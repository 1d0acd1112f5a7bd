// The windows' texts are readable in the desktop's colours: the launch window's caption on its
// gradient, the lists' texts on their ground and the application dialog's labels, measured in the
// pixels Qt draws, as WCAG 1.4.3 asks (4.5:1); and the focus of each kind of control shows (3:1,
// WCAG 1.4.11). In a light palette, Breeze Dark, GNOME's dark colours (what the settings portal's
// preference for dark gives) and a high-contrast palette.
#include "app/desktoptheme.h"
#include "config/appcfg.h"
#include "config/configur.h"
#include "launch/launchform.h"

#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb colour) {
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb one, QRgb other) {
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour most pixels of `area` have: the ground that a text or a focus indicator stands on.
QRgb groundOf(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (count.value() > mostCount) {
            most = count.key();
            mostCount = count.value();
        }
    return most;
}

// The contrast of a text's fullest pixels with the ground of `area`; 1 where nothing is drawn.
double textContrast(const QImage& image, const QRect& area) {
    const QRgb ground = groundOf(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast(image.pixel(x, y), ground));
    return best;
}

QImage picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What an unselected entry's text reaches against the list's ground: the second row, right of the
// pictures and inside the focus frame.
double unselectedEntryContrast(QAbstractItemView& list) {
    QWidget* viewport = list.viewport();
    const QImage image = picture(*viewport);
    const QRect row = list.visualRect(list.model()->index(1, 0));
    const QRect text =
        row.adjusted(list.iconSize().width() + 8, 0, 0, 0) & viewport->rect().adjusted(0, 0, -6, 0);
    return textContrast(image, text);
}

QPalette breezeDarkPalette() {
    // Breeze Dark, as Qt's KDE theme reads it from kdeglobals (with the Light colour it derives).
    const QColor window(32, 35, 38), text(252, 252, 252), view(27, 30, 32), button(41, 44, 48);
    QPalette palette(text, button, QColor(24, 27, 29), QColor(17, 19, 20), QColor(34, 37, 40), text,
                     Qt::white, view, window);
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

QPalette highContrastPalette() {
    // White on black, as a high-contrast desktop scheme sets it.
    QPalette palette(Qt::white, Qt::black, Qt::white, Qt::white, Qt::gray, Qt::white, Qt::white, Qt::black,
                     Qt::black);
    palette.setColor(QPalette::Highlight, QColor(26, 235, 255));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

constexpr double Readable = 4.5;
// What a focus indicator reaches against what it stands on (WCAG 1.4.11).
constexpr double Visible = 3;

// The contrast of the focus indicator of the control in `area` against the ground the area had
// without the focus (its most common colour): what the pixels that the focus changed reach, as
// many of them as half the area's outline, so that a thin ring counts and a tinted face does not.
// 1 where the focus changed too few pixels.
double indicatorContrast(const QImage& unfocused, const QImage& focused, const QRect& area) {
    const QRgb groundColour = groundOf(unfocused, area);
    QList<double> changed;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                changed.append(contrast(focused.pixel(x, y), groundColour));
    const qsizetype halfOutline = area.width() + area.height();
    if (changed.size() < halfOutline)
        return 1;
    std::sort(changed.begin(), changed.end(), std::greater<>());
    return changed.at(halfOutline - 1);
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void launchWindow_data();
    void launchWindow();
    void configurationWindow_data() { launchWindow_data(); }
    void configurationWindow();
    void applicationDialog_data() { launchWindow_data(); }
    void applicationDialog();
    void focusIndicators_data();
    void focusIndicators();
    void screenshots_data();
    void screenshots();

private:
    std::unique_ptr<TemporaryConfig> m_config;
    QByteArrayList m_appPaths;
    QByteArrayList m_currentPairs;
};

void TestContrast::init() {
    m_config = std::make_unique<TemporaryConfig>();
    m_config->writeAssocFile("[FileTypes]\nTypes=TXTLOG\n[TXT]\nText editor=/no/such/editor\n"
                             "Kate=/no/such/kate\nWriter=/no/such/writer\n[LOG]\nViewer=/no/such/viewer\n"
                             "Pager=/no/such/pager\nEditor=/no/such/editor\n");
    m_appPaths.clear();
    m_currentPairs.clear();
}

void TestContrast::cleanup() {
    QApplication::setPalette(QApplication::style()->standardPalette());
    m_config.reset();
}

void TestContrast::launchWindow_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("Breeze Dark") << breezeDarkPalette();
    // What Qt's GNOME theme is given where the settings portal says the desktop prefers dark.
    QTest::newRow("GNOME dark") << ::darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
}

// The caption stood in the palette's Light colour on the gradient, and the list's text was black on
// a ground that followed the palette.
void TestContrast::launchWindow() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TLaunchForm window("notes.txt", m_appPaths);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListWidget*>("AvailableApps");
    QTRY_COMPARE(list->count(), 3);

    // Left and right of the window's middle: on the black end and on the blue end of the gradient.
    const QImage image = picture(window);
    const QLabel* caption = window.findChild<QLabel*>("LInfo");
    const QRect captionArea = caption->geometry() & window.rect();
    const int middle = window.width() / 2;
    for (const QRect& half : {captionArea.adjusted(0, 0, middle - captionArea.right(), 0),
                              captionArea.adjusted(middle - captionArea.left(), 0, 0, 0)}) {
        // The ground under the caption is the gradient's: the pixels above the text, column by column.
        double best = 1;
        for (int x = half.left(); x <= half.right(); ++x)
            for (int y = half.top(); y <= half.bottom(); ++y)
                best = std::max(best, contrast(image.pixel(x, y), image.pixel(x, 1)));
        QVERIFY2(best >= Readable,
                 qPrintable(QStringLiteral("caption at x %1: %2:1").arg(half.left()).arg(best)));
    }
    const double entry = unselectedEntryContrast(*list);
    QVERIFY2(entry >= Readable, qPrintable(QStringLiteral("list entry: %1:1").arg(entry)));
}

void TestContrast::configurationWindow() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TConfigureForm window(m_currentPairs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* types = window.findChild<QListWidget*>("LFileList");
    auto* apps = window.findChild<QListWidget*>("LAppsList");
    QTRY_COMPARE(types->count(), 2);
    QTRY_COMPARE(apps->count(), 3);
    for (QListWidget* list : {types, apps}) {
        const double entry = unselectedEntryContrast(*list);
        QVERIFY2(entry >= Readable,
                 qPrintable(QStringLiteral("%1: %2:1").arg(list->objectName()).arg(entry)));
    }
}

// The dialog's labels were black whatever the ground.
void TestContrast::applicationDialog() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TAppSelectForm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = picture(dialog);
    for (const char* name : {"Label1", "Label2", "LHelp"}) {
        const auto* label = dialog.findChild<QLabel*>(name);
        const QRect area(label->mapTo(&dialog, QPoint(0, 0)), label->size());
        const double measured = textContrast(image, area);
        QVERIFY2(measured >= Readable, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(measured)));
    }
}

// The README's pictures in Breeze Dark and in high contrast (scripts/screenshots.sh, the windows
// without their frames): the caption's two halves, the second entry of each list, the labels.
void TestContrast::screenshots_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("onGradient");
    for (const char* scheme : {"breeze-dark", "high-contrast"}) {
        const auto row = [&](const char* window, const char* what) -> QTestData& {
            return QTest::addRow("%s, %s, %s", window, scheme, what)
                   << QStringLiteral("%1-%2.png").arg(QLatin1String(window), QLatin1String(scheme));
        };
        row("launch-window", "caption, left") << QRect(0, 11, 199, 18) << true;
        row("launch-window", "caption, right") << QRect(199, 11, 199, 18) << true;
        row("launch-window", "list") << QRect(34, 58, 218, 17) << false;
        row("configuration-window", "types") << QRect(10, 46, 60, 17) << false;
        row("configuration-window", "programs") << QRect(94, 46, 330, 17) << false;
        row("application-dialog", "Application name:") << QRect(8, 4, 98, 15) << false;
        row("application-dialog", "Application filename and path:") << QRect(8, 56, 165, 15) << false;
    }
}

void TestContrast::screenshots() {
    QFETCH(QString, picture);
    QFETCH(QRect, area);
    QFETCH(bool, onGradient);
    const QImage image = QImage(QStringLiteral(FORKWISE_SOURCE_DIR "/docs/screenshots/") + picture)
                             .convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!image.isNull(), qPrintable(picture));
    double measured = 1;
    if (onGradient) {
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                measured = std::max(measured, contrast(image.pixel(x, y), image.pixel(x, 1)));
    } else {
        measured = textContrast(image, area);
    }
    QVERIFY2(measured >= Readable, qPrintable(QStringLiteral("%1:1").arg(measured)));
}

void TestContrast::focusIndicators_data() {
    launchWindow_data();
}

// The focus indicators of the application dialog's controls, entered with Tab: a list's frame, a
// field's and a combo box's outline, a button's ring. Under GNOME's dark colours they reached
// 1.5:1 to 1.8:1.
void TestContrast::focusIndicators() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TAppSelectForm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Each control in the tab order, in its picture with the focus and in the one after Tab took
    // the focus on.
    const QList<const char*> order{"EAppName", "LBFilename", "LBDirectory", "CBDrive", "BOK"};
    QTRY_COMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>(order.first()));
    QImage focused = picture(dialog);
    for (const char* name : order) {
        QCOMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QImage unfocused = picture(dialog);
        const auto* control = dialog.findChild<QWidget*>(name);
        const QRect area =
            QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size()).adjusted(-2, -2, 2, 2) &
            dialog.rect();
        const double measured = indicatorContrast(unfocused, focused, area);
        qInfo("%s: %.2f:1", name, measured);
        QVERIFY2(measured >= Visible, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(measured)));
        focused = unfocused;
    }
}

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
