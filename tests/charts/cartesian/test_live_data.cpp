#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_controller.h"
#include "charts/cartesian/zoom_pan_behavior.h"

#include <QTest>

using namespace charts;

namespace {

std::vector<ChartPoint> pointsFrom(int first, int count)
{
    std::vector<ChartPoint> points;
    for (int i = first; i < first + count; ++i)
        points.push_back({QVariant(i), double(i * 10)});
    return points;
}

CartesianChartDescription lineOf(const std::vector<ChartPoint> &points)
{
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    d.primaryXAxis.rangePadding = RangePadding::None;
    auto line = std::make_shared<LineSeries>();
    line->data.setPoints(points);
    d.series.push_back(line);
    return d;
}

void prepare(CartesianChart &chart, const std::vector<ChartPoint> &points)
{
    chart.setAnimationsEnabled(false);
    chart.resize(500, 300);
    chart.setDescription(lineOf(points));
}

} // namespace

class TestLiveData : public QObject {
    Q_OBJECT
private slots:
    void incrementalChangesLeaveExactlyTheList_data()
    {
        QTest::addColumn<int>("removeFront");
        QTest::addColumn<int>("addBack");
        QTest::addColumn<bool>("updateMiddle");
        QTest::addColumn<bool>("honestIndexes");
        QTest::newRow("add one") << 0 << 1 << false << true;
        QTest::newRow("remove one, add one, update one") << 1 << 1 << true << true;
        QTest::newRow("remove three") << 3 << 0 << false << true;
        QTest::newRow("indexes that do not add up") << 2 << 1 << false << false;
    }
    void incrementalChangesLeaveExactlyTheList()
    {
        QFETCH(int, removeFront);
        QFETCH(int, addBack);
        QFETCH(bool, updateMiddle);
        QFETCH(bool, honestIndexes);
        std::vector<ChartPoint> points = pointsFrom(0, 5);
        CartesianChart chart;
        prepare(chart, points);
        std::vector<int> removed, added, updated;
        for (int i = 0; i < removeFront; ++i)
            removed.push_back(i);
        points.erase(points.begin(), points.begin() + removeFront);
        for (int i = 0; i < addBack; ++i) {
            points.push_back({QVariant(100 + i), 7.0});
            added.push_back(int(points.size()) - 1);
        }
        if (updateMiddle) {
            points[1].y = -1;
            updated.push_back(1);
        }
        if (!honestIndexes)
            removed.pop_back(); // says one removal fewer than made
        SeriesController controller(&chart, 0);
        QVERIFY(controller.updateDataSource(points, added, removed, updated));
        const SeriesData &d = chart.description().series[0]->data;
        QCOMPARE(d.size(), int(points.size()));
        for (int i = 0; i < d.size(); ++i) {
            QCOMPARE(d.x[i], points[i].x.toDouble());
            QCOMPARE(d.y[i], *points[i].y);
        }
        QCOMPARE(chart.chartGeometry().series[0].segments.size(), points.size());
    }

    void controllerOfAGoneChartDoesNothing()
    {
        auto *chart = new CartesianChart;
        prepare(*chart, pointsFrom(0, 3));
        SeriesController controller(chart, 0);
        SeriesController wrongSeries(chart, 4);
        QVERIFY(!wrongSeries.updateDataSource(pointsFrom(0, 2)));
        delete chart;
        QVERIFY(!controller.updateDataSource(pointsFrom(0, 2)));
    }

    void pixelToPointReadsTheAxes()
    {
        CartesianChart chart;
        prepare(chart, pointsFrom(0, 11));
        SeriesController controller(&chart, 0);
        const QPointF at = *chart.dataToPixel(4, 30);
        const auto point = controller.pixelToPoint(at);
        QVERIFY(point);
        QVERIFY(std::abs(point->x() - 4) < 1e-6);
        QVERIFY(std::abs(point->y() - 30) < 1e-6);
    }

    void autoScrollingShowsTheLastDelta()
    {
        std::vector<ChartPoint> points = pointsFrom(0, 100);
        CartesianChart chart;
        prepare(chart, points);
        chart.setAutoScrolling(0, 10);
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 89.0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.maximum, 99.0);
        // New points scroll in.
        SeriesController controller(&chart, 0);
        points.push_back({QVariant(104), 1.0});
        controller.updateDataSource(points, {100});
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 94.0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.maximum, 104.0);
        // Panning back from the end reaches older points.
        ZoomPanBehavior zoom;
        zoom.zoomMode = ZoomMode::X;
        const QRectF plot = chart.plotArea();
        zoom.pan(chart, QPointF(plot.width() / 2, 0));
        QVERIFY(std::abs(chart.chartGeometry().axes[0].scale.minimum - 89) < 1e-6);
        chart.resetZoom();
        chart.setAutoScrolling(0, 0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 0.0);
    }

    void autoScrollingOverCategoriesAtTheStart()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        CartesianChartDescription d;
        auto line = std::make_shared<LineSeries>();
        for (int i = 0; i < 20; ++i) {
            line->data.categories << QStringLiteral("C%1").arg(i);
            line->data.y.push_back(i);
        }
        d.series.push_back(line);
        chart.setDescription(d);
        chart.setAutoScrolling(0, 5, true);
        const AxisScale &x = chart.chartGeometry().axes[0].scale;
        QCOMPARE(x.minimum, -0.5);
        QCOMPARE(x.maximum, 4.5);
        QCOMPARE(x.labels.front().text, QStringLiteral("C0"));
        QCOMPARE(x.labels.back().text, QStringLiteral("C4"));
    }
};

QTEST_MAIN(TestLiveData)
#include "test_live_data.moc"
