/*
 * Feeds pointer input to a CartesianChart and compares the callbacks and behavior state that
 * result with the expected ones. Input takes two routes: dispatchPointer hands over a finished
 * gesture such as a tap, while simulated mouse events make the chart work out the gesture itself.
 * In the callback tests Recorder::hook fills in the description first, prepare then gives it to
 * the chart, and the recorded strings are compared at the end. Tooltips, zooming and trackballs
 * are added to the chart after prepare. Timers are found by object name and their timeout is
 * invoked by hand, so the tests need not wait for real delays.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "charts/core/tooltip_behavior.h"
#include "price_bars.h"
#include "support/test_case.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

// Declared by hand within Qt's namespace macros, so the name still resolves when Qt is built
// inside a custom namespace. The parameter types must match Qt's own definition, or the call fails
// to link.
QT_BEGIN_NAMESPACE
// The window system's entry for mouse events: Qt itself turns a second press
// that follows quickly into a double click, as it does for a real mouse.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

using namespace charts;

namespace {

// One column series over four categories, sorted descending by value when asked:
// data index 0..3 holds 10, 40, 20, 30.
CartesianChartDescription columns(SortingOrder order = SortingOrder::None)
{
    // The four values all differ, so each sorting order gives one possible sequence and the
    // expected viewport indexes are unambiguous.
    CartesianChartDescription d;
    auto column = std::make_shared<ColumnSeries>();
    column->name = QStringLiteral("Usage");
    column->data.categories = {"Jan", "Feb", "Mar", "Apr"};
    column->data.y = {10, 40, 20, 30};
    column->sortingOrder = order;
    column->animationDuration = 0;
    // The description holds the series by shared pointer; callers change callbacks on that same
    // object through d.series[0].
    d.series = {column};
    return d;
}

// The fixed size gives the chart a geometry without a visible window, so tests can read
// chartGeometry() straight after this call. Callbacks are set in the description before it is
// passed here.
void prepare(CartesianChart &chart, const CartesianChartDescription &d)
{
    chart.setAnimationsEnabled(false);
    chart.resize(500, 300);
    chart.setDescription(d);
}

// The centre of the column of data index i.
QPointF columnCentre(const CartesianChart &chart, int i)
{
    // Matches on pointIndex instead of using i as a position in segments, so the result does not
    // depend on the order in which a sorted series stores them.
    for (const auto &segment : chart.chartGeometry().series[0].segments) {
        if (segment.pointIndex == i)
            return segment.rect.center();
    }
    // An index without a segment gives the point (0, 0) and no failure, so callers should pass
    // only indexes that the data holds, 0 to 3 for columns().
    return {};
}

// Lets a tap that waits for a possible double tap through at once.
void flushPendingTap(CartesianChart &chart)
{
    auto *timer = chart.findChild<QTimer *>(QStringLiteral("pendingTapTimer"));
    // With no tap waiting this does nothing, so tests can call it whether or not a tap is expected
    // to be held back.
    if (timer && timer->isActive()) {
        // Stopped first, so that the real timeout cannot deliver the same tap a second time. The
        // signal then goes through the meta-object, because QTimer::timeout is a private signal
        // that outside code cannot emit directly.
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
}

// What a chart reported through its point, axis label and touch callbacks.
struct Recorder {
    // One string per callback, in the order of the calls. Comparing the whole list therefore
    // checks the number and order of reports as well as their content.
    QStringList events;

    // The lambdas keep a bare pointer to this recorder, so it must stay at its address for as long
    // as input is sent to the chart. Only the first series is hooked, and the description must
    // already contain it.
    void hook(CartesianChartDescription &d)
    {
        auto &series = *d.series[0];
        // Builds one handler per gesture, differing only in the leading word. The word is kept as
        // a plain pointer, which works because the callers pass string literals. Data index 1 in
        // first place on screen gives "tap 1/0".
        const auto point = [this](const char *kind) {
            return [this, kind](const PointTapArgs &a) {
                events << QStringLiteral("%1 %2/%3")
                              .arg(QLatin1String(kind))
                              .arg(a.pointIndex)
                              .arg(a.viewportPointIndex);
            };
        };
        series.onPointTap = point("tap");
        series.onPointDoubleTap = point("double");
        series.onPointLongPress = point("long");
        d.onAxisLabelTapped = [this](const AxisLabelTapArgs &a) {
            // On the category axis the value is the category's index, so a tap on the third label
            // gives "axis x Mar 2".
            events << QStringLiteral("axis %1 %2 %3").arg(a.xAxis ? "x" : "y", a.text).arg(a.value);
        };
    }
};

} // namespace

// Qt Test finds the tests as private slots and pairs each one with the slot of the same name
// ending in _data, running it once per row. Every run builds its own chart, so rows do not share
// chart state; the one thing carried between rows is the static clock in
// quickClicksAreCountedAsTaps.
class TestChartEvents : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Where the pointer goes and what the chart reports, on an unsorted and a sorted series.
    void gesturesReportPointsAndLabels_data()
    {
        // Enums pass through the table as int and are cast back in the test, so they need no
        // registration with Qt's meta-type system.
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("target"); // "column N", "x label N", "plot corner"
        QTest::addColumn<QString>("reported");
        const int none = int(SortingOrder::None), desc = int(SortingOrder::Descending);
        const int tap = int(PointerEvent::Type::Tap), dbl = int(PointerEvent::Type::DoubleTap),
                  hold = int(PointerEvent::Type::LongPress);
        QTest::newRow("tap column 2") << none << tap << "column 2"
                                      << "tap 2/2";
        QTest::newRow("double tap column 1") << none << dbl << "column 1"
                                             << "double 1/1";
        QTest::newRow("long press column 3") << none << hold << "column 3"
                                             << "long 3/3";
        // Sorted 40, 30, 20, 10: data point 1 stands first, data point 0 last.
        QTest::newRow("sorted tap") << desc << tap << "column 1"
                                    << "tap 1/0";
        // Data index 0 holds 10, the smallest value, so descending order moves it to viewport
        // index 3 while its data index stays 0.
        QTest::newRow("sorted long press") << desc << hold << "column 0"
                                           << "long 0/3";
        QTest::newRow("tap x label 2") << none << tap << "x label 2"
                                       << "axis x Mar 2";
        // An empty string means that nothing is reported. A double tap on a label must not be
        // passed on as a label tap.
        QTest::newRow("double tap x label") << none << dbl << "x label 2"
                                            << "";
        QTest::newRow("tap empty plot") << none << tap << "plot corner"
                                        << "";
    }
    void gesturesReportPointsAndLabels()
    {
        QFETCH(int, order);
        QFETCH(int, type);
        QFETCH(QString, target);
        QFETCH(QString, reported);
        CartesianChart chart;
        auto d = columns(SortingOrder(order));
        Recorder recorder;
        recorder.hook(d);
        prepare(chart, d);
        QPointF at;
        // The last word is the index: "x label 2" gives 2. For "plot corner" the conversion yields
        // 0, which that branch does not use.
        const int n = target.section(' ', -1).toInt();
        if (target.startsWith("column"))
            at = columnCentre(chart, n);
        else if (target.startsWith("x label"))
            at = chart.chartGeometry().axes[0].labels[size_t(n)].rect.center();
        else
            at = chart.plotArea().topLeft() + QPointF(3, 3);
        // The corner target lies 3 pixels inside the plot at its top left. The first column holds
        // 10 against a largest value of 40, so it ends well below that spot.
        chart.dispatchPointer({PointerEvent::Type(type), at});
        // The recorder hooks a double tap handler as well, so a tap on a point is held back.
        // Without the flush the tap rows would find an empty list.
        flushPendingTap(chart);
        // The empty case needs an empty list of its own, since a list holding one empty string
        // would not compare equal to it.
        QCOMPARE(recorder.events, reported.isEmpty() ? QStringList{} : QStringList{reported});
    }

    // A double click is no tap as well: the tap waits while a double tap may follow,
    // but only on a series that answers double taps.
    void doubleClickIsNoTap_data()
    {
        QTest::addColumn<bool>("answersDoubleTaps");
        QTest::newRow("tap and double tap handlers") << true;
        QTest::newRow("tap handler alone") << false;
    }
    void doubleClickIsNoTap()
    {
        QFETCH(bool, answersDoubleTaps);
        CartesianChart chart;
        auto d = columns();
        Recorder recorder;
        recorder.hook(d);
        if (!answersDoubleTaps)
            d.series[0]->onPointDoubleTap = nullptr;
        prepare(chart, d);
        auto *pending = chart.findChild<QTimer *>(QStringLiteral("pendingTapTimer"));
        QVERIFY(pending);
        // The wait has to equal the platform's own double click interval. If it were shorter, a
        // tap could be reported before the second click of a valid double click arrives.
        QCOMPARE(pending->interval(), QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const QPointF p = columnCentre(chart, 2);
        chart.dispatchPointer({PointerEvent::Type::Tap, p});
        // The timer runs only when the series has a double tap handler; otherwise the tap is
        // reported at once and there is nothing to wait for.
        QCOMPARE(pending->isActive(), answersDoubleTaps);
        chart.dispatchPointer({PointerEvent::Type::DoubleTap, p});
        // Brings out a tap that the double tap failed to cancel. The list would then hold a tap
        // beside "double 2/2" and the comparison would fail.
        flushPendingTap(chart);
        QCOMPARE(recorder.events, answersDoubleTaps ? QStringList{"double 2/2"} : QStringList{"tap 2/2"});
    }

    // Clicks in quick succession as the window system delivers them: Qt makes the
    // second of two quick clicks a double click. A chart where nothing answers
    // double taps counts every click as a tap.
    void quickClicksAreCountedAsTaps_data()
    {
        // The test acts on the exact words. "double" keeps the point's double tap handler, an
        // ending of "tooltip" adds a tooltip whose mode depends on whether the text starts with
        // "double", and "double tap zoom" adds zooming.
        QTest::addColumn<QString>("handlers"); // what answers besides the point tap
        QTest::addColumn<QString>("target");   // "column" or "x label"
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("gapMs"); // from one press to the next
        QTest::addColumn<QStringList>("reported");
        const QStringList three{"tap 2/2", "tap 2/2", "tap 2/2"};
        QTest::newRow("tap handler, three clicks 150 ms apart")
            << "" << "column" << 3 << 150 << three;
        QTest::newRow("tap handler, two clicks 100 ms apart")
            << "" << "column" << 2 << 100 << QStringList{"tap 2/2", "tap 2/2"};
        QTest::newRow("tap handler, clicks 1 s apart") << "" << "column" << 3 << 1000 << three;
        QTest::newRow("axis label, three quick clicks")
            << "" << "x label" << 3 << 150 << QStringList{"axis x Mar 2", "axis x Mar 2", "axis x Mar 2"};
        QTest::newRow("long-press tooltip, three quick clicks") << "long press tooltip" << "column" << 3 << 150
                                                                << three;
        // Double taps answered: the second click is a double tap and no tap.
        QTest::newRow("double tap handler, three quick clicks")
            << "double" << "column" << 3 << 150 << QStringList{"double 2/2", "tap 2/2"};
        // Without a double tap handler on the point, the first click still counts as a tap and
        // only the second is taken by the zoom. The third is a single click again, which makes two
        // taps. The same count holds for the double tap tooltip below.
        QTest::newRow("double tap zoom, three quick clicks")
            << "double tap zoom" << "column" << 3 << 150 << QStringList{"tap 2/2", "tap 2/2"};
        QTest::newRow("double tap tooltip, three quick clicks")
            << "double tap tooltip" << "column" << 3 << 150 << QStringList{"tap 2/2", "tap 2/2"};
        // A second between presses is too long for a pair, so even with a double tap handler all
        // three clicks come out as taps.
        QTest::newRow("double tap handler, clicks 1 s apart")
            << "double" << "column" << 3 << 1000 << three;
    }
    void quickClicksAreCountedAsTaps()
    {
        QFETCH(QString, handlers);
        QFETCH(QString, target);
        QFETCH(int, clicks);
        QFETCH(int, gapMs);
        QFETCH(QStringList, reported);
        // Accepts gaps that are plainly quick, under 400 ms, or longer than the platform's
        // interval. On a system with an interval of 1000 ms or more, the rows with 1 s gaps stop
        // here instead of failing later with a misleading list.
        QVERIFY(gapMs < 400 || gapMs > QGuiApplication::styleHints()->mouseDoubleClickInterval());
        CartesianChart chart;
        auto d = columns();
        Recorder recorder;
        recorder.hook(d);
        // Cleared after hook() has set it and before the chart gets the description, which leaves
        // the point tap and axis label callbacks in place.
        if (handlers != "double")
            d.series[0]->onPointDoubleTap = nullptr;
        prepare(chart, d);
        if (handlers.endsWith("tooltip")) {
            auto tooltip = std::make_shared<TooltipBehavior>();
            tooltip->activationMode =
                handlers.startsWith("double") ? ActivationMode::DoubleTap : ActivationMode::LongPress;
            chart.addBehavior(tooltip);
        } else if (handlers == "double tap zoom") {
            auto zoom = std::make_shared<ZoomPanBehavior>();
            zoom->enableDoubleTapZooming = true;
            chart.addBehavior(zoom);
        }
        // The events below are addressed to a QWindow, and a widget has one only after its native
        // window is created, so this test has to show the chart.
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QWindow *window = chart.windowHandle();
        QVERIFY(window);
        // Worked out once, after the window is exposed, so it fits the layout on screen. The chart
        // is itself the top-level widget, hence its coordinates are also those of the window.
        // Later clicks reuse this position, even after a double tap has zoomed.
        const QPointF at = target == "column" ? columnCentre(chart, 2)
                                              : chart.chartGeometry().axes[0].labels[2].rect.center();
        // Timestamps far beyond any earlier event, so no click pairs with one of another row.
        static int clock = 1000000;
        // Each row moves the clock on by 100000 ms. The longest row spans 2 * 1000 + 50 = 2050 ms,
        // so rows stay far apart.
        clock += 100000;
        const QPointF global = window->mapToGlobal(at);
        for (int i = 0; i < clicks; ++i) {
            // Time is simulated through the timestamps alone. With a gap of 150 the presses come
            // at 0, 150 and 300 and the releases at 50, 200 and 350 from the row's start. A gap
            // must stay above 50, or a press would precede the previous release.
            const int pressed = clock + i * gapMs;
            // The first button argument is the state after the event, so it is the left button for
            // the press and no button for the release; the second names the button that changed.
            qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                                pressed);
            qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                                pressed + 50);
            // Lets the events of this click reach the chart before the next click is made.
            QCoreApplication::processEvents();
            // A tap waiting for a second click is let through once the interval has passed.
            if (gapMs > QGuiApplication::styleHints()->mouseDoubleClickInterval())
                flushPendingTap(chart);
        }
        // The last click may still be held back. With the double tap handler and three quick
        // clicks, the third starts a new wait, and its tap appears only through this flush.
        flushPendingTap(chart);
        QCOMPARE(recorder.events, reported);
    }

    // viewportIndex takes the series index and then the data index, and returns the place of that
    // point after sorting.
    void viewportIndexFollowsSorting()
    {
        CartesianChart chart;
        prepare(chart, columns(SortingOrder::Ascending));
        // Ascending 10, 20, 30, 40: data 0, 2, 3, 1.
        QCOMPARE(chart.viewportIndex(0, 0), 0);
        QCOMPARE(chart.viewportIndex(0, 2), 1);
        QCOMPARE(chart.viewportIndex(0, 1), 3);
        // Indexes out of range give -1 instead of a failure: the data ends at index 3, and there
        // is no series 5.
        QCOMPARE(chart.viewportIndex(0, 9), -1);
        QCOMPARE(chart.viewportIndex(5, 0), -1);
    }

    void touchCallbacksGetChartPositions()
    {
        CartesianChart chart;
        prepare(chart, columns());
        QStringList seen;
        const auto record = [&seen](const char *what) {
            return [&seen, what](QPointF p) {
                seen << QStringLiteral("%1 %2,%3").arg(what).arg(p.x()).arg(p.y());
            };
        };
        // These callbacks belong to the chart and not to the description, so they can be set after
        // prepare.
        chart.onTouchDown = record("down");
        chart.onTouchMove = record("move");
        chart.onTouchUp = record("up");
        QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(40, 50));
        QTest::mouseMove(&chart, QPoint(60, 70));
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(60, 70));
        // A hover is no touch.
        chart.dispatchPointer({PointerEvent::Type::Hover, QPointF(5, 5)});
        // The exact list also shows that no callback ran twice. The extra parentheses keep the
        // commas inside the braces from being read as separators between macro arguments.
        QCOMPARE(seen, (QStringList{"down 40,50", "move 60,70", "up 60,70"}));
    }

    // A press held still is a long press; its release makes no tap. A quick click is a tap.
    void pressAndHoldIsALongPress()
    {
        CartesianChart chart;
        auto d = columns();
        Recorder recorder;
        recorder.hook(d);
        prepare(chart, d);
        auto *timer = chart.findChild<QTimer *>(QStringLiteral("longPressTimer"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), ChartView::kLongPressMs);
        // QTest mouse functions take whole pixels. Rounding moves the centre by half a pixel at
        // most, which leaves it within the column.
        const QPoint p = columnCentre(chart, 1).toPoint();

        QTest::mousePress(&chart, Qt::LeftButton, {}, p);
        // The press alone starts the hold timer; the chart itself has to turn a lasting press into
        // a long press.
        QVERIFY(timer->isActive());
        QMetaObject::invokeMethod(timer, "timeout"); // held long enough
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, p);
        QCOMPARE(recorder.events, QStringList{"long 1/1"});

        // The steps share one chart and one recorder, so the list is emptied to let each
        // comparison cover its own step alone.
        recorder.events.clear();
        QTest::mouseClick(&chart, Qt::LeftButton, {}, p);
        // The release ends the hold. A timer left running would report a long press after an
        // ordinary click.
        QVERIFY(!timer->isActive());
        // hook() set a double tap handler, so the tap of this click waits and has to be let
        // through before the comparison.
        flushPendingTap(chart);
        QCOMPARE(recorder.events, QStringList{"tap 1/1"});

        // A drag cancels the hold.
        recorder.events.clear();
        // Moving 30 pixels with the button down must stop the timer at once, before the button is
        // released.
        QTest::mousePress(&chart, Qt::LeftButton, {}, p);
        QTest::mouseMove(&chart, p + QPoint(30, 0));
        QVERIFY(!timer->isActive());
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, p + QPoint(30, 0));
        QCOMPARE(recorder.events, QStringList{});
    }

    // Which gesture shows the tooltip in each activation mode.
    void tooltipActivation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("shown");
        const int tap = int(PointerEvent::Type::Tap), dbl = int(PointerEvent::Type::DoubleTap),
                  hold = int(PointerEvent::Type::LongPress), hover = int(PointerEvent::Type::Hover);
        const int single = int(ActivationMode::SingleTap), doubleTap = int(ActivationMode::DoubleTap),
                  longPress = int(ActivationMode::LongPress), none = int(ActivationMode::None);
        QTest::newRow("tap mode, tap") << single << tap << true;
        // The single tap mode answers hovering as well, unlike the long press mode tested below.
        QTest::newRow("tap mode, hover") << single << hover << true;
        QTest::newRow("tap mode, long press") << single << hold << false;
        QTest::newRow("long press mode, long press") << longPress << hold << true;
        QTest::newRow("long press mode, tap") << longPress << tap << false;
        QTest::newRow("long press mode, hover") << longPress << hover << false;
        QTest::newRow("double tap mode, double tap") << doubleTap << dbl << true;
        QTest::newRow("double tap mode, tap") << doubleTap << tap << false;
        QTest::newRow("none, tap") << none << tap << false;
    }
    void tooltipActivation()
    {
        QFETCH(int, mode);
        QFETCH(int, type);
        QFETCH(bool, shown);
        CartesianChart chart;
        prepare(chart, columns());
        auto tooltip = std::make_shared<TooltipBehavior>();
        tooltip->activationMode = ActivationMode(mode);
        chart.addBehavior(tooltip);
        // No flush is needed here: the series has no double tap handler, and in tap mode the
        // tooltip must be visible directly after the tap.
        chart.dispatchPointer({PointerEvent::Type(type), columnCentre(chart, 2)});
        QCOMPARE(tooltip->isShown(), shown);
    }

    // Placed by the point or at the pointer; header, render callback and duration.
    void tooltipPositionHeaderAndRender_data()
    {
        QTest::addColumn<bool>("atPointer");
        QTest::newRow("by the point") << false;
        QTest::newRow("at the pointer") << true;
    }
    void tooltipPositionHeaderAndRender()
    {
        QFETCH(bool, atPointer);
        CartesianChart chart;
        prepare(chart, columns());
        auto tooltip = std::make_shared<TooltipBehavior>();
        tooltip->tooltipPosition = atPointer ? TooltipPosition::Pointer : TooltipPosition::Auto;
        tooltip->header = QString();
        tooltip->duration = 3000;
        QList<int> rendered;
        // The arguments arrive by reference, so the callback can replace the text before it is
        // shown. Collecting the indexes also checks that one tap renders the tooltip exactly once.
        tooltip->onTooltipRender = [&rendered](TooltipRenderArgs &args) {
            rendered << args.pointIndex;
            args.text = QStringLiteral("Apr is %1").arg(args.text);
        };
        chart.addBehavior(tooltip);
        // Off the centre on purpose, by 3 pixels across and 20 down, yet still on the column. An
        // anchor taken from the pointer can thus be told from one at the column's centre.
        const QPointF pointer = columnCentre(chart, 3) + QPointF(3, 20);
        chart.dispatchPointer({PointerEvent::Type::Tap, pointer});
        QVERIFY(tooltip->isShown());
        QCOMPARE(rendered, QList<int>{3});
        QCOMPARE(tooltip->shownHeader(), QString());
        // The default text "Apr : 30" is put into the callback's pattern, which gives "Apr is Apr
        // : 30".
        QCOMPARE(tooltip->shownText(), QStringLiteral("Apr is Apr : 30"));
        QCOMPARE(tooltip->anchor(), atPointer ? pointer : tooltip->shownHit()->anchor);
        // The bubble points at its anchor: centred on it across.
        QCOMPARE(tooltip->bubbleRect().center().x(), tooltip->anchor().x());
    }

    // A tap anywhere on a price bar (wick, body, ticks) shows its date and prices; the
    // date is the bar's own day although the axis writes months alone.
    void tapOnAPriceBarShowsItsPrices_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QPointF>("where"); // across in weeks from the bar's middle, along low (0) to high (1)
        QTest::addColumn<int>("point");     // -1: no tooltip
        QTest::addColumn<bool>("rightToLeft");
        const struct {
            const char *name;
            QPointF where;
            int point;
            int hiloPoint; // a hi-lo bar is its line alone
        } taps[] = {
            {"top of the wick", {0, 0.98}, 1, 1},
            {"middle", {0, 0.5}, 1, 1},
            {"bottom of the wick", {0, 0.02}, 1, 1},
            {"left part at the middle", {-0.28, 0.5}, 1, -1},
            {"right part near the bottom", {0.28, 0.1}, 1, -1},
            {"above the bar", {0, 1.3}, -1, -1},
            {"between two bars", {0.5, 0.5}, -1, -1},
            {"next bar's middle", {1, 0.5}, 2, 2},
        };
        // Three kinds times eight taps make 24 rows. The two taps beside the line hit point 1 on
        // kinds with a body or ticks, but expect no tooltip on a hi-lo bar.
        for (const char *kind : {"hilo open close", "candle", "hilo"}) {
            for (const auto &t : taps)
                QTest::addRow("%s, %s", kind, t.name)
                    << QString(kind) << t.where << (QByteArray(kind) == "hilo" ? t.hiloPoint : t.point) << false;
        }
        // The tap lies exactly on the bar's middle, so the expected point does not depend on the
        // direction in which the axis runs.
        QTest::newRow("candle, middle, right to left") << "candle" << QPointF(0, 0.5) << 1 << true;
    }
    void tapOnAPriceBarShowsItsPrices()
    {
        QFETCH(QString, kind);
        QFETCH(QPointF, where);
        QFETCH(int, point);
        QFETCH(bool, rightToLeft);
        const std::shared_ptr<FinancialSeries> series = pricebars::weekly(kind);
        series->animationDuration = 0;
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        d.primaryXAxis.dateFormat = QStringLiteral("MMM");
        // The fixed range leaves room above the bar. "Above the bar" at 1.3 means 95.36 + 1.3 *
        // (101.19 - 95.36), about 102.94, which is still inside the plot.
        d.primaryYAxis.minimum = 90;
        d.primaryYAxis.maximum = 110;
        d.series = {series};
        CartesianChart chart;
        chart.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        prepare(chart, d);
        auto tooltip = std::make_shared<TooltipBehavior>();
        chart.addBehavior(tooltip);

        // Bar 1 (11 January) on screen: its x, its width and its low and high.
        const SeriesGeometry &g = chart.chartGeometry().series[0];
        const double mid = g.toPixel(series->data.x[1], 0).x();
        // With a width of 0.7 weeks a bar reaches 0.35 to either side of its middle. The side taps
        // at 0.28 fall within that, while 0.5 is halfway to the next bar and outside both.
        const double week = g.toPixel(series->data.x[2], 0).x() - mid; // bars take 0.7 of it
        const double low = g.toPixel(0, 95.36).y(), high = g.toPixel(0, 101.19).y();
        // Interpolates between the two pixel positions, so 0 lands on the low and 1 on the high
        // even though screen y grows downwards. The wick rows use 0.02 and 0.98 to stay just
        // inside the ends.
        const QPointF at(mid + where.x() * week, low + where.y() * (high - low));
        chart.dispatchPointer({PointerEvent::Type::Tap, at});
        // With no tooltip there is no hit or text to examine, so these rows end here.
        if (point < 0) {
            QVERIFY(!tooltip->isShown());
            return;
        }
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownHit()->pointIndex, point);
        const int i = point;
        // Bars are a week apart starting on 4 January 2016, so point 1 expects "Jan 11, 2016". The
        // locale is fixed to keep the expected text independent of the system's language.
        QStringList expected{QLocale(QLocale::English, QLocale::UnitedStates)
                                 .toString(QDate(2016, 1, 4).addDays(7 * i), QStringLiteral("MMM d, yyyy"))};
        // Right to left swaps the two sides of the separator: "High : 101.19" becomes "101.19 :
        // High".
        const auto line = [rightToLeft](const QString &name, double value) {
            const QString number = QString::number(value);
            return rightToLeft ? number + " : " + name : name + " : " + number;
        };
        if (kind != "hilo")
            expected << line("Open", series->data.open[size_t(i)]);
        // The series keeps the high in y. Together with the date, a hi-lo bar expects three lines
        // and the other kinds five, in the order open, high, low, close.
        expected << line("High", series->data.y[size_t(i)]) << line("Low", series->data.low[size_t(i)]);
        if (kind != "hilo")
            expected << line("Close", series->data.close[size_t(i)]);
        QCOMPARE(tooltip->shownText(), expected.join('\n'));
        QCOMPARE(tooltip->shownHeader(), QStringLiteral("AAPL"));
    }

    // The trackball stays while the pointer is down and hides hideDelay after release.
    void trackballHidesAfterRelease_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("hideDelay");
        QTest::addColumn<bool>("alwaysShow");
        QTest::addColumn<bool>("pendingAfterRelease");
        QTest::newRow("tap, 2 s") << int(ActivationMode::SingleTap) << 2000 << false << true;
        QTest::newRow("tap, always shown") << int(ActivationMode::SingleTap) << 2000 << true << false;
        QTest::newRow("long press, 2 s") << int(ActivationMode::LongPress) << 2000 << false << true;
    }
    void trackballHidesAfterRelease()
    {
        QFETCH(int, mode);
        QFETCH(int, hideDelay);
        QFETCH(bool, alwaysShow);
        QFETCH(bool, pendingAfterRelease);
        CartesianChart chart;
        prepare(chart, columns());
        auto trackball = std::make_shared<TrackballBehavior>();
        trackball->activationMode = ActivationMode(mode);
        // Turned off so that the trackball can appear only through the activation gesture under
        // test.
        trackball->showOnHover = false;
        trackball->hideDelay = hideDelay;
        trackball->shouldAlwaysShow = alwaysShow;
        chart.addBehavior(trackball);
        const QPointF at = columnCentre(chart, 1);
        chart.dispatchPointer({PointerEvent::Type::Press, at});
        // A long press is sent as its own event after the press. In tap mode a move of one pixel
        // with the pointer down serves to bring up the trackball.
        if (mode == int(ActivationMode::LongPress))
            chart.dispatchPointer({PointerEvent::Type::LongPress, at});
        else
            chart.dispatchPointer({PointerEvent::Type::Move, at + QPointF(1, 0)});
        QVERIFY(trackball->isShown());
        // No hide may be scheduled while the pointer is down, or the trackball could vanish under
        // a held finger.
        QVERIFY(!trackball->isHidePending());
        chart.dispatchPointer({PointerEvent::Type::Release, at});
        // A tap follows the release of a short press, but not that of a long press. It must
        // neither hide the trackball nor change whether a hide is pending.
        if (mode == int(ActivationMode::SingleTap))
            chart.dispatchPointer({PointerEvent::Type::Tap, at});
        QVERIFY(trackball->isShown());
        QCOMPARE(trackball->isHidePending(), pendingAfterRelease);
        // A trackball that is always shown schedules no hide, so there is no timeout left to
        // check.
        if (!pendingAfterRelease)
            return;
        // This timer is a child of the behavior, unlike the tap and hold timers, which are looked
        // up on the chart.
        auto *timer = trackball->findChild<QTimer *>(QStringLiteral("hideTimer"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), hideDelay);
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!trackball->isShown());
    }
};

// Generates main() with the application object and runs the class. As the Q_OBJECT class is
// defined in a source file, its moc output has to be included after the definition.
QTEST_MAIN(TestChartEvents)
#include "test_chart_events.moc"
