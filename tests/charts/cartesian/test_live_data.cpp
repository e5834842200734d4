/*
 * Puts a live chart through data updates, auto-scrolling, swipes and set windows, then reads the
 * outcome back from its description and its computed geometry. A test builds a list of points,
 * hands it to the chart as a description, changes the list, and passes the changed list on through
 * a SeriesController. The axis scale, segments and labels are then compared with numbers worked
 * out from the list. Pointer tests send press, move and release events straight to the chart, so
 * they need no real mouse. Order matters: size and description come before a drag or a geometry
 * check, since both rest on a laid-out plot.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_controller.h"
#include "charts/cartesian/swipe_behavior.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QTest>

#include <set>

using namespace charts;

namespace {

// The y value is ten times x, so a value tells which point it belongs to: pointsFrom(0, 5) runs
// from (0, 0) to (4, 40). The second argument is a count, not a last index.
std::vector<ChartPoint> pointsFrom(int first, int count)
{
    std::vector<ChartPoint> points;
    for (int i = first; i < first + count; ++i)
        points.push_back({QVariant(i), double(i * 10)});
    return points;
}

// Without range padding the axis ends exactly on the first and last x, so points 0 to 99 give an
// axis of 0 to 99. The exact comparisons of scale.minimum and scale.maximum below rest on that.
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

// Animations go off before the description arrives, so the geometry is final as soon as this
// returns and a test can read it without waiting.
void prepare(CartesianChart &chart, const std::vector<ChartPoint> &points)
{
    chart.setAnimationsEnabled(false);
    chart.resize(500, 300);
    chart.setDescription(lineOf(points));
}

// A drag over the plot from its centre by dx pixels, released there.
void drag(CartesianChart &chart, double dx)
{
    // The centre is read once, before the press, so a chart that pans during the drag does not
    // shift the later positions. For dx = 80 the moves land 40 and 80 pixels along, and the
    // release adds no further travel.
    const QPointF from = chart.plotArea().center();
    chart.dispatchPointer({PointerEvent::Type::Press, from});
    chart.dispatchPointer({PointerEvent::Type::Move, from + QPointF(dx / 2, 0)});
    chart.dispatchPointer({PointerEvent::Type::Move, from + QPointF(dx, 0)});
    chart.dispatchPointer({PointerEvent::Type::Release, from + QPointF(dx, 0)});
}

// Categories are named by their own index, so a label's text can be checked against an axis
// number: the label at 12 reads "12". With labels on the ticks, a window from 12 to 17 starts at
// 12 itself and not half a slot before it.
CartesianChartDescription categoryLine(int count)
{
    CartesianChartDescription d;
    d.primaryXAxis.labelPlacement = AxisLabelPlacement::OnTicks;
    auto line = std::make_shared<LineSeries>();
    for (int i = 0; i < count; ++i) {
        line->data.categories << QString::number(i);
        line->data.y.push_back(i);
    }
    d.series.push_back(line);
    return d;
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data supplies the rows for the
// test of the same name. Each test makes its own chart, so none depends on what another left
// behind.
class TestLiveData : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void incrementalChangesLeaveExactlyTheList_data()
    {
        // Column names and types must match the QFETCH lines of the test exactly, or the fetch
        // fails at run time and not when compiling.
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
        // In the row that removes, adds and updates one, x runs 0 to 4 at first, then 1 to 4, then
        // gains 100 at index 4; last, the point at index 1 (x = 2) gets y = -1.
        std::vector<ChartPoint> points = pointsFrom(0, 5);
        CartesianChart chart;
        prepare(chart, points);
        // Removed indexes count in the old list, while added and updated ones count in the new
        // list. That is why added is filled after the erase, from the size the list has by then.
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
        // With two points removed and one added, the indexes now tell of 5 - 1 + 1 = 5 points
        // while the list holds 4. The series must still end up equal to the list.
        if (!honestIndexes)
            removed.pop_back(); // says one removal fewer than made
        SeriesController controller(&chart, 0);
        // The order is added, removed, updated. All three are vectors of int, so swapping two of
        // them would compile without a word.
        QVERIFY(controller.updateDataSource(points, added, removed, updated));
        const SeriesData &d = chart.description().series[0]->data;
        QCOMPARE(d.size(), int(points.size()));
        for (int i = 0; i < d.size(); ++i) {
            QCOMPARE(d.x[i], points[i].x.toDouble());
            QCOMPARE(d.y[i], *points[i].y);
        }
        // One segment per point shows that the layout was redone as well, not just the stored
        // data.
        QCOMPARE(chart.chartGeometry().series[0].segments.size(), points.size());
    }

    void controllerOfAGoneChartDoesNothing()
    {
        // The chart lives on the heap so that it can be deleted while the controller still exists.
        auto *chart = new CartesianChart;
        prepare(*chart, pointsFrom(0, 3));
        SeriesController controller(chart, 0);
        // The chart has one series, so index 4 names none; the update must be refused with false
        // and not reach past the list.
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
        // No data point stands here: the point at x = 4 has y = 40. Getting (4, 30) back therefore
        // proves that the pixel is read off the axes and not snapped to the nearest point.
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
        // The window is as long as the delta and ends at the newest x: 99 - 10 = 89.
        chart.setAutoScrolling(0, 10);
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 89.0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.maximum, 99.0);
        // New points scroll in.
        SeriesController controller(&chart, 0);
        // The new x is 104, not 100, so the window must follow the value and not the number of
        // points: 104 - 10 = 94. The 100 passed as added index is the point's place in the list.
        points.push_back({QVariant(104), 1.0});
        controller.updateDataSource(points, {100});
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 94.0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.maximum, 104.0);
        // Panning back from the end reaches older points.
        ZoomPanBehavior zoom;
        zoom.zoomMode = ZoomMode::X;
        const QRectF plot = chart.plotArea();
        // Half the plot's width is half the window, 5 units, and a positive distance moves towards
        // older points: 94 - 5 = 89. The call goes straight to pan, without pointer events.
        zoom.pan(chart, QPointF(plot.width() / 2, 0));
        QVERIFY(std::abs(chart.chartGeometry().axes[0].scale.minimum - 89) < 1e-6);
        chart.resetZoom();
        // A delta of 0 turns the scrolling off. Together with the reset before it, this brings
        // back the full axis, which starts at the first point.
        chart.setAutoScrolling(0, 0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 0.0);
    }

    void autoScrolledTimeLabelsSitUnderTheirColumns()
    {
        // A column a second, the newest ten seconds shown: each label names the
        // second of the column under it (not half a second beside it), and the
        // window ends half a column past the newest one.
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(600, 300);
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        d.primaryXAxis.dateFormat = QStringLiteral("HH:mm:ss");
        d.primaryXAxis.intervalType = DateTimeIntervalType::Seconds;
        auto columns = std::make_shared<ColumnSeries>();
        const QDateTime start(QDate(2020, 1, 1), QTime(0, 0, 0));
        std::vector<ChartPoint> points;
        for (int i = 0; i < 30; ++i)
            points.push_back({QVariant(start.addSecs(i)), double(40 + i % 7)});
        columns->data.setPoints(points);
        d.series.push_back(columns);
        chart.setDescription(d);
        // A time axis counts in milliseconds, so ten seconds are 10 * 1000.
        chart.setAutoScrolling(0, 10 * 1000.0);
        const CartesianGeometry &g = chart.chartGeometry();
        const AxisScale &x = g.axes[0].scale;
        const double last = SeriesData::fromDateTime(start.addSecs(29));
        // Columns stand 1000 ms apart, so half a column is 500 ms. The window ends there and is
        // 10000 ms long, which puts its start at last - 9500.
        QCOMPARE(x.maximum, last + 500);
        QCOMPARE(x.minimum, last - 9500);
        QVERIFY(x.labels.size() >= 5);
        for (const AxisLabelValue &label : x.labels) {
            QVERIFY2(label.value >= x.minimum && label.value <= x.maximum, qPrintable(label.text));
            // The label names the second it stands on, and a column stands there too.
            const QDateTime at = SeriesData::toDateTime(label.value);
            // The text format leaves out milliseconds, so a label standing at half past a second
            // would still pass the text check. The test for zero milliseconds catches that case.
            QCOMPARE(label.text, at.toString(QStringLiteral("HH:mm:ss")));
            QCOMPARE(at.time().msec(), 0);
            bool column = false;
            // A column counts as standing under the label when its centre is less than half a
            // pixel from the label's place on the axis.
            for (const auto &segment : g.series[0].segments)
                column =
                    column || std::abs(segment.rect.center().x() - g.axes[0].map.toPixel(label.value)) < 0.5;
            QVERIFY2(column, qPrintable(label.text));
        }
        // The newest label stands on a column, half a column or more inside the window.
        QVERIFY(x.maximum - x.labels.back().value >= 500);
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
        // The last argument keeps the window at the start of the data instead of its end. A
        // category fills one unit centred on its index, so the five from C0 to C4 span -0.5 to
        // 4.5.
        chart.setAutoScrolling(0, 5, true);
        const AxisScale &x = chart.chartGeometry().axes[0].scale;
        QCOMPARE(x.minimum, -0.5);
        QCOMPARE(x.maximum, 4.5);
        QCOMPARE(x.labels.front().text, QStringLiteral("C0"));
        QCOMPARE(x.labels.back().text, QStringLiteral("C4"));
    }

    void controllerRecordsTheIndexesItWasTold()
    {
        std::vector<ChartPoint> points = pointsFrom(0, 19);
        CartesianChart chart;
        prepare(chart, points);
        auto controller = chart.seriesController(0);
        QCOMPARE(chart.seriesController(0), controller); // the chart hands out one per series
        // Adding makes 20 points and dropping the first leaves 19, so the new point ends at index
        // 18 of the new list, while the removed one was index 0 of the old.
        points.push_back({QVariant(19), 5.0});
        points.erase(points.begin());
        controller->updateDataSource(points, {18}, {0});
        QCOMPARE(controller->lastChange().added, std::vector<int>{18});
        QCOMPARE(controller->lastChange().removed, std::vector<int>{0});
        QVERIFY(!controller->lastChange().whole);
        QCOMPARE(controller->changeCount(), 1);
        // Indexes that leave out a change: the list is taken whole.
        points.push_back({QVariant(20), 6.0});
        points.push_back({QVariant(21), 7.0});
        // The list grew from 19 to 21 points but just index 20 is told, which accounts for 20. The
        // added point at index 19 must not be lost, so the record says whole and the last x is 21.
        controller->updateDataSource(points, {20});
        QVERIFY(controller->lastChange().whole);
        QCOMPARE(chart.description().series[0]->data.x.back(), 21.0);
    }

    void swipeDirectionFollowsTheDrag_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<int>("swipes");
        QTest::addColumn<bool>("towardsEnd");
        // Dragging left pulls later data into view, so a negative dx is a swipe towards the end.
        QTest::newRow("drag left") << -80.0 << 1 << true;
        QTest::newRow("drag right") << 80.0 << 1 << false;
        QTest::newRow("within the tap slop") << 3.0 << 0 << false;
    }
    void swipeDirectionFollowsTheDrag()
    {
        QFETCH(double, dx);
        QFETCH(int, swipes);
        QFETCH(bool, towardsEnd);
        CartesianChart chart;
        prepare(chart, pointsFrom(0, 20));
        auto swipe = std::make_shared<SwipeBehavior>();
        std::vector<SwipeDirection> heard;
        swipe->onPlotAreaSwipe = [&heard](SwipeDirection d) { heard.push_back(d); };
        chart.addBehavior(swipe);
        drag(chart, dx);
        QCOMPARE(int(heard.size()), swipes);
        // In the row without a swipe the list is empty, and front() on an empty vector is
        // undefined.
        if (swipes)
            QCOMPARE(heard.front() == SwipeDirection::End, towardsEnd);
    }

    void loadMoreOnlyWhenTheSwipeRunsIntoAnEnd()
    {
        CartesianChart chart;
        prepare(chart, pointsFrom(0, 20));
        chart.show();
        auto swipe = std::make_shared<SwipeBehavior>();
        std::vector<SwipeDirection> asked;
        // The builder makes a widget without a parent. The chart is checked to become its parent,
        // and a Qt parent deletes its children, so the test does not delete the view.
        swipe->loadMoreIndicatorBuilder = [&asked](SwipeDirection d) {
            asked.push_back(d);
            auto *view = new QWidget;
            view->setObjectName(QStringLiteral("indicator"));
            return view;
        };
        chart.addBehavior(swipe);
        // Both ends in view: a swipe either way asks.
        drag(chart, -80);
        QCOMPARE(asked, std::vector<SwipeDirection>{SwipeDirection::End});
        QVERIFY(swipe->loadMoreIndicator());
        QCOMPARE(swipe->loadMoreIndicator()->parentWidget(), &chart);
        QCOMPARE(swipe->loadMoreIndicator()->geometry(), chart.plotArea().toAlignedRect());
        // A window in the middle: neither end in view, nothing asked.
        chart.setVisibleRange(0, 5, 10);
        QVERIFY(!SwipeBehavior::dataEndInView(chart, SwipeDirection::End));
        QVERIFY(!SwipeBehavior::dataEndInView(chart, SwipeDirection::Start));
        const QPointF from = chart.plotArea().center();
        chart.dispatchPointer({PointerEvent::Type::Press, from});
        // The release alone carries the 80 pixels here. The count stays at 1, the entry left by
        // the first swipe.
        chart.dispatchPointer({PointerEvent::Type::Release, from + QPointF(-80, 0)});
        QCOMPARE(asked.size(), size_t(1));
        // The window at the start: a swipe towards the start asks.
        chart.setVisibleRange(0, 0, 5);
        drag(chart, 80);
        QCOMPARE(asked.back(), SwipeDirection::Start);
    }

    void visibleWindowOverCategories_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("first day") << 0.0 << 5.0;
        QTest::newRow("third day") << 12.0 << 17.0;
        QTest::newRow("last day") << 24.0 << 29.0;
    }
    void visibleWindowOverCategories()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        auto d = categoryLine(30);
        d.series[0]->dataLabelSettings.isVisible = true;
        chart.setDescription(d);
        chart.setVisibleRange(0, from, to);
        // Only the points in the window keep their labels.
        std::set<int> labelled;
        // The set drops duplicates and sorts, so its first and last entries are the outermost
        // labelled points. Both window ends count: 12 to 17 gives 6 labels.
        for (const auto &label : chart.chartGeometry().series[0].dataLabels)
            labelled.insert(label.pointIndex);
        QCOMPARE(int(labelled.size()), 6);
        QCOMPARE(*labelled.begin(), int(from));
        QCOMPARE(*labelled.rbegin(), int(to));
        const AxisScale &x = chart.chartGeometry().axes[0].scale;
        QVERIFY(std::abs(x.minimum - from) < 1e-9);
        QVERIFY(std::abs(x.maximum - to) < 1e-9);
        QCOMPARE(x.labels.front().text, QString::number(int(from)));
        QCOMPARE(x.labels.back().text, QString::number(int(to)));
        QVERIFY(chart.canPan());
        // The same window again under a new description stays.
        chart.setDescription(categoryLine(30));
        chart.setVisibleRange(0, from, to);
        QVERIFY(std::abs(chart.chartGeometry().axes[0].scale.minimum - from) < 1e-9);
    }

    void rangeHandlerKeepsTheWindowWhenDataGrows()
    {
        std::vector<ChartPoint> points = pointsFrom(0, 9);
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        auto d = lineOf(points);
        d.primaryXAxis.interval = 2;
        // A one-time switch: the handler clears it after each call, so a kept window lasts for one
        // change of data and must be asked for again.
        bool keep = false;
        std::optional<std::pair<double, double>> remembered;
        int told = 0;
        // The arguments come by reference and work both ways: the handler reads the window the
        // chart means to show, and what it writes back is what the chart shows.
        chart.onVisibleRangeChanged = [&](CartesianChart::VisibleRangeArgs &args) {
            if (args.axisIndex != 0)
                return;
            ++told;
            if (keep && remembered) {
                args.visibleMinimum = remembered->first;
                args.visibleMaximum = remembered->second;
            }
            remembered = std::make_pair(args.visibleMinimum, args.visibleMaximum);
            keep = false;
        };
        chart.setDescription(d);
        chart.resize(500, 300); // the first layout at a size tells the handler
        QCOMPARE(told, 1);
        QCOMPARE(remembered->second, 8.0);
        for (int i = 9; i < 13; ++i)
            points.push_back({QVariant(i), 1.0});
        // The data now reaches x = 12, but the handler answers with the remembered 0 to 8, so the
        // axis must stay there.
        keep = true;
        chart.seriesController(0)->updateDataSource(points, {9, 10, 11, 12});
        QCOMPARE(told, 2);
        const AxisScale &x = chart.chartGeometry().axes[0].scale;
        QCOMPARE(x.minimum, 0.0);
        QCOMPARE(x.maximum, 8.0);
        // The new points lie past the edge; panning brings them in.
        QVERIFY(chart.canPan());
        ZoomPanBehavior zoom;
        zoom.zoomMode = ZoomMode::X;
        // A whole plot width would move the window by 8, from 0-8 to 8-16. The data ends at 12, so
        // the pan must stop there.
        zoom.pan(chart, QPointF(-chart.plotArea().width(), 0));
        QCOMPARE(chart.chartGeometry().axes[0].scale.maximum, 12.0);
    }

    void autoScrolledChartPansAndNewDataReturnsToTheEnd()
    {
        std::vector<ChartPoint> points = pointsFrom(0, 100);
        CartesianChart chart;
        prepare(chart, points);
        chart.setAutoScrolling(0, 10);
        auto zoom = std::make_shared<ZoomPanBehavior>();
        zoom->enablePanning = true;
        zoom->zoomMode = ZoomMode::X;
        chart.addBehavior(zoom);
        // An auto-scrolled window does not count as zoomed, yet hides older points, so panning has
        // to be possible all the same.
        QVERIFY(!chart.isZoomed());
        QVERIFY(chart.canPan());
        // Half a window is 5 units, which takes the right end from 99 to about 94, well under the
        // 98 tested for.
        drag(chart, chart.plotArea().width() / 2); // towards older points
        QVERIFY(chart.chartGeometry().axes[0].scale.maximum < 98);
        points.push_back({QVariant(100), 1.0});
        // New data must drop the pan and follow the end again: the newest x is 100 and the window
        // 10 long, so it shows 90 to 100.
        chart.seriesController(0)->updateDataSource(points, {100});
        QCOMPARE(chart.chartGeometry().axes[0].scale.maximum, 100.0);
        QCOMPARE(chart.chartGeometry().axes[0].scale.minimum, 90.0);
    }

    void withoutDataAnimationChangesShowAtOnceAndTheEntranceRunsOn()
    {
        // prepare() is not used here because it turns animations off, and the entrance has to run.
        CartesianChart chart;
        chart.resize(500, 300);
        auto d = lineOf(pointsFrom(0, 10));
        // A minute is far longer than the test takes, so a progress below 1 cannot turn into 1 by
        // chance between two checks.
        d.series[0]->animationDuration = 60000;
        chart.setDescription(d);
        chart.setAnimateDataChanges(false);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QVERIFY(chart.animationProgress() < 1); // the entrance
        auto next = lineOf(pointsFrom(1, 10));
        next.series[0]->animationDuration = 60000;
        chart.setDescription(next);
        QVERIFY(chart.animationProgress() < 1); // still the entrance, over the new data
        QCOMPARE(chart.description().series[0]->data.x.front(), 1.0);
        // The entrance must be over first; otherwise a progress below 1 after the third
        // description could come from it and not from a tween.
        chart.finishAnimations();
        auto third = lineOf(pointsFrom(2, 10));
        third.series[0]->animationDuration = 60000;
        chart.setDescription(third);
        QCOMPARE(chart.animationProgress(), 1.0); // no tween
        const auto shown = chart.chartGeometry().series[0].segments;
        // layoutAt gives the geometry the chart has at rest. Equal positions show that the new
        // data already stands in its final place.
        const auto finished = chart.layoutAt(QSizeF(chart.size())).series[0].segments;
        QCOMPARE(shown.size(), finished.size());
        for (size_t i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i].position, finished[i].position);
    }
};

QTEST_MAIN(TestLiveData)
#include "test_live_data.moc"
