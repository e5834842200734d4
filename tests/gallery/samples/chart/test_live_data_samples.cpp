/*
 * Drives gallery samples whose charts change while they are shown, by timer, button, tap or drag,
 * and checks what the chart then holds and draws. A test opens a sample by its key, moves time or
 * the pointer by hand, lets the event loop run the rebuild, and reads the result from the chart's
 * description, its geometry or a series controller. The sample timers share one static clock,
 * which is switched to manual before a test and back afterwards. Tests of a chart's animation also
 * freeze the animation clock before they open the sample, then step the running animation
 * themselves.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/series_controller.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/floating_buttons.h"
#include "gallery/samples/chart/sample_timer.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/gallery_window_harness.h"
#include "support/animation_clock.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include <cmath>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// The reference leads into the series that the description holds now. A rebuild can put another
// series there, so tests call this again after a tick or click instead of keeping the result. The
// index is not checked: the series must exist.
const SeriesData &dataOf(const SampleView &view, int series = 0)
{
    return chartOf(view)->description().series[size_t(series)]->data;
}

// Both ends are included, in steps of one: range(0, 18) holds 19 values, and a last below first
// gives an empty list. Whole numbers are exact in a double, so the lists can be compared without a
// tolerance.
std::vector<double> range(double first, double last)
{
    std::vector<double> values;
    for (double v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

// Ticks of the sample timers, each followed by the rebuild it asked for.
void tick(int ms, int times = 1)
{
    // The event loop runs after each step, not once at the end, so a rebuild is finished before
    // the next tick asks for another. Tests that count one change per tick rely on this; a single
    // advance over the whole time would let several ticks share a rebuild.
    for (int i = 0; i < times; ++i) {
        SampleTimer::advance(ms);
        QCoreApplication::processEvents();
    }
}

void click(const SampleView &view, const char *button)
{
    auto *found = view.findChild<QToolButton *>(QString::fromLatin1(button));
    // A failed check returns from this helper alone; the calling test runs on, already marked as
    // failed.
    QVERIFY2(found, button);
    // Qt ignores click() on a disabled button, so a test can press one to show that nothing
    // happens.
    found->click();
    QCoreApplication::processEvents();
}

// A drag over the plot from its centre by dx pixels, released there.
void drag(CartesianChart &chart, double dx, bool release = true)
{
    // Taken once, before the press, so a plot area that changes during the drag does not move the
    // later points. With dx = -120 the pointer visits the centre, 60 px left of it and 120 px left
    // of it; the release adds no travel. A negative dx pulls later points into view. With release
    // false the pointer stays down, and the caller must send the release.
    const QPointF from = chart.plotArea().center();
    chart.dispatchPointer({PointerEvent::Type::Press, from});
    chart.dispatchPointer({PointerEvent::Type::Move, from + QPointF(dx / 2, 0)});
    chart.dispatchPointer({PointerEvent::Type::Move, from + QPointF(dx, 0)});
    if (release)
        chart.dispatchPointer({PointerEvent::Type::Release, from + QPointF(dx, 0)});
    QCoreApplication::processEvents();
}

// While it lives, animations stand still unless a test moves them (advance).
using FrozenAnimationClock = testsupport::AnimationClock;

// The chart's running animation; null when none runs.
QVariantAnimation *runningAnimation(const CartesianChart &chart)
{
    // The search covers animations at any depth below the chart and takes the first that runs. A
    // frozen clock does not change this: an animation that was started keeps the Running state
    // while its time stands still.
    for (auto *animation : chart.findChildren<QVariantAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            return animation;
    }
    return nullptr;
}

// Gives 0 when nothing runs, so comparing with 1500 checks both that an animation was started and
// how long it lasts.
int runningAnimationMs(const CartesianChart &chart)
{
    const QVariantAnimation *animation = runningAnimation(chart);
    return animation ? animation->duration() : 0;
}

// Moves the chart's running animation on by ms.
void advance(CartesianChart &chart, int ms)
{
    // Setting the time works without a running clock. Qt clamps it to the duration and stops the
    // animation when it gets there, so a step past the end is a plain way to finish: from 1499 of
    // 1500 ms, a step of 2 ends at 1500. With no running animation, only the pending events are
    // handled.
    if (QVariantAnimation *animation = runningAnimation(chart))
        animation->setCurrentTime(animation->currentTime() + ms);
    QCoreApplication::processEvents();
}

QString labelText(const SampleView &view, const char *name)
{
    auto *label = view.findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label gives a null string, so the caller's comparison fails with a message instead
    // of following a null pointer.
    return label ? label->text() : QString();
}

// The buttons that float over a sample's chart showing a glyph alone, by
// sample key and object name, with what each says it does.
struct FloatingButtonName {
    const char *key;
    const char *button;
    const char *name;
};
// Used twice: as the rows of floatingButtonsSayWhatTheyDo and as the full list that
// everyFloatingButtonIsInTheTable expects. A new floating button therefore needs a row here, and
// its accessible name and its tooltip must both equal the third text.
constexpr FloatingButtonName kFloatingButtons[] = {
    {"add_remove_points", "addPointButton", "Add point"},
    {"add_remove_points", "removePointButton", "Remove point"},
    {"add_remove_series", "addSeriesButton", "Add series"},
    {"add_remove_series", "removeSeriesButton", "Remove series"},
    {"update_data_source", "refreshButton", "Refresh"},
    {"chart_interactivity", "resetButton", "Reset"},
};

// Counts a button only if a FloatingButtonsFrame is its direct parent. Tool buttons elsewhere in
// the sample, or nested deeper inside a frame, are left out.
QList<QToolButton *> floatingButtonsOf(const SampleView &view)
{
    QList<QToolButton *> buttons;
    for (auto *frame : view.findChildren<FloatingButtonsFrame *>())
        buttons += frame->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    return buttons;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once per row. init and cleanup surround each
// such run, so rows do not share the clock setting.
class TestLiveDataSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Runs before the test opens its sample, so the sample's timers start with the manual clock
    // already on and can be counted and advanced.
    void init() { SampleTimer::useManualClock(true); }
    void cleanup()
    {
        SampleTimer::useManualClock(false);
        // This slot takes the place of the base class's cleanup, which would not run without the
        // explicit call.
        TestCase::cleanup();
    }

    void disposingStopsEveryTimer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("timers");
        QTest::newRow("line") << "real_time_line_chart" << 1;
        QTest::newRow("spline") << "real_time_spline_chart" << 1;
        QTest::newRow("vertical") << "vertical_live_chart" << 1;
        QTest::newRow("auto-scrolling") << "auto_scrolling" << 1;
        // The row for a sample that changes by its buttons alone: its count must stay at zero
        // throughout.
        QTest::newRow("points") << "add_remove_points" << 0;
    }
    void disposingStopsEveryTimer()
    {
        QFETCH(QString, key);
        QFETCH(int, timers);
        auto view = openSample(key);
        // The count covers the whole process, not one view. For a sample with one timer the four
        // checks read 1, 2, 1 and 0.
        QCOMPARE(SampleTimer::activeManualTimers(), timers);
        auto again = openSample(key); // a second showing runs timers of its own
        QCOMPARE(SampleTimer::activeManualTimers(), 2 * timers);
        view->dispose();
        QCOMPARE(SampleTimer::activeManualTimers(), timers);
        // The first view was stopped by dispose(), this one by being destroyed without that call.
        // Both ways must stop the timers.
        again.reset();
        QCOMPARE(SampleTimer::activeManualTimers(), 0);
    }

    void liveLineSlidesOnePointPerTick()
    {
        auto view = openSample(QStringLiteral("real_time_line_chart"));
        QCOMPARE(dataOf(*view).x, range(0, 18));
        tick(100);
        QCOMPARE(dataOf(*view).x, range(1, 19)); // count is now 20
        // Fetched once and read through later ticks and even after dispose(), so its count adds up
        // over the whole test: one tick, then five more, make 6.
        const auto controller = chartOf(*view)->seriesController(0);
        // Indexes of added points refer to the new list, those of removed points to the old one.
        // The list keeps 19 points, so the newcomer is at 18 and the dropped point was at 0.
        QCOMPARE(controller->lastChange().added, std::vector<int>{18});
        QCOMPARE(controller->lastChange().removed, std::vector<int>{0});
        QVERIFY(!controller->lastChange().whole);
        tick(100, 5);
        QCOMPARE(dataOf(*view).x, range(6, 24));
        for (double y : dataOf(*view).y)
            QVERIFY(y >= 10 && y <= 99);
        QCOMPARE(chartOf(*view)->description().series[0]->animationDuration, 0);
        QCOMPARE(controller->changeCount(), 6);
        view->dispose();
        tick(100, 10);
        QCOMPARE(controller->changeCount(), 6); // the timer stopped
    }

    void splineWavesMirrorAfterEveryTick_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("seven") << 7;
        // One point is one degree, so 400 ticks carry the start of the wave past 360 and back into
        // a second turn.
        QTest::newRow("a full turn and more") << 400;
    }
    void splineWavesMirrorAfterEveryTick()
    {
        QFETCH(int, ticks);
        auto view = openSample(QStringLiteral("real_time_spline_chart"));
        int builds = 0;
        // Connected after the sample has opened, so its first build is not counted.
        connect(view.get(), &SampleView::built, this, [&builds] { ++builds; });
        // With 7 ticks, 35 ms pass: 35 / 16 is 2 in whole numbers, and one more is allowed, so at
        // most 3 builds. With 400 ticks the limit is 126.
        tick(5, ticks);
        // The data slides on every 5 ms tick; the chart is built at most once a
        // 16 ms frame and shows the waves as they stood at its last frame.
        QVERIFY2(builds <= ticks * 5 / 16 + 1, qPrintable(QStringLiteral("%1 builds").arg(builds)));
        const SeriesData &first = dataOf(*view, 0), &second = dataOf(*view, 1);
        // The series starts at x = 0 and slides by one per tick, so its first x tells how many
        // ticks the drawn frame has seen. A frame may lag by up to three 5 ms ticks: after one
        // tick the slide still waits for its frame, and 0 is shown.
        const int shown = int(first.x.front());
        QVERIFY2(shown <= ticks && shown >= ticks - 3, qPrintable(QString::number(shown)));
        for (int s = 0; s < 2; ++s) {
            const SeriesData &d = dataOf(*view, s);
            QCOMPARE(d.size(), 180);
            QCOMPARE(d.x.front(), double(shown));
            QCOMPARE(d.x.back(), double(shown + 179));
        }
        for (int i = 0; i < 180; ++i) {
            // The second wave is the negative of the first, so each pair of values adds up to zero
            // but for rounding. The next check ties the height to x itself: if x slid without y,
            // or y without x, the sine would no longer fit.
            QVERIFY(std::abs(first.y[size_t(i)] + second.y[size_t(i)]) < 1e-9);
            QVERIFY(std::abs(first.y[size_t(i)] - std::sin((shown + i) * 0.017453292519943295)) < 1e-12);
        }
        // Each rebuild shows at once: nothing is left tweening.
        QCOMPARE(chartOf(*view)->animationProgress(), 1.0);
    }

    void splineShowsEveryChangeByTheNextFrame()
    {
        auto view = openSample(QStringLiteral("real_time_spline_chart"));
        tick(5); // slides the data; the frame that shows it is 16 ms later
        QCOMPARE(dataOf(*view).x.front(), 0.0);
        // A single jump from 5 to 21 ms. The timers due within it must fire in order of time,
        // three more slides and then the frame; a frame that ran first would show 1 instead of 4.
        tick(16);
        QCOMPARE(dataOf(*view).x.front(), 4.0); // ticks at 5, 10, 15 and 20 ms, the frame at 21 ms
        view->dispose();
        QCOMPARE(SampleTimer::activeManualTimers(), 0); // no frame left pending either
    }

    void verticalTraceGrowsFor350TicksThenStops()
    {
        auto view = openSample(QStringLiteral("vertical_live_chart"));
        const auto controller = chartOf(*view)->seriesController(0);
        // A transposed chart runs its x axis vertically, which lets the trace grow along the
        // height.
        QVERIFY(chartOf(*view)->chartGeometry().transposed);
        tick(10, 350);
        testsupport::shoot(view.get(), QStringLiteral("vertical_live_chart_350_points"));
        const SeriesData &d = dataOf(*view);
        // The sample opens with a point at x = 0, so 350 ticks make 351 points. This check also
        // lets the loop below use x as an index into y.
        QCOMPARE(d.x, range(0, 350));
        struct Band {
            int from, to, low, high;
        };
        // Limits for the y values by stretches of x, with both ends of each stretch and of each
        // range included. From 301 on, low and high are both 0, so the trace must lie flat there.
        // The opening point at x = 0 belongs to no band.
        const Band bands[] = {{1, 49, -3, 2},    {50, 100, -9, 8},  {101, 180, -7, 5},
                              {181, 250, -3, 1}, {251, 300, -2, 0}, {301, 350, 0, 0}};
        for (const Band &b : bands) {
            for (int x = b.from; x <= b.to; ++x)
                QVERIFY2(d.y[size_t(x)] >= b.low && d.y[size_t(x)] <= b.high, qPrintable(QString::number(x)));
        }
        QCOMPARE(controller->changeCount(), 350);
        QCOMPARE(controller->lastChange().added, std::vector<int>{350});
        // Tick 351 stops the timer, appends nothing and reports nothing.
        tick(10);
        tick(10, 50);
        QCOMPARE(dataOf(*view).size(), 351);
        QCOMPARE(controller->changeCount(), 350);
        // Entry 0 of the axes is the x axis and entry 1 the y axis. The range reaches well past
        // the widest band, -9 to 8, so it is not fitted to the data.
        const AxisScale &y = chartOf(*view)->chartGeometry().axes[1].scale;
        QCOMPARE(y.minimum, -15.0);
        QCOMPARE(y.maximum, 15.0);
    }

    void verticalTraceDisposedEarlyAddsNothingMore()
    {
        auto view = openSample(QStringLiteral("vertical_live_chart"));
        const auto controller = chartOf(*view)->seriesController(0);
        tick(10, 40);
        QCOMPARE(controller->changeCount(), 40);
        view->dispose();
        // Long enough to pass the 350 ticks at which the trace would end by itself, so a count
        // that stays at 40 is due to dispose().
        tick(10, 400);
        QCOMPARE(controller->changeCount(), 40);
    }

    void pointsSampleAddsAndRemoves_data()
    {
        // The sample opens with x from 0 to 10, eleven points, and never gives up its last one.
        // Ten removals leave just x = 0; the eleventh and twelfth do nothing, so an add after them
        // appends x = 1 and the list has two points.
        QTest::addColumn<QString>("presses"); // + adds, - removes
        QTest::addColumn<int>("lastX");       // of the list afterwards
        QTest::addColumn<int>("length");
        QTest::newRow("two removals") << "--" << 8 << 9;
        QTest::newRow("two removals and an add") << "--+" << 9 << 10;
        QTest::newRow("ten removals") << "----------" << 0 << 1;
        QTest::newRow("twelve removals and an add") << "------------+" << 1 << 2;
        QTest::newRow("three adds") << "+++" << 13 << 14;
    }
    void pointsSampleAddsAndRemoves()
    {
        QFETCH(QString, presses);
        QFETCH(int, lastX);
        QFETCH(int, length);
        auto view = openSample(QStringLiteral("add_remove_points"));
        for (QChar press : presses)
            click(*view, press == QLatin1Char('+') ? "addPointButton" : "removePointButton");
        const SeriesData &d = dataOf(*view);
        QCOMPARE(d.size(), length);
        QCOMPARE(d.x, range(0, lastX));
        // Removals take points from the end and stop at one, so the first point keeps its height
        // whatever was pressed.
        QCOMPARE(d.y.front(), 10.0);
        // The height of an added point is known only as a range. It is checked when the last press
        // was an add, since only then is the last point sure to be a new one.
        if (presses.endsWith(QLatin1Char('+')))
            QVERIFY(d.y.back() >= 10 && d.y.back() <= 99);
    }

    void pointsSampleNamesTheRemovedIndex()
    {
        auto view = openSample(QStringLiteral("add_remove_points"));
        const auto controller = chartOf(*view)->seriesController(0);
        click(*view, "removePointButton");
        QCOMPARE(controller->lastChange().removed, std::vector<int>{10}); // the old last point
        // The removed index counts in the old list, the updated one in the new list: the point at
        // 9 has become the last and is reported as changed. The add that follows fills index 10
        // again. A change that is not whole names single points instead of replacing the series.
        QCOMPARE(controller->lastChange().updated, std::vector<int>{9});
        QVERIFY(!controller->lastChange().whole);
        QCOMPARE(dataOf(*view).y.back(), 20.0); // (9, 20) is the last point now
        click(*view, "addPointButton");
        QCOMPARE(controller->lastChange().added, std::vector<int>{10});
        QVERIFY(!controller->lastChange().whole);
    }

    void seriesSampleKeysAndColours()
    {
        auto view = openSample(QStringLiteral("add_remove_series"));
        click(*view, "addSeriesButton");
        auto *chart = chartOf(*view);
        QCOMPARE(chart->description().series.size(), size_t(3));
        const auto &added = *chart->description().series[2];
        // Names follow the number of series present, counted from 0, and colours follow the
        // position. The third series is 2; once the list has been emptied, the next one added
        // starts again at 0 with the first colour.
        QCOMPARE(added.name, QStringLiteral("2"));
        QCOMPARE(added.data.x, range(0, 6));
        for (double y : added.data.y)
            QVERIFY(y >= 10 && y <= 49);
        QCOMPARE(chart->chartGeometry().series[2].color, QColor::fromRgba(0xFFF67280));
        // One press more than the three series there are, so the last press of the loop already
        // meets an empty list.
        for (int i = 0; i < 4; ++i)
            click(*view, "removeSeriesButton");
        QVERIFY(chart->description().series.empty());
        click(*view, "removeSeriesButton"); // nothing left to remove
        QVERIFY(chart->description().series.empty());
        click(*view, "addSeriesButton");
        QCOMPARE(chart->description().series.size(), size_t(1));
        QCOMPARE(chart->description().series[0]->name, QStringLiteral("0"));
        QCOMPARE(chart->chartGeometry().series[0].color, QColor::fromRgba(0xFF4B87B9));
    }

    void updateSampleRefreshesFiveColumns()
    {
        auto view = openSample(QStringLiteral("update_data_source"));
        // The extra parentheses keep the commas of the braced list from being read as further
        // arguments of the macro.
        QCOMPARE(dataOf(*view).y, (std::vector<double>{30, 13, 80, 30, 72}));
        // Refreshed heights are not fixed, so several rounds are checked by range. The x values
        // must survive a refresh unchanged.
        for (int round = 0; round < 3; ++round) {
            click(*view, "refreshButton");
            const SeriesData &d = dataOf(*view);
            QCOMPARE(d.x, (std::vector<double>{1, 3, 5, 7, 9}));
            for (double y : d.y)
                QVERIFY(y >= 10 && y <= 99);
        }
        QVERIFY(chartOf(*view)->description().series[0]->dataLabelSettings.isVisible);
    }

    void updateSampleInsetTakesTheChartsBackground_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void updateSampleInsetTakesTheChartsBackground()
    {
        QFETCH(bool, dark);
        auto view = openSample(QStringLiteral("update_data_source"));
        // As the gallery window hands its look over: a grey page, the chart's own theme.
        QPalette page = view->palette();
        // A grey unlike the chart's background: an inset that still showed the page would fail the
        // colour check below.
        page.setColor(QPalette::Base, dark ? QColor(0x30, 0x30, 0x30) : QColor(0xF0, 0xF0, 0xF0));
        view->setPalette(page);
        const ChartTheme theme = dark ? ChartTheme::dark() : ChartTheme::light();
        chartOf(*view)->setTheme(theme);
        const QImage shot = view->grab().toImage();
        testsupport::shootImage(shot, QStringLiteral("update_data_source_") + QTest::currentDataTag());
        // The 15 px above the chart, and the strips beside it.
        const QWidget *chart = chartOf(*view);
        const QPoint chartAt = chart->mapTo(view.get(), QPoint(0, 0));
        // The first sample point is taken at half this distance. A thinner strip would put it too
        // close to the chart's own edge to say anything about the inset.
        QVERIFY(chartAt.y() >= 10);
        // A grabbed image is measured in device pixels, so the widget position is scaled first: at
        // a ratio of 2, x = 2 is read at 4. Colours are compared by name, which leaves out the
        // alpha.
        for (const QPoint at : {QPoint(view->width() / 2, chartAt.y() / 2), QPoint(2, view->height() / 2)})
            QCOMPARE(shot.pixelColor(at * shot.devicePixelRatio()).name(), theme.background.name());
    }

    void refreshedColumnsGrowFromTheirOldHeights()
    {
        // Declared before the view, so it is destroyed after it and the animations stay frozen for
        // as long as the sample exists.
        FrozenAnimationClock clock;
        auto view = openSample(QStringLiteral("update_data_source"));
        auto *chart = chartOf(*view);
        click(*view, "refreshButton");
        QTRY_VERIFY(dataOf(*view).y != (std::vector<double>{30, 13, 80, 30, 72}));
        QCOMPARE(runningAnimationMs(*chart), 1500);
        QVERIFY(chart->animationProgress() < 1);
        // Drawn: the old values on their way; finished: the new ones.
        const auto tops = [](const CartesianGeometry &g) {
            std::vector<int> out;
            for (const SegmentGeometry &column : g.series[0].segments)
                out.push_back(qRound(column.rect.top()));
            return out;
        };
        // layoutAt gives the layout as it will be when the animation is over, while chartGeometry
        // gives what is drawn now. Taken at the start, this is the target that the last frame must
        // match.
        const std::vector<int> finished = tops(chart->layoutAt(chart->size()));
        QCOMPARE(int(finished.size()), 5);
        QVERIFY(tops(chart->chartGeometry()) != finished);
        // At the start each column still stands at its old value, on the new axis.
        const SeriesGeometry &drawn = chart->chartGeometry().series[0];
        const std::vector<double> old{30, 13, 80, 30, 72};
        // The columns stand at x = 1, 3, 5, 7 and 9, hence 1 + 2i. The old value is turned into a
        // pixel on the new axis, because the axis takes its new range at once and only the heights
        // travel.
        for (size_t i = 0; i < old.size(); ++i)
            QVERIFY(std::abs(drawn.segments[i].rect.top() - drawn.toPixel(1.0 + 2 * i, old[i]).y()) < 1);
        advance(*chart, 300);
        testsupport::shoot(view.get(), QStringLiteral("update_data_source_refreshing"));
        // 300 + 1199 is 1499 ms, one short of the end, so the progress must still be below 1. The
        // next 2 ms pass 1500 and finish it.
        advance(*chart, 1199);
        QVERIFY(chart->animationProgress() < 1);
        advance(*chart, 2);
        QCOMPARE(chart->animationProgress(), 1.0);
        QCOMPARE(tops(chart->chartGeometry()), finished);
    }

    void refreshedLabelsCountAlongWithTheirColumns()
    {
        FrozenAnimationClock clock;
        auto view = openSample(QStringLiteral("update_data_source"));
        auto *chart = chartOf(*view);
        const std::vector<double> old{30, 13, 80, 30, 72};
        click(*view, "refreshButton");
        QTRY_VERIFY(dataOf(*view).y != old);
        // A copy, so the later checks do not depend on the description staying in place.
        const std::vector<double> fresh = dataOf(*view).y;
        // Each label shows its column's value on its way, in whole numbers, at its column's top.
        const auto check = [&](const char *when) {
            const double p = chart->animationProgress();
            const SeriesGeometry &drawn = chart->chartGeometry().series[0];
            QCOMPARE(drawn.dataLabels.size(), size_t(5));
            for (const DataLabelGeometry &label : drawn.dataLabels) {
                // Finds the label's column by its point index, so the order in which the labels
                // are stored does not matter.
                const auto i = size_t(label.pointIndex);
                const double shown = std::round(old[i] + (fresh[i] - old[i]) * p);
                QVERIFY2(label.value == shown, qPrintable(QStringLiteral("%1: point %2 shows %3, not %4")
                                                              .arg(QLatin1String(when))
                                                              .arg(i)
                                                              .arg(label.value)
                                                              .arg(shown)));
                QCOMPARE(label.text, QString::number(shown));
                const QRectF column = drawn.segments[i].rect;
                QVERIFY2(std::abs(label.rect.center().x() - column.center().x()) < 1, when);
                // An old value above the new axis's range runs past the plot's
                // top: its label stays inside the plot, at the top.
                const double top = std::max(column.top(), drawn.plotArea.top());
                // The label may sit just above or just below the top. Its centre may be off by
                // less than its own height plus 8 px: a label 20 px high has 28.
                QVERIFY2(std::abs(label.rect.center().y() - top) < label.rect.height() + 8,
                         qPrintable(QStringLiteral("%1: point %2's label at %3, its column's top at %4")
                                        .arg(QLatin1String(when))
                                        .arg(i)
                                        .arg(label.rect.center().y())
                                        .arg(column.top())));
            }
        };
        check("at the start");
        // A failed check inside the lambda returns from the lambda alone. Without this test the
        // later steps would run on and bury the first failure.
        if (QTest::currentTestFailed())
            return;
        // Point 2 is followed by itself as a fixed example: it starts at the old 80 and must end
        // at its refreshed value, after 600 + 901 ms have passed the 1500.
        QCOMPARE(chart->chartGeometry().series[0].dataLabels[2].value, 80.0);
        advance(*chart, 600);
        QVERIFY(chart->animationProgress() > 0 && chart->animationProgress() < 1);
        check("on the way");
        if (QTest::currentTestFailed())
            return;
        testsupport::shoot(view.get(), QStringLiteral("update_data_source_labels_counting"));
        advance(*chart, 901);
        QCOMPARE(chart->animationProgress(), 1.0);
        check("at the end");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(chart->chartGeometry().series[0].dataLabels[2].value, fresh[2]);
    }

    void anAddedSeriesEntersWhileTheOthersStay()
    {
        FrozenAnimationClock clock;
        auto view = openSample(QStringLiteral("add_remove_series"));
        auto *chart = chartOf(*view);
        click(*view, "addSeriesButton");
        QTRY_COMPARE(chart->description().series.size(), size_t(3));
        QCOMPARE(runningAnimationMs(*chart), 1500);
        // The new line is revealed from its start; the two old ones are drawn whole.
        const QRectF whole = chart->layoutAt(chart->size()).series[2].clip;
        const double entering = chart->chartGeometry().series[2].clip.width();
        QVERIFY2(entering < whole.width() / 2, qPrintable(QString::number(entering)));
        QCOMPARE(chart->chartGeometry().series[0].clip, chart->layoutAt(chart->size()).series[0].clip);
        advance(*chart, 750);
        const double halfway = chart->chartGeometry().series[2].clip.width();
        // Half the time need not mean half the width, as progress may be eased, so the clip only
        // has to lie between its start and its end.
        QVERIFY(halfway > entering && halfway < whole.width());
        testsupport::shoot(view.get(), QStringLiteral("add_remove_series_adding"));
        advance(*chart, 751);
        QCOMPARE(chart->animationProgress(), 1.0);
        QCOMPARE(chart->chartGeometry().series[2].clip, whole);
        // A removal animates too: the remaining lines glide to the axes it leaves.
        click(*view, "removeSeriesButton");
        QTRY_COMPARE(chart->description().series.size(), size_t(2));
        QCOMPARE(runningAnimationMs(*chart), 1500);
    }

    void autoScrollingAddsAColumnEachSecond()
    {
        auto view = openSample(QStringLiteral("auto_scrolling"));
        // The colours repeat after ten points: point 10 takes the first one again, hence the index
        // i % 10.
        const QList<QRgb> palette{0xFF4B87B9, 0xFFC06C84, 0xFFF67280, 0xFFF8B195, 0xFF74B49B,
                                  0xFF00A8B5, 0xFF494CA2, 0xFFFFCD60, 0xFFFFF0DB, 0xFFEEEEEE};
        const int ticks = 14;
        tick(1000, ticks);
        const SeriesData &d = dataOf(*view);
        // Two points are there from the start, at 42 and 47, and each tick adds one: 14 ticks make
        // 16. The later heights are checked by range, from 30 to 59.
        QCOMPARE(d.size(), ticks + 2);
        const double start = SeriesData::fromDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        for (int i = 0; i < d.size(); ++i) {
            // The x values are times in milliseconds, so points one second apart differ by 1000;
            // point 15 lies 15 seconds after the start.
            QCOMPARE(d.x[size_t(i)], start + 1000.0 * i);
            QCOMPARE(d.pointColor(i).rgba(), palette[i % 10]);
            if (i >= 2)
                QVERIFY(d.y[size_t(i)] >= 30 && d.y[size_t(i)] <= 59);
        }
        QCOMPARE(d.y[0], 42.0);
        QCOMPARE(d.y[1], 47.0);
        // The newest ten seconds show.
        const AxisScale &x = chartOf(*view)->chartGeometry().axes[0].scale;
        // The window is 10000 ms wide and does not grow with the data. Its upper end must reach
        // the last point, so it has moved along with the ticks.
        QCOMPARE(x.maximum - x.minimum, 10000.0);
        QVERIFY(x.maximum >= d.x.back());
    }

    void autoScrollingHoldsTicksBackDuringADrag()
    {
        auto view = openSample(QStringLiteral("auto_scrolling"));
        auto *chart = chartOf(*view);
        tick(1000, 12);
        QCOMPARE(dataOf(*view).size(), 14);
        const double newest = chart->chartGeometry().axes[0].scale.maximum;
        // A positive dx pulls earlier columns into view. The drag is left unreleased because the
        // ticks must arrive while the pointer is down.
        drag(*chart, chart->plotArea().width() / 3, false);             // finger still down
        QVERIFY(chart->chartGeometry().axes[0].scale.maximum < newest); // panned to older columns
        tick(1000, 3);
        QCOMPARE(dataOf(*view).size(), 14);
        chart->dispatchPointer({PointerEvent::Type::Release, chart->plotArea().center()});
        // The three ticks held back are added late, not lost: 14 points, three held ones and this
        // tick's own make 18.
        tick(1000);
        const SeriesData &d = dataOf(*view);
        QCOMPARE(d.size(), 18);
        const QList<QRgb> palette{0xFF4B87B9, 0xFFC06C84, 0xFFF67280, 0xFFF8B195, 0xFF74B49B,
                                  0xFF00A8B5, 0xFF494CA2, 0xFFFFCD60, 0xFFFFF0DB, 0xFFEEEEEE};
        // Held ticks must leave no trace in the data: the times run on without a gap or a repeat,
        // and the colours continue by position, so point 14 has the colour at index 4.
        for (int i = 1; i < d.size(); ++i) {
            QCOMPARE(d.x[size_t(i)] - d.x[size_t(i - 1)], 1000.0);
            QCOMPARE(d.pointColor(i).rgba(), palette[i % 10]);
        }
        // Back at the newest columns.
        QCOMPARE(chart->chartGeometry().axes[0].scale.maximum - chart->chartGeometry().axes[0].scale.minimum,
                 10000.0);
        QVERIFY(chart->chartGeometry().axes[0].scale.maximum >= d.x.back());
    }

    void tapAddsThePointUnderTheFinger()
    {
        auto view = openSample(QStringLiteral("chart_interactivity"));
        auto *chart = chartOf(*view);
        auto *reset = view->findChild<QToolButton *>(QStringLiteral("resetButton"));
        QVERIFY(reset);
        QVERIFY(!reset->isEnabled());
        // Worked out once before the tap, as the new point may change the axes and with them the
        // pixel that stands for (3, 7).
        const QPointF at = *chart->dataToPixel(3, 7);
        chart->dispatchPointer({PointerEvent::Type::Press, at});
        chart->dispatchPointer({PointerEvent::Type::Release, at});
        // The chart is given the tap as an event of its own, after the press and release that
        // belong to it.
        chart->dispatchPointer({PointerEvent::Type::Tap, at});
        QCoreApplication::processEvents();
        const SeriesData &d = dataOf(*view);
        QCOMPARE(d.size(), 6);
        // The position went from data to pixels and back, so it is compared with a small tolerance
        // and not exactly.
        QVERIFY(std::abs(d.x.back() - 3) < 1e-6);
        QVERIFY(std::abs(d.y.back() - 7) < 1e-6);
        QVERIFY(reset->isEnabled());
        click(*view, "resetButton");
        QCOMPARE(dataOf(*view).x, range(1, 5));
        QCOMPARE(dataOf(*view).y, (std::vector<double>{5, 8, 6, 8, 10}));
        QVERIFY(!reset->isEnabled());
        click(*view, "resetButton"); // disabled: nothing happens
        QCOMPARE(dataOf(*view).size(), 5);
    }

    // A glyph alone says nothing to a screen reader or to a pointer resting on
    // it: each floating button is named, as its accessible name and tooltip.
    void floatingButtonsSayWhatTheyDo_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        for (const FloatingButtonName &row : kFloatingButtons)
            QTest::addRow("%s %s", row.key, row.button) << row.key << row.button << row.name;
    }
    void floatingButtonsSayWhatTheyDo()
    {
        QFETCH(QString, key);
        QFETCH(QString, button);
        QFETCH(QString, name);
        auto view = openSample(key);
        QToolButton *found = nullptr;
        // Searches the floating frames instead of the whole view, so a button of the right name
        // that does not float is not accepted.
        for (QToolButton *floating : floatingButtonsOf(*view))
            found = floating->objectName() == button ? floating : found;
        QVERIFY(found);
        QCOMPARE(found->accessibleName(), name);
        QCOMPARE(found->toolTip(), name);
        QVERIFY(testsupport::shoot(view.get(), QStringLiteral("floating_buttons_") + key));
    }

    // A round action button shows the focus by a ring inside its edge, in the
    // light and the dark look: its disc keeps its size and colour up to its
    // edge (a ring drawn at the edge, white on the white page, only made the
    // disc look smaller).
    void actionButtonsRingTheFocusInsideTheirEdge_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dark");
        for (const char *look : {"light", "dark"}) {
            const bool dark = QByteArray(look) == "dark";
            QTest::addRow("refresh %s", look) << "update_data_source"
                                              << "refreshButton" << dark;
            QTest::addRow("reset %s", look) << "chart_interactivity"
                                            << "resetButton" << dark;
        }
    }
    void actionButtonsRingTheFocusInsideTheirEdge()
    {
        QFETCH(QString, key);
        QFETCH(QString, button);
        QFETCH(bool, dark);
        // Uses the real gallery window, because a widget has the keyboard focus only while its
        // window is active. That is why the test waits for activation before it touches the focus.
        sample_gallery::GalleryWindow window;
        SampleView *view = openInGallery(window, key, {{1280, 820}, dark});
        QVERIFY(view);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *found = view->findChild<QToolButton *>(button);
        QVERIFY(found);
        // A disabled button cannot take the focus, so Reset is first enabled by the same press,
        // release and tap as in tapAddsThePointUnderTheFinger.
        if (!found->isEnabled()) {
            // Reset waits for a point added by a tap.
            auto *chart = chartOf(*view);
            const QPointF at = *chart->dataToPixel(3, 7);
            chart->dispatchPointer({PointerEvent::Type::Press, at});
            chart->dispatchPointer({PointerEvent::Type::Release, at});
            chart->dispatchPointer({PointerEvent::Type::Tap, at});
            QCoreApplication::processEvents();
        }
        QVERIFY(found->isEnabled());
        // The button may have the focus already. Without this, the picture meant to show it
        // unfocused could contain the ring, and the comparison would find no difference.
        found->clearFocus();
        QCoreApplication::processEvents();
        const QImage without = testsupport::seenAs(found);
        // Passes the focus on as the Tab key would, since a widget can draw its focus differently
        // after a mouse click.
        found->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(found->hasFocus());
        const QImage with = testsupport::seenAs(found);
        QVERIFY(testsupport::showsFocusMark(with, without));
        // Just inside the edge, at the middle of each side, nothing changed.
        const QRect box(QPoint(0, 0), found->size() * with.devicePixelRatio());
        const QPoint c = box.center();
        for (const QPoint at : {QPoint(box.left() + 1, c.y()), QPoint(box.right() - 1, c.y()),
                                QPoint(c.x(), box.top() + 1), QPoint(c.x(), box.bottom() - 1)})
            QVERIFY2(with.pixelColor(at) == without.pixelColor(at),
                     qPrintable(QStringLiteral("at %1,%2: %3 against %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(with.pixelColor(at).name(), without.pixelColor(at).name())));
        QVERIFY(testsupport::shootImage(with,
                                        QStringLiteral("action_button_focused_") + QTest::currentDataTag()));
    }

    // Every sample of the registry: the table above holds each button that
    // floats over a chart.
    void everyFloatingButtonIsInTheTable()
    {
        QStringList expected;
        for (const FloatingButtonName &row : kFloatingButtons)
            expected << QString::fromLatin1(row.key) + QLatin1Char('/') + QString::fromLatin1(row.button);
        QStringList found;
        const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
        for (const sample_list::SampleEntry &entry : registry) {
            // The registry hands over ownership. The view is destroyed at the end of each round,
            // so the samples do not pile up.
            std::unique_ptr<SampleView> view(registry.build(entry.key, entry.key));
            QVERIFY2(view, qPrintable(entry.key));
            // The view is never shown here, so its content has to be built explicitly before there
            // are buttons to find.
            view->ensureBuilt();
            for (QToolButton *button : floatingButtonsOf(*view))
                found << entry.key + QLatin1Char('/') + button->objectName();
        }
        // Sorting removes the influence of the registry's order. The lists are then compared as
        // wholes, so a button without a row, a row without a button and a button found twice all
        // fail.
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
    }

    void infiniteScrollingLoadsFourMoreAfterASecond()
    {
        auto view = openSample(QStringLiteral("infinite_scrolling"));
        auto *chart = chartOf(*view);
        QCOMPARE(dataOf(*view).x, range(0, 8));
        const auto &labels = chart->chartGeometry().axes[0].scale.labels;
        QStringList texts;
        for (const auto &label : labels)
            texts << label.text;
        QCOMPARE(texts, (QStringList{"0", "2", "4", "6", "8"}));
        // The y labels read in the x labels' style.
        const CartesianChartDescription &d0 = chart->description();
        QCOMPARE(d0.primaryYAxis.labelStyle.font(), d0.primaryXAxis.labelStyle.font());
        QCOMPARE(d0.primaryYAxis.labelStyle.fontSize, 12.0);
        drag(*chart, -120); // towards the end
        auto *indicator = chart->findChild<QWidget *>(QStringLiteral("loadMoreIndicator"));
        QVERIFY(indicator);
        // Stops one millisecond before the second is over: nothing may have been added yet. The
        // tick of 1 ms after it completes the second and lets the rebuild run.
        SampleTimer::advance(999);
        QCOMPARE(dataOf(*view).size(), 9);
        tick(1);
        const SeriesData &d = dataOf(*view);
        // Nine points at first, x from 0 to 8, and four more make 13, which ends at 12.
        QCOMPARE(d.x, range(0, 12));
        for (int i = 9; i < 13; ++i)
            QVERIFY(d.y[size_t(i)] == 95 || (d.y[size_t(i)] >= 50 && d.y[size_t(i)] <= 599));
        // The window stays on 0 to 8; panning towards the end reveals the new points.
        QCOMPARE(chart->chartGeometry().axes[0].scale.minimum, 0.0);
        QCOMPARE(chart->chartGeometry().axes[0].scale.maximum, 8.0);
        // A pull over the full width of the plot goes further than the data does, so the window
        // must stop at the last point.
        drag(*chart, -chart->plotArea().width());
        QCOMPARE(chart->chartGeometry().axes[0].scale.maximum, 12.0);
    }

    void infiniteScrollingLoadsOncePerSwipeAndNeverAtTheStart()
    {
        auto view = openSample(QStringLiteral("infinite_scrolling"));
        auto *chart = chartOf(*view);
        drag(*chart, 120); // towards the start: an empty view, no load
        // Twice the loading time, so a load that had been started by mistake would show in the
        // count.
        tick(1000, 2);
        QCOMPARE(dataOf(*view).size(), 9);
        QVERIFY(!chart->findChild<QWidget *>(QStringLiteral("loadMoreIndicator")));
        drag(*chart, -120);
        auto *indicator = chart->findChild<QWidget *>(QStringLiteral("loadMoreIndicator"));
        QVERIFY(indicator);
        // The chart laid out again twice during the wait builds the indicator twice
        // more: still four points.
        SampleTimer::advance(300);
        // Narrower by 10 px here and wider by 10 later, so the chart ends at its first width but
        // is laid out twice while the load is pending.
        chart->resize(chart->width() - 10, chart->height());
        SampleTimer::advance(300);
        chart->resize(chart->width() + 10, chart->height());
        // Together with the 600 ms before, 3600 ms pass, enough for a second and a third load if
        // they had been started. Exactly one adds its four points: 9 + 4 = 13.
        tick(1000, 3);
        QCOMPARE(dataOf(*view).size(), 13);
    }

    void paginationStartsOnFriday()
    {
        auto view = openSample(QStringLiteral("pagination"), {800, 700});
        auto *chart = chartOf(*view);
        QCoreApplication::processEvents();
        const AxisScale &x = chart->chartGeometry().axes[0].scale;
        // A page covers six points, positions 0 to 5 on the first one, so there is one label for
        // each of them, three hours apart.
        QVERIFY(std::abs(x.minimum - 0) < 1e-9);
        QVERIFY(std::abs(x.maximum - 5) < 1e-9);
        QStringList texts;
        for (const auto &label : x.labels)
            texts << label.text;
        QCOMPARE(texts, (QStringList{"1 am", "4 am", "7 am", "10 am", "1 pm", "4 pm"}));
        QCOMPARE(labelText(*view, "degree"), QStringLiteral("25"));
        QCOMPARE(labelText(*view, "day"), QStringLiteral("Friday, 01:00 am"));
        auto *friday = view->findChild<QToolButton *>(QStringLiteral("day0"));
        QVERIFY(friday && friday->isChecked() && friday->isVisible());
        QCOMPARE(chart->width(), 560); // 0.7 of a screen wider than 500
    }

    void paginationSwipes_data()
    {
        QTest::addColumn<QString>("swipes"); // e: towards the end, s: towards the start
        QTest::addColumn<int>("page");
        QTest::newRow("start on Friday does nothing") << "s" << 0;
        QTest::newRow("one to the end") << "e" << 1;
        QTest::newRow("four to the end") << "eeee" << 4;
        // There are five pages, 0 to 4. A swipe beyond either end leaves the page where it is
        // instead of wrapping round.
        QTest::newRow("five to the end stops on Tuesday") << "eeeee" << 4;
        QTest::newRow("there and back") << "eees" << 2;
    }
    void paginationSwipes()
    {
        QFETCH(QString, swipes);
        QFETCH(int, page);
        auto view = openSample(QStringLiteral("pagination"), {800, 700});
        auto *chart = chartOf(*view);
        // Each swipe, with its release and rebuild, is complete before the next begins, so the
        // page can move by one per swipe. A pull to the left goes to the next day.
        for (QChar swipe : swipes)
            drag(*chart, swipe == QLatin1Char('e') ? -100 : 100);
        const QStringList days{"Friday", "Saturday", "Sunday", "Monday", "Tuesday"};
        const int degrees[] = {25, 25, 24, 19, 18};
        QCOMPARE(labelText(*view, "day"), days[page] + QStringLiteral(", 01:00 am"));
        QCOMPARE(labelText(*view, "degree"), QString::number(degrees[page]));
        const AxisScale &x = chart->chartGeometry().axes[0].scale;
        // Page n shows positions 6n to 6n + 5: page 2 runs from 12 to 17.
        QVERIFY(std::abs(x.minimum - 6 * page) < 1e-9);
        QVERIFY(std::abs(x.maximum - (6 * page + 5)) < 1e-9);
        // Swipes and day buttons must agree on the page, so the button of the day reached by
        // swiping has to be the checked one.
        QVERIFY(view->findChild<QToolButton *>(QStringLiteral("day%1").arg(page))->isChecked());
    }

    void paginationDayButtons()
    {
        auto view = openSample(QStringLiteral("pagination"), {800, 700});
        auto *chart = chartOf(*view);
        click(*view, "day2");
        QCOMPARE(labelText(*view, "day"), QStringLiteral("Sunday, 01:00 am"));
        QCOMPARE(labelText(*view, "degree"), QStringLiteral("24"));
        QVERIFY(std::abs(chart->chartGeometry().axes[0].scale.minimum - 12) < 1e-9);
        // A swipe goes on from the page the button chose: from Sunday to Monday, not from Friday
        // to Saturday.
        drag(*chart, -100);
        QCOMPARE(labelText(*view, "day"), QStringLiteral("Monday, 01:00 am"));
    }

    void paginationOnASmallScreenHidesTheDaysButStillSwipes()
    {
        auto view = openSample(QStringLiteral("pagination"), {480, 500});
        auto *chart = chartOf(*view);
        QCoreApplication::processEvents();
        auto *control = view->findChild<QWidget *>(QStringLiteral("dayControl"));
        // The row of days still exists and is merely hidden at this width. Looking it up first
        // keeps a missing widget from passing as a hidden one.
        QVERIFY(control);
        QVERIFY(!control->isVisible());
        QCOMPARE(chart->width(), 480); // the full width
        drag(*chart, -100);
        QCOMPARE(labelText(*view, "day"), QStringLiteral("Saturday, 01:00 am"));
    }
};

// Supplies main() with an application object for the widgets and runs the class. The include after
// it brings in the meta-object code that Q_OBJECT needs for a class defined in a source file.
QTEST_MAIN(TestLiveDataSamples)
#include "test_live_data_samples.moc"
