/*
 * Drives a chart's zoom and pan behaviour with synthetic pointer events and checks the axis zoom
 * and the visible range that result. A zoom is a factor, the visible share of the full range, and
 * a position, where that share starts; on the 0..100 axes used here, factor 0.5 at position 0.25
 * shows 25..75. Most cases share a fixture that turns the gestures on and dispatches events
 * straight to the chart, without showing a window. The wheel case in a scrolling list needs a real
 * window and a real QWheelEvent, since it is about who accepts the event.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "support/test_case.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace charts;

namespace {

// A line over x 0..100 on a numeric x axis fixed at 0..100.
CartesianChartDescription hundred()
{
    // Both axes are fixed, so a fraction of the plot maps straight to a value and no automatic
    // rounding of the range gets into the expected numbers.
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    d.primaryXAxis.minimum = 0;
    d.primaryXAxis.maximum = 100;
    d.primaryYAxis.minimum = 0;
    d.primaryYAxis.maximum = 100;
    auto line = std::make_shared<LineSeries>();
    for (int i = 0; i <= 100; ++i) {
        line->data.x.push_back(i);
        line->data.y.push_back(i);
    }
    d.series.push_back(line);
    return d;
}

// A chart of known size with its zoom behaviour attached. Axis 0 is the horizontal one and axis 1
// the vertical one.
struct Fixture {
    CartesianChart chart;
    std::shared_ptr<ZoomPanBehavior> zoom = std::make_shared<ZoomPanBehavior>();

    Fixture(ZoomMode mode = ZoomMode::X)
    {
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        chart.setDescription(hundred());
        zoom->zoomMode = mode;
        zoom->enablePinching = true;
        zoom->enableDoubleTapZooming = true;
        zoom->enableSelectionZooming = true;
        zoom->enablePanning = true;
        // With no hold time a drag draws the selection rectangle at once. Cases about panning or
        // holding set their own time afterwards.
        zoom->holdMs = 0;
        chart.addBehavior(zoom);
    }
    QRectF plot() const { return chart.plotArea(); }
    // The point at fractions of the plot.
    QPointF at(double fx, double fy) const
    {
        // fy runs downwards from the top of the plot, as pixels do, and so against the direction
        // of the y values.
        return {plot().left() + plot().width() * fx, plot().top() + plot().height() * fy};
    }
    const AxisScale &x() { return chart.chartGeometry().axes[0].scale; }
    // Sends a whole gesture at one go. The move to the midpoint gives the behaviour an
    // intermediate step before the end point, as a real drag would.
    void drag(QPointF from, QPointF to)
    {
        chart.dispatchPointer({PointerEvent::Type::Press, from});
        chart.dispatchPointer({PointerEvent::Type::Move, (from + to) / 2});
        chart.dispatchPointer({PointerEvent::Type::Move, to});
        chart.dispatchPointer({PointerEvent::Type::Release, to});
    }
};

// The limit is absolute and serves both zoom factors up to 1 and axis values up to 100.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

class TestZoomPan : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // A chart in a scrolling list keeps the wheel only when it zooms with it;
    // otherwise the list scrolls.
    void wheelGoesOnToTheListUnlessTheChartZooms_data()
    {
        QTest::addColumn<bool>("wheelZooms");
        QTest::newRow("no wheel zoom: the list scrolls") << false;
        QTest::newRow("wheel zoom: the chart zooms") << true;
    }
    void wheelGoesOnToTheListUnlessTheChartZooms()
    {
        QFETCH(bool, wheelZooms);
        QScrollArea list;
        list.resize(520, 300);
        // The content widget takes over the chart and the fillers through its layout, and the
        // scroll area takes over the content, so the raw pointers need no delete.
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *chart = new CartesianChart;
        chart->setAnimationsEnabled(false);
        chart->setMinimumHeight(280);
        chart->setDescription(hundred());
        if (wheelZooms) {
            auto zoom = std::make_shared<ZoomPanBehavior>();
            zoom->enablePinching = true;
            chart->addBehavior(zoom);
        }
        column->addWidget(chart);
        // The fillers make the content at least 280 + 3 * 300 = 1180 px high in a 300 px view,
        // which gives the list plenty to scroll.
        for (int i = 0; i < 3; ++i) {
            auto *filler = new QWidget;
            filler->setMinimumHeight(300);
            column->addWidget(filler);
        }
        list.setWidget(content);
        list.setWidgetResizable(true);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.verticalScrollBar()->maximum() > 200);
        // Away from both ends a scroll in either direction would change the value, so an unwanted
        // one could not go unnoticed.
        list.verticalScrollBar()->setValue(200);
        // Read after the window is exposed, when the layout has given the chart its final size.
        const QPointF inside = chart->plotArea().center();
        // One notch up: zooms in, or is left to the list.
        QWheelEvent wheel(inside, chart->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
        // An ignored wheel event goes on to the parent widgets: Qt hands a real
        // (spontaneous) one to the list, which scrolls.
        QCOMPARE(wheel.isAccepted(), wheelZooms);
        // The bar stays put in both rows: sendEvent delivers a synthetic event, which the list
        // does not get to scroll with. The accepted flag is what tells the rows apart.
        QCOMPARE(list.verticalScrollBar()->value(), 200);
        QCOMPARE(chart->axisZoom(0).isZoomed(), wheelZooms);
    }

    void wheelZoomsAboutThePointer_data()
    {
        QTest::addColumn<double>("fraction"); // pointer across the plot
        QTest::addColumn<double>("notches");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("position");
        // The rows follow factor = 0.9 per notch and position = fraction * (1 - factor), which
        // keeps the value under the pointer in place: at 0.75 two notches give 0.81 and 0.75 *
        // 0.19 = 0.1425.
        QTest::newRow("one notch in the middle") << 0.5 << 1.0 << 0.9 << 0.05;
        QTest::newRow("one notch at the left edge") << 0.0 << 1.0 << 0.9 << 0.0;
        QTest::newRow("two notches at three quarters") << 0.75 << 2.0 << 0.81 << 0.1425;
        QTest::newRow("out beyond the full range") << 0.5 << -3.0 << 1.0 << 0.0;
        // At the limit of 0.01 the position is still taken about the pointer: 0.5 * 0.99 = 0.495.
        QTest::newRow("deepest zoom is 1 %") << 0.5 << 200.0 << 0.01 << 0.495;
    }
    void wheelZoomsAboutThePointer()
    {
        QFETCH(double, fraction);
        QFETCH(double, notches);
        QFETCH(double, factor);
        QFETCH(double, position);
        Fixture f;
        // A wheel event carries degrees here, 15 to the notch, the same step as the angle delta of
        // 120 eighths in the case above.
        f.chart.dispatchPointer({PointerEvent::Type::Wheel, f.at(fraction, 0.5), 15 * notches});
        const AxisZoom z = f.chart.axisZoom(0);
        QVERIFY2(near(z.factor, factor), qPrintable(QString::number(z.factor)));
        QVERIFY2(near(z.position, position), qPrintable(QString::number(z.position)));
        QVERIFY(!f.chart.axisZoom(1).isZoomed()); // x only
        // The zoom must also reach the axis scale: factor 0.9 at position 0.05 shows 5..95.
        QVERIFY(near(f.x().minimum, 100 * position));
        QVERIFY(near(f.x().maximum, 100 * (position + factor)));
    }

    void rectangleZoomsToItAndIntervalsFollow()
    {
        Fixture f(ZoomMode::XY);
        const double fullInterval = f.x().interval;
        f.drag(f.at(0.25, 0.2), f.at(0.75, 0.6));
        QVERIFY(near(f.chart.axisZoom(0).factor, 0.5));
        QVERIFY(near(f.chart.axisZoom(0).position, 0.25));
        // y runs upwards: 0.2..0.6 from the top is 40..80 of the value range.
        QVERIFY(near(f.chart.axisZoom(1).factor, 0.4));
        // The rectangle's lower edge is 0.6 from the top, so the visible part starts 1 - 0.6 = 0.4
        // up the axis.
        QVERIFY(near(f.chart.axisZoom(1).position, 0.4));
        QVERIFY(near(f.x().minimum, 25));
        QVERIFY(near(f.x().maximum, 75));
        QVERIFY(f.x().interval < fullInterval);
        QVERIFY(f.x().majorTicks.front() >= 25 - 1e-9);
        // Release applies the rectangle and clears it, so none is left to be drawn.
        QVERIFY(!f.zoom->selectionRect());
    }

    void plainDragWithoutHoldPansInsteadOfDrawing()
    {
        Fixture f;
        // Far longer than the test takes, so the hold cannot complete and a drag can only pan.
        f.zoom->holdMs = 10000;
        f.drag(f.at(0.2, 0.5), f.at(0.8, 0.5));
        QVERIFY(!f.chart.isZoomed()); // nothing to pan, no rectangle either
        f.chart.setAxisZoom(0, {0.5, 0.25});
        // Dragging a quarter of the plot to the left shows what lies right of it.
        f.drag(f.at(0.5, 0.5), f.at(0.25, 0.5));
        // The shift is scaled by the zoom: a quarter of the plot is 0.25 * 0.5 = 0.125 of the full
        // range, and 0.25 + 0.125 = 0.375.
        QVERIFY(near(f.chart.axisZoom(0).position, 0.375));
        // Panning stops at the end of the range.
        f.drag(f.at(0.9, 0.5), f.at(0.0, 0.5));
        // Each of these drags asks for 0.45 more, but the position cannot pass 1 - 0.5 = 0.5. The
        // second one starts at the limit and must change neither position nor factor.
        f.drag(f.at(0.9, 0.5), f.at(0.0, 0.5));
        QVERIFY(near(f.chart.axisZoom(0).position, 0.5));
        QVERIFY(near(f.chart.axisZoom(0).factor, 0.5));
    }

    void onlyAStillHoldDrawsTheRectangle()
    {
        // The hold time has passed by the second move in both cases; what differs
        // is whether the pointer stayed put until then.
        Fixture f;
        f.zoom->holdMs = 400;
        // Time passes; the pointer does not move.
        const auto pastTheHold = [&] {
            QElapsedTimer since;
            since.start();
            while (since.elapsed() <= f.zoom->holdMs)
                QThread::msleep(5);
        };

        // A slow plain drag: it is moving before the time is up.
        f.chart.dispatchPointer({PointerEvent::Type::Press, f.at(0.2, 0.5)});
        // A twentieth of the plot is far more than a tremble, so this move ends the chance of a
        // hold however long the pause after it.
        f.chart.dispatchPointer({PointerEvent::Type::Move, f.at(0.25, 0.5)});
        pastTheHold();
        f.chart.dispatchPointer({PointerEvent::Type::Move, f.at(0.6, 0.5)});
        QVERIFY(!f.zoom->selectionRect());
        f.chart.dispatchPointer({PointerEvent::Type::Release, f.at(0.6, 0.5)});
        QVERIFY(!f.chart.isZoomed());

        // Held still (a tremble of a pixel or two allowed), then dragged.
        f.chart.dispatchPointer({PointerEvent::Type::Press, f.at(0.2, 0.5)});
        f.chart.dispatchPointer({PointerEvent::Type::Move, f.at(0.2, 0.5) + QPointF(2, 1)});
        pastTheHold();
        f.chart.dispatchPointer({PointerEvent::Type::Move, f.at(0.6, 0.5)});
        QVERIFY(f.zoom->selectionRect());
        f.chart.dispatchPointer({PointerEvent::Type::Release, f.at(0.6, 0.5)});
        // The rectangle runs from the press at 0.2 to 0.6, so 0.4 of the range stays visible.
        QVERIFY(near(f.chart.axisZoom(0).factor, 0.4));
    }

    void doubleTapHalvesAndResetShowsAll()
    {
        Fixture f;
        f.chart.dispatchPointer({PointerEvent::Type::DoubleTap, f.at(0.5, 0.5)});
        QVERIFY(near(f.chart.axisZoom(0).factor, 0.5));
        // The doubled view is centred on the tapped middle: 0.5 * (1 - 0.5) = 0.25.
        QVERIFY(near(f.chart.axisZoom(0).position, 0.25));
        f.zoom->reset(f.chart);
        QVERIFY(!f.chart.isZoomed());
        QVERIFY(near(f.x().maximum, 100));
    }

    void visibleRangeCallbackMayRewriteTheRange()
    {
        Fixture f;
        QList<double> seen;
        // The arguments come by reference: what the callback writes into them replaces the range
        // that the zoom had worked out.
        f.chart.onVisibleRangeChanged = [&seen](CartesianChart::VisibleRangeArgs &args) {
            seen << args.visibleMinimum << args.visibleMaximum << args.actualMinimum << args.actualMaximum;
            args.visibleMinimum = 10;
            args.visibleMaximum = 20;
        };
        f.zoom->zoomIn(f.chart);
        // Four values mean that one zoom step called back exactly once.
        QCOMPARE(seen.size(), 4);
        // zoomIn keeps the middle and leaves 0.8 of the range, so 10..90 is proposed out of
        // 0..100.
        QVERIFY(near(seen[0], 10) && near(seen[1], 90) && near(seen[2], 0) && near(seen[3], 100));
        QVERIFY(near(f.x().minimum, 10));
        QVERIFY(near(f.x().maximum, 20));
    }

    void zoomSurvivesANewDescriptionUnderTheSameKey()
    {
        Fixture f;
        // The key is set before zooming, since a description set under a different key starts with
        // the full range.
        f.chart.setChartKey(QStringLiteral("usage"));
        f.chart.setDescription(hundred());
        f.chart.setAxisZoom(0, {0.5, 0.5});
        f.chart.setDescription(hundred());
        QVERIFY(near(f.chart.axisZoom(0).factor, 0.5));
        f.chart.setChartKey(QStringLiteral("another"));
        f.chart.setDescription(hundred());
        QVERIFY(!f.chart.isZoomed());
    }
};

QTEST_MAIN(TestZoomPan)
#include "test_zoom_pan.moc"
