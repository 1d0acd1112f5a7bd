// The desktop's colour scheme as the settings portal states it, on a session bus of the test's own
// where the test itself answers as the portal.
#include "app/desktoptheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtTest>

#include <cmath>

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is first
// made linear, as the stored values are gamma-encoded.
double luminance(const QColor& colour) {
    const auto channel = [](qreal c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double a = luminance(one);
    const double b = luminance(other);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Answers Read for the appearance colour scheme as a portal does: the value in a variant, in a variant.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint colourScheme = 0;

public slots:
    // ExportAllSlots publishes the slot under its own name, so renaming it would leave calls to
    // Read without an answer.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colourScheme)));
        // Any other setting gets an ordinary reply holding an empty string, not a D-Bus error.
        return QDBusVariant(QString());
    }
};

bool isDark(const QPalette& palette) {
    // Lightness runs from 0 to 255, so this splits it in the middle: 127 is dark, 128 is not.
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

// Qt Test runs the slots in the order declared here; followsThePortal stands last, as it changes
// the palette of the whole application.
class TestColourScheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void value_data();
    void value();
    void darkColoursAreReadable_data();
    void darkColoursAreReadable();
    void followsThePortal();
};

void TestColourScheme::initTestCase() {
    // A skip in initTestCase skips every test of the class, also those that use no bus.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus: run under dbus-run-session");
}

void TestColourScheme::value_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("dark");
    QTest::newRow("prefer dark") << QVariant(1u) << true;
    QTest::newRow("prefer dark, in a variant") << QVariant::fromValue(QDBusVariant(1u)) << true;
    // The shape in which FakeSettingsPortal::Read answers; the row above has the one a
    // SettingChanged signal carries.
    QTest::newRow("prefer dark, in two variants")
        << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))) << true;
    QTest::newRow("no preference") << QVariant(0u) << false;
    QTest::newRow("prefer light") << QVariant::fromValue(QDBusVariant(2u)) << false;
    // Text that is no number and an absent value must both count as no wish for dark colours.
    QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << false;
    QTest::newRow("nothing") << QVariant() << false;
}

void TestColourScheme::value() {
    QFETCH(QVariant, value);
    QFETCH(bool, dark);
    QCOMPARE(prefersDarkColours(value), dark);
}

void TestColourScheme::darkColoursAreReadable_data() {
    QTest::addColumn<QPalette::ColorRole>("text");
    QTest::addColumn<QPalette::ColorRole>("ground");
    QTest::newRow("window") << QPalette::WindowText << QPalette::Window;
    QTest::newRow("lists and fields") << QPalette::Text << QPalette::Base;
    QTest::newRow("buttons") << QPalette::ButtonText << QPalette::Button;
    QTest::newRow("selection") << QPalette::HighlightedText << QPalette::Highlight;
    QTest::newRow("tooltips") << QPalette::ToolTipText << QPalette::ToolTipBase;
}

void TestColourScheme::darkColoursAreReadable() {
    QFETCH(QPalette::ColorRole, text);
    QFETCH(QPalette::ColorRole, ground);
    const QPalette palette = darkPalette();
    // The contrast is the same with text and ground swapped, so a light palette could pass the
    // check below; this rules it out.
    QVERIFY(isDark(palette));
    const double measured = contrast(palette.color(text), palette.color(ground));
    // 4.5 is the WCAG AA minimum for text of normal size. A failure prints the ratio measured.
    QVERIFY2(measured >= 4.5, qPrintable(QString::number(measured)));
}

// The answer to the read turns the colours dark; a later change to light turns them back.
void TestColourScheme::followsThePortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeSettingsPortal portal;
    // Set before the portal is on the bus, so that the first read already finds 1, the value for
    // dark.
    portal.colourScheme = 1;
    // The object is registered before the service name, so whoever sees the name finds the object
    // behind it.
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    // The palette has to start light, or the wait for a dark one would succeed without any answer
    // from the portal.
    QVERIFY(!isDark(QApplication::palette()));

    followDesktopColourScheme();
    // QTRY_VERIFY keeps processing events until the condition holds or its time runs out, so the
    // palette may change after the call above has returned.
    QTRY_VERIFY(isDark(QApplication::palette()));

    QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                      QStringLiteral("org.freedesktop.portal.Settings"),
                                                      QStringLiteral("SettingChanged"));
    // The portal's own colourScheme stays 1, so the light value comes only from the signal:
    // reading the setting again would still give dark.
    changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
            << QVariant::fromValue(QDBusVariant(2u));
    QVERIFY(bus.send(changed));
    QTRY_VERIFY(!isDark(QApplication::palette()));
}

QTEST_MAIN(TestColourScheme)
#include "test_colourscheme.moc"
