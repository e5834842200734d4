/*
 * Checks the geometry behind pies and doughnuts without making a widget. layoutSlices turns values
 * into start angles, sweeps, radii and centres; groupPoints and drawnPoints prepare the points
 * before that, and sliceAt and slicePath work on a finished layout. Angles are in degrees,
 * clockwise from the top, and y grows downwards. Most tests share one plot area and the series'
 * default radius, so a radius of 80 pixels recurs in the expected numbers.
 */
#include "charts/circular/slice_layout.h"
#include "support/test_case.h"

#include <QTest>

#include <cmath>

using namespace charts;

namespace {

// The size is read before the point is added, so the names count from p0 and match the indices.
CircularSeries seriesOf(std::initializer_list<double> values)
{
    CircularSeries series;
    for (double v : values)
        series.points.push_back({QStringLiteral("p%1").arg(series.points.size()), v});
    return series;
}

// Twice as wide as high, so the expected radius also shows that the shorter side decides.
const QRectF kArea(0, 0, 400, 200);

} // namespace

class TestSliceLayout : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void sweepsFollowTheValues()
    {
        CircularSeries series = seriesOf({10, 30, 60});
        // After the area come the centre as fractions of it, the hidden indices and the exploded
        // indices. Left empty they mean the middle of the area, nothing hidden and nothing pulled
        // out.
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        QCOMPARE(layout.slices.size(), std::size_t(3));
        QCOMPARE(layout.slices[0].startAngle, 0.0);
        // 10 of a total of 100 takes a tenth of 360. Each slice starts where the one before ends,
        // so the third starts at 36 + 108 = 144.
        QCOMPARE(layout.slices[0].sweep, 36.0);
        QCOMPARE(layout.slices[1].startAngle, 36.0);
        QCOMPARE(layout.slices[1].sweep, 108.0);
        QCOMPARE(layout.slices[2].startAngle, 144.0);
        QCOMPARE(layout.slices[2].sweep, 216.0);
        // Radius 80 % of half the shorter side, centred in the plot area.
        QCOMPARE(layout.radius, 80.0);
        QCOMPARE(layout.centre, QPointF(200, 100));
    }

    // Equal angles mean a full turn, not an empty one. An end below the start runs on through the
    // top: from 270 to 90 is 180 degrees.
    void startAndEndAngles_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("total");
        QTest::newRow("full circle from 90") << 90.0 << 90.0 << 360.0;
        QTest::newRow("default") << 0.0 << 360.0 << 360.0;
        QTest::newRow("semi 270 to 90") << 270.0 << 90.0 << 180.0;
        QTest::newRow("quarter") << 0.0 << 90.0 << 90.0;
        QTest::newRow("120 to 120") << 120.0 << 120.0 << 360.0;
    }
    void startAndEndAngles()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, total);
        CircularSeries series = seriesOf({1, 1, 2});
        series.startAngle = start;
        series.endAngle = end;
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        QCOMPARE(layout.totalSweep, total);
        QCOMPARE(layout.slices[0].startAngle, start);
        // The last value, 2, is half of the total 4 and so takes half of whatever span the row
        // gives.
        QCOMPARE(layout.slices[2].sweep, total / 2);
        const SliceGeometry &last = layout.slices.back();
        // Angles are not wrapped back into 0 to 360: the half circle from 270 ends at 450. Code
        // that compares angles has to allow for that.
        QCOMPARE(last.startAngle + last.sweep, start + total);
    }

    void semiPieSpansTheUpperHalf()
    {
        CircularSeries series = seriesOf({28, 14, 31, 77, 19});
        series.startAngle = 270;
        series.endAngle = 90;
        const CircularLayout layout =
            layoutSlices(series, series.points, QRectF(0, 0, 300, 300), {0.5, 0.6}, {}, {});
        // The centre fractions 0.5 and 0.6 of a 300 x 300 area give 150 and 180.
        QCOMPARE(layout.centre, QPointF(150, 180));
        // Every slice's middle points above the centre: the half circle opens downwards.
        for (const SliceGeometry &s : layout.slices)
            QVERIFY(pointOnCircle(layout.centre, layout.radius, s.midAngle()).y() < layout.centre.y());
    }

    void explodeMovesTheSliceAlongItsMiddle()
    {
        CircularSeries series = seriesOf({25, 75});
        series.explodeOffsetPercent = 10;
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {0});
        const SliceGeometry &first = layout.slices[0];
        QVERIFY(first.exploded);
        QVERIFY(!layout.slices[1].exploded);
        // Quarter circle from 0 to 90: its middle is at 45 degrees, 10 % of 80 = 8 pixels out.
        const QPointF offset = first.centre - layout.centre;
        QCOMPARE(std::hypot(offset.x(), offset.y()), 8.0);
        // The direction at an angle a is (sin a, -cos a), so at 45 degrees the slice moves right
        // and up by about 5.66 pixels each. Only the slice's own centre moves; the layout's centre
        // stays.
        QCOMPARE(offset.x(), 8.0 * std::sin(M_PI / 4));
        QCOMPARE(offset.y(), -8.0 * std::cos(M_PI / 4));
        QCOMPARE(layout.slices[1].centre, layout.centre);
    }

    // The set of exploded indices is empty, so the series flag alone pulls the slices out, each by
    // 3 % of 80 = 2.4 pixels.
    void explodeAllPullsEverySlice()
    {
        CircularSeries series = seriesOf({1, 2, 3});
        series.explodeAll = true;
        series.explodeOffsetPercent = 3;
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        for (const SliceGeometry &s : layout.slices) {
            QVERIFY(s.exploded);
            const QPointF offset = s.centre - layout.centre;
            QCOMPARE(std::hypot(offset.x(), offset.y()), 80 * 0.03);
        }
    }

    void groupingMergesSmallValues()
    {
        const std::vector<CircularPoint> points = {
            {"Coal", 56.2},      {"Large\nHydro", 12.7}, {"Small\nHydro", 1.3}, {"Wind\nPower", 10},
            {"Solar\nPower", 8}, {"Biomass", 2.6},       {"Nuclear", 1.9},      {"Gas", 7},
            {"Diesel", 0.3}};
        // A value equal to the limit is merged too: Gas with 7 joins 1.3, 2.6, 1.9 and 0.3, which
        // adds up to 13.1. The points that stay keep their order and the merged one goes last.
        const auto grouped = groupPoints(points, 7, QStringLiteral("Others"));
        QCOMPARE(grouped.size(), std::size_t(5));
        QCOMPARE(grouped[0].x, QStringLiteral("Coal"));
        QCOMPARE(grouped[1].x, QStringLiteral("Large\nHydro"));
        QCOMPARE(grouped[2].x, QStringLiteral("Wind\nPower"));
        QCOMPARE(grouped[3].x, QStringLiteral("Solar\nPower"));
        QCOMPARE(grouped[4].x, QStringLiteral("Others"));
        QVERIFY(std::abs(grouped[4].y - 13.1) < 1e-9);
    }

    // The smallest value is 15, above the limit of 7. The count of five shows that no empty group
    // point is appended.
    void groupingWithNothingBelowTheThresholdKeepsThePoints()
    {
        CircularSeries series = seriesOf({15, 28, 15, 17, 25});
        series.groupTo = 7;
        const auto points = drawnPoints(series);
        QCOMPARE(points.size(), std::size_t(5));
        for (std::size_t i = 0; i < points.size(); ++i)
            QCOMPARE(points[i].y, series.points[i].y);
    }

    // Without the hidden 50 the total is 50, so each 25 takes half the turn. The hidden slice
    // keeps its place in the list with a sweep of 0, which leaves the other indices as they were.
    void hiddenPointsGiveTheirShareToTheOthers()
    {
        CircularSeries series = seriesOf({50, 25, 25});
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {0}, {});
        QCOMPARE(layout.slices[0].sweep, 0.0);
        QCOMPARE(layout.slices[1].sweep, 180.0);
        QCOMPARE(layout.slices[2].sweep, 180.0);
    }

    // Negative, not-a-number and infinite values count as nothing and stay out of the total, so
    // the 10 takes the whole turn. One of them in the sum would spoil every other sweep.
    void badValuesDrawNoSlice()
    {
        CircularSeries series = seriesOf({-5, std::nan(""), 10, INFINITY});
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        QCOMPARE(layout.slices[0].sweep, 0.0);
        QCOMPARE(layout.slices[1].sweep, 0.0);
        QCOMPARE(layout.slices[2].sweep, 360.0);
        QCOMPARE(layout.slices[3].sweep, 0.0);

        // The total is 0 here. Dividing by it would give not-a-number sweeps, and the comparison
        // with 0 would fail.
        CircularSeries empty = seriesOf({0, 0});
        for (const SliceGeometry &s : layoutSlices(empty, empty.points, kArea, {}, {}, {}).slices)
            QCOMPARE(s.sweep, 0.0);
    }

    void doughnutAndOwnRadius()
    {
        CircularSeries series = seriesOf({1, 1});
        series.kind = CircularKind::Doughnut;
        series.innerRadiusPercent = 80;
        // An own radius is a percentage of the series' radius, not of the plot: 90.5 % of 80 is
        // 72.4 pixels.
        series.points[1].radiusPercent = parsePercent(QStringLiteral("90.5%"));
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        QCOMPARE(layout.slices[0].outerRadius, 80.0);
        QCOMPARE(layout.slices[0].innerRadius, 64.0);
        // A slice's own radius moves its outer edge only; the hole stays the series'.
        QCOMPARE(layout.slices[1].outerRadius, 80 * 0.905);
        QCOMPARE(layout.slices[1].innerRadius, 64.0);
    }

    // The percent sign is optional and spaces around the text are ignored. A text that holds no
    // number gives no value, which callers must check before they read the result.
    void parsePercentTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("percent") << "45%" << true << 45.0;
        QTest::newRow("decimal") << " 53.7% " << true << 53.7;
        QTest::newRow("plain") << "90" << true << 90.0;
        QTest::newRow("word") << "big" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void parsePercentTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = parsePercent(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // 25 of 100 covers 0 to 90 degrees, so 45 falls in slice 0 and 200 in slice 1. A distance of
    // 60 lies in the ring, between the hole and the outer edge at 80; -1 means no slice.
    void hitTestFindsTheSlice()
    {
        CircularSeries series = seriesOf({25, 75});
        series.kind = CircularKind::Doughnut;
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        const QPointF c = layout.centre;
        QCOMPARE(sliceAt(layout, CornerStyle::Flat, pointOnCircle(c, 60, 45)), 0);
        QCOMPARE(sliceAt(layout, CornerStyle::Flat, pointOnCircle(c, 60, 200)), 1);
        QCOMPARE(sliceAt(layout, CornerStyle::Flat, c), -1);                        // the hole
        QCOMPARE(sliceAt(layout, CornerStyle::Flat, pointOnCircle(c, 90, 45)), -1); // outside
    }

    void roundedEndsStayWithinTheSlice()
    {
        CircularSeries series = seriesOf({10, 10, 10, 10, 10, 10});
        series.kind = CircularKind::Doughnut;
        series.innerRadiusPercent = 60;
        series.corners = CornerStyle::Rounded;
        const CircularLayout layout = layoutSlices(series, series.points, kArea, {}, {}, {});
        const SliceGeometry &s = layout.slices[1]; // 60 to 120 degrees
        const QPainterPath path = slicePath(s, CornerStyle::Rounded);
        // The ring runs from 80 in to 48, so its middle line is at 64.
        const double mid = (s.outerRadius + s.innerRadius) / 2;
        QVERIFY(path.contains(pointOnCircle(s.centre, mid, 90)));
        // Rounded: the outer corners are cut away, but the ends still reach the slice's edges.
        QVERIFY(!path.contains(pointOnCircle(s.centre, s.outerRadius - 0.5, 60.5)));
        // Same angle as the check above, but on the middle line, where the rounded end reaches
        // furthest. At 58 degrees the path must be empty, or it would run into the slice before.
        QVERIFY(path.contains(pointOnCircle(s.centre, mid, 60.5)));
        QVERIFY(!path.contains(pointOnCircle(s.centre, mid, 58)));
    }
};

QTEST_MAIN(TestSliceLayout)
#include "test_slice_layout.moc"
