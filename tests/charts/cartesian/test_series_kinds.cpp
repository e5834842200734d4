/*
 * Builds small charts of different series kinds, lays them out and checks the resulting geometry;
 * several tests also paint it and read back pixels. A chart description goes through layout into a
 * geometry of segments, lines, paths and axis maps, and painting takes both the description and
 * that geometry. A geometry belongs to the description as it stood at layout, so a test that
 * changes data or an axis lays the chart out again before it checks or paints. Expected places are
 * computed from axis values through the geometry's own axis maps, which keeps absolute pixel
 * numbers out of the checks.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/cartesian_renderer.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/scatter_series.h"
#include "charts/cartesian/statistical_series.h"
#include "charts/cartesian/step_series.h"
#include "charts/cartesian/waterfall_series.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace charts;

namespace {

// Tests that make their own 600 by 400 image rely on this default size: geometry coordinates are
// then image pixels without scaling.
CartesianGeometry layout(const CartesianChartDescription &chart, QSizeF size = {600, 400})
{
    CartesianLayoutOptions o;
    o.size = size;
    return layoutCartesianChart(chart, o);
}

// A chart over numeric axes with fixed ranges, so pixels follow from values.
CartesianChartDescription numericChart(double xMin, double xMax, double yMin, double yMax)
{
    CartesianChartDescription chart;
    chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    chart.primaryXAxis.minimum = xMin;
    chart.primaryXAxis.maximum = xMax;
    // Apart from its range the y axis keeps its default settings, while the x axis is replaced as
    // a whole above. The ranges must therefore be set after that assignment, or it would overwrite
    // them.
    chart.primaryYAxis.minimum = yMin;
    chart.primaryYAxis.maximum = yMax;
    return chart;
}

// Takes axes[0] as the x axis and axes[1] as the y axis, and puts x across and y down. That holds
// for upright charts only; tests that transpose the chart use at() instead.
QPointF pixel(const CartesianGeometry &g, double x, double y)
{
    return {g.axes[0].map.toPixel(x), g.axes[1].map.toPixel(y)};
}

// Where (x, y) lies, across and upright charts alike.
QPointF at(const CartesianGeometry &g, double x, double y)
{
    // Each map gives a position along its own axis. In a transposed chart the x axis runs
    // vertically, so its pixel becomes the point's y coordinate and the two are swapped.
    const double along = g.axes[0].map.toPixel(x), across = g.axes[1].map.toPixel(y);
    return g.transposed ? QPointF(across, along) : QPointF(along, across);
}

// Paints at scale 1 into an image of the geometry's own size, so a point computed from the axis
// maps can be looked up in the image directly. The chart must be the one g was laid out from.
QImage paintAntialiased(const CartesianChartDescription &chart, const CartesianGeometry &g)
{
    QImage image(g.bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCartesianChart(painter, chart, g, ChartTheme::light(), false);
    return image;
}

// Whether the pixel that holds p shows the colour.
bool shows(const QImage &image, QPointF p, const QColor &color)
{
    // Rounding down finds the pixel that contains the point: 10.7 lies in pixel 10, while rounding
    // to the nearest would read pixel 11. This matters where the probe is a single pixel away from
    // an edge. The point must lie inside the image.
    const QColor seen = image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
    // The channel differences are summed, which leaves a little room for antialiasing. The red
    // used by the tests (208, 48, 48) differs from white by 47 + 207 + 207 = 461, so a pixel still
    // passes with about 6 percent of white mixed in.
    return std::abs(seen.red() - color.red()) + std::abs(seen.green() - color.green()) +
               std::abs(seen.blue() - color.blue()) <
           30;
}

// Two points match when their straight distance is under a hundredth of a pixel, which absorbs
// floating-point error but no visible shift.
bool near(QPointF a, QPointF b)
{
    return QLineF(a, b).length() < 0.01;
}

// A NaN on either side compares false, so a position that could not be computed fails the check.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// Finds the nth line, counted from 0, with the given role at the given point, in the order the
// layout stored them. The result points into g and is valid only as long as g lives; it is null if
// there are too few such lines.
const SegmentLine *lineOf(const SeriesGeometry &g, int point, LineRole role, int nth = 0)
{
    for (const auto &l : g.lines) {
        // The decrement comes last in the condition, so nth counts down on matching lines only.
        // With nth = 1 the first match makes it 0 and is passed over, and the second is returned.
        if (l.pointIndex == point && l.role == role && nth-- == 0)
            return &l;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the test of the same name then runs once for each row, reading its columns with QFETCH. The
// tests build their own charts and share no members, so they do not depend on each other's order.
class TestSeriesKinds : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void scatterPointsStandAtTheirValuesAndSkipEmptyOnes()
    {
        auto chart = numericChart(0, 4, 0, 40);
        auto s = std::make_shared<ScatterSeries>();
        s->data.x = {1, 2, 3};
        s->data.y = {10, kEmpty, 30};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &seg = g.series[0].segments;
        QCOMPARE(int(seg.size()), 2);
        QVERIFY(near(seg[0].position, pixel(g, 1, 10)));
        // pointIndex counts in the data, not in the segments: the empty point 1 gets no segment,
        // so the second segment belongs to point 2. Hit tests and colours looked up by index
        // depend on this.
        QCOMPARE(seg[1].pointIndex, 2);
        QVERIFY(near(seg[1].position, pixel(g, 3, 30)));
    }

    void bubbleRadiusFollowsSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("radius");
        QTest::newRow("least size: minimum radius") << 1.0 << 3.0;
        // The radius grows linearly with the size. Sizes run from 1 to 5 and radii from 3 to 10,
        // so size 3 is halfway: 3 + (3 - 1) / (5 - 1) * 7 = 6.5. The test sets no radii, so 3 and
        // 10 are the series' defaults.
        QTest::newRow("middle") << 3.0 << 6.5;
        QTest::newRow("greatest size: maximum radius") << 5.0 << 10.0;
    }
    void bubbleRadiusFollowsSize()
    {
        QFETCH(double, size);
        QFETCH(double, radius);
        auto chart = numericChart(0, 4, 0, 40);
        auto s = std::make_shared<BubbleSeries>();
        s->data.x = {1, 2, 3};
        s->data.y = {10, 20, 30};
        s->data.sizes = {1, 3, 5};
        chart.series = {s};
        const auto g = layout(chart);
        // The row's size picks the point: 1, 3 and 5 stand at indices 0, 1 and 2 of the data below
        // the same chart for each row.
        const int i = size == 1 ? 0 : size == 3 ? 1 : 2;
        const auto &seg = g.series[0].segments[size_t(i)];
        QVERIFY(near(seg.rect.width(), 2 * radius));
        // The bubble's rectangle must be centred on the point, since the width check alone would
        // pass for a shifted one.
        QVERIFY(near(seg.rect.center(), seg.position));
    }

    // A point whose centre lies on the plot's edge is drawn whole, over the edge; one
    // whose centre lies just beyond it is neither drawn nor found under the pointer.
    void pointsOnThePlotEdgeAreDrawnWhole_data()
    {
        QTest::addColumn<bool>("bubble");
        QTest::newRow("scatter") << false;
        QTest::newRow("bubble") << true;
    }
    void pointsOnThePlotEdgeAreDrawnWhole()
    {
        QFETCH(bool, bubble);
        auto chart = numericChart(0, 4, 0, 40);
        std::shared_ptr<CartesianSeries> s;
        if (bubble) {
            auto b = std::make_shared<BubbleSeries>();
            b->data.sizes = {1, 1, 1, 1, 1};
            s = b;
        } else {
            s = std::make_shared<ScatterSeries>();
            // A marker 12 wide reaches 6 pixels from its centre, so the probes 4 pixels to either
            // side lie well inside it.
            s->markerSettings.width = s->markerSettings.height = 12;
        }
        const QColor red(0xD0, 0x30, 0x30);
        s->color = red;
        // Left, right, bottom and top edge (off the ticks and grid lines), then just
        // beyond the right edge.
        s->data.x = {0, 4, 2.3, 2.3, 4.03};
        s->data.y = {23, 23, 0, 40, 33};
        chart.series = {s};
        const auto g = layout(chart);
        const QRectF plot = g.plotArea;
        const SeriesGeometry &sg = g.series[0];
        QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintCartesianChart(painter, chart, g, ChartTheme::light(), false);
        // The painter stays in scope until the end of the test, so painting is ended by hand
        // before the pixels are read.
        painter.end();
        const auto redAt = [&](QPointF at) {
            const QColor seen = image.pixelColor(at.toPoint());
            return std::abs(seen.red() - red.red()) + std::abs(seen.green() - red.green()) +
                       std::abs(seen.blue() - red.blue()) <
                   30;
        };
        // Offsets at right angles to the edge each of the first four points lies on: sideways for
        // left and right, up and down for bottom and top. One of the two probes thus falls inside
        // the plot and the other outside it.
        const QPointF across[] = {{4, 0}, {4, 0}, {0, 4}, {0, 4}};
        for (int i = 0; i < 4; ++i) {
            const QPointF centre = pixel(g, s->data.x[size_t(i)], s->data.y[size_t(i)]);
            // Shrinking the plot by a pixel on each side must leave the centre out. Without this
            // check a centre that had drifted inwards would let the probes pass without testing
            // the edge.
            QVERIFY(!plot.adjusted(1, 1, -1, -1).contains(centre)); // on the edge
            QVERIFY2(redAt(centre - across[i]) && redAt(centre + across[i]),
                     qPrintable(QStringLiteral("point %1 is cut at the edge").arg(i)));
            // hitTest answers with the index in the data, or -1 where no point is found.
            QCOMPARE(s->hitTest(sg, centre), i);
        }
        const QPointF beyond = pixel(g, 4.03, 33);
        // The point is 0.03 / 4 of the plot's width beyond the edge, which in a chart 600 wide is
        // at most 4.5 pixels. A scatter marker of radius 6 drawn there would reach back into the
        // plot, and the probe one pixel inside the edge would see it.
        QVERIFY(beyond.x() > plot.right() + 3);
        for (const auto &segment : sg.segments)
            QVERIFY(segment.pointIndex != 4);
        QVERIFY2(!redAt({plot.right() - 1, beyond.y()}), "a point beyond the edge shows inside the plot");
        QVERIFY(!redAt(beyond));
        QCOMPARE(s->hitTest(sg, beyond), -1);
        // Nor when it is the series' only point.
        s->data.x = {4.03};
        // x, y and the bubble sizes are parallel lists, so they are shortened together to the one
        // point.
        s->data.y = {33};
        if (bubble)
            s->data.sizes = {1};
        // The earlier geometry still describes five points, so the shortened data needs a layout
        // of its own.
        const auto alone = layout(chart);
        QVERIFY(alone.series[0].segments.empty());
        QCOMPARE(s->hitTest(alone.series[0], beyond), -1);
    }

    void stepLineRunsLevelThenUpright()
    {
        auto chart = numericChart(0, 2, 0, 4);
        auto s = std::make_shared<StepLineSeries>();
        s->data.x = {0, 1, 2};
        s->data.y = {1, 3, 2};
        chart.series = {s};
        const auto g = layout(chart);
        QCOMPARE(int(g.series[0].polylines.size()), 1);
        const QPolygonF &run = g.series[0].polylines[0];
        // The line holds a point's value up to the next x and only then rises or falls. Every
        // point after the first adds two corners, so three points give 1 + 2 * 2 = 5.
        const QPolygonF expected{pixel(g, 0, 1), pixel(g, 1, 1), pixel(g, 1, 3), pixel(g, 2, 3),
                                 pixel(g, 2, 2)};
        QCOMPARE(run.size(), expected.size());
        for (int k = 0; k < run.size(); ++k)
            QVERIFY2(near(run[k], expected[k]), qPrintable(QString::number(k)));
    }

    // A step line along the top edge (the axis maximum) and up the right edge is
    // drawn whole, over the edge; a line that an axis range cuts off still stops
    // at the edge it leaves the plot by.
    void linesOnThePlotEdgeAreDrawnWhole_data()
    {
        QTest::addColumn<bool>("transposed");
        QTest::newRow("upright") << false;
        QTest::newRow("transposed") << true;
    }
    void linesOnThePlotEdgeAreDrawnWhole()
    {
        QFETCH(bool, transposed);
        auto chart = numericChart(0, 4, 0, 40);
        // Transposing swaps the axes on the screen but leaves the data alone, so the same values
        // test the top and right edges in turn.
        chart.isTransposed = transposed;
        auto s = std::make_shared<StepLineSeries>();
        const QColor red(0xD0, 0x30, 0x30);
        s->color = red;
        s->width = 4;
        // Level at 40 from 0 to 2.3, down to 10, level to 4, up to 30 on the x maximum.
        s->data.x = {0, 2.3, 4, 4};
        s->data.y = {40, 10, 10, 30};
        chart.series = {s};
        // One a pixel's width from the line's middle lies wholly within a line 4 wide.
        const auto redAt = [&red](const QImage &image, QPointF p) { return shows(image, p, red); };
        auto g = layout(chart);
        QImage image = paintAntialiased(chart, g);
        // Outward from the plot across the value edge and across the x edge.
        const QPointF valueOut = transposed ? QPointF(1, 0) : QPointF(0, -1);
        // In a transposed chart the x maximum is at the top, so outwards is upwards there.
        const QPointF xOut = transposed ? QPointF(0, -1) : QPointF(1, 0);
        // x = 1.1 lies on the level stretch from 0 to 2.3, and the value 20 on the riser from 10
        // to 30 at x = 4. Both are away from the corners, where the other stretch could colour the
        // probe.
        const QPointF level = at(g, 1.1, 40), riser = at(g, 4, 20);
        QVERIFY(redAt(image, level - valueOut));
        QVERIFY2(redAt(image, level + valueOut), "the level at the maximum is cut at the edge");
        QVERIFY(redAt(image, riser - xOut));
        QVERIFY2(redAt(image, riser + xOut), "the riser on the x maximum is cut at the edge");

        // Up past the maximum at x = 2.3 and back at x = 4: the line leaves by the
        // value edge and is cut there.
        s->data.y = {30, 55, 10, 30};
        g = layout(chart);
        image = paintAntialiased(chart, g);
        // One pixel inside the edge the line must be there, and one pixel outside it must be gone.
        // Checking both tells a clean cut from a line that stops short.
        for (const double x : {2.3, 4.0}) {
            const QPointF leaving = at(g, x, 40);
            QVERIFY(redAt(image, leaving - valueOut));
            QVERIFY2(!redAt(image, leaving + valueOut), "a line leaving the plot reaches past its edge");
        }
        // The x edge, which no point lies beyond, still shows the riser whole.
        QVERIFY(redAt(image, at(g, 4, 20) + xOut));
    }

    // A line of more points than pixel columns is drawn from each column's
    // extremes; on the plot's edge it too is drawn whole, and where it rises past
    // the axis maximum it is cut there.
    void denseLineOnThePlotEdgeIsDrawnWhole_data()
    {
        QTest::addColumn<bool>("transposed");
        QTest::newRow("upright") << false;
        QTest::newRow("transposed") << true;
    }
    void denseLineOnThePlotEdgeIsDrawnWhole()
    {
        QFETCH(bool, transposed);
        // In a chart 600 pixels wide this is more than 33 points to a pixel column, dense enough
        // for the layout to reduce the line.
        constexpr int kPoints = 20'000;
        auto chart = numericChart(0, kPoints - 1, 0, 40);
        chart.isTransposed = transposed;
        auto s = std::make_shared<LineSeries>();
        const QColor red(0xD0, 0x30, 0x30);
        s->color = red;
        s->width = 4;
        // A zigzag between 10 and 30, level at 40 over the middle half.
        for (int i = 0; i < kPoints; ++i) {
            s->data.x.push_back(i);
            // Points 5000 to 14999 are level at 40; outside that stretch odd points are 10 and
            // even ones 30. The jump from 10 at point 4999 to 40 at point 5000 is the riser that
            // the second half of the test looks at.
            s->data.y.push_back(i >= kPoints / 4 && i < kPoints * 3 / 4 ? 40 : i % 2 ? 10 : 30);
        }
        chart.series = {s};
        auto g = layout(chart);
        // Makes sure the reduced drawing is what gets tested. Were the line kept point by point,
        // the pixel checks below could pass without touching it.
        QVERIFY(g.series[0].reduced);
        QImage image = paintAntialiased(chart, g);
        const QPointF valueOut = transposed ? QPointF(1, 0) : QPointF(0, -1);
        // Point 10000 is the middle of the level stretch, far from the zigzag on both sides.
        const QPointF level = at(g, kPoints / 2, 40);
        QVERIFY(shows(image, level - valueOut, red));
        QVERIFY2(shows(image, level + valueOut, red), "the level at the maximum is cut at the edge");

        // With the maximum at 35 the line leaves the plot where it rises to 40.
        chart.primaryYAxis.maximum = 35;
        g = layout(chart);
        image = paintAntialiased(chart, g);
        // The rise to 40 ends at point 5000. Neighbouring points are at most 600 / 20000 = 0.03
        // pixels apart, so the place where the line crosses 35 is the same pixel column.
        const QPointF leaving = at(g, kPoints / 4, 35);
        QVERIFY(shows(image, leaving - valueOut, red));
        QVERIFY2(!shows(image, leaving + valueOut, red), "a line leaving the plot reaches past its edge");
    }

    // Every line-like kind is drawn whole where it runs along the plot's edge,
    // as the line is: a spline whose wave reaches the axis maximum, and the
    // outline of an area or a range area, straight, stepped or curved; where
    // an axis range cuts the wave off, it still stops at the edge it leaves by.
    void curvesOnThePlotEdgeAreDrawnWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("transposed");
        // These names are compared as text in the test below, and a name that matches none of its
        // branches is taken as the spline range area. A new kind needs a branch there as well as
        // an entry here. Six kinds in two orientations give twelve rows.
        for (const char *kind :
             {"spline", "area", "spline area", "step area", "range area", "spline range area"}) {
            QTest::addRow("%s, upright", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, transposed", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void curvesOnThePlotEdgeAreDrawnWhole()
    {
        QFETCH(QString, kind);
        QFETCH(bool, transposed);
        const QColor red(0xD0, 0x30, 0x30);
        std::shared_ptr<CartesianSeries> s;
        if (kind == QLatin1String("spline"))
            s = std::make_shared<SplineSeries>();
        else if (kind == QLatin1String("area"))
            s = std::make_shared<AreaSeries>();
        else if (kind == QLatin1String("spline area"))
            s = std::make_shared<SplineAreaSeries>();
        else if (kind == QLatin1String("step area"))
            s = std::make_shared<StepAreaSeries>();
        else if (kind == QLatin1String("range area"))
            s = std::make_shared<RangeAreaSeries>();
        else
            s = std::make_shared<SplineRangeAreaSeries>();
        // The spline is stroked in the series colour, the areas in their border colour. Whichever
        // it is gets the red and a width of 4, so the checks below are the same for all kinds.
        const bool line = kind == QLatin1String("spline");
        if (line) {
            s->color = red;
            s->width = 4;
        } else {
            // The pale fill differs from the red by 64 + 144 + 192 = 400, far above the tolerance
            // of shows(). A probe that lands on the fill instead of the outline therefore fails.
            s->color = QColor(0x90, 0xC0, 0xF0);
            s->borderColor = red;
            s->borderWidth = 4;
        }
        // A wave between 10 and 40 every 5 degrees, at the axis maximum at 90;
        // the band of a range area 10 deep below it.
        for (int degrees = 0; degrees <= 360; degrees += 5) {
            const double wave = 25 + 15 * std::sin(degrees * M_PI / 180);
            s->data.x.push_back(degrees);
            s->data.y.push_back(wave);
            // At 270 degrees the wave is 10 and the low value 0, so the lower edge of the band
            // touches the axis minimum without leaving the range.
            s->data.low.push_back(wave - 10);
        }
        auto chart = numericChart(0, 360, 0, 40);
        chart.isTransposed = transposed;
        chart.series = {s};
        // A step holds its value up to the next point: its level at the maximum
        // stands between 90 and 95.
        const double top = kind == QLatin1String("step area") ? 92.5 : 90;
        const QPointF valueOut = transposed ? QPointF(1, 0) : QPointF(0, -1);
        auto g = layout(chart);
        QImage image = paintAntialiased(chart, g);
        // Gives each row its own image name. The tag "spline area, upright" loses its comma and
        // has its spaces replaced, and becomes curve_on_the_plot_edge_spline_area_upright.
        testsupport::shootImage(image, QStringLiteral("curve_on_the_plot_edge_%1")
                                           .arg(QString::fromLatin1(QTest::currentDataTag()))
                                           .remove(QLatin1Char(','))
                                           .replace(QLatin1Char(' '), QLatin1Char('_')));
        const QPointF peak = at(g, top, 40);
        // The pixel just inside has to be red too, which shows that the outline really runs at
        // this place.
        QVERIFY(shows(image, peak - valueOut, red));
        QVERIFY2(shows(image, peak + valueOut, red), "the wave at the maximum is cut at the edge");

        // With the maximum at 35 the wave leaves the plot where it rises past it
        // (the steps up the riser at 45, from 34.6 to 35.6).
        chart.primaryYAxis.maximum = 35;
        g = layout(chart);
        image = paintAntialiased(chart, g);
        // Solves 25 + 15 * sin(x) = 35 for x: sin(x) = 10 / 15, so x is about 41.8 degrees.
        // Straight pieces between the points at 40 and 45 cross 35 less than a tenth of a degree
        // from there, so one place serves the curved and the straight kinds.
        const double rising = std::asin(10.0 / 15) * 180 / M_PI;
        const QPointF leaving = at(g, kind == QLatin1String("step area") ? 45 : rising, 35);
        QVERIFY(shows(image, leaving - valueOut, red));
        QVERIFY2(!shows(image, leaving + valueOut, red), "a wave leaving the plot reaches past its edge");
    }

    void stepAreaFillsUnderTheSteps()
    {
        auto chart = numericChart(0, 2, 0, 4);
        auto s = std::make_shared<StepAreaSeries>();
        s->data.x = {0, 1, 2};
        s->data.y = {1, 3, 2};
        chart.series = {s};
        const auto g = layout(chart);
        const QPainterPath &fill = g.series[0].paths.at(0);
        // Under the first level step (y 1) but above it in the second stretch's height.
        QVERIFY(fill.contains(pixel(g, 0.5, 0.5)));
        // A straight edge from 1 to 3 would pass exactly through (0.5, 2). The step still holds 1
        // there, so the point is clear of the fill.
        QVERIFY(!fill.contains(pixel(g, 0.5, 2)));
        // From x = 1 to 2 the step holds 3, so 2.5 is below it and filled.
        QVERIFY(fill.contains(pixel(g, 1.5, 2.5)));
    }

    void rangeColumnFloatsFromLowToHigh()
    {
        auto chart = numericChart(0, 3, 0, 40);
        auto s = std::make_shared<RangeColumnSeries>();
        s->data.x = {1, 2};
        s->data.y = {30, 25};
        // y holds the upper end of a range series and low the lower one, index by index.
        s->data.low = {10, 5};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &seg = g.series[0].segments;
        QCOMPARE(int(seg.size()), 2);
        // Screen y grows downwards, so the high value gives the rectangle's top and the low value
        // its bottom. Measured from the axis base, the bottom would be at 0 instead of 10.
        QVERIFY(near(seg[0].rect.top(), g.axes[1].map.toPixel(30)));
        QVERIFY(near(seg[0].rect.bottom(), g.axes[1].map.toPixel(10)));
        QVERIFY(near(seg[1].rect.bottom(), g.axes[1].map.toPixel(5)));
    }

    void rangeAreaFillsBetweenEdgesAndOutlinesBoth()
    {
        auto chart = numericChart(0, 2, 0, 40);
        auto s = std::make_shared<RangeAreaSeries>();
        s->data.x = {0, 1, 2};
        s->data.y = {30, 32, 34};
        s->data.low = {10, 12, 14};
        chart.series = {s};
        const auto g = layout(chart);
        QCOMPARE(int(g.series[0].paths.size()), 1);
        QCOMPARE(int(g.series[0].outlines.size()), 2); // high and low edges, not the ends
        const QPainterPath &fill = g.series[0].paths[0];
        // At x = 1 the band runs from 12 to 32, so 20 is inside it, 5 below and 36 above.
        QVERIFY(fill.contains(pixel(g, 1, 20)));
        QVERIFY(!fill.contains(pixel(g, 1, 5)));
        QVERIFY(!fill.contains(pixel(g, 1, 36)));
        // The axis follows the band, not zero.
        QVERIFY(g.axes[1].scale.minimum == 0); // fixed here; see the automatic case below
    }

    void rangeAreaAxisDoesNotReachZero()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto s = std::make_shared<RangeAreaSeries>();
        s->data.x = {0, 1};
        s->data.y = {52, 54};
        s->data.low = {41, 43};
        chart.series = {s};
        const auto g = layout(chart);
        // The y axis has no fixed range here, so the layout chooses it from the data. It must take
        // in the least low value, 41, yet stay above zero, unlike a range that starts at a zero
        // base.
        QVERIFY(g.axes[1].scale.minimum > 0);
        QVERIFY(g.axes[1].scale.minimum <= 41);
    }

    void histogramCountsPerBin()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        chart.primaryXAxis.minimum = 0;
        chart.primaryXAxis.maximum = 100;
        auto s = std::make_shared<HistogramSeries>();
        // A value on a bin's lower edge counts in that bin.
        s->data.y = {0, 5, 20, 39.9, 40, 80, 99};
        // The bins start at 0 and include their lower but not their upper edge: 0 and 5 fall in
        // the first, 20 and 39.9 in the second, 40 in the third, none in the fourth, 80 and 99 in
        // the fifth.
        s->binInterval = 20;
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        QCOMPARE(sg.pointValues, (std::vector<double>{2, 2, 1, 0, 2}));
        // The empty bin from 60 to 80 keeps its segment, so segment k is bin k.
        QCOMPARE(int(sg.segments.size()), 5);
        for (int k = 0; k < 5; ++k) {
            const QRectF r = sg.segments[size_t(k)].rect;
            // Bin k runs from 20k to 20k + 20, so its bar is centred on 10 + 20k: 10, 30, 50, 70
            // and 90.
            QVERIFY(near(r.center().x(), g.axes[0].map.toPixel(10 + 20 * k)));
            // The map gives positions, not lengths, so a width of 20 is the distance between two
            // mapped values. The bar fills the whole bin without a gap.
            QVERIFY(near(r.width(), g.axes[0].map.toPixel(20) - g.axes[0].map.toPixel(0)));
        }
    }

    void histogramNormalCurvePeaksAtTheMean()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto s = std::make_shared<HistogramSeries>();
        // Nine values that add up to 270, so the mean is 30. They lie evenly around it.
        s->data.y = {10, 20, 20, 30, 30, 30, 40, 40, 50};
        s->binInterval = 10;
        s->showNormalDistributionCurve = true;
        chart.series = {s};
        const auto g = layout(chart);
        QCOMPARE(int(g.series[0].paths.size()), 1);
        const QRectF curve = g.series[0].paths[0].boundingRect();
        // The highest point lies at the mean (30).
        const QPainterPath &path = g.series[0].paths[0];
        // Starts below anything on the chart, so the first element is always taken. The highest
        // point on the screen is the one with the smallest y.
        QPointF top(0, 1e9);
        for (int k = 0; k < path.elementCount(); ++k) {
            if (path.elementAt(k).y < top.y())
                top = QPointF(path.elementAt(k).x, path.elementAt(k).y);
        }
        // The pixel is mapped back to an axis value, so the tolerance of 1 is in data units, a
        // tenth of a bin.
        QVERIFY(std::abs(g.axes[0].map.toValue(top.x()) - 30) < 1);
        QVERIFY(curve.height() > 0);
    }

    void boxStatisticsByMode_data()
    {
        // The mode travels through the table as an int and is cast back in the test, so the enum
        // needs no meta type of its own.
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("q3");
        // Sorted, the values are 1 to 10 and 30, with the sixth, 6, as the median. It belongs to
        // neither half: 1 to 5 has the median 3, and 7 to 10 with 30 has 9.
        QTest::newRow("normal: medians of the halves") << int(BoxPlotMode::Normal) << 3.0 << 6.0 << 9.0;
        QTest::newRow("exclusive") << int(BoxPlotMode::Exclusive) << 3.0 << 6.0 << 9.0;
        // Here the quartiles fall between values: a quarter of the way through the 10 steps from
        // first to last is 2.5 steps, halfway between 3 and 4, and three quarters is 7.5 steps,
        // halfway between 8 and 9.
        QTest::newRow("inclusive") << int(BoxPlotMode::Inclusive) << 3.5 << 6.0 << 8.5;
    }
    void boxStatisticsByMode()
    {
        QFETCH(int, mode);
        QFETCH(double, q1);
        QFETCH(double, median);
        QFETCH(double, q3);
        // The greatest value comes first, so a result that relied on sorted input would be wrong.
        const auto s = boxStatistics({30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, BoxPlotMode(mode));
        QVERIFY(s.valid);
        QCOMPARE(s.lowerQuartile, q1);
        QCOMPARE(s.median, median);
        QCOMPARE(s.upperQuartile, q3);
        // 30 lies beyond 1.5 box lengths: an outlier; the whiskers end at 1 and 10.
        QCOMPARE(s.outliers, std::vector<double>{30});
        // With quartiles 3 and 9 the limits are 3 - 1.5 * 6 = -6 and 9 + 1.5 * 6 = 18; with 3.5
        // and 8.5 they are -4 and 16. Whiskers end at the outermost values within the limits, not
        // at the limits themselves, so all modes agree on 1 and 10.
        QCOMPARE(s.lowerWhisker, 1.0);
        QCOMPARE(s.upperWhisker, 10.0);
        // The mean still includes the outlier: 1 to 10 add up to 55, and 30 makes 85 over 11
        // values.
        QVERIFY(std::abs(s.mean - 85.0 / 11) < 1e-9);
    }

    void boxStatisticsOfEvenCountAndNone()
    {
        const auto s = boxStatistics({4, 1, 3, 2}, BoxPlotMode::Normal);
        // With an even count the median is the average of the two middle values, 2 and 3. The
        // halves are then 1, 2 and 3, 4, with medians 1.5 and 3.5.
        QCOMPARE(s.median, 2.5);
        QCOMPARE(s.lowerQuartile, 1.5);
        QCOMPARE(s.upperQuartile, 3.5);
        QVERIFY(s.outliers.empty());
        // Without values there are no statistics, and valid says so. A list that holds just an
        // empty value counts as having none.
        QVERIFY(!boxStatistics({}, BoxPlotMode::Normal).valid);
        QVERIFY(!boxStatistics({kEmpty}, BoxPlotMode::Exclusive).valid);
    }

    void boxGeometryPlacesBoxWhiskersMeanAndOutliers()
    {
        CartesianChartDescription chart;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 40;
        auto s = std::make_shared<BoxAndWhiskerSeries>();
        s->data.categories = {"A"};
        s->data.y = {kEmpty};
        // The samples of a box stand here, one list for each point, while y is left empty. The
        // single category therefore has one list of eleven values.
        s->values = {{30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        const auto &y = g.axes[1].map;
        QCOMPARE(int(sg.segments.size()), 1);
        QVERIFY(near(sg.segments[0].rect.top(), y.toPixel(9)));
        QVERIFY(near(sg.segments[0].rect.bottom(), y.toPixel(3)));
        QVERIFY(near(lineOf(sg, 0, LineRole::Median)->line.y1(), y.toPixel(6)));
        // Whisker ends are stored with the upper one first, so 0 asks for the end at 10 and 1 for
        // the end at 1.
        QVERIFY(near(lineOf(sg, 0, LineRole::WhiskerEnd, 0)->line.y1(), y.toPixel(10)));
        QVERIFY(near(lineOf(sg, 0, LineRole::WhiskerEnd, 1)->line.y1(), y.toPixel(1)));
        int outliers = 0, means = 0;
        for (const auto &m : sg.marks) {
            if (m.role == PointMarkRole::Outlier) {
                ++outliers;
                QVERIFY(near(m.position.y(), y.toPixel(30)));
            } else {
                // Any mark that is not an outlier is counted as the mean, so an unexpected further
                // mark would make this count fail.
                ++means;
            }
        }
        QCOMPARE(outliers, 1);
        QCOMPARE(means, 1);
        QCOMPARE(sg.pointValues.at(0), 6.0); // the tooltip value: the median
    }

    void boxMedianAndMeanStandOutFromTheBox_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<bool>("dark");
        QTest::newRow("blue, light theme") << QColor(0x1e, 0x56, 0xa0) << false;
        QTest::newRow("yellow, light theme") << QColor(0xf5, 0xd0, 0x4c) << false;
        QTest::newRow("blue, dark theme") << QColor(0x1e, 0x56, 0xa0) << true;
    }

    void boxMedianAndMeanStandOutFromTheBox()
    {
        // Values 1..9 and 20: median 5.5, mean 6.5, quartiles 3 and 8 - both the
        // median line and the mean cross lie inside the box.
        QFETCH(QColor, fill);
        QFETCH(bool, dark);
        auto chart = numericChart(0, 2, 0, 25);
        auto s = std::make_shared<BoxAndWhiskerSeries>();
        s->color = fill;
        s->showMean = true;
        s->data.x = {1};
        s->data.y = {kEmpty};
        // 20 lies beyond 8 + 1.5 * 5 = 15.5 and so is an outlier. It pulls the mean up to 6.5, a
        // full unit from the median, so the two can be probed apart; the axis up to 25 keeps it in
        // the plot.
        s->values = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 20}};
        chart.series = {s};
        const auto g = layout(chart);
        const QRectF box = g.series[0].segments.at(0).rect;
        const ChartTheme theme = dark ? ChartTheme::dark() : ChartTheme::light();
        QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(theme.background);
        QPainter painter(&image);
        paintCartesianChart(painter, chart, g, theme, false);
        painter.end();
        // Asks for a clear contrast rather than a given colour: the channel differences must add
        // up to more than 150 of a possible 765. The marks may thus take different colours in
        // different themes.
        const auto differsFromFill = [&](QPointF at) {
            const QColor seen = image.pixelColor(at.toPoint());
            return std::abs(seen.red() - fill.red()) + std::abs(seen.green() - fill.green()) +
                       std::abs(seen.blue() - fill.blue()) >
                   150;
        };
        const double median = lineOf(g.series[0], 0, LineRole::Median)->line.y1();
        // A fifth of the way across the box only the median line is expected, away from the mean
        // cross at the centre.
        QVERIFY2(differsFromFill({box.left() + box.width() * 0.2, median}),
                 "the median is hidden in the box");
        QVERIFY2(differsFromFill({box.center().x(), g.axes[1].map.toPixel(6.5)}),
                 "the mean is hidden in the box");
        // The box itself keeps its colour away from both.
        QVERIFY(!differsFromFill({box.left() + box.width() * 0.2, (box.bottom() + median) / 2}));
    }

    void bubbleSizesShareOneScaleAcrossSeries()
    {
        // Sizes 1 and 2 in one series, 10 and 20 in the other: the bubble of 10 is
        // the larger, and the chart's least and greatest sizes get the radius ends.
        auto chart = numericChart(0, 4, 0, 10);
        auto small = std::make_shared<BubbleSeries>();
        small->data.x = {1, 2};
        small->data.y = {5, 5};
        small->data.sizes = {1, 2};
        auto large = std::make_shared<BubbleSeries>();
        large->data.x = {1, 2};
        large->data.y = {8, 8};
        large->data.sizes = {10, 20};
        for (const auto &s : {small, large}) {
            s->minimumRadius = 3;
            s->maximumRadius = 13;
        }
        chart.series = {small, large};
        const auto g = layout(chart);
        const auto radius = [&](int series, int point) {
            // A bubble's rectangle is as wide as its diameter.
            return g.series[size_t(series)].segments.at(size_t(point)).rect.width() / 2;
        };
        QVERIFY(near(radius(0, 0), 3));
        QVERIFY2(radius(0, 1) < radius(1, 0),
                 qPrintable(QStringLiteral("%1 vs %2").arg(radius(0, 1)).arg(radius(1, 0))));
        // Over both series the sizes run from 1 to 20, a span of 19, and the radii from 3 to 13.
        // Size 2 is 1 / 19 of the way, a radius of about 3.53, and size 10 is 9 / 19 of the way,
        // about 7.74.
        QVERIFY(near(radius(0, 1), 3 + 10.0 * 1 / 19));
        QVERIFY(near(radius(1, 0), 3 + 10.0 * 9 / 19));
        QVERIFY(near(radius(1, 1), 13));
        // Alone, a series spans the whole radius range itself.
        chart.series = {small};
        const auto alone = layout(chart);
        // With the other series gone, size 2 is the greatest in the chart and gets the maximum
        // radius in place of 3.53. The scale depends on the series laid out together.
        QVERIFY(near(alone.series[0].segments.at(1).rect.width() / 2, 13));
    }

    void errorBarEnds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("direction");
        // How far the bar of the first point, at 50, should reach down and up, in axis values.
        QTest::addColumn<double>("below");
        QTest::addColumn<double>("above");
        QTest::newRow("fixed 2 both ways")
            << int(ErrorBarType::Fixed) << int(ErrorBarDirection::Both) << 2.0 << 2.0;
        QTest::newRow("10 percent of 50")
            << int(ErrorBarType::Percentage) << int(ErrorBarDirection::Both) << 5.0 << 5.0;
        QTest::newRow("plus only") << int(ErrorBarType::Fixed) << int(ErrorBarDirection::Plus) << 0.0 << 2.0;
        QTest::newRow("minus only") << int(ErrorBarType::Fixed) << int(ErrorBarDirection::Minus) << 2.0
                                    << 0.0;
        QTest::newRow("custom sides")
            << int(ErrorBarType::Custom) << int(ErrorBarDirection::Both) << 1.0 << 3.0;
        // Values 50, 40, 60: sample deviation 10, standard error 10 / sqrt(3).
        QTest::newRow("standard deviation")
            << int(ErrorBarType::StandardDeviation) << int(ErrorBarDirection::Both) << 10.0 << 10.0;
        QTest::newRow("standard error") << int(ErrorBarType::StandardError) << int(ErrorBarDirection::Both)
                                        << 10 / std::sqrt(3.0) << 10 / std::sqrt(3.0);
    }
    void errorBarEnds()
    {
        QFETCH(int, type);
        QFETCH(int, direction);
        QFETCH(double, below);
        QFETCH(double, above);
        auto chart = numericChart(0, 4, 0, 100);
        auto s = std::make_shared<ErrorBarSeries>();
        s->data.x = {1, 2, 3};
        s->data.y = {50, 40, 60};
        s->type = ErrorBarType(type);
        s->direction = ErrorBarDirection(direction);
        // The meaning of this number depends on the type: 10 is a percentage, 2 a fixed length in
        // axis values, and the 1 left for the statistical types stands for one deviation or one
        // error.
        s->verticalErrorValue = type == int(ErrorBarType::Percentage) ? 10
                                : type == int(ErrorBarType::Fixed)    ? 2
                                                                      : 1;
        // Uneven sides for the custom row, 3 up and 1 down. They are set for the other rows too,
        // whose expected ends show that the values have no effect there.
        s->verticalPositiveErrorValue = 3;
        s->verticalNegativeErrorValue = 1;
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        const auto &y = g.axes[1].map;
        // Both ends start at the point itself, so a bar that reaches one way only leaves the other
        // end at 50, as an expected 0 requires.
        double top = y.toPixel(50), bottom = y.toPixel(50);
        int caps = 0;
        for (const auto &l : sg.lines) {
            if (l.pointIndex != 0)
                continue;
            if (l.role == LineRole::ErrorCap) {
                ++caps;
                // Caps lie across the bar, so they are checked for length and counted but do not
                // take part in finding the bar's ends.
                QVERIFY(near(l.line.length(), 10));
                continue;
            }
            // The lines may be stored in either direction, so both of their ends are compared.
            top = std::min({top, l.line.y1(), l.line.y2()});
            bottom = std::max({bottom, l.line.y1(), l.line.y2()});
        }
        QVERIFY2(std::abs(top - y.toPixel(50 + above)) < 0.01, qPrintable(QString::number(y.toValue(top))));
        QVERIFY(std::abs(bottom - y.toPixel(50 - below)) < 0.01);
        // A side without error gets no cap. The two comparisons add up as 0 or 1: two caps for
        // both ways, one for plus or minus only.
        QCOMPARE(caps, (below > 0) + (above > 0));
    }

    void errorBarsWidenTheAxis()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto s = std::make_shared<ErrorBarSeries>();
        s->data.x = {1, 2};
        s->data.y = {50, 52};
        s->verticalErrorValue = 30;
        chart.series = {s};
        const auto g = layout(chart);
        // The axis has to hold the ends of the bars, not just the points: 52 + 30 = 82 at the top
        // and 50 - 30 = 20 at the bottom.
        QVERIFY(g.axes[1].scale.maximum >= 82);
        QVERIFY(g.axes[1].scale.minimum <= 20);
    }

    void waterfallSums()
    {
        CartesianChartDescription chart;
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 200;
        auto s = std::make_shared<WaterfallSeries>();
        s->data.categories = {"Income", "Cost", "Sales", "Balance", "Tax", "Net"};
        // The points marked as sums have no value of their own; theirs comes from the points
        // before them.
        s->data.y = {100, -30, 50, kEmpty, -20, kEmpty};
        s->intermediateSums = {false, false, false, true, false, false};
        s->totalSums = {false, false, false, false, false, true};
        s->negativePointsColor = Qt::red;
        s->totalSumColor = Qt::blue;
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        const auto &y = g.axes[1].map;
        // Where each bar starts and ends. 100 rises from 0, -30 takes it down to 70 and 50 up to
        // 120; the intermediate sum stands on 0 and reaches 120; -20 goes on from 120 to 100, and
        // the total stands on 0 again. A sum does not reset the running total.
        const std::vector<std::pair<double, double>> bars{{0, 100}, {100, 70},  {70, 120},
                                                          {0, 120}, {120, 100}, {0, 100}};
        QCOMPARE(int(sg.segments.size()), 6);
        for (size_t k = 0; k < bars.size(); ++k) {
            const QRectF r = sg.segments[k].rect;
            // A falling bar starts at its higher end, so the ends are put in order before they are
            // compared with the rectangle's top and bottom.
            QVERIFY2(near(r.top(), y.toPixel(std::max(bars[k].first, bars[k].second))),
                     qPrintable(QString::number(k)));
            QVERIFY2(near(r.bottom(), y.toPixel(std::min(bars[k].first, bars[k].second))),
                     qPrintable(QString::number(k)));
        }
        // Tooltips show the running totals; colours by kind of bar.
        QCOMPARE(sg.pointValues, (std::vector<double>{100, 70, 120, 120, 100, 100}));
        QCOMPARE(sg.segments[1].color, QColor(Qt::red));
        QCOMPARE(sg.segments[5].color, QColor(Qt::blue));
        // An ordinary rising bar carries no colour of its own.
        QVERIFY(!sg.segments[0].color.isValid());
        // Connectors run level from each bar's total to the next bar.
        QCOMPARE(int(sg.lines.size()), 5);
        QVERIFY(near(sg.lines[0].line.y1(), y.toPixel(100)));
        QVERIFY(near(sg.lines[0].line.x1(), sg.segments[0].rect.right()));
        QVERIFY(near(sg.lines[0].line.x2(), sg.segments[1].rect.left()));
        // The third connector leaves the bar that ended at 120 and meets the top of the
        // intermediate sum at the same height.
        QVERIFY(near(sg.lines[2].line.y1(), y.toPixel(120)));
    }

    void waterfallLabelsShowOwnValues()
    {
        CartesianChartDescription chart;
        auto s = std::make_shared<WaterfallSeries>();
        s->data.categories = {"A", "B", "Total"};
        s->data.y = {100, -30, kEmpty};
        s->totalSums = {false, false, true};
        s->dataLabelSettings.isVisible = true;
        chart.series = {s};
        const auto g = layout(chart);
        QStringList texts;
        for (const auto &l : g.series[0].dataLabels)
            texts << l.text;
        // A label shows a bar's own change, -30, where the tooltip value would be the running
        // total of 70. A sum has no change of its own, so its label shows the total, 100 - 30 =
        // 70.
        QCOMPARE(texts, (QStringList{"100", "-30", "70"}));
    }

    void candleColoursAndBodies_data()
    {
        QTest::addColumn<bool>("solid");
        QTest::addColumn<QList<bool>>("bull");
        QTest::addColumn<QList<bool>>("hollow");
        // Points: 10 -> 12 (first), 11 -> 11.5 (up, below the previous close), 13 -> 12 (down, above it).
        QTest::newRow("hollow candles compare closes")
            << false << QList<bool>{true, false, true} << QList<bool>{true, true, false};
        // Solid candles take their colour from their own open and close: 12 over 10 and 11.5 over
        // 11 rise, 12 under 13 falls. None of them is hollow.
        QTest::newRow("solid candles compare open and close")
            << true << QList<bool>{true, true, false} << QList<bool>{false, false, false};
    }
    void candleColoursAndBodies()
    {
        QFETCH(bool, solid);
        QFETCH(QList<bool>, bull);
        QFETCH(QList<bool>, hollow);
        auto chart = numericChart(0, 4, 0, 20);
        auto s = std::make_shared<CandleSeries>();
        s->enableSolidCandles = solid;
        s->data.x = {1, 2, 3};
        s->data.y = {14, 12, 14}; // high
        s->data.low = {9, 10, 11};
        s->data.open = {10, 11, 13};
        s->data.close = {12, 11.5, 12};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        QCOMPARE(int(sg.segments.size()), 3);
        for (int k = 0; k < 3; ++k) {
            const auto &seg = sg.segments[size_t(k)];
            // Hollow candles compare with the previous close: 11.5 after 12 is bearish and 12
            // after 11.5 bullish. The first candle has no previous close and counts as rising
            // here, having closed above its open.
            QCOMPARE(seg.color, bull[k] ? s->bullColor : s->bearColor);
            // Hollowness depends on the candle's own direction instead: the first two close above
            // their open and are hollow, the third closes below it and is filled.
            QCOMPARE(seg.hollow, hollow[k]);
        }
        const auto &y = g.axes[1].map;
        QVERIFY(near(sg.segments[0].rect.top(), y.toPixel(12)));
        QVERIFY(near(sg.segments[0].rect.bottom(), y.toPixel(10)));
        // Wicks reach high and low.
        QVERIFY(near(lineOf(sg, 0, LineRole::HighLow, 0)->line.y1(), y.toPixel(14)));
        // The wick is stored in two pieces with the upper one first. The first starts at the high,
        // and the second ends at the low.
        QVERIFY(near(lineOf(sg, 0, LineRole::HighLow, 1)->line.y2(), y.toPixel(9)));
    }

    // A wick is as wide as the series width, but never wider than its body:
    // thousands of candles across a plot have bodies narrower than a pixel.
    void wicksAreNoWiderThanTheirBodies_data()
    {
        QTest::addColumn<double>("columnWidth");
        QTest::addColumn<double>("deviceScale");
        QTest::addColumn<int>("fewestColumns");
        QTest::addColumn<int>("mostColumns");
        QTest::newRow("wide bodies: the series width") << 0.7 << 1.0 << 6 << 7;
        QTest::newRow("hairline bodies: one pixel") << 0.002 << 1.0 << 1 << 2;
        // At scale 2 the wick must still be one device pixel wide; one logical pixel would cover
        // at least two columns and could touch three.
        QTest::newRow("hairline bodies: one device pixel") << 0.002 << 2.0 << 1 << 2;
    }

    void wicksAreNoWiderThanTheirBodies()
    {
        QFETCH(double, columnWidth);
        QFETCH(double, deviceScale);
        QFETCH(int, fewestColumns);
        QFETCH(int, mostColumns);
        auto chart = numericChart(0, 2, 0, 20);
        auto s = std::make_shared<CandleSeries>();
        s->width = 6;
        s->columnWidth = columnWidth;
        s->data.x = {1};
        s->data.y = {18};
        s->data.low = {2};
        // The body runs from 9 to 11 and the high is 18, so the probe at 15 crosses the upper wick
        // and misses the body.
        s->data.open = {9};
        s->data.close = {11};
        chart.series = {s};
        const auto g = layout(chart);
        QImage image((QSizeF(600, 400) * deviceScale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The layout stays in logical units and the painter enlarges it. A place in the image is
        // therefore the geometry's pixel times deviceScale.
        painter.scale(deviceScale, deviceScale);
        paintCartesianChart(painter, chart, g, ChartTheme::light(), false);
        painter.end();
        // Painted device columns in a row through the upper wick, near the candle.
        const QPointF wick = pixel(g, 1, 15) * deviceScale;
        int painted = 0;
        // The window of 25 columns is much wider than the 7 allowed, so a wick that is too wide is
        // noticed rather than cut off by the window.
        for (int x = int(wick.x()) - 12; x <= int(wick.x()) + 12; ++x)
            painted += image.pixelColor(x, int(wick.y())) != QColor(Qt::white) ? 1 : 0;
        QVERIFY2(painted >= fewestColumns && painted <= mostColumns, qPrintable(QString::number(painted)));
    }

    void financialPointOfEqualValuesStaysVisible()
    {
        auto chart = numericChart(0, 2, 0, 20);
        auto candle = std::make_shared<CandleSeries>();
        candle->data.x = {1};
        candle->data.y = {10};
        candle->data.low = {10};
        candle->data.open = {10};
        candle->data.close = {10};
        auto hilo = std::make_shared<HiloSeries>();
        hilo->data.x = {1};
        hilo->data.y = {10};
        hilo->data.low = {10};
        chart.series = {candle, hilo};
        const auto g = layout(chart);
        // Open and close are equal, so the body would have a height of zero and vanish. The layout
        // gives it at least 2 pixels.
        QVERIFY(g.series[0].segments.at(0).rect.height() >= 2);
        // High and low are equal too, and the same least length keeps the single line of the hilo
        // point visible.
        QVERIFY(g.series[1].lines.at(0).line.length() >= 2);
    }

    void hiloOpenCloseTicks()
    {
        auto chart = numericChart(0, 3, 0, 20);
        auto s = std::make_shared<HiloOpenCloseSeries>();
        s->data.x = {1, 2};
        s->data.y = {15, 15};
        s->data.low = {5, 5};
        s->data.open = {8, 10};
        s->data.close = {12, 10};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        const auto *open = lineOf(sg, 0, LineRole::Open);
        const auto *close = lineOf(sg, 0, LineRole::Close);
        // lineOf returns null when a tick is missing, so this has to come before the pointers are
        // used.
        QVERIFY(open && close);
        QVERIFY(open->line.x1() < open->line.x2());
        QVERIFY(near(open->line.x2(), g.axes[0].map.toPixel(1)));  // to the left of the stem
        QVERIFY(near(close->line.x1(), g.axes[0].map.toPixel(1))); // to the right
        QVERIFY(near(open->line.y1(), g.axes[1].map.toPixel(8)));
        // The first point closes at 12 above its open of 8, so it is rising.
        QCOMPARE(open->color, s->bullColor);
        // A close equal to the open counts as falling.
        QCOMPARE(lineOf(sg, 1, LineRole::Open)->color, s->bearColor);
    }

    void stackedAreasInGroupsPileSeparately()
    {
        CartesianChartDescription chart;
        QList<std::shared_ptr<AreaSeries>> list;
        for (const QString group : {"a", "a", "b"}) {
            auto s = std::make_shared<AreaSeries>();
            s->data.categories = {"X", "Y"};
            s->data.y = {10, 20};
            s->stacking = StackingMode::Stacked;
            // Series pile up only with those of the same group name.
            s->groupName = group;
            chart.series.push_back(s);
        }
        const auto g = layout(chart);
        // The second of group a stands on the first; group b on the base.
        QVERIFY(near(g.series[1].plottedY[1], 40));
        // A single pile for all three would put this at 60 instead of 20.
        QVERIFY(near(g.series[2].plottedY[1], 20));
    }

    void denseColumnsMergePerPixelColumn()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto s = std::make_shared<ColumnSeries>();
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            s->data.x.push_back(i);
            // One column in seven is tall. With more than 33 columns to a pixel, each full pixel
            // column holds at least four tall ones, so the merged column must show 100 wherever it
            // lies.
            s->data.y.push_back(i % 7 == 0 ? 100 : 10);
        }
        chart.series = {s};
        const auto g = layout(chart);
        const auto &sg = g.series[0];
        // After merging there is about one segment for each pixel column, with two to spare,
        // instead of 20,000.
        QVERIFY(sg.segments.size() <= size_t(g.plotArea.width()) + 2);
        // Every pixel column shows its tallest column, and a hit names it.
        for (const auto &seg : sg.segments) {
            // A merged segment keeps the index of the tallest point it stands for, so a hit leads
            // to a real data point.
            QCOMPARE(s->data.y[size_t(seg.pointIndex)], 100.0);
            QVERIFY(near(seg.rect.top(), g.axes[1].map.toPixel(100)));
        }
    }

    void columnSlotIsTheLeastGapOfUnsortedValues()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto a = std::make_shared<ColumnSeries>();
        // In data order the neighbours are 7 and 9 apart; sorted as 1, 3, 10 the least gap is 2.
        // Neither decides here, because the other series on the axis has values closer together.
        a->data.x = {3, 10, 1};
        a->data.y = {1, 1, 1};
        auto b = std::make_shared<ColumnSeries>();
        b->data.x = {5.5, 6};
        b->data.y = {1, 1};
        chart.series = {a, b};
        const auto g = layout(chart);
        // The map gives positions, so the expected width of 0.175 is measured below as the
        // distance between two mapped values.
        const auto &x = g.axes[0].map;
        // Least gap 0.5 (5.5 to 6): each of the two side-by-side columns takes 0.7 * 0.5 / 2.
        QVERIFY(near(g.series[0].segments[0].rect.width(), std::abs(x.toPixel(0.175) - x.toPixel(0))));
    }
};

// Supplies the program's main function, which sets up the application object and runs the class.
// The moc file is included below because a Q_OBJECT class defined in a source file needs its
// generated code in the same file, after the class.
QTEST_MAIN(TestSeriesKinds)
#include "test_series_kinds.moc"
