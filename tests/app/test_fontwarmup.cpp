#include "app/fontwarmup.h"

#include "ui_appselect.h"
#include "ui_configur.h"
#include "ui_filetype.h"
#include "ui_launch.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include <memory>

namespace {

const QString Caption = QStringLiteral("Choose an application for notes.txt");

QFont captionFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    return font;
}

// A Chinese word, drawn with a fallback font where Arial's face has no such glyphs.
const QString ChineseName = QStringLiteral("\u6587\u4ef6.txt");

template <typename Form, typename Widget> QStringList familiesOf() {
    Widget widget;
    Form form;
    form.setupUi(&widget);
    QStringList families;
    for (const QWidget* child : widget.template findChildren<QWidget*>())
        families.append(child->font().family());
    families.append(widget.font().family());
    families.removeDuplicates();
    return families;
}

} // namespace

class TestFontWarmUp : public QObject {
    Q_OBJECT

private slots:
    // Runs first, while the process's font database is still empty: the main thread uses fonts
    // while the worker fills the database and resolves the same family.
    void mainThreadFontsWhileWarmingUp() {
        FontWarmUp warmUp;
        warmUp.warmUpFamilies(windowFontFamilies());
        const QFont font = captionFont();
        const int width = QFontMetrics(font).horizontalAdvance(Caption);
        const QString family = QFontInfo(font).family();
        const int chineseWidth = QFontMetrics(font).horizontalAdvance(ChineseName);
        warmUp.finish();

        QVERIFY(width > 0);
        QVERIFY(!family.isEmpty());
        const QFont again = captionFont();
        QCOMPARE(QFontMetrics(again).horizontalAdvance(Caption), width);
        QCOMPARE(QFontInfo(again).family(), family);
        QCOMPARE(QFontMetrics(again).horizontalAdvance(ChineseName), chineseWidth);
        if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
            QSKIP("no font for Chinese installed: the fallback is not checked");
        QVERIFY(QFontMetrics(again).inFont(ChineseName.at(0)));
    }

    // Without families, as when the application cannot be made, the worker ends all the same.
    void endsWithoutFamilies() {
        auto warmUp = std::make_unique<FontWarmUp>();
        warmUp.reset();
        FontWarmUp finished;
        finished.finish();
        finished.finish();
    }

    // The families warmed up are every family the windows ask for.
    void windowsAskOnlyForWarmedFamilies() {
        const QStringList warmed = windowFontFamilies() + QStringList{QApplication::font().family()};
        const QList<QStringList> used{
            familiesOf<Ui::LaunchForm, QDialog>(), familiesOf<Ui::ConfigureForm, QWidget>(),
            familiesOf<Ui::AppSelectForm, QDialog>(), familiesOf<Ui::FileTypeForm, QDialog>()};
        for (const QStringList& families : used)
            for (const QString& family : families)
                QVERIFY2(warmed.contains(family), qPrintable(family));
    }
};

QTEST_MAIN(TestFontWarmUp)
#include "test_fontwarmup.moc"
