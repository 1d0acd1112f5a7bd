#include "widgets/icons.h"

#include <QtTest>

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void drawnAtBothSizes_data();
    void drawnAtBothSizes();
};

void TestIcons::drawnAtBothSizes_data() {
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("size");
    QTest::newRow("main, 32") << mainIcon() << 32;
    QTest::newRow("main, 16") << mainIcon() << 16;
    QTest::newRow("file, 32") << fileIcon() << 32;
    QTest::newRow("file, 16") << fileIcon() << 16;
}

// An icon lists the sizes it was given even when its picture cannot be read, so the picture
// itself is checked: read from the resources at its own size, drawn on a transparent ground.
void TestIcons::drawnAtBothSizes() {
    QFETCH(QIcon, icon);
    QFETCH(int, size);
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    int opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            opaque += image.pixelColor(x, y).alpha() == 255;
    QVERIFY(opaque > 0);
    QVERIFY(opaque < size * size);
}

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
