/*
 * Lays out a percent gauge and checks the geometry and the drawn pixels against numbers worked out
 * by hand. Settings come from percentGauge and go either into a RadialGauge widget, which gives
 * geometry() and toImage(), or straight into layoutGauge with made-up text measures, so that fonts
 * have no part in the result. Angles are in degrees with y pointing down: the scale starts at 130
 * and sweeps 280 to end at 410, leaving an opening from 50 to 130 at the bottom. Pixel checks take
 * their sample points from the same geometry, so the widget must have its size and settings first.
 */
#include "charts/gauge/percent_gauge.h"
#include "charts/gauge/radial_gauge.h"
#include "support/test_case.h"

#include <QTest>

#include <cmath>

using namespace charts;

namespace {

// The colours must stay far apart for the pixel checks to mean anything. By the sum near() uses,
// the closest two, the dark grey and the blue, differ by 7 + 86 + 178 = 271, so even at the widest
// tolerance of 120 a pixel can't match both.
const PercentGaugeColors kColors{QColor(Qt::white), QColor(0x20, 0x20, 0x20), QColor(0x19, 0x76, 0xD2)};

QStringList labelTexts(const GaugeGeometry &g)
{
    QStringList texts;
    for (const GaugeLabel &label : g.labels)
        texts << label.text;
    return texts;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Adds up the differences of the three channels and ignores alpha. With the default of 40, a
// colour that is off by 13 in each channel passes (39) and one off by 14 fails (42).
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <=
           tolerance;
}

} // namespace

class TestRadialGauge : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The card steps by 15, which would go from 90 to 105, so the maximum gets a label of its own
    // at 100. The full-screen step of 10 lands on 100 by itself.
    void labelsForCardAndFullScreen_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("card") << false << QStringList{"0%", "15%", "30%", "45%", "60%", "75%", "90%", "100%"};
        QTest::newRow("full screen") << true << QStringList{"0%",  "10%", "20%", "30%", "40%", "50%",
                                                            "60%", "70%", "80%", "90%", "100%"};
    }
    void labelsForCardAndFullScreen()
    {
        QFETCH(bool, fullScreen);
        QFETCH(QStringList, expected);
        RadialGauge gauge;
        gauge.resize(320, 300);
        gauge.setSettings(percentGauge(QStringLiteral("Usage"), 40, fullScreen, kColors));
        const GaugeGeometry g = gauge.geometry();
        QCOMPARE(labelTexts(g), expected);
        // One minor tick between two labelled ones.
        QCOMPARE(g.minorTicks.size(), std::size_t(expected.size() - 1));
        // The closing 100% counts as a major tick too, although on the card it follows 90% by 10
        // and not by 15.
        QCOMPARE(g.majorTicks.size(), std::size_t(expected.size()));
        // Labels sit inside the arc, clear of the ticks.
        const double tickInner = distance(g.majorTicks[0].p2(), g.centre);
        for (const GaugeLabel &label : g.labels)
            QVERIFY(distance(label.rect.center(), g.centre) < tickInner);
    }

    // value is what the caller passes and shownAt is where the needle must stand. They differ in
    // the two clamping rows, where the text still gives the value as passed.
    void valueDrivesNeedleBandAndText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shownAt");
        QTest::addColumn<QString>("text");
        QTest::newRow("72.5") << 72.5 << 72.5 << "72.5%";
        QTest::newRow("whole number keeps one decimal") << 45.0 << 45.0 << "45.0%";
        QTest::newRow("two decimals") << 45.25 << 45.25 << "45.25%";
        QTest::newRow("past the maximum clamps") << 130.0 << 100.0 << "130.0%";
        QTest::newRow("below the minimum clamps") << -12.0 << 0.0 << "-12.0%";
    }
    void valueDrivesNeedleBandAndText()
    {
        QFETCH(double, value);
        QFETCH(double, shownAt);
        QFETCH(QString, text);
        const RadialGaugeSettings settings = percentGauge(QString(), value, false, kColors);
        QCOMPARE(settings.annotation->text, text);
        // Both text measures depend on the number of characters alone, so the layout is the same
        // on every machine.
        const GaugeGeometry g = layoutGauge(
            settings, QRectF(0, 0, 300, 300), [](const QString &t) { return QSizeF(6.0 * t.size(), 12); },
            [](const QString &t) { return QSizeF(8.0 * t.size(), 14); });
        // For 72.5 this is 130 + 203 = 333; the clamped rows give the two ends, 410 for 130.0 and
        // 130 for -12.0.
        const double angle = 130 + 280 * shownAt / 100;
        QCOMPARE(g.needleAngle, angle);
        QCOMPARE(g.rangeStartAngle, 130.0);
        // The sweep is the needle's angle less 130, so the band ends just where the needle points.
        QCOMPARE(g.rangeSweep, 280 * shownAt / 100);
        // The needle reaches 0.6 of the radius in the value's direction.
        const QPointF tip = (g.needle[1] + g.needle[2]) / 2;
        QVERIFY(std::abs(distance(tip, g.centre) - 0.6 * g.radius) < 1e-9);
        // The length check above would also pass for a needle pointing the wrong way; this one
        // ties down the direction.
        QVERIFY(distance(tip, gaugePoint(g.centre, 0.6 * g.radius, angle)) < 1e-9);
        // The text stands straight below the centre, in the opening of the arc.
        QVERIFY(std::abs(g.annotationRect.center().x() - g.centre.x()) < 1e-9);
        QVERIFY(std::abs(g.annotationRect.center().y() - (g.centre.y() + g.radius)) < 1e-9);
    }

    void partSizes()
    {
        const GaugeGeometry g = layoutGauge(
            percentGauge(QString(), 50, false, kColors), QRectF(0, 0, 400, 300),
            [](const QString &) { return QSizeF(20, 10); }, [](const QString &) { return QSizeF(40, 14); });
        // The shorter side counts: half of 300 is 150, times 0.8 gives a radius of 120. The line,
        // band and knob sizes below are 0.1, 0.15 and 0.05 of that radius.
        QCOMPARE(g.radius, 150 * 0.8);
        QCOMPARE(g.lineThickness, 12.0);
        QCOMPARE(g.rangeWidth, 18.0);
        QCOMPARE(g.knobRadius, 6.0);
        QCOMPARE(g.majorTicks[0].length(), 7.0);
        QCOMPARE(g.minorTicks[0].length(), 5.0);
        // 3 pixels wide at the centre, a point at the tip.
        QCOMPARE(QLineF(g.needle[0], g.needle[3]).length(), 3.0);
        // The comparison of doubles is relative, so against 0.0 it leaves no slack: the two tip
        // points must coincide.
        QCOMPARE(QLineF(g.needle[1], g.needle[2]).length(), 0.0);
    }

    void drawnImageShowsTheClampedBand()
    {
        RadialGauge gauge;
        gauge.setAnimationsEnabled(false);
        gauge.resize(300, 300);
        gauge.setSettings(percentGauge(QStringLiteral("Load"), 130, false, kColors));
        const GaugeGeometry g = gauge.geometry();
        const QImage image = gauge.toImage();
        QCOMPARE(image.size(), QSize(300, 300));
        // The band reaches the very end of the scale, in the primary colour.
        const QPoint nearEnd = gaugePoint(g.centre, g.bandRadius, 405).toPoint();
        // 405 is 5 degrees short of the end at 410, which keeps the sample off the band's edge
        // while still showing that 130 fills the scale.
        QVERIFY(near(image.pixelColor(nearEnd), kColors.primary));
        // The needle lies along the end angle.
        const QPoint onNeedle = gaugePoint(g.centre, 0.3 * g.radius, 410).toPoint();
        // Halfway along, the needle has narrowed from 3 pixels to about 1.5, so smoothing mixes in
        // the background and the tolerance has to be wide.
        QVERIFY(near(image.pixelColor(onNeedle), kColors.onBackground, 120));
        // Nothing is drawn in the empty middle at the top.
        QVERIFY(
            near(image.pixelColor(gaugePoint(g.centre, 0.3 * g.radius, 270).toPoint()), kColors.background));
    }

    void bandStopsAtTheValue()
    {
        RadialGauge gauge;
        gauge.setAnimationsEnabled(false);
        gauge.resize(300, 300);
        gauge.setSettings(percentGauge(QString(), 50, false, kColors));
        const GaugeGeometry g = gauge.geometry();
        const QImage image = gauge.toImage();
        // A value of 50 ends the band at 130 + 140 = 270, so the samples at 260 and 300 lie on
        // either side. The radius is one pixel inside the band's outer edge, where the thinner
        // axis line doesn't reach.
        const QColor before =
            image.pixelColor(gaugePoint(g.centre, g.bandRadius + g.rangeWidth / 2 - 1, 260).toPoint());
        const QColor after =
            image.pixelColor(gaugePoint(g.centre, g.bandRadius + g.rangeWidth / 2 - 1, 300).toPoint());
        QVERIFY(near(before, kColors.primary, 60));
        // Past the value only the background remains outside the thinner axis line.
        QVERIFY(near(after, kColors.background));
    }

    void rangePointerGrowsThenSettles()
    {
        RadialGauge gauge;
        gauge.resize(300, 300);
        gauge.setSettings(percentGauge(QString(), 60, false, kColors));
        // Nothing animates before the gauge is shown.
        QCOMPARE(gauge.rangeProgress(), 1.0);
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        // Read straight after the window is exposed, while the animation is still running; a long
        // wait before this line would let it finish.
        QVERIFY(gauge.rangeProgress() < 1.0);
        QVERIFY(gauge.animationProgress() < 1.0);
        // An export draws the finished gauge whatever the animation state.
        const QImage image = gauge.toImage();
        const GaugeGeometry g = gauge.geometry();
        // 60 ends the full band at 130 + 168 = 298. The sample at 290 is close to that end, so a
        // band drawn at an early stage of its growth would miss it.
        QVERIFY(
            near(image.pixelColor(gaugePoint(g.centre, g.bandRadius, 290).toPoint()), kColors.primary, 60));
        gauge.finishAnimations();
        QCOMPARE(gauge.rangeProgress(), 1.0);
        QCOMPARE(gauge.animationProgress(), 1.0);
    }

    void foundByKey()
    {
        RadialGauge gauge;
        gauge.setChartKey(QStringLiteral("gauge-7"));
        // The lookup must return this very object, not just a gauge with an equal key.
        QCOMPARE(ChartView::findByKey(QStringLiteral("gauge-7")), &gauge);
    }
};

QTEST_MAIN(TestRadialGauge)
#include "test_radial_gauge.moc"
