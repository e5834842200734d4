/*
 * Checks the arithmetic of a round gauge scale without drawing anything. A RadialAxis is turned
 * into label values and texts, minor tick values and angles in degrees, and gaugePoint turns an
 * angle and a radius into a position. The expected figures rest on the axis defaults, which
 * percentAxis leaves alone: 0 to 100, starting at 130 degrees and sweeping 280.
 */
#include "charts/gauge/radial_axis.h"
#include "support/test_case.h"

#include <QTest>

#include <cmath>

using namespace charts;

namespace {

RadialAxis percentAxis(double interval)
{
    RadialAxis axis;
    axis.interval = interval;
    axis.labelFormat = QStringLiteral("{value}%");
    return axis;
}

QStringList labelsOf(const RadialAxis &axis)
{
    QStringList texts;
    for (double v : labelValues(axis))
        texts << axisLabelText(axis, v);
    return texts;
}

} // namespace

class TestRadialAxis : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void labels_data()
    {
        QTest::addColumn<double>("interval");
        QTest::addColumn<QStringList>("expected");
        // Steps of 15 reach 90 and the next would be 105, so the maximum is added as a last label
        // only 10 further on. Steps of 37.5 end the same way after 75.
        QTest::newRow("card, every 15, maximum added")
            << 15.0 << QStringList{"0%", "15%", "30%", "45%", "60%", "75%", "90%", "100%"};
        QTest::newRow("full screen, every 10")
            << 10.0
            << QStringList{"0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"};
        QTest::newRow("fractional steps") << 37.5 << QStringList{"0%", "37.5%", "75%", "100%"};
    }
    void labels()
    {
        QFETCH(double, interval);
        QFETCH(QStringList, expected);
        QCOMPARE(labelsOf(percentAxis(interval)), expected);
    }

    void minorTickBetweenLabels()
    {
        // Each minor tick lies half an interval after a label step. The last is 90 + 7.5 = 97.5,
        // not 95, the middle between the labels 90 and 100.
        const std::vector<double> minors = minorTickValues(percentAxis(15));
        const std::vector<double> expected = {7.5, 22.5, 37.5, 52.5, 67.5, 82.5, 97.5};
        QCOMPARE(minors, expected);
    }

    void angles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("angle");
        QTest::newRow("minimum at the start") << 0.0 << 130.0;
        QTest::newRow("half way, straight up") << 50.0 << 270.0;
        QTest::newRow("maximum at the end") << 100.0 << 410.0;
        QTest::newRow("72.5") << 72.5 << 130.0 + 280 * 0.725;
        QTest::newRow("past the maximum clamps") << 130.0 << 410.0;
        QTest::newRow("below the minimum clamps") << -20.0 << 130.0;
        // NaN compares false with both limits, so clamping by comparison alone would let it
        // through.
        QTest::newRow("no number sits at the minimum") << std::nan("") << 130.0;
    }
    void angles()
    {
        QFETCH(double, value);
        QFETCH(double, angle);
        const RadialAxis axis = percentAxis(10);
        QCOMPARE(axisSweep(axis), 280.0);
        QCOMPARE(valueToAngle(axis, value), angle);
    }

    void gaugePointIsClockwiseFromThreeOClock()
    {
        const QPointF c(100, 100);
        QCOMPARE(gaugePoint(c, 10, 0), QPointF(110, 100));
        QVERIFY(std::abs(gaugePoint(c, 10, 90).x() - 100) < 1e-9);
        QCOMPARE(gaugePoint(c, 10, 90).y(), 110.0); // straight below the centre
    }

    void unusableScaleGivesNoLabels()
    {
        // Steps of 0 would never move forward, and equal ends leave a range of zero to divide by.
        // The answers are no labels and, for the angle, the start of the scale.
        RadialAxis axis = percentAxis(0);
        QVERIFY(labelValues(axis).empty());
        axis = percentAxis(10);
        axis.maximum = axis.minimum;
        QVERIFY(labelValues(axis).empty());
        QCOMPARE(valueToAngle(axis, 5), axis.startAngle);
    }
};

QTEST_MAIN(TestRadialAxis)
#include "test_radial_axis.moc"
