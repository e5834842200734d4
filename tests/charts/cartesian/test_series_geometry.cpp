/*
 * Runs Qt Test cases that check where chart points land in pixels, without drawing anything. Apart
 * from three cases that call the spline and line reduction functions directly, a case fills a
 * chart description with small hand-picked series, passes it to the layout and compares the
 * returned geometry with positions computed through the layout's own axis maps. Going through
 * those maps keeps the expectations free of fixed pixel numbers, so margins and label sizes can
 * change without breaking them. In the results, axes[0] is the x axis and axes[1] the y axis, and
 * series entries follow the order of chart.series.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_reduction.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/spline.h"
#include "support/test_case.h"

#include <QTest>

using namespace charts;

namespace {

// Returns a shared pointer so that a test can keep its own handle, put the series into a chart and
// still change it afterwards; the chart sees the change at the next layout. Categories and values
// pair up by index, so pass lists of the same length.
template <typename T>
std::shared_ptr<T> series(const QStringList &categories, const std::vector<double> &y, QString group = {})
{
    auto s = std::make_shared<T>();
    s->data.categories = categories;
    s->data.y = y;
    s->groupName = std::move(group);
    return s;
}

// Lays the chart out with default options except for the size. The result is returned by value, so
// a test can hold two layouts of one chart and compare them.
CartesianGeometry layout(const CartesianChartDescription &chart, QSizeF size = {600, 400})
{
    CartesianLayoutOptions o;
    o.size = size;
    return layoutCartesianChart(chart, o);
}

// Three categories, so tests that use this list pass three values per series.
const QStringList kCats{"A", "B", "C"};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as test functions, so a
// new case needs only a new slot here. A slot whose name ends in _data is not a test itself but
// supplies the rows for the slot of the same name without that ending.
class TestSeriesGeometry : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void columnsSideBySide()
    {
        CartesianChartDescription chart;
        chart.series = {series<ColumnSeries>(kCats, {10, 20, 30}), series<ColumnSeries>(kCats, {5, 15, 25})};
        const auto g = layout(chart);
        const auto &a = g.series[0].segments;
        const auto &b = g.series[1].segments;
        QCOMPARE(int(a.size()), 3);
        const AxisGeometry &x = g.axes[0];
        // The distance between two neighbouring category centres is the slot width; abs keeps it
        // positive whichever way the axis runs.
        const double slot = std::abs(x.map.toPixel(1) - x.map.toPixel(0));
        for (int i = 0; i < 3; ++i) {
            // Each takes half of 0.7 of the slot; the first left of the category centre.
            QVERIFY(qAbs(a[i].rect.width() - slot * 0.35) < 0.01);
            // No gap is expected at the default spacing: the first column ends where the second
            // begins, which is also the category centre.
            QVERIFY(qAbs(a[i].rect.right() - b[i].rect.left()) < 0.01);
            QVERIFY(qAbs(a[i].rect.right() - x.map.toPixel(i)) < 0.01);
            // Both stand on the base line.
            QVERIFY(qAbs(a[i].rect.bottom() - g.axes[1].map.toPixel(0)) < 0.01);
        }
        QVERIFY(a[2].rect.height() > a[1].rect.height());
        QVERIFY(qAbs(a[1].rect.top() - g.axes[1].map.toPixel(20)) < 0.01);
    }

    void columnWidthAndSpacing()
    {
        CartesianChartDescription chart;
        auto a = series<ColumnSeries>(kCats, {1, 2, 3});
        auto b = series<ColumnSeries>(kCats, {1, 2, 3});
        // The braces copy the shared pointers, not the series, so the settings still reach a and
        // b.
        for (auto &s : {a, b}) {
            s->columnWidth = 0.8;
            s->spacing = 0.2;
        }
        chart.series = {a, b};
        const auto g = layout(chart);
        const double slot = std::abs(g.axes[0].map.toPixel(1) - g.axes[0].map.toPixel(0));
        // Two columns share 0.8 of the slot, 0.4 each. Spacing then takes 0.2 of that share,
        // leaving a drawn width of 0.32 of the slot and a gap of 0.08 between neighbours.
        const double each = slot * 0.8 / 2;
        QVERIFY(qAbs(g.series[0].segments[0].rect.width() - each * 0.8) < 0.01);
        const double gap = g.series[1].segments[0].rect.left() - g.series[0].segments[0].rect.right();
        QVERIFY(qAbs(gap - each * 0.2) < 0.01);
    }

    void stackedColumnsNegativeGoDown()
    {
        CartesianChartDescription chart;
        // The totals per category are 15, -15 and 30, which the checks on the stack edges and on
        // the axis range rely on.
        auto a = series<ColumnSeries>(kCats, {10, -5, 20});
        auto b = series<ColumnSeries>(kCats, {5, -10, 10});
        a->stacking = b->stacking = StackingMode::Stacked;
        chart.series = {a, b};
        const auto g = layout(chart);
        const AxisMap &y = g.axes[1].map;
        const auto &sa = g.series[0].segments;
        const auto &sb = g.series[1].segments;
        // One stack per category: same horizontal extent, b on top of a.
        QCOMPARE(sa[0].rect.left(), sb[0].rect.left());
        QVERIFY(qAbs(sb[0].rect.bottom() - y.toPixel(10)) < 0.01);
        QVERIFY(qAbs(sb[0].rect.top() - y.toPixel(15)) < 0.01);
        // Negative values pile downwards from 0.
        QVERIFY(qAbs(sa[1].rect.top() - y.toPixel(0)) < 0.01);
        // Pixel y grows downwards, so the top of a negative column is its end nearer to zero: b
        // starts at -5, where a stopped, and reaches down to -15.
        QVERIFY(qAbs(sb[1].rect.top() - y.toPixel(-5)) < 0.01);
        QVERIFY(qAbs(sb[1].rect.bottom() - y.toPixel(-15)) < 0.01);
        // The axis reaches the stack totals.
        QVERIFY(g.axes[1].scale.maximum >= 30);
        QVERIFY(g.axes[1].scale.minimum <= -15);
    }

    // Series with the same group name pile up in one stack, while different names get stacks next
    // to each other. The values 1 + 2 in the first group and 3 in the second make both stacks
    // equally high, so their tops must meet at 3.
    void groupedStacksSideBySide()
    {
        CartesianChartDescription chart;
        auto a1 = series<ColumnSeries>(kCats, {1, 1, 1}, "Group A");
        auto a2 = series<ColumnSeries>(kCats, {2, 2, 2}, "Group A");
        auto b1 = series<ColumnSeries>(kCats, {3, 3, 3}, "Group B");
        for (auto &s : {a1, a2, b1})
            s->stacking = StackingMode::Stacked;
        chart.series = {a1, a2, b1};
        const auto g = layout(chart);
        QCOMPARE(g.series[0].segments[0].rect.left(), g.series[1].segments[0].rect.left());
        QVERIFY(qAbs(g.series[1].segments[0].rect.right() - g.series[2].segments[0].rect.left()) < 0.01);
        const AxisMap &y = g.axes[1].map;
        QVERIFY(qAbs(g.series[1].segments[0].rect.top() - y.toPixel(3)) < 0.01);
        QVERIFY(qAbs(g.series[2].segments[0].rect.top() - y.toPixel(3)) < 0.01);
    }

    void hundredPercentStacksFillTheAxis()
    {
        CartesianChartDescription chart;
        // Shares of the category total: 1 of 4 is 25 %, 30 of 40 is 75 % and 5 of 10 is 50 %. The
        // second series fills the rest, so its top is at 100 in all three categories despite the
        // different totals.
        auto a = series<ColumnSeries>(kCats, {1, 30, 5});
        auto b = series<ColumnSeries>(kCats, {3, 10, 5});
        a->stacking = b->stacking = StackingMode::Stacked100;
        chart.series = {a, b};
        const auto g = layout(chart);
        const AxisMap &y = g.axes[1].map;
        QCOMPARE(g.axes[1].scale.maximum, 100.0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(qAbs(g.series[1].segments[i].rect.top() - y.toPixel(100)) < 0.01);
        QVERIFY(qAbs(g.series[0].segments[0].rect.top() - y.toPixel(25)) < 0.01);
        QVERIFY(qAbs(g.series[0].segments[1].rect.top() - y.toPixel(75)) < 0.01);
    }

    void barsRunHorizontally()
    {
        CartesianChartDescription chart;
        chart.series = {series<BarSeries>(kCats, {10, 20, 30})};
        const auto g = layout(chart);
        QVERIFY(g.transposed);
        // Transposing swaps the directions but not the indices: axes[0] still holds the
        // categories, now running vertically, and axes[1] the values.
        QVERIFY(g.axes[0].vertical);
        QVERIFY(!g.axes[1].vertical);
        const auto &s = g.series[0].segments;
        QVERIFY(s[2].rect.width() > s[0].rect.width());
        QVERIFY(qAbs(s[0].rect.left() - g.axes[1].map.toPixel(0)) < 0.01);
        // The first category at the bottom.
        QVERIFY(s[0].rect.center().y() > s[2].rect.center().y());
    }

    void emptyPointsLeaveGaps()
    {
        CartesianChartDescription chart;
        const QStringList cats{"a", "b", "c", "d", "e"};
        chart.series = {series<LineSeries>(cats, {1, 2, kEmpty, 4, 5}),
                        series<ColumnSeries>(cats, {1, kEmpty, 3, 4, 5}),
                        series<AreaSeries>(cats, {1, 2, kEmpty, 4, 5}),
                        series<SplineSeries>(cats, {kEmpty, 2, 3, kEmpty, 5})};
        const auto g = layout(chart);
        // The gap at index 2 splits the line into the points 1, 2 and 4, 5.
        QCOMPARE(int(g.series[0].polylines.size()), 2);
        QCOMPARE(g.series[0].polylines[0].size(), 2);
        QCOMPARE(g.series[0].polylines[1].size(), 2);
        QCOMPARE(int(g.series[1].segments.size()), 4);
        // Segments keep the index of their source point, so leaving one out must not renumber
        // those after it.
        QVERIFY(std::none_of(g.series[1].segments.begin(), g.series[1].segments.end(),
                             [](const auto &s) { return s.pointIndex == 1; }));
        QCOMPARE(int(g.series[2].paths.size()), 2);
        // A lone point makes a run of its own.
        QCOMPARE(int(g.series[3].paths.size()), 2);
        QCOMPARE(int(g.series[3].segments.size()), 3);
    }

    // An interval between two points has two control points, listed interval by interval, so three
    // points give four.
    void naturalSplineControlPoints()
    {
        // Through (0,0), (1,1), (2,0): second derivative -3 at the middle, 0 at the ends.
        const auto cp = charts::naturalSplineControlPoints({0, 1, 2}, {0, 1, 0});
        // On the first interval the chord slope is 1 and the bend of -3 at the middle raises the
        // starting slope to 1.5. A third of the way along, that gives the height 0.5; the flat
        // tangent at the middle gives 1.0.
        QCOMPARE(int(cp.size()), 4);
        const std::vector<QPointF> expected{{1.0 / 3, 0.5}, {2.0 / 3, 1.0}, {4.0 / 3, 1.0}, {5.0 / 3, 0.5}};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(qAbs(cp[i].x() - expected[i].x()) < 1e-9, qPrintable(QString::number(i)));
            QVERIFY2(qAbs(cp[i].y() - expected[i].y()) < 1e-9, qPrintable(QString::number(cp[i].y())));
        }
        // Straight data stays straight.
        const auto line = charts::naturalSplineControlPoints({0, 1, 2, 3}, {0, 2, 4, 6});
        // All points lie on y = 2x, so the control points must too, or the curve would bulge.
        for (const auto &p : line)
            QVERIFY(qAbs(p.y() - 2 * p.x()) < 1e-9);
    }

    void cardinalTension()
    {
        const auto cp = charts::cardinalSplineControlPoints({0, 1, 2}, {0, 1, 0}, 0.5);
        // Catmull-Rom: the middle tangent is flat, the end ones one-sided.
        QVERIFY(qAbs(cp[1].y() - 1.0) < 1e-9);
        // The end slope is that of the chord, 1, so a third of the interval rises by 1/3.
        QVERIFY(qAbs(cp[0].y() - 1.0 / 3) < 1e-9);
        // Zero tension removes the tangents, so the control point stays at the height of its data
        // point.
        const auto flat = charts::cardinalSplineControlPoints({0, 1, 2}, {0, 1, 0}, 0);
        QVERIFY(qAbs(flat[0].y()) < 1e-9);
    }

    // Feeds 100000 points into 500 pixels, about 200 per pixel column, and expects at most four to
    // be kept per column. The bound uses 501 because positions 0 to 500 include both ends.
    void denseLineIsReducedPerPixelColumn()
    {
        const int n = 100000;
        std::vector<double> x(n), y(n);
        for (int i = 0; i < n; ++i) {
            x[i] = i;
            // Odd indices go up and even ones down, growing over each thousand points. The largest
            // value is therefore 999 and the smallest -998, as 999 is odd and 998 even.
            y[i] = (i % 2 ? 1.0 : -1.0) * (i % 1000);
        }
        AxisMap xm{0, 500, 0, double(n - 1)};
        AxisMap ym{400, 0, -1000, 1000};
        const auto runs = buildLineRuns(x, y, xm, ym, false, true, 500);
        QVERIFY(runs.reduced);
        QCOMPARE(int(runs.runs.size()), 1);
        QVERIFY(runs.runs[0].size() <= 4 * 501);
        // Extremes survive the reduction.
        double top = 1e9, bottom = -1e9;
        // Smaller pixel values lie higher, so the minimum finds the top of the line and the
        // maximum its bottom.
        for (const auto &p : runs.runs[0]) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        QVERIFY(qAbs(top - ym.toPixel(999)) < 1e-6);
        QVERIFY(qAbs(bottom - ym.toPixel(-998)) < 1e-6);
        // Unsorted data is drawn point by point.
        std::swap(x[0], x[1]);
        // Differs from the first call in both the order of the x values and the sixth argument;
        // the point count is unchanged, so density alone must not trigger the reduction.
        QVERIFY(!buildLineRuns(x, y, xm, ym, false, false, 500).reduced);
    }

    void hiddenSeriesLeaveTheLayout()
    {
        CartesianChartDescription chart;
        auto a = series<ColumnSeries>(kCats, {10, 20, 30});
        auto b = series<ColumnSeries>(kCats, {50, 60, 70});
        chart.series = {a, b};
        const auto both = layout(chart);
        b->isVisible = false;
        const auto one = layout(chart);
        // A hidden series keeps its entry, so indices still match chart.series, but the entry has
        // no segments.
        QVERIFY(!one.series[1].visible);
        QVERIFY(one.series[1].segments.empty());
        // The remaining series takes the whole group width and the axis shrinks.
        QVERIFY(one.series[0].segments[0].rect.width() > both.series[0].segments[0].rect.width() * 1.9);
        // With the values up to 70 gone, the largest one left is 30.
        QVERIFY(one.axes[1].scale.maximum < both.axes[1].scale.maximum);
    }

    void numericAndDateXAxes()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto line = std::make_shared<LineSeries>();
        // The x values are deliberately out of order and the last point has no y value. It yields
        // no segment, and the axis runs exactly from 1 to 4 without padding.
        line->data.setPoints({{QVariant(1.0), 5}, {QVariant(4.0), 7}, {QVariant(2.0), std::nullopt}});
        chart.series = {line};
        auto g = layout(chart);
        QCOMPARE(g.axes[0].scale.minimum, 1.0);
        QCOMPARE(g.axes[0].scale.maximum, 4.0);
        QCOMPARE(int(g.series[0].segments.size()), 2);

        chart.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        // Replaces the earlier points, which have to match the new axis kind. The dates span ten
        // days, for which day intervals are expected.
        line->data.setPoints({{QVariant(QDate(2024, 1, 1)), 1}, {QVariant(QDate(2024, 1, 11)), 2}});
        g = layout(chart);
        QCOMPARE(g.axes[0].scale.intervalType, DateTimeIntervalType::Days);
        QVERIFY(g.series[0].segments[1].position.x() > g.series[0].segments[0].position.x());
    }

    // Qt Test runs the test below once per row, and the row name appears in the output when one
    // fails. A new kind needs both a row here and a branch there, because unmatched text falls
    // into the range area case.
    void splineCurvesStayInsideTheValueRange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("spline") << QStringLiteral("spline");
        QTest::newRow("spline area") << QStringLiteral("spline area");
        QTest::newRow("cardinal spline area") << QStringLiteral("cardinal");
        QTest::newRow("spline range area") << QStringLiteral("range");
    }

    void splineCurvesStayInsideTheValueRange()
    {
        // The curve through 0, 10, 10, 0 rises above 10 between the two tens, and
        // the range area's low edge dips below 0: the axis takes both in instead
        // of cutting the curve flat at the plot's edge.
        QFETCH(QString, kind);
        const QStringList cats{"a", "b", "c", "d", "e", "f"};
        const std::vector<double> y{0, 10, 10, 0, 0, 10};
        std::shared_ptr<CartesianSeries> s;
        if (kind == QLatin1String("spline")) {
            s = series<SplineSeries>(cats, y);
        } else if (kind == QLatin1String("spline area")) {
            s = series<SplineAreaSeries>(cats, y);
        } else if (kind == QLatin1String("cardinal")) {
            auto area = series<SplineAreaSeries>(cats, y);
            area->splineType = SplineType::Cardinal;
            area->cardinalSplineTension = 1;
            s = area;
        } else {
            auto range = series<SplineRangeAreaSeries>(cats, {20, 30, 30, 20, 20, 30});
            // The low edge reuses the values of the other kinds, so its dip between the two zeros
            // goes below the smallest value, while the high edge runs 20 above it.
            range->data.low = y;
            s = range;
        }
        CartesianChartDescription chart;
        chart.series = {s};
        const auto g = layout(chart);
        // Starts as a null rectangle, which Qt ignores when uniting, so the result covers just the
        // curves. Fills and outlines are both included, since either could leave the plot.
        QRectF reach;
        for (const auto &path : g.series[0].paths)
            reach |= path.boundingRect();
        for (const auto &path : g.series[0].outlines)
            reach |= path.boundingRect();
        // Without any curve the limits below would say nothing about overshoot.
        QVERIFY(!reach.isEmpty());
        QVERIFY2(
            reach.top() >= g.plotArea.top() - 0.5,
            qPrintable(QStringLiteral("curve top %1, plot top %2").arg(reach.top()).arg(g.plotArea.top())));
        QVERIFY2(reach.bottom() <= g.plotArea.bottom() + 0.5,
                 qPrintable(QStringLiteral("curve bottom %1, plot bottom %2")
                                .arg(reach.bottom())
                                .arg(g.plotArea.bottom())));
    }

    void logarithmicAxisLeavesOutNonPositiveValues()
    {
        CartesianChartDescription chart;
        chart.primaryYAxis.kind = AxisKind::Logarithmic;
        // Zero and -4 have no logarithm. They must neither stretch the axis, which spans 10 to
        // 1000, nor be bridged by the line, so the two remaining points form separate runs.
        chart.series = {series<LineSeries>({"a", "b", "c", "d"}, {10, 0, -4, 1000})};
        const auto g = layout(chart);
        QCOMPARE(g.axes[1].scale.minimum, 10.0);
        QCOMPARE(g.axes[1].scale.maximum, 1000.0);
        QCOMPARE(int(g.series[0].segments.size()), 2);
        QCOMPARE(int(g.series[0].polylines.size()), 2);
        // Both points sit on the axis limits and so on the plot's edge; the extra pixel absorbs
        // rounding.
        for (const auto &run : g.series[0].polylines) {
            for (const auto &p : run)
                QVERIFY(g.plotArea.adjusted(-1, -1, 1, 1).contains(p));
        }
    }

    void coloursFromPointPaletteAndSeries()
    {
        CartesianChartDescription chart;
        auto a = series<ColumnSeries>(kCats, {1, 2, 3});
        auto b = series<ColumnSeries>(kCats, {1, 2, 3});
        auto c = series<ColumnSeries>(kCats, {1, 2, 3});
        b->color = Qt::green;
        // The list may be shorter than the data, and an invalid colour means that the point has
        // none of its own. Such a segment stays invalid instead of receiving a copy of the series
        // colour.
        c->data.pointColors = {QColor(), Qt::black};
        chart.series = {a, b, c};
        CartesianLayoutOptions o;
        o.size = {600, 400};
        const auto g = layoutCartesianChart(chart, o);
        QCOMPARE(g.series[0].color, QColor::fromRgba(0xFF4B87B9)); // palette, in order
        QCOMPARE(g.series[1].color, QColor(Qt::green));
        QCOMPARE(g.series[2].color, QColor::fromRgba(0xFFF67280));
        QVERIFY(!g.series[2].segments[0].color.isValid());
        QCOMPARE(g.series[2].segments[1].color, QColor(Qt::black));
    }

    void transposedColumnsRunSideways()
    {
        CartesianChartDescription chart;
        // Columns turn sideways with this flag and bars turn upright, so the layout is transposed
        // when exactly one of the two applies.
        chart.isTransposed = true;
        chart.series = {series<ColumnSeries>(kCats, {10, 20, 30})};
        const auto g = layout(chart);
        QVERIFY(g.transposed);
        QVERIFY(g.axes[0].vertical);
        QVERIFY(g.series[0].segments[2].rect.width() > g.series[0].segments[0].rect.width());
        // Bars in a transposed chart stand upright again.
        chart.series = {series<BarSeries>(kCats, {10, 20, 30})};
        QVERIFY(!layout(chart).transposed);
    }

    void categoriesJoinAcrossSeries()
    {
        CartesianChartDescription chart;
        // The joined axis has a, b and c. "b" is the second point of one series and the first of
        // the other, so columns are placed by category name, not by point index.
        chart.series = {series<ColumnSeries>({"a", "b"}, {1, 2}), series<ColumnSeries>({"b", "c"}, {3, 4})};
        const auto g = layout(chart);
        QCOMPARE(int(g.axes[0].scale.labels.size()), 3);
        // "b" of both series shares one slot.
        QVERIFY(qAbs(g.series[0].segments[1].rect.right() - g.series[1].segments[0].rect.left()) < 0.01);
    }
};

// Supplies main and runs the class. The generated moc code is included after it because a class
// with Q_OBJECT declared in a source file needs its meta-object code compiled here, where the
// class is already defined.
QTEST_MAIN(TestSeriesGeometry)
#include "test_series_geometry.moc"
