// The windows at the desktop's font size: exactly as designed at Qt's and KDE's default fonts, and
// drawn larger as a whole for a larger font, with every text, button and list row whole and the
// window on the screen.

#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "launch/launchform.h"
#include "widgets/formscale.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

enum class Kind { Launch, Configure, FileType, AppSelect };

struct Windows {
    QByteArrayList appPaths;
    QByteArrayList currentPairs;

    std::unique_ptr<QWidget> make(Kind kind) {
        switch (kind) {
        case Kind::Launch:
            return std::make_unique<TLaunchForm>("notes.txt", appPaths);
        case Kind::Configure:
            return std::make_unique<TConfigureForm>(currentPairs);
        case Kind::FileType:
            return std::make_unique<TFileTypeForm>();
        case Kind::AppSelect:
            return std::make_unique<TAppSelectForm>();
        }
        return {};
    }
};

const char* formFile(Kind kind) {
    switch (kind) {
    case Kind::Launch:
        return "launch.ui";
    case Kind::Configure:
        return "configur.ui";
    case Kind::FileType:
        return "filetype.ui";
    case Kind::AppSelect:
        return "appselect.ui";
    }
    return "";
}

// Gives the application `font` for as long as it lives.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) : m_previous(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(m_previous); }

private:
    QFont m_previous;
};

QFont pointFont(qreal points) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

QFont pixelFont(int pixels) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

// The geometry the window description gives the form (under its own name) and each control.
QHash<QString, QRect> designedGeometry(Kind kind) {
    QFile file(QStringLiteral(FORKWISE_SOURCE_DIR "/forms/") + QLatin1String(formFile(kind)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", formFile(kind));
    QHash<QString, QRect> geometry;
    QStringList widgets;
    QXmlStreamReader ui(&file);
    while (!ui.atEnd()) {
        ui.readNext();
        if (ui.isEndElement() && ui.name() == QLatin1String("widget"))
            widgets.removeLast();
        if (!ui.isStartElement())
            continue;
        if (ui.name() == QLatin1String("widget")) {
            widgets << ui.attributes().value(QLatin1String("name")).toString();
        } else if (ui.name() == QLatin1String("property") &&
                   ui.attributes().value(QLatin1String("name")) == QLatin1String("geometry")) {
            int values[4] = {}; // x, y, width, height, the elements of its <rect>
            ui.readNextStartElement();
            for (int& value : values) {
                ui.readNextStartElement();
                value = ui.readElementText().toInt();
            }
            geometry.insert(widgets.last(), QRect(values[0], values[1], values[2], values[3]));
        }
    }
    return geometry;
}

// What the window's lists cut of their first row: its text as drawn, or its icon, higher than the row.
QStringList cutRows(QWidget& window) {
    QStringList cut;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&window) || !view->model() || view->model()->rowCount() == 0)
            continue;
        const QModelIndex first = view->model()->index(0, 0);
        const int row = view->visualRect(first).height();
        const int text = view->fontMetrics().tightBoundingRect(first.data().toString()).height();
        if (row < text || row < view->iconSize().height())
            cut << view->objectName() + QStringLiteral(": rows of %1 px for text of %2 px, icons of %3 px")
                                            .arg(row)
                                            .arg(text)
                                            .arg(view->iconSize().height());
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && !button->text().isEmpty() &&
            button->height() < button->fontMetrics().height())
            cut << button->objectName() + QLatin1String(" lower than its text");
    return cut;
}

// The number of whole rows each list of the window shows.
QHash<QString, int> shownRows(QWidget& window) {
    QHash<QString, int> rows;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&window) || !view->model() || view->model()->rowCount() == 0)
            continue;
        rows.insert(view->objectName(),
                    view->viewport()->height() / view->visualRect(view->model()->index(0, 0)).height());
    }
    return rows;
}

// Shows the window and waits for the lists that the test's files fill (the programs of TXT, the
// file types, the directories and the program of the working directory; no type is chosen at first).
void showFilled(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"AvailableApps", "LFileList", "LBDirectory", "LBFilename"})
        if (auto* view = window.findChild<QAbstractItemView*>(QLatin1String(name)))
            QTRY_VERIFY(view->model()->rowCount() > 0);
}

} // namespace

class TestFormScale : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void desktopScale_data();
    void desktopScale();
    void designedAtDefaultFont_data();
    void designedAtDefaultFont();
    void largerFont_data();
    void largerFont();

private:
    std::unique_ptr<TemporaryConfig> m_config;
    QString m_startDirectory;
};

// The application dialog opens in the working directory: one with a program in it.
void TestFormScale::init() {
    m_config = std::make_unique<TemporaryConfig>();
    m_config->writeAssocFile(
        "[FileTypes]\nTypes=TXT\n[TXT]\nText editor=/usr/bin/true\nWriter=/usr/bin/true\n");
    m_startDirectory = QDir::currentPath();
    QFile program(m_config->directory() + QStringLiteral("/program"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir::setCurrent(m_config->directory()));
}

void TestFormScale::cleanup() {
    QDir::setCurrent(m_startDirectory);
    m_config.reset();
}

void TestFormScale::desktopScale_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("scale");
    // At the screen's 96 dpi: 9 pt are 12 px, 10 pt 13.3 px (drawn at 13), 12 pt 16 px, 20 pt 26.7 px.
    QTest::newRow("Qt's default, 9 pt") << pointFont(9) << 1.0;
    QTest::newRow("KDE's default, 10 pt") << pointFont(10) << 1.0;
    QTest::newRow("smaller, 7 pt") << pointFont(7) << 1.0;
    QTest::newRow("the designed height in pixels") << pixelFont(13) << 1.0;
    QTest::newRow("12 pt") << pointFont(12) << 16.0 / 13;
    QTest::newRow("20 pt") << pointFont(20) << 27.0 / 13;
    QTest::newRow("20 px") << pixelFont(20) << 20.0 / 13;
}

void TestFormScale::desktopScale() {
    QFETCH(QFont, font);
    QFETCH(double, scale);
    QCOMPARE(QApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    const ApplicationFont applied(font);
    QCOMPARE(formscale::desktopScale(), scale);
}

void TestFormScale::designedAtDefaultFont_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QFont>("font");
    for (const auto& [name, font] :
         {std::pair{"Qt's default", pointFont(9)}, std::pair{"KDE's default", pointFont(10)}}) {
        QTest::addRow("launch, %s", name) << Kind::Launch << font;
        QTest::addRow("configuration, %s", name) << Kind::Configure << font;
        QTest::addRow("file type, %s", name) << Kind::FileType << font;
        QTest::addRow("application, %s", name) << Kind::AppSelect << font;
    }
}

// Every control of every window where its description puts it, and the window as large as designed.
void TestFormScale::designedAtDefaultFont() {
    QFETCH(Kind, kind);
    QFETCH(QFont, font);
    const ApplicationFont applied(font);
    Windows windows;
    const std::unique_ptr<QWidget> window = windows.make(kind);
    const QHash<QString, QRect> designed = designedGeometry(kind);
    QVERIFY(designed.size() > 1);
    for (auto each = designed.cbegin(); each != designed.cend(); ++each) {
        // The configuration window's labels are sized to their text, as the window lays them out.
        if (QStringList{"L01", "LAppsFor", "LHelp"}.contains(each.key()))
            continue;
        QWidget* control =
            each.key() == window->objectName() ? window.get() : window->findChild<QWidget*>(each.key());
        QVERIFY2(control, qPrintable(each.key()));
        QCOMPARE(control == window.get() ? QRect(QPoint(), control->size()) : control->geometry(),
                 each.value());
    }
}

void TestFormScale::largerFont_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QFont>("font");
    // 12 pt: every window fits on the test's 800 × 600 screen at the font's scale. 20 pt: the
    // configuration window and the application dialog would not; the launch window just would.
    for (const auto& [name, font] : {std::pair{"12 pt", pointFont(12)}, std::pair{"20 pt", pointFont(20)}}) {
        QTest::addRow("launch, %s", name) << Kind::Launch << font;
        QTest::addRow("configuration, %s", name) << Kind::Configure << font;
        QTest::addRow("file type, %s", name) << Kind::FileType << font;
        QTest::addRow("application, %s", name) << Kind::AppSelect << font;
    }
}

// Drawn larger, as a whole: its text as large as the desktop's where the screen has the room,
// nothing cut, every list showing at least the rows it shows as designed, all of it on the screen.
void TestFormScale::largerFont() {
    QFETCH(Kind, kind);
    QFETCH(QFont, font);
    Windows windows;
    const std::unique_ptr<QWidget> atDefault = windows.make(kind);
    showFilled(*atDefault);
    const QHash<QString, int> designedRows = shownRows(*atDefault);
    const QSize designed = atDefault->size();
    QStringList cut = cutTexts(*atDefault) + cutRows(*atDefault);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    atDefault->close();

    const ApplicationFont applied(font);
    const std::unique_ptr<QWidget> window = windows.make(kind);
    showFilled(*window);
    const QSize size = window->size();
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 × %2 at %3, %4 on %5 × %6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(screen.width())
                            .arg(screen.height())));
    const double scale = double(size.width()) / designed.width();
    QVERIFY(scale > 1.2);
    // As a whole: both sides grow alike, to the font's scale or to the side of the screen.
    QVERIFY(qAbs(double(size.height()) / designed.height() - scale) < 0.02);
    // Smaller than the font asks for only where the screen has not the room.
    const double fontScale = formscale::desktopScale();
    QVERIFY(scale < fontScale + 0.02);
    QVERIFY(qAbs(scale - fontScale) < 0.02 || designed.width() * fontScale > screen.width() ||
            designed.height() * fontScale > screen.height());
    if (qAbs(scale - fontScale) < 0.02) {
        auto* ok = window->findChild<QAbstractButton*>(kind == Kind::Configure ? "BFinish" : "BOK");
        QCOMPARE(QFontInfo(ok->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    }

    cut = cutTexts(*window) + cutRows(*window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    const QHash<QString, int> rows = shownRows(*window);
    QCOMPARE(rows.keys().size(), designedRows.size());
    for (auto each = designedRows.cbegin(); each != designedRows.cend(); ++each)
        QVERIFY2(rows.value(each.key()) >= each.value(), qPrintable(QStringLiteral("%1: %2 rows of %3")
                                                                        .arg(each.key())
                                                                        .arg(rows.value(each.key()))
                                                                        .arg(each.value())));
}

QTEST_MAIN(TestFormScale)
#include "test_formscale.moc"
