/*
 * Checks what the trackball and the crosshair report, where they are drawn and when they hide.
 * Most tests prepare a chart without animations, add one behaviour, turn data values into pixels
 * and send pointer events there; a few call showAt directly. The trackball snaps to data points,
 * whereas the crosshair reads the value under the pointer on a numeric axis. A chart needs its
 * size and description before values can be converted to pixels.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "price_bars.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QTest>

using namespace charts;

namespace {

// Two lines over x 0, 2, ... 10 on axes fixed at 0..10 and 0..20: A is x, B is 2x.
CartesianChartDescription twoLines()
{
    CartesianChartDescription d;
    // Fixed ranges keep the pixel of a value independent of the data, so rows can name positions
    // between points and on the plot's edges.
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    d.primaryXAxis.minimum = 0;
    d.primaryXAxis.maximum = 10;
    d.primaryYAxis.minimum = 0;
    d.primaryYAxis.maximum = 20;
    for (const auto &[name, slope] :
         {std::pair{QStringLiteral("A"), 1.0}, std::pair{QStringLiteral("B"), 2.0}}) {
        auto line = std::make_shared<LineSeries>();
        line->name = name;
        for (int x = 0; x <= 10; x += 2) {
            line->data.x.push_back(x);
            line->data.y.push_back(slope * x);
        }
        // A goes in before B, and the expected trackball texts list them in that order.
        d.series.push_back(line);
    }
    return d;
}

// Animations are off so that geometry and visibility can be checked directly after each call.
void prepare(CartesianChart &chart)
{
    chart.setAnimationsEnabled(false);
    chart.resize(500, 300);
    chart.setDescription(twoLines());
}

// The result is dereferenced unchecked, so call this only on a chart that has its description,
// with values inside the axis ranges.
QPointF pixel(const CartesianChart &chart, double x, double y)
{
    return *chart.dataToPixel(x, y);
}

} // namespace

class TestTrackballCrosshair : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void trackballTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QStringList>("texts");
        // Points exist at even x only. 3.1 is 0.9 from 4 and 1.1 from 2, so the points at 4 are
        // taken: A is 4 and B is 8.
        QTest::newRow("float at 3.1")
            << int(TrackballDisplayMode::FloatAllPoints) << 3.1 << 5.0 << QStringList{"A: 4", "B: 8"};
        // Grouping puts the shared x value in front as a heading.
        QTest::newRow("group at 3.1")
            << int(TrackballDisplayMode::GroupAllPoints) << 3.1 << 5.0 << QStringList{"4", "A: 4", "B: 8"};
        QTest::newRow("group at 9.5")
            << int(TrackballDisplayMode::GroupAllPoints) << 9.5 << 1.0 << QStringList{"10", "A: 10", "B: 20"};
        // Both lines snap to x 6, where A is 6 and B is 12. The pointer's y decides: 5 is closer
        // to 6, while 11 in the next row is closer to 12.
        QTest::newRow("nearest to A")
            << int(TrackballDisplayMode::NearestPoint) << 6.4 << 5.0 << QStringList{"6 : 6"};
        QTest::newRow("nearest to B")
            << int(TrackballDisplayMode::NearestPoint) << 6.4 << 11.0 << QStringList{"6 : 12"};
        // The trackball still counts as shown in this mode; only its texts are empty.
        QTest::newRow("no tooltip") << int(TrackballDisplayMode::None) << 3.1 << 5.0 << QStringList{};
    }
    void trackballTexts()
    {
        QFETCH(int, mode);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QStringList, texts);
        CartesianChart chart;
        prepare(chart);
        auto trackball = std::make_shared<TrackballBehavior>();
        trackball->tooltipDisplayMode = TrackballDisplayMode(mode);
        chart.addBehavior(trackball);
        chart.dispatchPointer({PointerEvent::Type::Tap, pixel(chart, x, y)});
        QVERIFY(trackball->isShown());
        QCOMPARE(trackball->texts(chart), texts);
    }

    // A series without a name floats its point's date and value, not " : 1.08".
    void unnamedSeriesShowsThePointsDate()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        auto line = std::make_shared<LineSeries>();
        const double rates[] = {1.13, 1.12, 1.08, 1.12};
        for (int m = 0; m < 4; ++m) {
            // One point on the first of each month from January to April 2015, so index 2 is March
            // 1.
            line->data.x.push_back(SeriesData::fromDateTime(QDateTime(QDate(2015, 1 + m, 1), QTime(0, 0))));
            line->data.y.push_back(rates[m]);
        }
        d.series.push_back(line);
        chart.setDescription(d);
        auto trackball = std::make_shared<TrackballBehavior>();
        trackball->tooltipDisplayMode = TrackballDisplayMode::FloatAllPoints;
        chart.addBehavior(trackball);
        chart.dispatchPointer({PointerEvent::Type::Tap, pixel(chart, line->data.x[2], 1.08)});
        QVERIFY(trackball->isShown());
        QCOMPARE(trackball->texts(chart), QStringList{QStringLiteral("Mar 1, 2015 : 1.08")});
    }

    // On weekly price bars under an axis that writes months, the trackball tells the
    // bar's own date and each of its prices.
    void trackballOnAPriceBarShowsItsPrices_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("texts");
        const int floating = int(TrackballDisplayMode::FloatAllPoints),
                  group = int(TrackballDisplayMode::GroupAllPoints), nearest = int(TrackballDisplayMode::NearestPoint);
        const QStringList prices{"Open : 98.97", "High : 101.19", "Low : 95.36", "Close : 97.13"};
        // With a single series, the floating and the nearest mode give the same lines: the date,
        // then the four prices.
        QTest::newRow("candle, float") << "candle" << floating << QStringList{"Jan 11, 2016"} + prices;
        QTest::newRow("candle, nearest") << "candle" << nearest << QStringList{"Jan 11, 2016"} + prices;
        QTest::newRow("open-close, group")
            << "hilo open close" << group << QStringList{"Jan 11, 2016", "AAPL"} + prices;
        // This kind has no open or close, so only the high and the low are listed.
        QTest::newRow("hi-lo, float") << "hilo" << floating
                                      << QStringList{"Jan 11, 2016", "High : 101.19", "Low : 95.36"};
    }
    void trackballOnAPriceBarShowsItsPrices()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        const std::shared_ptr<FinancialSeries> series = pricebars::weekly(kind, 3);
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        // The axis writes just the month, yet the expected texts carry the full date, so the
        // trackball must not reuse this format.
        d.primaryXAxis.dateFormat = QStringLiteral("MMM");
        d.series = {series};
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        chart.setDescription(d);
        auto trackball = std::make_shared<TrackballBehavior>();
        trackball->tooltipDisplayMode = TrackballDisplayMode(mode);
        chart.addBehavior(trackball);
        // Taps the second of three bars at 98, a price between its low of 95.36 and its high of
        // 101.19.
        chart.dispatchPointer({PointerEvent::Type::Tap, pixel(chart, series->data.x[1], 98)});
        QVERIFY(trackball->isShown());
        QCOMPARE(trackball->texts(chart), texts);
    }

    void trackballHidesOnLeaveUnlessAlwaysShown()
    {
        CartesianChart chart;
        prepare(chart);
        auto trackball = std::make_shared<TrackballBehavior>();
        chart.addBehavior(trackball);
        chart.dispatchPointer({PointerEvent::Type::Hover, pixel(chart, 4, 4)});
        // One point for each of the two lines.
        QCOMPARE(trackball->points().size(), size_t(2));
        chart.dispatchPointer({PointerEvent::Type::Leave, {}});
        QVERIFY(!trackball->isShown());
        // Changed on a behaviour already added to the chart; it must take effect from the next
        // events on.
        trackball->shouldAlwaysShow = true;
        chart.dispatchPointer({PointerEvent::Type::Hover, pixel(chart, 4, 4)});
        chart.dispatchPointer({PointerEvent::Type::Leave, {}});
        QVERIFY(trackball->isShown());
        // Outside the plot there is nothing to track.
        QVERIFY(!trackball->showAt(chart, QPointF(1, 1)));
        // Always-show is still set here: it guards against the pointer leaving, not against showAt
        // being given a place outside the plot.
        QVERIFY(!trackball->isShown());
    }

    // Always shown beats the hide delay, and a pointer leaving across the axes does
    // not take the crosshair with it.
    void alwaysShownCrosshairStaysWhereItWasPlaced()
    {
        CartesianChart chart;
        prepare(chart);
        auto crosshair = std::make_shared<CrosshairBehavior>();
        crosshair->shouldAlwaysShow = true;
        crosshair->hideDelay = 2000;
        chart.addBehavior(crosshair);
        const QPointF placed = pixel(chart, 4, 4);
        chart.dispatchPointer({PointerEvent::Type::Tap, placed});
        chart.dispatchPointer({PointerEvent::Type::Release, placed});
        // Straight below the placed position, 8 pixels past the plot's edge, which is the path a
        // pointer takes across the x axis.
        const QPointF belowPlot(placed.x(), chart.plotArea().bottom() + 8);
        chart.dispatchPointer({PointerEvent::Type::Hover, belowPlot});
        chart.dispatchPointer({PointerEvent::Type::Leave, {}});
        QVERIFY(crosshair->isShown());
        QCOMPARE(*crosshair->position(), placed);
        // Inside the plot it still follows the pointer.
        const QPointF moved = pixel(chart, 6, 10);
        chart.dispatchPointer({PointerEvent::Type::Hover, moved});
        QCOMPARE(*crosshair->position(), moved);
        // Without the setting the step off the plot hides it.
        crosshair->shouldAlwaysShow = false;
        chart.dispatchPointer({PointerEvent::Type::Hover, belowPlot});
        // Checked with no wait although hideDelay is still 2000: stepping off the plot hides the
        // crosshair at once.
        QVERIFY(!crosshair->isShown());
    }

    // The crosshair is drawn at its values on the chart as it is now: after a
    // resize its lines move with the data instead of staying at old pixels.
    void crosshairKeepsItsValuesAcrossAResize()
    {
        CartesianChart chart;
        prepare(chart);
        auto crosshair = std::make_shared<CrosshairBehavior>();
        // Axis tooltips could add differing pixels of their own, and the comparison below expects
        // the two lines alone.
        crosshair->showAxisTooltips = false;
        chart.addBehavior(crosshair);
        const QPointF before = pixel(chart, 3, 13);
        QVERIFY(crosshair->showAt(chart, before));
        chart.resize(800, 500);
        const QPointF after = pixel(chart, 3, 13);
        // The resize has to shift the value well over the one-pixel tolerance, or a crosshair left
        // at its old place could pass.
        QVERIFY(std::abs(after.y() - before.y()) > 20 && std::abs(after.x() - before.x()) > 20);

        // An equal chart without a crosshair, brought to the same size by the same steps, so that
        // the two images differ only where the crosshair is drawn.
        CartesianChart plain;
        prepare(plain);
        plain.resize(800, 500);
        const QImage with = chart.grab().toImage();
        const QImage without = plain.grab().toImage();
        // Rows that differ in a column left of the data lines, and columns in a row above them.
        const int column = int(chart.plotArea().left()) + 4;
        const int row = int(chart.plotArea().top()) + 4;
        QList<int> rows, columns;
        for (int y = 0; y < with.height(); ++y)
            if (with.pixel(column, y) != without.pixel(column, y))
                rows << y;
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, row) != without.pixel(x, row))
                columns << x;
        // A one-pixel line between pixel centres touches the two pixels beside it.
        const auto near = [](int pixel, double at) { return std::abs(pixel + 0.5 - at) <= 1; };
        // The empty check comes first because first() and last() need an element. Testing both
        // ends proves that no differing row lies away from the line. In the message, value() gives
        // 0 for an index outside the list.
        QVERIFY2(!rows.isEmpty() && near(rows.first(), after.y()) && near(rows.last(), after.y()),
                 qPrintable(QStringLiteral("rows %1..%2, expected %3").arg(rows.value(0)).arg(rows.value(rows.size() - 1)).arg(after.y())));
        QVERIFY2(!columns.isEmpty() && near(columns.first(), after.x()) && near(columns.last(), after.x()),
                 qPrintable(QStringLiteral("columns %1..%2, expected %3")
                                .arg(columns.value(0))
                                .arg(columns.value(columns.size() - 1))
                                .arg(after.x())));
    }

    void trackballHideDelay()
    {
        CartesianChart chart;
        prepare(chart);
        auto trackball = std::make_shared<TrackballBehavior>();
        trackball->hideDelay = 50;
        chart.addBehavior(trackball);
        chart.dispatchPointer({PointerEvent::Type::Hover, pixel(chart, 4, 4)});
        chart.dispatchPointer({PointerEvent::Type::Leave, {}});
        // Must be checked before the event loop runs again. QTRY_VERIFY then processes events
        // until the delay has passed and the trackball is hidden.
        QVERIFY(trackball->isShown());
        QTRY_VERIFY(!trackball->isShown());
    }

    void crosshairAxisValues_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("xText");
        QTest::addColumn<QString>("yText");
        // 2.5 lies between the data points at 2 and 4, so this row would fail if the crosshair
        // snapped to points.
        QTest::newRow("inside") << 2.5 << 7.25 << "2.5"
                                << "7.25";
        // The smallest x and the largest y lie on the plot's border, which must still count as
        // inside.
        QTest::newRow("corner") << 0.0 << 20.0 << "0"
                                << "20";
        // Decimals stop at two places, and a whole number such as 10 is written without any.
        QTest::newRow("rounded to two places") << 1.0 / 3 << 10.0 << "0.33"
                                               << "10";
    }
    void crosshairAxisValues()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, xText);
        QFETCH(QString, yText);
        CartesianChart chart;
        prepare(chart);
        auto crosshair = std::make_shared<CrosshairBehavior>();
        chart.addBehavior(crosshair);
        // The value goes to a pixel and back to a value, so the text also depends on both
        // conversions agreeing.
        QVERIFY(crosshair->showAt(chart, pixel(chart, x, y)));
        QCOMPARE(crosshair->xAxisText(), xText);
        QCOMPARE(crosshair->yAxisText(), yText);
    }

    void crosshairOnACategoryAxisShowsTheCategory()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        CartesianChartDescription d;
        auto line = std::make_shared<LineSeries>();
        line->data.categories = {"Jan", "Feb", "Mar"};
        line->data.y = {1, 2, 3};
        d.series.push_back(line);
        chart.setDescription(d);
        auto crosshair = std::make_shared<CrosshairBehavior>();
        crosshair->activationMode = ActivationMode::DoubleTap;
        chart.addBehavior(crosshair);
        // With three categories sharing the width, the centre of the plot falls on the second,
        // Feb.
        const QRectF plot = chart.plotArea();
        chart.dispatchPointer({PointerEvent::Type::Tap, plot.center()});
        QVERIFY(!crosshair->isShown()); // a single tap does not show it
        chart.dispatchPointer({PointerEvent::Type::DoubleTap, plot.center()});
        QCOMPARE(crosshair->xAxisText(), QStringLiteral("Feb"));
        // Once shown by the double tap, the crosshair follows a plain move. Two pixels in from the
        // left edge is within the first category.
        chart.dispatchPointer({PointerEvent::Type::Move, QPointF(plot.left() + 2, plot.center().y())});
        QCOMPARE(crosshair->xAxisText(), QStringLiteral("Jan"));
    }
};

QTEST_MAIN(TestTrackballCrosshair)
#include "test_trackball_crosshair.moc"
