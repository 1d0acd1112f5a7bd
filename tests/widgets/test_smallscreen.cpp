// The windows on a small screen drawn at 200 % (QT_SCALE_FACTOR=2 on 1366×768 or 1024×768, as
// CTest runs it): each one lies on the screen with room for a window manager's frame where it can
// fit, else as high and far left as the screen allows; no text is cut, and a long caption stands
// centred inside the launch window.
#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "launch/launchform.h"
#include "widgets/titlebar.h"

#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// What formscale keeps for a window manager's frame: a title bar and borders.
QMargins frameRoom() {
    constexpr int Border = 8;
    return {Border, TitleBar::barHeight(), Border, Border};
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void init() { m_config = std::make_unique<TemporaryConfig>(); }
    void cleanup() { m_config.reset(); }
    void windowsLieOnTheScreen_data();
    void windowsLieOnTheScreen();
    void longCaptionInsideTheWindow();

private:
    std::unique_ptr<TemporaryConfig> m_config;
};

void TestSmallScreen::windowsLieOnTheScreen_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"launch", "configuration", "application", "file type"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestSmallScreen::windowsLieOnTheScreen() {
    QFETCH(QString, window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.height() < 400, "run with QT_SCALE_FACTOR=2 on a screen 768 pixels high");
    m_config->writeAssocFile("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/true\n");
    QByteArrayList pairs;
    std::unique_ptr<QWidget> form;
    if (window == "launch")
        form = std::make_unique<TLaunchForm>("/home/ann/notes.txt", pairs);
    else if (window == "configuration")
        form = std::make_unique<TConfigureForm>(pairs);
    else if (window == "application")
        form = std::make_unique<TAppSelectForm>();
    else
        form = std::make_unique<TFileTypeForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Where the window was placed (its frame's corner), with the frame a window manager may draw.
    const QRect framed(form->pos(), form->size().grownBy(frameRoom()));
    if (framed.width() <= area.width() && framed.height() <= area.height())
        QVERIFY2(area.contains(framed), qPrintable(QStringLiteral("%1 × %2 at %3, %4 with its frame")
                                                       .arg(framed.width())
                                                       .arg(framed.height())
                                                       .arg(framed.x())
                                                       .arg(framed.y())));
    else
        QCOMPARE(framed.top(), area.top());
    QVERIFY(framed.left() >= area.left() && framed.right() <= area.right());
    const QStringList cut = cutTexts(*form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// The caption's last letter was cut by the window's edge.
void TestSmallScreen::longCaptionInsideTheWindow() {
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    QByteArrayList appPaths;
    TLaunchForm form("/home/ann/Quarterly report for the northern region, final version (2).txt", appPaths);
    form.show();
    auto* caption = form.findChild<QLabel*>("LInfo");
    QTRY_VERIFY(caption->text().endsWith(QLatin1String(".txt")));
    const int width = caption->fontMetrics().horizontalAdvance(caption->text());
    const QRect room = caption->contentsRect().translated(caption->pos());
    const int left = room.left() + (room.width() - width) / 2;
    QVERIFY(left > 0 && left + width < form.width());
}

QTEST_MAIN(TestSmallScreen)
#include "test_smallscreen.moc"
