/*
 * Builds cartesian charts from small hand-picked data, sends them clicks, wheel turns and hovers,
 * then checks their geometry, description, tooltips, callbacks and painted pixels. Helpers make
 * the series and show a 600 by 400 chart with animations off, and tests that need animation or
 * off-screen drawing set up their own chart. A test that clicks reads the laid-out geometry first,
 * because the legend and segment rectangles there say where to click. Tests share nothing but the
 * constant category labels, so they can run in any order.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/core/tooltip_behavior.h"
#include "support/test_case.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace charts;

namespace {

// The position in this list is the x index used throughout: 0 is Jan, 2 is Mar. Tooltip texts and
// the x passed to dataToPixel both depend on this order.
const QStringList kCats{"Jan", "Feb", "Mar", "Apr"};

// Value i belongs to category i, so y needs four entries to match the labels. {10, 20, 30, 40}
// puts 30 on Mar.
template <typename T> std::shared_ptr<T> makeSeries(const QString &name, const std::vector<double> &y)
{
    auto s = std::make_shared<T>();
    s->name = name;
    s->data.categories = kCats;
    s->data.y = y;
    return s;
}

// Every call creates new series objects, so a test may change data or callbacks without touching
// another chart. The description holds shared pointers, so copying it would still share the
// series. The legend is visible because tests click its item rectangles.
CartesianChartDescription twoColumns()
{
    CartesianChartDescription d;
    d.legend.visible = true;
    d.legend.position = LegendPosition::Bottom;
    d.series = {makeSeries<ColumnSeries>("Usage", {10, 20, 30, 40}),
                makeSeries<ColumnSeries>("Average", {15, 15, 15, 15})};
    return d;
}

// Animations are switched off before the description is set, so the geometry has its final values
// from the first read. The fixed size matters to the tests that compare exported image sizes.
std::unique_ptr<CartesianChart> shownChart(const CartesianChartDescription &d)
{
    auto chart = std::make_unique<CartesianChart>();
    chart->setAnimationsEnabled(false);
    chart->resize(600, 400);
    chart->setDescription(d);
    chart->show();
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer.
    // Failure is therefore reported as null, and callers must check the result before using it.
    if (!QTest::qWaitForWindowExposed(chart.get()))
        return nullptr;
    return chart;
}

// Geometry is in floating-point coordinates, while QTest mouse functions take whole pixels.
QPoint centreOf(const QRectF &r)
{
    return r.center().toPoint();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name. A failed check leaves only the current slot, and the chart is
// then freed by its unique_ptr.
class TestCartesianChart : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void legendTapHidesSeriesAndRelaysOut()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        // Taken as a copy, since the click below lays the chart out again and the old rectangles
        // are still needed for comparison.
        const auto before = chart->chartGeometry();
        QCOMPARE(int(before.legend.items.size()), 2);
        const double widthBefore = before.series[0].segments[0].rect.width();

        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, centreOf(before.legend.items[1].rect));
        const auto &after = chart->chartGeometry();
        QVERIFY(!chart->description().series[1]->isVisible);
        QVERIFY(!after.series[1].visible);
        QVERIFY(!after.legend.items[1].entry.enabled); // still listed, greyed
        // Two column series share the width of a category, so with one hidden the other becomes
        // about twice as wide. The factor 1.9 leaves a little room for spacing and rounding.
        QVERIFY(after.series[0].segments[0].rect.width() > widthBefore * 1.9);

        // The hidden series keeps its legend item, and that item is the way to bring it back.
        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, centreOf(after.legend.items[1].rect));
        QVERIFY(chart->description().series[1]->isVisible);
        QVERIFY(chart->chartGeometry().series[1].visible);
    }

    // A shown chart keeps its layout between paints; new margins, number
    // format or palette lay it out again without a resize.
    void marginsFormatAndPaletteLayOutAgain()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        const QRectF before = chart->chartGeometry().plotArea;
        chart->setChartMargins(QMarginsF(60, 60, 60, 60));
        const QRectF after = chart->chartGeometry().plotArea;
        // The size stays at 600 by 400, so only the margins can move the plot area. Both edges
        // must move inwards by at least 49 pixels: a left edge at 40 would have to end up at 89 or
        // more.
        QVERIFY2(after.left() >= before.left() + 49 && after.bottom() <= before.bottom() - 49,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before.left()).arg(after.left())));

        const QColor first = chart->chartGeometry().series[0].color;
        chart->setSeriesPalette({QColor(Qt::darkGreen), QColor(Qt::darkRed)});
        QCOMPARE(chart->chartGeometry().series[0].color, QColor(Qt::darkGreen));
        // Guards the comparison above, which would prove nothing if the first series had been dark
        // green from the start.
        QVERIFY(first != QColor(Qt::darkGreen));
    }

    void legendScrollsWithTheWheel()
    {
        CartesianChartDescription d;
        d.legend.visible = true;
        d.legend.position = LegendPosition::Bottom;
        // Twelve long names are too wide for one 600 pixel row, which gives the legend something
        // to scroll. The check on scrollExtent confirms this before the wheel is tried.
        for (int i = 0; i < 12; ++i)
            d.series.push_back(
                makeSeries<LineSeries>(QStringLiteral("Meter number %1").arg(i), {1, 2, 3, 4}));
        auto chart = shownChart(d);
        QVERIFY(chart);
        const auto before = chart->chartGeometry().legend;
        QVERIFY(before.scrollExtent > 0);
        const double x0 = before.items[0].rect.left();
        // The event goes straight to the chart's dispatcher, without a window system wheel event.
        // A delta of -30 raises the offset from 0 to 30 and shifts the items left by the same 30
        // pixels.
        chart->dispatchPointer({PointerEvent::Type::Wheel, before.rect.center(), -30});
        const auto after = chart->chartGeometry().legend;
        QCOMPARE(after.scrollOffset, 30.0);
        QCOMPARE(after.items[0].rect.left(), x0 - 30);
        // A wheel outside the legend leaves it alone.
        chart->dispatchPointer({PointerEvent::Type::Wheel, chart->plotArea().center(), -30});
        QCOMPARE(chart->chartGeometry().legend.scrollOffset, 30.0);
    }

    void legendWithoutToggleKeepsSeries()
    {
        auto d = twoColumns();
        d.legend.toggleSeriesVisibility = false;
        auto chart = shownChart(d);
        QVERIFY(chart);
        QTest::mouseClick(chart.get(), Qt::LeftButton, {},
                          centreOf(chart->chartGeometry().legend.items[0].rect));
        QVERIFY(chart->description().series[0]->isVisible);
    }

    // Each row runs the test below once, with the named column fetched by QFETCH.
    void legendTapIsToldAfterTheToggle_data()
    {
        QTest::addColumn<bool>("toggle");
        QTest::newRow("toggling") << true;
        QTest::newRow("not toggling") << false;
    }
    void legendTapIsToldAfterTheToggle()
    {
        QFETCH(bool, toggle);
        auto d = twoColumns();
        d.legend.toggleSeriesVisibility = toggle;
        // The callback keeps a reference to this list, so it is declared before the chart and
        // outlives it.
        QList<LegendTapArgs> taps;
        d.legend.onLegendTapped = [&taps](const LegendTapArgs &args) { taps << args; };
        auto chart = shownChart(d);
        QVERIFY(chart);
        QTest::mouseClick(chart.get(), Qt::LeftButton, {},
                          centreOf(chart->chartGeometry().legend.items[1].rect));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps[0].index, 1);
        // The series starts visible and the callback reports the state after the tap. With
        // toggling on it reads false, with toggling off it stays true.
        QCOMPARE(taps[0].visible, !toggle);
        // A tap on the plot is no legend tap.
        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, chart->plotArea().center().toPoint());
        QCOMPARE(taps.size(), 1);
    }

    void tooltipShowsTheRewrittenText()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        auto tooltip = std::make_shared<TooltipBehavior>();
        // With hover off only the tap can bring up the tooltip, so the single render call counted
        // below belongs to that tap.
        tooltip->showOnHover = false;
        QList<TooltipRenderArgs> seen;
        // The arguments arrive by reference, and what the callback leaves in text is what gets
        // shown. They are recorded before the change, so seen holds the original "Mar : 30" while
        // the tooltip shows the rewritten text.
        tooltip->onTooltipRender = [&seen](TooltipRenderArgs &args) {
            seen << args;
            args.text = QStringLiteral("rewritten ") + args.text;
        };
        chart->addBehavior(tooltip);
        const auto &seg = chart->chartGeometry().series[0].segments[2];
        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, centreOf(seg.rect));
        QVERIFY(tooltip->isShown());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("Mar : 30"));
        QCOMPARE(seen[0].header, QStringLiteral("Usage"));
        QCOMPARE(seen[0].seriesIndex, 0);
        QCOMPARE(seen[0].pointIndex, 2);
        QCOMPARE(tooltip->shownText(), QStringLiteral("rewritten Mar : 30"));
        // Pixel y grows downwards, so this means the bubble sits above the column and does not
        // cover it.
        QVERIFY(tooltip->bubbleRect().bottom() <= seg.rect.top());

        // A tap on empty plot space hides it.
        QTest::mouseClick(chart.get(), Qt::LeftButton, {},
                          chart->plotArea().topLeft().toPoint() + QPoint(3, 3));
        QVERIFY(!tooltip->isShown());
    }

    void tooltipFormatHeaderAndNumberFormat()
    {
        auto d = twoColumns();
        // The long fraction makes the number format visible: under de_DE it becomes 1234,568, with
        // a decimal comma, three decimals and no grouping mark.
        d.series[1]->data.y = {1234.5678, 2, 3, 4};
        auto chart = shownChart(d);
        QVERIFY(chart);
        chart->setNumberFormat(NumberFormatter::fromName(QStringLiteral("de_DE")));
        auto tooltip = std::make_shared<TooltipBehavior>();
        // The names series.name, point.y and point.x are replaced by the values of the hit point,
        // and the other characters are kept as written.
        tooltip->format = QStringLiteral("series.name: point.y (point.x)");
        tooltip->header = QString();
        chart->addBehavior(tooltip);
        const auto hit = chart->chartGeometry().series[1].segments[0];
        // showAt takes a position directly, without pointer events, and returns whether a tooltip
        // came up.
        QVERIFY(tooltip->showAt(*chart, hit.rect.center()));
        QCOMPARE(tooltip->shownText(), QStringLiteral("Average: 1234,568 (Jan)"));
        QCOMPARE(tooltip->shownHeader(), QString());
    }

    void tooltipRightToLeftReadsValueFirst()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        chart->setLayoutDirection(Qt::RightToLeft);
        auto tooltip = std::make_shared<TooltipBehavior>();
        chart->addBehavior(tooltip);
        QVERIFY(tooltip->showAt(*chart, chart->chartGeometry().series[0].segments[1].rect.center()));
        QCOMPARE(tooltip->shownText(), QStringLiteral("20 : Feb"));
    }

    // A tap anywhere on a range area's band shows the point nearest along x
    // with both ends of the band; outside the band nothing shows.
    void rangeAreaTooltipAnywhereOnTheBand_data()
    {
        QTest::addColumn<double>("share"); // from the high edge (0) to the low edge (1)
        QTest::addColumn<bool>("shown");
        QTest::newRow("near the high edge") << 0.05 << true;
        QTest::newRow("middle of the band") << 0.5 << true;
        QTest::newRow("near the low edge") << 0.9 << true;
        QTest::newRow("below the band") << 1.6 << false;
    }
    void rangeAreaTooltipAnywhereOnTheBand()
    {
        // The share runs along the Mar band from 65 down to 35. A share of 0.5 lands on 50, inside
        // the band, and 1.6 lands on 65 - 48 = 17, below it.
        QFETCH(double, share);
        QFETCH(bool, shown);
        CartesianChartDescription d;
        // The fixed range keeps all four probe positions inside the plot, so the last row misses
        // because of the band and not because it left the plot area.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 100;
        auto band = makeSeries<RangeAreaSeries>("London", {60, 70, 65, 80});
        band->data.low = {30, 40, 35, 50};
        d.series = {band};
        auto chart = shownChart(d);
        QVERIFY(chart);
        auto tooltip = std::make_shared<TooltipBehavior>();
        chart->addBehavior(tooltip);
        const QPointF high = *chart->dataToPixel(2, 65), low = *chart->dataToPixel(2, 35);
        // The shift of 6 pixels shows that the pointer need not be exactly on a category. It is
        // small against the distance between categories, so Mar stays the nearest.
        const QPointF at = high + (low - high) * share + QPointF(6, 0); // a little right of Mar
        QCOMPARE(tooltip->showAt(*chart, at), shown);
        // There is no hit to dereference when nothing is shown.
        if (!shown)
            return;
        QCOMPARE(tooltip->shownHit()->pointIndex, 2);
        QCOMPARE(tooltip->shownText(), QStringLiteral("Mar : 35 – 65"));
    }

    void tooltipHidesAfterItsDuration()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        auto tooltip = std::make_shared<TooltipBehavior>();
        tooltip->duration = 50;
        chart->addBehavior(tooltip);
        QVERIFY(tooltip->showAt(*chart, chart->chartGeometry().series[0].segments[0].rect.center()));
        // The wait polls and ends as soon as the tooltip hides. The limit is far above the 50 ms
        // duration so that a slow machine does not fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(!tooltip->isShown(), 2000);
        // The same position worked a moment ago, so a refusal now can only come from the enable
        // flag.
        tooltip->enable = false;
        QVERIFY(!tooltip->showAt(*chart, chart->chartGeometry().series[0].segments[0].rect.center()));
    }

    void hoverShowsTooltip()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        auto tooltip = std::make_shared<TooltipBehavior>();
        chart->addBehavior(tooltip);
        QTest::mouseMove(chart.get(), centreOf(chart->chartGeometry().series[1].segments[3].rect));
        // The check polls because the tooltip need not be up by the time mouseMove returns.
        QTRY_VERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownHit()->seriesIndex, 1);
        QCOMPARE(tooltip->shownHit()->pointIndex, 3);
    }

    void tapAndDoubleTapReportSeriesAndPoint()
    {
        auto d = twoColumns();
        QList<PointTapArgs> taps, doubleTaps;
        // Both callbacks are set on both series, so the indexes in the arguments are what tells
        // the series apart.
        for (auto &s : d.series) {
            s->onPointTap = [&taps](const PointTapArgs &a) { taps << a; };
            s->onPointDoubleTap = [&doubleTaps](const PointTapArgs &a) { doubleTaps << a; };
        }
        auto chart = shownChart(d);
        QVERIFY(chart);
        const QPoint p = centreOf(chart->chartGeometry().series[1].segments[2].rect);
        QTest::mouseDClick(chart.get(), Qt::LeftButton, {}, p);
        QCOMPARE(doubleTaps.size(), 1);
        QCOMPARE(doubleTaps[0].seriesIndex, 1);
        QCOMPARE(doubleTaps[0].pointIndex, 2);

        QTest::mouseClick(chart.get(), Qt::LeftButton, {},
                          centreOf(chart->chartGeometry().series[0].segments[0].rect));
        // The series answers double taps: the tap waits out the double-click interval.
        QCOMPARE(taps.size(), 0);
        // Emitting timeout by hand delivers the waiting tap at once, without sleeping through the
        // interval. The timer is found by its object name, so renaming it in the chart breaks this
        // test.
        QMetaObject::invokeMethod(chart->findChild<QTimer *>(QStringLiteral("pendingTapTimer")), "timeout");
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps[0].seriesIndex, 0);
        QCOMPARE(taps[0].pointIndex, 0);

        // Outside any point nothing is reported.
        QTest::mouseDClick(chart.get(), Qt::LeftButton, {},
                           chart->plotArea().topLeft().toPoint() + QPoint(2, 2));
        QCOMPARE(doubleTaps.size(), 1);
    }

    void lineHitFindsTheNearestPoint()
    {
        CartesianChartDescription d;
        d.series = {makeSeries<LineSeries>("Temp", {1, 4, 2, 3})};
        auto chart = shownChart(d);
        QVERIFY(chart);
        const auto pos = chart->chartGeometry().series[0].segments[1].position;
        // An offset of 4 and -3 is 5 pixels from the point and still counts as a hit. The 60
        // pixels used at the end are too far.
        const auto hit = chart->hitTest(pos + QPointF(4, -3));
        QVERIFY(hit);
        QCOMPARE(hit->pointIndex, 1);
        QCOMPARE(hit->xText, QStringLiteral("Feb"));
        QCOMPARE(hit->yValue, 4.0);
        QVERIFY(!chart->hitTest(pos + QPointF(0, 60)));
    }

    // With this many points the chart keeps no segment for each of them, so the hit has to be
    // found another way and still return the exact index. At most 600 pixels for 200000 points
    // means over 300 points for each pixel column, so x alone cannot single out the spike.
    void denseLineIsHitWithoutPerPointGeometry()
    {
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        auto line = std::make_shared<LineSeries>();
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            line->data.x.push_back(i);
            // Even indexes get 20 and odd ones 10. Index 150000 would be 20, so the value 90
            // stands well clear of its neighbours.
            line->data.y.push_back(i % 2 ? 10 : 20);
        }
        line->data.y[150000] = 90; // a spike the pointer goes to
        d.series = {line};
        auto chart = shownChart(d);
        QVERIFY(chart);
        const auto &g = chart->chartGeometry().series[0];
        QVERIFY(g.reduced);
        QVERIFY(g.segments.empty());
        const QPointF spike = chart->dataToPixel(150000, 90).value();
        const auto hit = chart->hitTest(spike + QPointF(0, 2));
        QVERIFY(hit);
        QCOMPARE(hit->pointIndex, 150000);
        QCOMPARE(hit->yValue, 90.0);
        QCOMPARE(hit->xText, QStringLiteral("150000"));
    }

    void behavioursSeeEventsInOrderUntilConsumed()
    {
        // Records the type of each event it is given. Its return value decides whether later
        // behaviours see the event, and the red corner square lets a pixel tell whether overlays
        // were painted.
        struct Recorder : ChartBehavior {
            bool consume = false;
            QList<PointerEvent::Type> seen;
            bool handlePointer(ChartView &, const PointerEvent &e) override
            {
                seen << e.type;
                return consume;
            }
            void paintOverlay(QPainter &p, const ChartView &) const override
            {
                p.fillRect(0, 0, 5, 5, Qt::red);
            }
        };
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        auto first = std::make_shared<Recorder>();
        auto second = std::make_shared<Recorder>();
        chart->addBehavior(first);
        chart->addBehavior(second);
        const QPoint p = chart->plotArea().center().toPoint();
        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, p);
        QCOMPARE(first->seen,
                 (QList<PointerEvent::Type>{PointerEvent::Type::Press, PointerEvent::Type::Release,
                                            PointerEvent::Type::Tap}));
        QCOMPARE(second->seen, first->seen);
        first->consume = true;
        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, p);
        // One click makes three events: press, release and tap. After two clicks the first
        // recorder has six, while the second stays at three because the first consumed the rest.
        QCOMPARE(first->seen.size(), 6);
        QCOMPARE(second->seen.size(), 3);
        // Overlays are painted on screen but left out of exported images.
        QCOMPARE(chart->grab().toImage().pixelColor(2, 2), QColor(Qt::red));
        QVERIFY(chart->toImage().pixelColor(2, 2) != QColor(Qt::red));
        // Removal goes by raw pointer. The test still holds its own shared_ptr, so the recorder
        // itself lives on.
        chart->removeBehavior(first.get());
        QCOMPARE(int(chart->behaviors().size()), 1);
    }

    void replacedSegmentPainterAndAnnotations()
    {
        // Fills segments with a colour that is easy to find in the image. The counter is mutable
        // because paint is const.
        struct CrossPainter : SegmentPainter {
            mutable int calls = 0;
            void paint(QPainter &p, const SeriesGeometry &g, const CartesianSeries &,
                       const ChartTheme &) const override
            {
                ++calls;
                for (const auto &s : g.segments)
                    p.fillRect(s.rect, Qt::green);
            }
        };
        struct Marker : ChartAnnotation {
            void paint(QPainter &p, const ChartView &view) const override
            {
                // The marker is placed by data, at Feb and value 10, and converted at paint time,
                // so it follows the layout. The square reaches 3 pixels to each side, which puts
                // the pixel sampled later at its centre.
                const QPointF at = view.dataToPixel(1, 10).value();
                p.fillRect(QRectF(at - QPointF(3, 3), QSizeF(6, 6)), Qt::magenta);
            }
        };
        auto d = twoColumns();
        auto painter = std::make_shared<CrossPainter>();
        d.series[0]->segmentPainter = painter;
        auto chart = shownChart(d);
        QVERIFY(chart);
        chart->addAnnotation(std::make_shared<Marker>());
        const QImage image = chart->toImage();
        QVERIFY(painter->calls > 0);
        const auto &g = chart->chartGeometry();
        QCOMPARE(image.pixelColor(g.series[0].segments[3].rect.center().toPoint()), QColor(Qt::green));
        // Only the first series was given a painter, so the second must still be drawn in its
        // usual colour.
        QCOMPARE(image.pixelColor(g.series[1].segments[3].rect.center().toPoint()),
                 QColor::fromRgba(0xFFC06C84));
        QCOMPARE(image.pixelColor(chart->dataToPixel(1, 10)->toPoint()), QColor(Qt::magenta));
    }

    void findByKeyAndCapture()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        chart->setChartKey(QStringLiteral("dashboard-7"));
        QCOMPARE(ChartView::findByKey(QStringLiteral("dashboard-7")), chart.get());
        QVERIFY(!ChartView::findByKey(QStringLiteral("other")));
        const QImage image = chart->toImage(2.0);
        // The scale multiplies the pixel size, 600 by 400 becoming 1200 by 800, and is stored as
        // the device pixel ratio. The PNG below is made without a scale and keeps the widget size.
        QCOMPARE(image.size(), QSize(1200, 800));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        const QByteArray png = chart->toPngBytes();
        QVERIFY(png.startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(png).size(), QSize(600, 400));
        chart.reset();
        // The lookup returns a plain pointer, so a destroyed chart has to disappear from it or
        // callers would get a dangling one.
        QVERIFY(!ChartView::findByKey(QStringLiteral("dashboard-7")));
    }

    void entranceAnimationGrowsColumns()
    {
        // The shared helper is not used here because it turns animations off.
        auto chart = std::make_unique<CartesianChart>();
        chart->resize(600, 400);
        auto d = twoColumns();
        for (auto &s : d.series)
            s->animationDuration = 400;
        chart->setDescription(d);
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        // This has to be read while the 400 ms entrance is still running, so slow work should not
        // be placed before it.
        QVERIFY(chart->animationProgress() < 1);
        const double early = chart->chartGeometry().series[0].segments[3].rect.height();
        // layoutAt gives the finished layout whatever the animation progress, which supplies the
        // target height while the columns are still growing.
        const double full = chart->layoutAt(QSizeF(chart->size())).series[0].segments[3].rect.height();
        QVERIFY(early < full);
        QTRY_COMPARE(chart->animationProgress(), 1.0);
        QCOMPARE(chart->chartGeometry().series[0].segments[3].rect.height(), full);
    }

    void dataChangeTweens()
    {
        auto chart = shownChart(twoColumns());
        QVERIFY(chart);
        // Animations are turned on only after the first layout has settled, so the height read
        // next is a final one and not a step of the entrance.
        chart->setAnimationsEnabled(true);
        const double before = chart->chartGeometry().series[0].segments[0].rect.height();
        auto d = twoColumns();
        // Jan goes from 10 to 40 while the largest value stays 40, so the axis has no reason to
        // rescale. The column should end about four times as high, and 3.5 leaves some tolerance.
        d.series[0]->data.y = {40, 20, 30, 40};
        for (auto &s : d.series)
            s->animationDuration = 400;
        chart->setDescription(d);
        QVERIFY(chart->animationProgress() < 1);
        const double start = chart->chartGeometry().series[0].segments[0].rect.height();
        QVERIFY(qAbs(start - before) < 1.0); // starts from the old value
        chart->finishAnimations();
        QVERIFY(chart->chartGeometry().series[0].segments[0].rect.height() > before * 3.5);
    }

    void everySeriesKindRenders_data()
    {
        QTest::addColumn<int>("kind");
        // The count must match the switch in the test below, where kind 5 is handled by the
        // default branch.
        for (int k = 0; k < 6; ++k)
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(k))) << k;
    }
    void everySeriesKindRenders()
    {
        QFETCH(int, kind);
        // The return type is written out because the branches return pointers to different series
        // types, which a lambda could not deduce as one type.
        const auto make = [kind](const std::vector<double> &y) -> std::shared_ptr<CartesianSeries> {
            switch (kind) {
            case 0:
                return makeSeries<ColumnSeries>("s", y);
            case 1:
                return makeSeries<BarSeries>("s", y);
            case 2:
                return makeSeries<LineSeries>("s", y);
            case 3:
                return makeSeries<SplineSeries>("s", y);
            case 4:
                return makeSeries<AreaSeries>("s", y);
            default:
                return makeSeries<SplineAreaSeries>("s", y);
            }
        };
        // This chart is never shown. An explicit image size lets it be laid out and painted
        // without a window.
        CartesianChart chart;
        CartesianChartDescription d;
        // With the value axis fixed and the categories unchanged, the two images can differ only
        // in what the series drew.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 50;
        d.series = {make({10, 30, 20, 40})};
        chart.setDescription(d);
        const QImage first = chart.toImage(1.0, QSize(400, 300));
        d.series = {make({40, 5, 35, 10})};
        chart.setDescription(d);
        const QImage second = chart.toImage(1.0, QSize(400, 300));
        d.series = {};
        chart.setDescription(d);
        const QImage empty = chart.toImage(1.0, QSize(400, 300));
        QVERIFY(!chart.toPngBytes(1.0, QSize(400, 300)).isEmpty());
        QVERIFY(first != empty);  // the series drew something
        QVERIFY(first != second); // and what it drew follows the data
    }

    // A chart on an opaque background paints every pixel itself, so what lies
    // behind it is not painted first at every frame; through a transparent
    // background the page behind still shows.
    void whatLiesBehindShowsOnlyThroughATransparentBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("light") << ChartTheme::light().background << ChartTheme::light().background;
        QTest::newRow("dark") << ChartTheme::dark().background << ChartTheme::dark().background;
        QTest::newRow("transparent") << QColor(Qt::transparent) << QColor(Qt::red);
    }
    void whatLiesBehindShowsOnlyThroughATransparentBackground()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, shown);
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, Qt::red);
        page.setPalette(palette);
        page.resize(300, 200);
        // The page owns the chart as its parent and deletes it. The chart covers the page
        // completely, so red can only be seen through it.
        auto *chart = new CartesianChart(&page);
        chart->setAnimationsEnabled(false);
        chart->setGeometry(0, 0, 300, 200);
        ChartTheme theme = ChartTheme::light();
        theme.background = background;
        chart->setTheme(theme);
        chart->setDescription(twoColumns());
        page.show();
        // This attribute tells Qt that the widget fills all its pixels, so the parent is not
        // painted underneath. It may be set only for an alpha of 255, since a see-through chart
        // would otherwise leave stale pixels.
        QCOMPARE(chart->testAttribute(Qt::WA_OpaquePaintEvent), background.alpha() == 255);
        const QImage drawn = page.grab().toImage();
        // The colours are compared by name, which is #rrggbb without alpha. Pixel (3, 3) lies near
        // the corner, where only the background is expected.
        QCOMPARE(drawn.pixelColor(3, 3).name(), shown.name());
    }
};

// The test class is declared in a source file, so its moc output must be included here, after the
// full class definition, or the Q_OBJECT parts would not link.
QTEST_MAIN(TestCartesianChart)
#include "test_cartesian_chart.moc"
