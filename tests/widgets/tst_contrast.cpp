// The contrast of two colours, as the Web Content Accessibility Guidelines measure it, and their
// difference in hue and lightness.

#include <QColor>
#include <QtTest>

#include "widgets/Contrast.h"

using namespace blotix;

// Each row names two colours and the value expected of them, and the test accepts a result within
// a small tolerance of it.
class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void ratio_data()
    {
        QTest::addColumn<QColor>("one");
        QTest::addColumn<QColor>("other");
        QTest::addColumn<double>("expected");
        // Black on white is the largest ratio the measure gives, and two alike colours give 1. Red
        // on white works out as (1 + 0.05) / (0.2126 + 0.05), about 4.00.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("alike") << QColor(90, 30, 200) << QColor(90, 30, 200) << 1.0;
        QTest::newRow("green on white") << QColor(0, 128, 0) << QColor(Qt::white) << 5.13;
        QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.0;
        QTest::newRow("green on a dark field")
            << QColor(0, 128, 0) << QColor(0x3d, 0x3d, 0x3d) << 2.11;
        // The same pair swapped must give the same ratio, so the ratio does not depend on which
        // colour is the text.
        QTest::newRow("either way round") << QColor(0x3d, 0x3d, 0x3d) << QColor(0, 128, 0) << 2.11;
    }
    void ratio()
    {
        QFETCH(QColor, one);
        QFETCH(QColor, other);
        QFETCH(double, expected);
        // The expected ratios carry two decimals, so a miss under 0.01 passes. On failure the
        // message shows the ratio actually computed.
        QVERIFY2(std::abs(contrastRatio(one, other) - expected) < 0.01,
                 qPrintable(QString::number(contrastRatio(one, other))));
    }

    void difference_data()
    {
        QTest::addColumn<QColor>("one");
        QTest::addColumn<QColor>("other");
        QTest::addColumn<double>("expected");
        QTest::newRow("black and white") << QColor(Qt::black) << QColor(Qt::white) << 100.0;
        QTest::newRow("alike") << QColor(90, 30, 200) << QColor(90, 30, 200) << 0.0;
        // Of about the same lightness, and far apart in hue.
        QTest::newRow("red and green") << QColor(255, 0, 0) << QColor(0, 128, 0) << 133.1;
        QTest::newRow("blue and yellow") << QColor(0, 0, 255) << QColor(255, 255, 0) << 235.2;
        QTest::newRow("two greys") << QColor(119, 119, 119) << QColor(158, 158, 158) << 15.0;
    }
    void difference()
    {
        QFETCH(QColor, one);
        QFETCH(QColor, other);
        QFETCH(double, expected);
        // Differences are checked to within 0.5, a looser bound than the ratios get. The message
        // again carries the computed value.
        QVERIFY2(std::abs(colourDifference(one, other) - expected) < 0.5,
                 qPrintable(QString::number(colourDifference(one, other))));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
