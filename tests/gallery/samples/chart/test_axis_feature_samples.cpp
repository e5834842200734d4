/*
 * Opens gallery samples by key and checks what their axes look like once laid out: label texts and
 * rectangles, scales, axis lines, plot bands and animated ranges. Most tests hold the view from
 * openSample in a local, reach the chart through chartOf and compare values in chartGeometry()
 * with positions recomputed through the axis map, so few of them depend on pixels. Where a sample
 * is driven by a timer, fire() steps it by hand before the description or geometry is read again.
 * The helpers before the class look labels up by text and measure them along the axis.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/cartesian_layout.h"
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/gallery_window_harness.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QtTest>

#include <cmath>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// The shown labels from the axis minimum up.
QStringList visibleTexts(const AxisGeometry &axis)
{
    // Works on a copy, since the geometry is const and the labels need sorting by value. Hidden
    // labels are dropped while the texts are collected, so the result is what a reader sees from
    // the minimum up.
    std::vector<AxisLabelGeometry> labels = axis.labels;
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.value < b.value; });
    QStringList texts;
    for (const auto &label : labels) {
        if (label.visible)
            texts << label.text;
    }
    return texts;
}

// Finds hidden labels as well, so a caller that cares has to check visible itself. The first match
// wins when two labels share a text, and the result is null when none has it. The pointer leads
// into axis.labels and is good for as long as that geometry stays unchanged.
const AxisLabelGeometry *labelNamed(const AxisGeometry &axis, const QString &text)
{
    for (const auto &label : axis.labels) {
        if (label.text == text)
            return &label;
    }
    return nullptr;
}

// The span the axis runs along, in pixels.
std::pair<double, double> span(const AxisGeometry &axis)
{
    // The start pixel can be the larger one, as on a vertical axis whose values grow upwards while
    // pixel y grows downwards. Ordering the two lets callers rely on first <= second.
    const double a = axis.map.pixelStart, b = axis.map.pixelEnd;
    return {std::min(a, b), std::max(a, b)};
}

// Looks along the axis only: top and bottom for a vertical axis, left and right for a horizontal
// one. Half a pixel is allowed for rounding, so with a span from 50 to 450 a label starting at
// 49.6 passes and one starting at 49.4 fails.
bool insideSpan(const AxisGeometry &axis, const QRectF &rect)
{
    const auto [lo, hi] = span(axis);
    const double from = axis.vertical ? rect.top() : rect.left();
    const double to = axis.vertical ? rect.bottom() : rect.right();
    return from >= lo - 0.5 && to <= hi + 0.5;
}

// Steps a sample without waiting for its interval: the first timer's timeout signal is invoked by
// name, which runs the connected slots at once. Events still pending are then processed, so the
// caller can read the new data right after the call.
void fire(SampleView &view)
{
    auto *state = dynamic_cast<FeatureSampleState *>(view.state());
    // QVERIFY in a helper returns from the helper alone. The failure is recorded, but the test
    // that called fire() goes on with its next statement.
    QVERIFY(state && !state->timers().empty());
    QVERIFY(QMetaObject::invokeMethod(state->timers().front(), "timeout"));
    QCoreApplication::processEvents();
}

int year(double value)
{
    return SeriesData::toDateTime(value).date().year();
}

} // namespace

// QtTest runs the private slots one after another. A slot whose name ends in _data fills the table
// for its namesake, which then runs once for each row.
class TestAxisFeatureSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // A marker on the plot's edge stays clear of the axis labels beside it: the
    // first "Truck" pentagon does not meet the y label "60".
    void edgeMarkersStayClearOfTheAxisLabels_data() { addGalleryLookRows(); }
    void edgeMarkersStayClearOfTheAxisLabels()
    {
        QFETCH(GalleryLook, look);
        sample_gallery::GalleryWindow window;
        auto *chart =
            openChartInGallery<CartesianChart>(window, QStringLiteral("various_marker_shapes"), look);
        QVERIFY(chart);
        const CartesianGeometry &g = chart->chartGeometry();
        bool sixty = false;
        // The label "60" has to be visible before the overlap check means anything; without it the
        // loops below could pass with nothing beside the edge marker.
        for (const AxisLabelGeometry &label : g.axes.at(1).labels)
            sixty = sixty || (label.visible && label.text == QLatin1String("60"));
        QVERIFY(sixty);
        for (size_t s = 0; s < chart->description().series.size(); ++s) {
            const MarkerSettings &m = chart->description().series[s]->markerSettings;
            QVERIFY(m.isVisible);
            // Half of the marker's outer size. The border is centred on the outline, so half its
            // width sticks out on either side: a width of 8 with a border of 2 reaches (8 + 2) / 2
            // = 5 px from the point, and the rectangle below is 10 px wide.
            const QSizeF reach((m.width + m.borderWidth) / 2, (m.height + m.borderWidth) / 2);
            for (const SegmentGeometry &point : g.series.at(s).segments) {
                const QRectF marker(point.position - QPointF(reach.width(), reach.height()), 2 * reach);
                for (const AxisGeometry &axis : g.axes) {
                    // Markers are held against the labels of both directions, not just the y
                    // labels. Hidden labels keep a rectangle in the list, so they are let through
                    // by the first half of the condition.
                    for (const AxisLabelGeometry &label : axis.labels) {
                        QVERIFY2(!label.visible || !marker.intersects(label.rect),
                                 qPrintable(QStringLiteral("series %1 point %2 meets the label %3")
                                                .arg(s)
                                                .arg(point.pointIndex)
                                                .arg(label.text)));
                    }
                }
            }
        }
        // Spaces in the row's tag become underscores so that the tag can be part of the
        // screenshot's name.
        QVERIFY(testsupport::shoot(
            &window,
            QStringLiteral("various_marker_shapes_%1").arg(QTest::currentDataTag()).replace(' ', '_')));
    }

    void axisCrossingDrawsBothAxesThroughZero()
    {
        auto view = openSample(QStringLiteral("axis_crossing"));
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        const AxisGeometry &y = g.axes[1];
        // The horizontal axis lies at y = 0, the vertical one at x = 0: the middle.
        QCOMPARE(x.line.y1(), y.map.toPixel(0));
        QCOMPARE(y.line.x1(), x.map.toPixel(0));
        // The comparisons above tie each line to zero on the other axis. These two tie it to the
        // middle of the plot as well, which holds only if the ranges are symmetric about zero, as
        // -8 to 8 is.
        QVERIFY(std::abs(x.line.y1() - g.plotArea.center().y()) < 1);
        QVERIFY(std::abs(y.line.x1() - g.plotArea.center().x()) < 1);
        const QStringList expected{"-8", "-6", "-4", "-2", "0", "2", "4", "6", "8"};
        QCOMPARE(visibleTexts(x), expected);
        QCOMPARE(visibleTexts(y), expected);
        for (const AxisGeometry *axis : {&x, &y}) {
            int between = 0;
            // Strict bounds leave out the major ticks at -8 and -6. Three minor ticks cut that
            // stretch of 2 into four parts, at -7.5, -7 and -6.5 when evenly spaced.
            for (double tick : axis->scale.minorTicks)
                between += tick > -8 && tick < -6;
            QCOMPARE(between, 3);
            // Labels follow the line through the plot, not the plot's edge.
            const QRectF label = labelNamed(*axis, QStringLiteral("4"))->rect;
            // Measures from the label's edge that faces the line: the right edge for a label left
            // of the vertical axis, the top edge for one below the horizontal axis. A label left
            // at the plot's edge would be about half a plot away and break the limit of 15 px.
            const double fromLine = axis->vertical ? std::abs(label.right() - axis->line.x1())
                                                   : std::abs(label.top() - axis->line.y1());
            QVERIFY2(fromLine < 15, qPrintable(QString::number(fromLine)));
        }
        // The lowest points lie below the horizontal axis, the peak above it.
        const auto &points = g.series[0].segments;
        // Pixel y grows downwards, so a greater y than the axis line means a value below zero and
        // a smaller y a value above it.
        QVERIFY(points.front().position.y() > x.line.y1());
        QVERIFY(points[4].position.y() < x.line.y1());
    }

    void positioningKeepsLabelsOutsideAndEndsInside()
    {
        auto view = openSample(QStringLiteral("positioning_axis_labels"));
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        // Two directions are checked for these labels: along the axis they must not run past its
        // ends, and across it they must start at or below the plot's bottom edge.
        for (const QString &text : {QStringLiteral("May 1"), QStringLiteral("May 8")}) {
            const auto *label = labelNamed(x, text);
            QVERIFY(label && label->visible);
            QVERIFY2(insideSpan(x, label->rect), qPrintable(text));
            QVERIFY(label->rect.top() >= g.plotArea.bottom());
        }
        QCOMPARE(visibleTexts(g.axes[1]),
                 (QStringList{"0°C", "5°C", "10°C", "15°C", "20°C", "25°C", "30°C", "35°C"}));
    }

    void edgeLabelsAreShiftedInsideTheSpan()
    {
        auto view = openSample(QStringLiteral("edgelabel_placement"));
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        const AxisGeometry &y = g.axes[1];
        // The texts are compared first because a mismatch ends the test here. The loops below
        // dereference the results of labelNamed directly and count on "2006", "2016", "₹20" and
        // "₹80" being present.
        QCOMPARE(visibleTexts(x), (QStringList{"2006", "2008", "2010", "2012", "2014", "2016"}));
        QCOMPARE(visibleTexts(y).first(), QStringLiteral("₹20"));
        QCOMPARE(visibleTexts(y).last(), QStringLiteral("₹80"));
        for (const auto *label : {labelNamed(x, "2006"), labelNamed(x, "2016")}) {
            QVERIFY(insideSpan(x, label->rect));
            // text holds the full label and lines holds what is drawn, so equality shows that the
            // shift inside the span did not cost the label any characters.
            QCOMPARE(label->lines.join(QString()), label->text); // drawn whole
        }
        for (const auto *label : {labelNamed(y, "₹20"), labelNamed(y, "₹80")})
            QVERIFY(insideSpan(y, label->rect));
        // Shifted: the 2006 label no longer centres on its tick.
        QVERIFY(labelNamed(x, "2006")->rect.center().x() > x.map.toPixel(x.scale.minimum) + 1);
    }

    void longBarNamesAreTrimmedTo80Pixels()
    {
        auto view = openSample(QStringLiteral("chart_maximum_label_width"));
        auto *chart = chartOf(*view);
        const auto &g = chart->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        QVERIFY(x.vertical); // a bar chart stands its categories up the side
        // Measures with the font of the axis labels themselves; another font would give widths
        // that cannot be compared with the limit of 80 px.
        const QFontMetricsF metrics(x.axis.labelStyle.font());
        for (const auto &label : x.labels) {
            // The drawn lines are joined before measuring, so a name wrapped over two lines would
            // count with its full length. The extra 0.5 px takes up rounding.
            QVERIFY(metrics.horizontalAdvance(label.lines.join(QString())) <= 80.5);
        }
        // These two names are too long for the limit, so their drawn text must differ from the
        // full one. "Burj Khalifa" fits and has to come through unchanged, which shows that
        // trimming is not applied across the board.
        for (const QString &name :
             {QStringLiteral("Makkah Clock Royal Tower"), QStringLiteral("Ping An Finance Center")})
            QVERIFY2(labelNamed(x, name)->lines.join(QString()) != name, qPrintable(name));
        QCOMPARE(labelNamed(x, "Burj Khalifa")->lines.join(QString()), QStringLiteral("Burj Khalifa"));
        const auto &labels = g.series[0].dataLabels;
        QCOMPARE(labels.front().text, QStringLiteral("597 m"));
        QCOMPARE(labels.back().text, QStringLiteral("828 m"));

        // The tooltip of the last bar: name, " : ", height and " m".
        const QRectF last = g.series[0].segments.back().rect;
        tapChart(*chart, last.center());
        QCOMPARE(tooltipOf(*chart)->shownText(), QStringLiteral("Burj Khalifa : 828 m"));
    }

    void intervalTypeShowsOneLabelPerYearAndRandomValuesInRange()
    {
        // The y values differ from one opening to the next, so the sample is opened twenty times
        // to give a value outside its range more chances to turn up. The axis labels are compared
        // on the first visit only.
        for (int visit = 0; visit < 20; ++visit) {
            auto view = openSample(QStringLiteral("interval_type"), {700, 400});
            const auto &g = chartOf(*view)->chartGeometry();
            if (visit == 0)
                QCOMPARE(visibleTexts(g.axes[0]),
                         (QStringList{"2015", "2016", "2017", "2018", "2019", "2020"}));
            const auto &data = chartOf(*view)->description().series.front()->data;
            // Lowest and highest allowed y for the point at the same index, both inclusive. Point
            // 0 is 2015 and may lie from 15 to 94, point 1 is 2016 and may lie from 5 to 74.
            const std::pair<int, int> ranges[] = {{15, 94}, {5, 74}, {5, 94}, {5, 84}, {5, 94}, {5, 94}};
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(year(data.x[size_t(i)]), 2015 + i);
                QVERIFY(data.y[size_t(i)] >= ranges[i].first && data.y[size_t(i)] <= ranges[i].second);
            }
        }
    }

    void timesCountOnPastTheirEnds_data()
    {
        QTest::addColumn<QList<int>>("parts"); // year, month, day, hour, minute, second, ms
        QTest::addColumn<QDateTime>("time");
        // QTime cannot hold an hour of 24 or 25, so the input travels as plain integers and only
        // the expected result is a QDateTime.
        QTest::newRow("hour 24") << QList<int>{2015, 1, 1, 24, 59, 0, 0}
                                 << QDateTime(QDate(2015, 1, 2), QTime(0, 59));
        QTest::newRow("plain") << QList<int>{2015, 1, 1, 23, 0, 0, 0}
                               << QDateTime(QDate(2015, 1, 1), QTime(23, 0));
        QTest::newRow("year end") << QList<int>{2015, 12, 31, 25, 0, 0, 0}
                                  << QDateTime(QDate(2016, 1, 1), QTime(1, 0));
        QTest::newRow("milliseconds")
            << QList<int>{2015, 1, 1, 1, 1, 58, 999} << QDateTime(QDate(2015, 1, 1), QTime(1, 1, 58, 999));
    }
    // Parts beyond their range carry into the next larger unit. Hour 24 with minute 59 on 1
    // January becomes 00:59 on 2 January, and hour 25 on 31 December 2015 carries through day,
    // month and year to 01:00 on 1 January 2016.
    void timesCountOnPastTheirEnds()
    {
        QFETCH(QList<int>, parts);
        QFETCH(QDateTime, time);
        const double value = cartesian_sample::overflowingTime(parts[0], parts[1], parts[2], parts[3],
                                                               parts[4], parts[5], parts[6]);
        // Date and clock time are compared separately. Comparing whole QDateTime values would
        // compare instants and so bring in the time zone each one carries.
        QCOMPARE(SeriesData::toDateTime(value).date(), time.date());
        QCOMPARE(SeriesData::toDateTime(value).time(), time.time());
    }

    void labelCollisionHidesWithoutOverlap()
    {
        auto view = openSample(QStringLiteral("handling_label_collision"), {360, 420});
        const auto &x = chartOf(*view)->chartGeometry().axes[0];
        // A label that gives way stays in the list with visible off, so the count remains 7
        // although fewer are drawn.
        QCOMPARE(int(x.labels.size()), 7);
        std::vector<QRectF> shown;
        for (const auto &label : x.labels) {
            if (label.visible)
                shown.push_back(label.rect);
        }
        QVERIFY(shown.size() < 7);
        // Without at least one shown label the pair check below would have nothing to compare and
        // would pass by itself.
        QVERIFY(!shown.empty());
        // Starting j at i + 1 takes each pair once and keeps a label from being compared with
        // itself.
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j)
                QVERIFY(!shown[i].intersects(shown[j]));
        }
        // Wide enough, every name shows.
        auto wide = openSample(QStringLiteral("handling_label_collision"), {1800, 420});
        QCOMPARE(chartOf(*wide)->chartGeometry().axes[0].visibleLabelCount(), 7);
    }

    void multipleAxesPlaceEachSeriesOnItsOwn()
    {
        auto view = openSample(QStringLiteral("multiple_axis_chart"));
        auto *chart = chartOf(*view);
        const auto &g = chart->chartGeometry();
        const AxisGeometry *right = g.axisNamed(QStringLiteral("yAxis1"), false);
        QVERIFY(right && right->farSide && right->vertical);
        // The two y axes need different ranges for the position checks at the end to tell them
        // apart.
        QCOMPARE(right->scale.minimum, 40.0);
        QCOMPARE(right->scale.maximum, 100.0);
        QCOMPARE(g.axes[1].scale.minimum, 0.0);
        QCOMPARE(g.axes[1].scale.maximum, 50.0);
        QCOMPARE(visibleTexts(*right).first(), QStringLiteral("40°F"));
        // 2 May: the column reaches 26 on the left axis, the line 87.8 on the right one.
        QCOMPARE(g.series[0].segments[1].position.y(), g.axes[1].map.toPixel(26));
        // 87.8 lies 47.8 / 60, or about 80 percent, of the way up the right axis. On the left
        // axis, which ends at 50, the same value would fall above the plot, so a series bound to
        // the wrong axis fails here.
        QCOMPARE(g.series[1].segments[1].position.y(), right->map.toPixel(87.8));
    }

    void opposedAxesStandAboveAndRightWithGrouping()
    {
        // Set before the sample is opened, because the labels expected below use the comma that US
        // English puts between thousands.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto view = openSample(QStringLiteral("opposed_axes"));
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        const AxisGeometry &y = g.axes[1];
        QVERIFY(x.farSide && y.farSide);
        for (const auto &label : x.labels)
            QVERIFY(label.rect.bottom() <= g.plotArea.top() + 0.5);
        for (const auto &label : y.labels)
            QVERIFY(label.rect.left() >= g.plotArea.right() - 0.5);
        QVERIFY(visibleTexts(y).contains(QStringLiteral("8,000")));
        QVERIFY(visibleTexts(y).contains(QStringLiteral("20,000")));
        // The default locale is process-wide, so it is set to the C locale before other tests run.
        QLocale::setDefault(QLocale::c());
    }

    void multiLevelLabelsSpanTheirMonths()
    {
        auto view = openSample(QStringLiteral("multi_level_labels"), {700, 450});
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        QCOMPARE(int(x.multiLevelLabels.size()), 5);
        // A category fills the slot from half a unit before its index to half a unit after it.
        // Three months from index 0 therefore run from -0.5 to 2.5, and twelve from -0.5 to 11.5.
        const auto edge = [&x](double slot) { return x.map.toPixel(slot); };
        QRectF summer, year;
        for (const auto &label : x.multiLevelLabels) {
            if (label.text == QLatin1String("Summer"))
                summer = label.rect;
            if (label.text == QLatin1String("Year - 2020"))
                year = label.rect;
        }
        // "Summer" under Dec to Feb; the year under all twelve months, a row further out.
        QVERIFY(std::abs(summer.left() - edge(-0.5)) < 1.5);
        QVERIFY(std::abs(summer.right() - edge(2.5)) < 1.5);
        QVERIFY(std::abs(year.left() - edge(-0.5)) < 1.5);
        QVERIFY(std::abs(year.right() - edge(11.5)) < 1.5);
        // The rows go downwards as months, seasons, year. Each must start no higher than the
        // bottom of the row before it, with half a pixel for rounding.
        QVERIFY(year.top() >= summer.bottom() - 0.5);
        QVERIFY(summer.top() >= labelNamed(x, "Dec")->rect.bottom() - 0.5);
    }

    void fiveSeasonBandsTileTheMonths()
    {
        auto view = openSample(QStringLiteral("plot_band"));
        auto *chart = chartOf(*view);
        const auto &g = chart->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        QCOMPARE(int(x.plotBands.size()), 5);
        QVERIFY(g.axes[1].plotBands.empty());
        std::vector<QRectF> bands;
        // band.band is the index of the settings this rectangle was made from, so the lookup works
        // even if the geometry lists the bands in another order.
        for (const auto &band : x.plotBands) {
            bands.push_back(band.rect);
            QVERIFY(!x.axis.plotBands[size_t(band.band)].textAngle); // read upwards
        }
        std::sort(bands.begin(), bands.end(),
                  [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        QVERIFY(std::abs(bands.front().left() - x.map.toPixel(-0.5)) < 0.01);
        QVERIFY(std::abs(bands.front().left() - g.plotArea.left()) < 0.01);
        QVERIFY(std::abs(bands.back().right() - g.plotArea.right()) < 0.01);
        // Comparing each left edge with the right edge before it rules out a gap as well as an
        // overlap. It needs the bands sorted from left to right.
        for (size_t i = 1; i < bands.size(); ++i)
            QVERIFY(std::abs(bands[i].left() - bands[i - 1].right()) < 0.01);
        // Band i runs from edges[i] to edges[i + 1]. The widths are 2, 3, 3, 2 and 1 slots, 11 in
        // all, and the half values put every border between two months.
        const double edges[] = {-0.5, 1.5, 4.5, 7.5, 9.5, 10.5};
        for (size_t i = 0; i < bands.size(); ++i)
            QVERIFY(std::abs(bands[i].right() - x.map.toPixel(edges[i + 1])) < 0.01);

        // White markers; 10 °C to 40 °C in steps of 5, ending at 41.
        const auto &line = *chart->description().series.front();
        // The callback is called directly on a marker that starts out red, so white can only come
        // from the callback.
        MarkerRenderArgs marker;
        marker.color = Qt::red;
        line.onMarkerRender(marker);
        QCOMPARE(marker.color, QColor(Qt::white));
        QCOMPARE(visibleTexts(g.axes[1]),
                 (QStringList{"10 °C", "15 °C", "20 °C", "25 °C", "30 °C", "35 °C", "40 °C"}));
        QCOMPARE(g.axes[1].scale.maximum, 41.0);
    }

    void bandRecurrenceRepeatsWithTheAppTheme()
    {
        QVERIFY(SampleModel::instance().themeData().has_value()); // the application's palette
        auto view = openSample(QStringLiteral("plot_band_recurrence"));
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        const auto &g = chartOf(*view)->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        // 1975-80, 1985-90, 1995-2000, 2005-10: five years in every ten.
        QCOMPARE(int(x.plotBands.size()), 4);
        for (const auto &band : x.plotBands) {
            // The edge comes back from pixels and may land slightly before 1 January, which would
            // read as the year before. Adding one day in milliseconds moves it safely into the
            // intended year: a band starting in 1975 reads 1975, not 1974.
            const int from = year(x.map.toValue(band.rect.left()) + 86400000.0);
            const int to = year(x.map.toValue(band.rect.right()) + 86400000.0);
            QCOMPARE(to - from, 5);
            QCOMPARE(from % 10, 5);
        }
        QCOMPARE(visibleTexts(x).first(), QStringLiteral("1975"));
    }

    void axisAnimationCyclesItsSteps()
    {
        auto view = openSample(QStringLiteral("axis_animation"));
        auto *chart = chartOf(*view);
        QVERIFY(chart->description().enableAxisAnimation);
        QCOMPARE(chart->description().series.front()->data.x,
                 (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // First x value after each tick. The first tick gives 4, 6, 8 up to 16, the fifth 12 up to
        // 24, and the sixth starts again at 4; the seventh shows that the cycle goes on from
        // there.
        const int starts[] = {4, 6, 8, 10, 12, 4, 6};
        for (int tick = 0; tick < 7; ++tick) {
            fire(*view);
            const auto &data = chart->description().series.front()->data;
            QCOMPARE(data.size(), 7);
            for (int i = 0; i < 7; ++i) {
                QCOMPARE(data.x[size_t(i)], double(starts[tick] + 2 * i));
                QVERIFY(data.y[size_t(i)] >= 10 && data.y[size_t(i)] <= 94);
            }
        }
    }

    // Between two builds the axis glides from its old range to the new one.
    void axisAnimationGlidesBetweenRanges()
    {
        auto view = openSample(QStringLiteral("axis_animation"));
        auto *chart = chartOf(*view);
        // Copied as a number, since the chart lays itself out anew once the timer fires.
        const double before = chart->chartGeometry().axes[0].scale.maximum;
        fire(*view);
        // Brings the chart to the end of its glide; the maximum read below would otherwise be one
        // from somewhere along the way.
        chart->finishAnimations();
        const double after = chart->chartGeometry().axes[0].scale.maximum;
        QVERIFY(after > before);
        CartesianLayoutOptions options;
        options.size = chart->size();
        // With an easing of 1 - (1 - t)^3, a time of 1 - cbrt(0.5), about 0.206, gives exactly 1 -
        // 0.5 = 0.5.
        options.animationTime = 1 - std::cbrt(0.5); // eased: halfway
        // Starting ranges as minimum and maximum, in the order of the axes. Only the x maximum
        // differs from the current state, so it alone should move.
        const std::vector<std::pair<double, double>> from{
            {chart->chartGeometry().axes[0].scale.minimum, before},
            {chart->chartGeometry().axes[1].scale.minimum, chart->chartGeometry().axes[1].scale.maximum}};
        // The options keep a pointer to the local vector, which must therefore outlive both layout
        // calls below.
        options.fromAxisRanges = &from;
        const CartesianGeometry halfway = layoutCartesianChart(chart->description(), options);
        QCOMPARE(halfway.axes[0].scale.maximum, (before + after) / 2);
        // Without the setting the axis jumps.
        CartesianChartDescription still = chart->description();
        // The options still carry the old ranges and the halfway time. Only the flag is changed,
        // so the jump to the final maximum comes from the flag.
        still.enableAxisAnimation = false;
        QCOMPARE(layoutCartesianChart(still, options).axes[0].scale.maximum, after);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TestAxisFeatureSamples)
#include "test_axis_feature_samples.moc"
