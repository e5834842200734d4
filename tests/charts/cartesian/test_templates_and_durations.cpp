/*
 * Checks the timing of entrance animations and the painting hooks of data labels and tooltips. The
 * timing tests call the layout functions directly with a chosen time, so no clock or event loop is
 * involved; an unanimated layout of the same chart serves as the reference. The builder tests
 * install a callback, paint into an image as large as the layout, and compare both what the
 * callback received and the resulting pixels.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/data_labels.h"
#include "charts/cartesian/line_series.h"
#include "charts/core/chart_theme.h"
#include "charts/core/tooltip_behavior.h"
#include "support/test_case.h"

#include <QPainter>
#include <QTest>

using namespace charts;

namespace {

// The categories are fixed at three, so callers pass three values to give each category one.
std::shared_ptr<ColumnSeries> columns(std::vector<double> y)
{
    auto s = std::make_shared<ColumnSeries>();
    s->data.categories = {"A", "B", "C"};
    s->data.y = std::move(y);
    return s;
}

} // namespace

class TestTemplatesAndDurations : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Each series eases over its own duration inside the chart's time (the longest
    // series' duration).
    void seriesProgressFollowsItsOwnDuration_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<double>("time"); // of the chart's 4,500 ms
        QTest::addColumn<double>("expected");
        QTest::newRow("longest, start") << 4500 << 0.0 << 0.0;
        // The expected values follow a cubic ease-out, 1 - (1 - t)^3, with t the share of the
        // series' own duration. At 1.5 s of 4.5 s, t is 1/3, which leaves (2/3)^3 = 8/27 to go.
        QTest::newRow("longest, at 1.5 s") << 4500 << 1.0 / 3 << 1 - 8.0 / 27;
        QTest::newRow("longest, at 3 s") << 4500 << 2.0 / 3 << 1 - 1.0 / 27;
        // The time is a share of the chart's 4,500 ms: 1/4.5 of it is 1,000 ms, half of this
        // series' 2,000 ms, so progress is 1 - 0.5^3 = 0.875.
        QTest::newRow("shorter, at 1 s: half its time") << 2000 << 1.0 / 4.5 << 0.875;
        QTest::newRow("shorter, at 0.5 s") << 2000 << 0.5 / 4.5 << 1 - 27.0 / 64;
        QTest::newRow("shorter, done at 2 s") << 2000 << 2.0 / 4.5 << 1.0;
        // Past its own duration a series stays at 1 while the chart's animation runs on.
        QTest::newRow("shorter, at 3 s") << 2000 << 2.0 / 3 << 1.0;
        // A zero duration counts as finished at once, so it can't be used as a plain divisor.
        QTest::newRow("no animation") << 0 << 0.1 << 1.0;
    }
    void seriesProgressFollowsItsOwnDuration()
    {
        QFETCH(int, duration);
        QFETCH(double, time);
        QFETCH(double, expected);
        CartesianChartDescription chart;
        auto longest = columns({1, 2, 3});
        // Pins the chart's total at 4,500 ms whatever duration the row gives the other series.
        longest->animationDuration = 4500;
        auto other = columns({1, 2, 3});
        other->animationDuration = duration;
        chart.series = {longest, other};
        const double progress = seriesProgress(chart, *other, time);
        QVERIFY2(std::abs(progress - expected) < 1e-9, qPrintable(QString::number(progress)));
    }

    void entranceGrowsEachSeriesByItsOwnProgress()
    {
        CartesianChartDescription chart;
        auto bars = columns({10, 20, 30});
        bars->animationDuration = 2000;
        auto line = std::make_shared<LineSeries>();
        line->data.categories = {"A", "B", "C"};
        line->data.y = {5, 15, 25};
        line->animationDuration = 4500;
        chart.series = {bars, line};
        CartesianLayoutOptions o;
        o.size = {400, 300};
        // Laid out before the entrance options are set, so it holds the final positions to compare
        // with.
        const CartesianGeometry finished = layoutCartesianChart(chart, o);
        o.entrance = true;
        // At 3,000 ms the bars are past their 2,000 ms and must match the final rectangles
        // exactly. The line is at 2/3 of its time, so its reveal still lacks 1/27 of the way.
        o.animationTime = 3000.0 / 4500;
        const CartesianGeometry at3s = layoutCartesianChart(chart, o);
        for (size_t i = 0; i < 3; ++i)
            QCOMPARE(at3s.series[0].segments[i].rect, finished.series[0].segments[i].rect);
        // The line, two thirds through its time, is still on its way to its last point.
        const double last = finished.series[1].segments.back().position.x();
        QVERIFY2(at3s.series[1].clip.right() < last - 1,
                 qPrintable(QStringLiteral("drawn to %1, the last point at %2")
                                .arg(at3s.series[1].clip.right())
                                .arg(last)));
    }

    // An entering line is revealed from its first point towards its last, in
    // whichever direction its x axis runs, and reaches the last as its time ends.
    void lineRevealRunsFromTheFirstPointToTheLast_data()
    {
        QTest::addColumn<bool>("transposed");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("inversed");
        QTest::newRow("across") << false << false << false;
        QTest::newRow("across, right to left") << false << true << false;
        QTest::newRow("across, inversed") << false << false << true;
        QTest::newRow("upright") << true << false << false;
        QTest::newRow("upright, inversed") << true << false << true;
    }
    void lineRevealRunsFromTheFirstPointToTheLast()
    {
        QFETCH(bool, transposed);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, inversed);
        CartesianChartDescription chart;
        chart.isTransposed = transposed;
        chart.primaryXAxis.isInversed = inversed;
        auto line = std::make_shared<LineSeries>();
        line->data.categories = {"A", "B", "C", "D"};
        line->data.y = {5, 15, 25, 10};
        line->animationDuration = 1000;
        chart.series = {line};
        CartesianLayoutOptions o;
        o.size = {400, 300};
        o.rightToLeft = rightToLeft;
        const CartesianGeometry finished = layoutCartesianChart(chart, o);
        // Picks the pixel coordinate the x axis runs along: vertical when the chart is transposed,
        // horizontal otherwise.
        const auto along = [transposed](QPointF p) { return transposed ? p.y() : p.x(); };
        const double first = along(finished.series[0].segments.front().position);
        const double last = along(finished.series[0].segments.back().position);
        // Keeps the test meaningful: with the two ends close together, the half-pixel tolerance
        // below could hide a wrong edge.
        QVERIFY(std::abs(last - first) > 100);
        o.entrance = true;
        for (const double time : {0.0, 0.25, 0.5, 0.9}) {
            o.animationTime = time;
            const QRectF clip = layoutCartesianChart(chart, o).series[0].clip;
            // The edge that moves is the one on the last point's side; the first
            // point is always inside.
            const double lo = transposed ? clip.top() : clip.left();
            const double hi = transposed ? clip.bottom() : clip.right();
            // The direction is taken from the finished positions, not from the flags. If the last
            // point has the larger coordinate the high edge advances, otherwise the low one does.
            const double edge = last > first ? hi : lo;
            // With the first point at 50 and the last at 350, half the time gives 50 + 300 * 0.875
            // = 312.5.
            const double expected = first + (last - first) * (1 - std::pow(1 - time, 3));
            QVERIFY2(std::abs(edge - expected) < 0.5,
                     qPrintable(QStringLiteral("at %1: edge %2, not %3").arg(time).arg(edge).arg(expected)));
            QVERIFY(lo <= first && first <= hi);
        }
        // At the end the clip must equal that of the unanimated layout, not merely reach the last
        // point.
        o.animationTime = 1;
        QCOMPARE(layoutCartesianChart(chart, o).series[0].clip, finished.series[0].clip);
    }

    void labelBuilderDrawsEachLabelInItsBox()
    {
        CartesianChartDescription chart;
        auto s = columns({10, 20, 30});
        s->dataLabelSettings.isVisible = true;
        s->dataLabelSettings.builderSize = QSizeF(40, 30);
        std::vector<std::pair<int, double>> drawn;
        // The lambda refers to the local vector, so it may run only while this function does. A
        // failed QCOMPARE inside it returns from the lambda alone; the label is then not recorded,
        // and the comparison of drawn fails too.
        s->dataLabelSettings.builder = [&drawn](QPainter &p, const QRectF &box,
                                                const DataLabelRenderArgs &args) {
            QCOMPARE(box.size(), QSizeF(40, 30));
            p.fillRect(box, Qt::red);
            drawn.push_back({args.pointIndex, args.value});
        };
        chart.series = {s};
        CartesianLayoutOptions o;
        o.size = {400, 300};
        const CartesianGeometry g = layoutCartesianChart(chart, o);
        QCOMPARE(int(g.series[0].dataLabels.size()), 3);
        for (const DataLabelGeometry &label : g.series[0].dataLabels)
            QCOMPARE(label.rect.size(), QSizeF(40, 30));
        // The image matches the layout size, so label rectangles can be used as pixel positions.
        // The white fill makes the builder's red stand out.
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintDataLabels(painter, *s, g.series[0], ChartTheme{});
        painter.end();
        QCOMPARE(drawn, (std::vector<std::pair<int, double>>{{0, 10}, {1, 20}, {2, 30}}));
        QCOMPARE(image.pixelColor(g.series[0].dataLabels[1].rect.center().toPoint()), QColor(Qt::red));
    }

    void tooltipBuilderFillsTheBubble()
    {
        CartesianChart chart;
        chart.resize(400, 300);
        chart.setAnimationsEnabled(false);
        CartesianChartDescription d;
        d.series = {columns({10, 20, 30})};
        chart.setDescription(d);
        auto tooltip = std::make_shared<TooltipBehavior>();
        // Without an animation the bubble can be painted and measured right after showAt.
        tooltip->animationDuration = 0;
        tooltip->builderSize = QSizeF(70, 40);
        tooltip->color = QColor::fromRgba(0xFFBDBDBD);
        // Starts at an index no point has, so the test fails if the builder is never called.
        int shownPoint = -1;
        tooltip->builder = [&shownPoint](QPainter &p, const QRectF &box, const TooltipRenderArgs &args) {
            shownPoint = args.pointIndex;
            // The inset of 10 turns a 70 by 40 box into a 50 by 20 blue core and leaves a border
            // in the tooltip's own colour.
            p.fillRect(box.adjusted(10, 10, -10, -10), Qt::blue);
        };
        chart.addBehavior(tooltip);
        const QRectF column = chart.chartGeometry().series[0].segments[2].rect;
        QVERIFY(tooltip->showAt(chart, column.center()));
        QCOMPARE(tooltip->bubbleRect().size(), QSizeF(70, 40));
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        tooltip->paintOverlay(painter, chart);
        painter.end();
        QCOMPARE(shownPoint, 2);
        const QRectF bubble = tooltip->bubbleRect();
        QCOMPARE(image.pixelColor(bubble.center().toPoint()), QColor(Qt::blue));
        // A spot 5 from the left edge at mid-height falls inside the 10-wide border, so it must
        // show the bubble colour and not the builder's blue.
        QCOMPARE(image.pixelColor((bubble.topLeft() + QPointF(5, 20)).toPoint()),
                 QColor::fromRgba(0xFFBDBDBD));
    }
};

QTEST_MAIN(TestTemplatesAndDurations)
#include "test_templates_and_durations.moc"
