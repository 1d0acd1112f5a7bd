/*
 * Checks which platform theme is picked for a desktop's name and a theme the user may already have
 * set. choice_data() supplies the rows and choice() compares the result of builtInDesktopTheme
 * with each; an empty result leaves the decision to others.
 */
#include "app/desktoptheme.h"

#include <QtTest>

class TestDesktopTheme : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestDesktopTheme::choice_data() {
    QTest::addColumn<QByteArray>("currentDesktop");
    QTest::addColumn<QByteArray>("chosenTheme");
    QTest::addColumn<QByteArray>("theme");
    QTest::newRow("GNOME") << QByteArray("GNOME") << QByteArray() << QByteArray("gnome");
    // The name is a colon-separated list, in which one known entry is enough.
    QTest::newRow("one of a list") << QByteArray("ubuntu:GNOME") << QByteArray() << QByteArray("gnome");
    QTest::newRow("any letter case") << QByteArray("xfce") << QByteArray() << QByteArray("gnome");
    QTest::newRow("Cinnamon") << QByteArray("X-Cinnamon") << QByteArray() << QByteArray("gnome");
    QTest::newRow("the user's choice stands") << QByteArray("GNOME") << QByteArray("gtk3") << QByteArray();
    QTest::newRow("KDE keeps Qt's choice") << QByteArray("KDE") << QByteArray() << QByteArray();
    QTest::newRow("no desktop") << QByteArray() << QByteArray() << QByteArray();
    // Entries are compared whole: a search for "GNOME" inside the text would match here.
    QTest::newRow("no partial names") << QByteArray("GNOME-Flashback") << QByteArray() << QByteArray();
}

void TestDesktopTheme::choice() {
    QFETCH(QByteArray, currentDesktop);
    QFETCH(QByteArray, chosenTheme);
    QFETCH(QByteArray, theme);
    QCOMPARE(builtInDesktopTheme(currentDesktop, chosenTheme), theme);
}

QTEST_GUILESS_MAIN(TestDesktopTheme)
#include "test_desktoptheme.moc"
