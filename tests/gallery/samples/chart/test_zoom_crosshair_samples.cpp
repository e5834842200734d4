/*
 * Drives the chart samples for zooming and the crosshair through simulated input and checks data,
 * zoom state, labels and drawn pixels. Each test opens its own sample view or gallery window,
 * finds the chart inside it, and looks up the behavior it needs by type. Gestures go in either as
 * pointer events handed straight to the chart or, in one test, as real Qt events. The results are
 * read back from the chart's axis zoom, its geometry and the behavior's own state. No state is
 * shared between tests, so they may run in any order.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/gallery_window_harness.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QtTest>

#include <set>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// Returns the first behavior whose dynamic type matches, or null when there is none, so callers
// test the result before using it. The chart keeps ownership: the pointer is only good while the
// chart and its behavior list live.
template <class Behavior> Behavior *behaviorOf(const ChartView &chart)
{
    for (const auto &behavior : chart.behaviors()) {
        if (auto *found = dynamic_cast<Behavior *>(behavior.get()))
            return found;
    }
    return nullptr;
}

// Drops the time of day, so comparisons made through this helper are exact to the day only.
QDate dateOf(double value)
{
    return SeriesData::toDateTime(value).date();
}

// Skips Qt's event delivery and calls the chart's dispatcher directly, with the position in the
// chart's own coordinates. The wheel amount matters for wheel events only; 120 is one notch in
// Qt's usual units.
void pointer(ChartView &chart, PointerEvent::Type type, QPointF at, double wheel = 0)
{
    chart.dispatchPointer({type, at, wheel});
}

} // namespace

// Qt Test finds the tests as private slots and runs each one once, or once per row when a slot of
// the same name ending in _data supplies a table.
class TestZoomCrosshairSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void eachSampleSetsItsGestures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("pinch");
        QTest::addColumn<bool>("doubleTap");
        QTest::addColumn<bool>("selection");
        // The mode is carried as an int and cast on both sides of the comparison, so a mismatch is
        // reported as two plain numbers.
        QTest::addColumn<int>("mode");
        QTest::newRow("pinch_zooming") << "pinch_zooming" << true << false << false << int(ZoomMode::X);
        QTest::newRow("selection_zooming")
            << "selection_zooming" << false << false << true << int(ZoomMode::XY);
        QTest::newRow("zooming_with_custom_buttons")
            << "zooming_with_custom_buttons" << true << true << true << int(ZoomMode::XY);
    }
    void eachSampleSetsItsGestures()
    {
        QFETCH(QString, key);
        auto view = openSample(key);
        auto *zoom = behaviorOf<ZoomPanBehavior>(*chartOf(*view));
        // A failed check returns from the test at once, which keeps the lines below from reading
        // through a null pointer.
        QVERIFY(zoom);
        QFETCH(bool, pinch);
        QFETCH(bool, doubleTap);
        QFETCH(bool, selection);
        QFETCH(int, mode);
        QCOMPARE(zoom->enablePinching, pinch);
        QCOMPARE(zoom->enableDoubleTapZooming, doubleTap);
        QCOMPARE(zoom->enableSelectionZooming, selection);
        QCOMPARE(int(zoom->zoomMode), mode);
        QVERIFY(zoom->enablePanning);
        // The level is a zoom factor, the visible share of the axis, so a smaller number means a
        // deeper zoom. The wheel and double tap tests below end at exactly this value.
        QCOMPARE(zoom->maximumZoomLevel, 0.01);
        QVERIFY(!chartOf(*view)->isZoomed());
    }

    void pinchZoomingDataKeepsItsShape()
    {
        auto view = openSample(QStringLiteral("pinch_zooming"));
        // This reference points into the chart's description, so the view must stay alive for as
        // long as the data is read.
        const SeriesData &data = chartOf(*view)->description().series.front()->data;
        // Also guards the indexing below: the tail check reads up to index 320 + 5 = 325, the last
        // of 326 points.
        QCOMPARE(data.size(), 326);
        const std::vector<std::pair<QDate, double>> head{{{1950, 3, 31}, 80.7}, {{1950, 5, 1}, 80.2},
                                                         {{1950, 6, 2}, 79.3},  {{1950, 7, 3}, 78.6},
                                                         {{1950, 8, 4}, 79.5},  {{1950, 9, 5}, 78.9}};
        const std::vector<std::pair<QDate, double>> tail{{{1977, 10, 16}, 83.1}, {{1977, 11, 17}, 82.9},
                                                         {{1977, 12, 19}, 83.0}, {{1978, 1, 17}, 82.1},
                                                         {{1978, 2, 18}, 82.0},  {{1978, 3, 21}, 82.0}};
        for (size_t i = 0; i < 6; ++i) {
            QCOMPARE(dateOf(data.x[i]), head[i].first);
            QCOMPARE(data.y[i], head[i].second);
            QCOMPARE(dateOf(data.x[320 + i]), tail[i].first);
            QCOMPARE(data.y[320 + i], tail[i].second);
        }
        std::set<std::pair<int, int>> skipped;
        int nextMonth = 0, sameMonth = 0;
        // Walks neighbouring points and sorts every step by how many calendar months it moves:
        // none, one or two. A step of about a month can jump over a short month entirely, as from
        // 31 March to 1 May 1950, which is 31 days but two months.
        for (size_t i = 1; i < 326; ++i) {
            const QDate before = dateOf(data.x[i - 1]), now = dateOf(data.x[i]);
            const qint64 gap = before.daysTo(now);
            QVERIFY2(gap >= 29 && gap <= 32, qPrintable(now.toString(Qt::ISODate)));
            const int months = (now.year() - before.year()) * 12 + now.month() - before.month();
            if (months == 2) {
                // Adding a month clamps to the last valid day, so 31 March gives 30 April and the
                // skipped month is recorded as 1950, 4.
                const QDate missing = before.addMonths(1);
                skipped.insert({missing.year(), missing.month()});
            }
            nextMonth += months == 1;
            sameMonth += months == 0;
            // The small allowance absorbs floating-point error when two one-decimal values differ
            // by exactly 1.0.
            QVERIFY(std::abs(data.y[i] - data.y[i - 1]) <= 1.0 + 1e-9);
            QVERIFY(data.y[i] >= 74.1 && data.y[i] <= 83.1);
            QCOMPARE(std::round(data.y[i] * 10) / 10, data.y[i]); // one decimal
        }
        const std::set<std::pair<int, int>> expected{{1950, 4},  {1952, 11}, {1955, 7},  {1958, 2},
                                                     {1960, 11}, {1963, 4},  {1966, 2},  {1968, 8},
                                                     {1971, 3},  {1973, 10}, {1973, 12}, {1976, 6}};
        QCOMPARE(skipped, expected);
        // The three kinds of step account for all 325 gaps: 312 to the next month, 1 within a
        // month and 12 over a skipped one.
        QCOMPARE(nextMonth, 312);
        QCOMPARE(sameMonth, 1);
        // The single step within a month runs from 1 to 30 November 1973, which is why both
        // October and December of that year are skipped. The search needs an exact match, so both
        // points must lie at midnight.
        QVERIFY(std::find(data.x.begin(), data.x.end(),
                          SeriesData::fromDateTime(QDateTime(QDate(1973, 11, 1), QTime(0, 0)))) !=
                data.x.end());
        QVERIFY(std::find(data.x.begin(), data.x.end(),
                          SeriesData::fromDateTime(QDateTime(QDate(1973, 11, 30), QTime(0, 0)))) !=
                data.x.end());
    }

    // The wheel stands for the pinch: only x zooms, and never beyond a hundredth.
    void pinchZoomsOnlyXAndStopsAtOnePercent()
    {
        auto view = openSample(QStringLiteral("pinch_zooming"));
        auto *chart = chartOf(*view);
        const QPointF middle = chart->plotArea().center();
        for (int notch = 0; notch < 200; ++notch)
            pointer(*chart, PointerEvent::Type::Wheel, middle, 120);
        // The 200 notches are meant to run far past the limit, so this proves that the factor
        // stops there and does not merely pass near it.
        QCOMPARE(chart->axisZoom(0).factor, 0.01);
        QCOMPARE(chart->axisZoom(1).factor, 1.0);
        // The x axis then shows a hundredth of its full range.
        const AxisScale &x = chart->chartGeometry().axes[0].scale;
        const SeriesData &data = chart->description().series.front()->data;
        const double full = data.x.back() - data.x.front();
        // The bounds are loose, half to double the expected hundredth, because the full length
        // here is the span of the data and not the axis's own range.
        QVERIFY((x.maximum - x.minimum) < 0.02 * full);
        QVERIFY((x.maximum - x.minimum) > 0.005 * full);

        // A plain drag pans the zoomed axis; double taps and long presses do not zoom.
        const double before = chart->axisZoom(0).position;
        pointer(*chart, PointerEvent::Type::Press, middle);
        pointer(*chart, PointerEvent::Type::Move, middle + QPointF(60, 0));
        pointer(*chart, PointerEvent::Type::Release, middle + QPointF(60, 0));
        // Dragging the content to the right brings earlier values into view, so the window's start
        // moves towards zero.
        QVERIFY(chart->axisZoom(0).position < before);
        const AxisZoom zoomed = chart->axisZoom(0);
        pointer(*chart, PointerEvent::Type::DoubleTap, middle);
        // Compares with a copy taken before the double tap, so a change in either position or
        // factor would show.
        QCOMPARE(chart->axisZoom(0), zoomed);
    }

    // At its deepest zoom the window spans about a hundred days; around the last
    // new year it runs from December 1977 into March 1978. The first label and the
    // first of 1978 name their year, the others only month and day.
    void deepestZoomNamesTheYearAtTheStartAndWhereItChanges_data() { addGalleryLookRows(); }
    void deepestZoomNamesTheYearAtTheStartAndWhereItChanges()
    {
        QFETCH(GalleryLook, look);
        sample_gallery::GalleryWindow window;
        auto *chart = openChartInGallery<CartesianChart>(window, QStringLiteral("pinch_zooming"), look);
        QVERIFY(chart);
        const SeriesData &data = chart->description().series.front()->data;
        const double from = data.x.front(), full = data.x.back() - from;
        const double start = SeriesData::fromDateTime(QDateTime(QDate(1977, 12, 1), QTime(0, 0)));
        // Position is the share of the range left of the window. About 10107 of the 10217 days lie
        // before 1 December 1977, giving roughly 0.989; with the factor of 0.01 the window ends
        // near 0.999, still inside the range.
        chart->setAxisZoom(0, {0.01, (start - from) / full});
        const AxisGeometry &x = chart->chartGeometry().axes[0];
        QCOMPARE(dateOf(x.scale.minimum).year(), 1977);
        QCOMPARE(dateOf(x.scale.maximum).year(), 1978);
        QStringList shown;
        for (const auto &label : x.labels) {
            if (label.visible)
                shown << label.text;
        }
        // Has to come before the calls to front and last below, which must not run on an empty
        // list.
        QVERIFY2(shown.size() >= 3, qPrintable(shown.join(QStringLiteral(" | "))));
        QVERIFY2(shown.front().endsWith(QStringLiteral("\n1977")), qPrintable(shown.front()));
        // Day numbers have at most two digits, so four digits in a row can only be a year.
        const QStringList named = shown.filter(QRegularExpression(QStringLiteral("\\d{4}")));
        QCOMPARE(named.size(), 2);
        QVERIFY2(named.last().endsWith(QStringLiteral("\n1978")), qPrintable(named.last()));
        // The new year's label comes right after the last one of December.
        const qsizetype at = shown.indexOf(named.last());
        // The index before is valid: the first label ends in 1977 and this one in 1978, so it
        // cannot be at position zero.
        QVERIFY(shown.at(at - 1).startsWith(QStringLiteral("Dec")));
        QVERIFY(shown.at(at).startsWith(QStringLiteral("Jan")));
        chart->update();
        // The row's tag goes into the name to keep the screenshots of the different looks apart.
        QVERIFY(
            testsupport::shoot(&window, QStringLiteral("pinch_zooming-deepest-") + QTest::currentDataTag()));
    }

    void doubleTapsZoomUntilOnePercent()
    {
        auto view = openSample(QStringLiteral("zooming_with_custom_buttons"));
        auto *chart = chartOf(*view);
        const QPointF at = chart->plotArea().center();
        double previous = 1;
        for (int tap = 0; tap < 10; ++tap) {
            pointer(*chart, PointerEvent::Type::DoubleTap, at);
            const double factor = chart->axisZoom(0).factor;
            // Equality is allowed because further taps leave the factor unchanged once the limit
            // is reached.
            QVERIFY(factor <= previous);
            // This sample zooms in both directions, so the two axes must shrink in step.
            QCOMPARE(chart->axisZoom(1).factor, factor);
            previous = factor;
        }
        QCOMPARE(previous, 0.01);
        // Points 28 and 29 step back to the left.
        const auto &x = chart->description().series.front()->data.x;
        // Indices count from zero, so these are the 28th and 29th points. The x values of this
        // series are therefore not in ascending order, and sorting them would change the sample.
        QVERIFY(x[28] < x[27]);
    }

    // What the gallery window gets from a mouse: wheel, double click and a drag.
    void mouseWheelDoubleClickAndDragWork()
    {
        auto view = openSample(QStringLiteral("zooming_with_custom_buttons"));
        auto *chart = chartOf(*view);
        const QPointF at = chart->plotArea().center();
        // The empty point is the pixel delta and 120 the angle delta, one notch upwards. Sending
        // the event directly handles it before the call returns, so the zoom can be read on the
        // next line.
        QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
        const double afterWheel = chart->axisZoom(0).factor;
        QVERIFY(afterWheel < 1);
        QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QVERIFY(chart->axisZoom(0).factor < afterWheel);
        const AxisZoom before = chart->axisZoom(0);
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // Built by hand because QTest::mouseMove takes no button argument. In a move event no
        // button is the cause, while the left one is listed as held, which is what marks it as a
        // drag.
        QMouseEvent move(QEvent::MouseMove, at + QPointF(-80, 0), chart->mapToGlobal(at + QPointF(-80, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, (at + QPointF(-80, 0)).toPoint());
        // Dragging the content left shows what lies to its right.
        QVERIFY(chart->axisZoom(0).position > before.position);
        // Selection zooming is also enabled in this sample, so an unchanged factor shows that the
        // quick drag panned and did not select a rectangle.
        QCOMPARE(chart->axisZoom(0).factor, before.factor);
    }

    void selectionZoomingNeedsAHeldPress()
    {
        auto view = openSample(QStringLiteral("selection_zooming"));
        auto *chart = chartOf(*view);
        auto *zoom = behaviorOf<ZoomPanBehavior>(*chart);
        const QRectF plot = chart->plotArea();
        // From the quarter point to the centre, the rectangle covers 1/2 - 1/4 = 1/4 of the plot
        // in each direction, hence the factor of 0.25 expected on both axes below.
        const QPointF from = plot.topLeft() + QPointF(plot.width() / 4, plot.height() / 4);
        const QPointF to = plot.center();
        // A plain drag on the unzoomed chart draws nothing.
        pointer(*chart, PointerEvent::Type::Press, from);
        pointer(*chart, PointerEvent::Type::Move, to);
        QVERIFY(!zoom->selectionRect());
        pointer(*chart, PointerEvent::Type::Release, to);
        QVERIFY(!chart->isZoomed());
        // Wheel and double tap are switched off in this sample, so neither may change the zoom.
        pointer(*chart, PointerEvent::Type::Wheel, to, 120);
        pointer(*chart, PointerEvent::Type::DoubleTap, to);
        QVERIFY(!chart->isZoomed());
        // Held first: the rectangle zooms both axes on release.
        zoom->holdMs = 0;
        // With a hold time of zero the press counts as held straight away, so the same drag that
        // did nothing above now draws a rectangle, and the test need not wait.
        pointer(*chart, PointerEvent::Type::Press, from);
        pointer(*chart, PointerEvent::Type::Move, to);
        QVERIFY(zoom->selectionRect());
        pointer(*chart, PointerEvent::Type::Release, to);
        QVERIFY(std::abs(chart->axisZoom(0).factor - 0.25) < 0.01);
        QVERIFY(std::abs(chart->axisZoom(1).factor - 0.25) < 0.01);
        QVERIFY(testsupport::shoot(view.get(), QStringLiteral("selection_zoomed")));
        const auto &data = chart->description().series;
        QCOMPARE(data[0]->data.size(), 156);
        QCOMPARE(data[1]->data.size(), 144);
    }

    void crosshairDataIsAMonthlyWalk()
    {
        auto view = openSample(QStringLiteral("chart_with_crosshair"));
        const SeriesData &data = chartOf(*view)->description().series.front()->data;
        QCOMPARE(data.size(), 1999);
        QCOMPARE(dateOf(data.x.front()), QDate(1900, 1, 1));
        // Fits the count: 1999 points make 1998 monthly steps, or 166 years and 6 months after
        // January 1900.
        QCOMPARE(dateOf(data.x.back()), QDate(2066, 7, 1));
        for (size_t i = 1; i < data.x.size(); ++i) {
            QVERIFY(std::abs(data.y[i] - data.y[i - 1]) < 1);
            // Every point falls on the first of a month, so adding a month is never clamped to a
            // shorter one.
            QCOMPARE(dateOf(data.x[i]), dateOf(data.x[i - 1]).addMonths(1));
        }
    }

    void crosshairShowsAxisBoxesAndStaysAfterRelease()
    {
        auto view = openSample(QStringLiteral("chart_with_crosshair"), {600, 500});
        auto *chart = chartOf(*view);
        // The chart ends 60 above the bottom of the screen.
        QCOMPARE(view->height() - chart->mapTo(view.get(), QPoint(0, chart->height())).y(), 60);
        auto *crosshair = behaviorOf<CrosshairBehavior>(*chart);
        QVERIFY(crosshair && crosshair->shouldAlwaysShow);
        QCOMPARE(crosshair->hideDelay, 2000);
        const auto &g = chart->chartGeometry();
        const QPointF at = g.plotArea.center();
        tapChart(*chart, at);
        QVERIFY(crosshair->isShown());
        // Works out the expected text from the same pixel-to-value map the axis uses. The middle
        // of the plot lies around 1983; a mapped value of zero or less would make the expected
        // text 0.
        const int shownYear = g.axes[0].map.toValue(at.x()) > 0
                                  ? SeriesData::toDateTime(g.axes[0].map.toValue(at.x())).date().year()
                                  : 0;
        QCOMPARE(crosshair->xAxisText(), QString::number(shownYear));
        bool number = false;
        // The flag is set only if the whole text parses, so the box must hold a bare number
        // without a unit. The tolerance below leaves room for rounding in the text.
        const double value = crosshair->yAxisText().toDouble(&number);
        QVERIFY(number);
        QVERIFY(std::abs(value - g.axes[1].map.toValue(at.y())) < 0.01);
        // Released and gone: the lines stay (always shown beats the hide delay).
        pointer(*chart, PointerEvent::Type::Release, at);
        pointer(*chart, PointerEvent::Type::Hover, QPointF(at.x(), g.plotArea.bottom() + 10)); // over the axis
        pointer(*chart, PointerEvent::Type::Leave, {});
        QVERIFY(crosshair->isShown());
        // The vertical line is drawn down the whole plot at the tapped x.
        const QImage shot = chart->grab().toImage();
        QVERIFY(testsupport::shootImage(shot, QStringLiteral("crosshair_shown")));
        // Taken 3 pixels inside the plot's top left corner, well away from the tapped column, as
        // the reference for an unmarked pixel.
        const QColor background =
            shot.pixelColor(QPoint(int(g.plotArea.left()) + 3, int(g.plotArea.top()) + 3));
        int marked = 0, rows = 0;
        // Samples every seventh row of the tapped column, staying clear of the plot's edges, and
        // counts the pixels whose lightness differs clearly from the background.
        for (int y = int(g.plotArea.top()) + 2; y < int(g.plotArea.bottom()) - 2; y += 7, ++rows) {
            const QColor c = shot.pixelColor(QPoint(int(at.x()), y));
            marked += std::abs(c.lightness() - background.lightness()) > 20;
        }
        // More than eight tenths must be marked, for example at least 41 of 50 rows, so a few rows
        // may blend into the background without failing the test.
        QVERIFY2(marked > rows * 8 / 10, qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(rows)));
        // A tap elsewhere moves them.
        const QPointF elsewhere = at + QPointF(50, 30);
        tapChart(*chart, elsewhere);
        // The position must equal the tapped point itself, so the crosshair may not snap to the
        // nearest data point.
        QCOMPARE(*crosshair->position(), elsewhere);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here
// after the class; without it the program would not link.
QTEST_MAIN(TestZoomCrosshairSamples)
#include "test_zoom_crosshair_samples.moc"
