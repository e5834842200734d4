/*
 * Opens the samples for stacked, statistical, waterfall, financial and axis charts and checks
 * their data, scales, labels and drawn geometry. Most tests open a view through openSample, take
 * the chart out of it and compare its description, which is what the sample asked for, with its
 * geometry, which is what the chart laid out. The two tests that depend on the gallery's look open
 * the whole gallery window instead, and one of them counts pixels. The sample data itself is
 * checked too, since later expectations rest on its sums and bounds. The default locale is shared
 * state: it is set to US English before each test and put back to C afterwards.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/statistical_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/cartesian/waterfall_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/statistical/statistical_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/waterfall/waterfall_samples.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/gallery_window_harness.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <numeric>

using namespace charts;

namespace {

// The shown label texts, lowest value first; empty texts left out.
QStringList visibleLabels(const AxisGeometry &axis)
{
    // Works on a sorted copy, so an inversed axis reads in the same order as a plain one and the
    // expected lists can be written lowest first.
    std::vector<AxisLabelGeometry> labels(axis.labels.begin(), axis.labels.end());
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.value < b.value; });
    QStringList texts;
    for (const auto &label : labels) {
        if (label.visible && !label.text.isEmpty())
            texts << label.text;
    }
    return texts;
}

// Axis 0 is the horizontal axis of the description and axis 1 the value axis, also when the chart
// is transposed. at() throws if the axis is missing. The reference points into the chart's
// geometry, so it is good just as long as the view stays open.
const AxisGeometry &xAxis(const CartesianChart &chart)
{
    return chart.chartGeometry().axes.at(0);
}

const AxisGeometry &yAxis(const CartesianChart &chart)
{
    return chart.chartGeometry().axes.at(1);
}

// The centre of plotted point i of series s.
QPointF pointCentre(const CartesianChart &chart, int s, int i)
{
    // at() throws on a wrong series index, whereas an unknown point index falls through the loop
    // and gives (0, 0).
    const SeriesGeometry &g = chart.chartGeometry().series.at(size_t(s));
    for (const auto &segment : g.segments) {
        // Columns, bars and boxes have a rectangle and are tapped at its middle. Line-like points
        // have an empty one, so their position is used instead.
        if (segment.pointIndex == i)
            return segment.rect.isEmpty() ? segment.position : segment.rect.center();
    }
    return {};
}

// The value at which the point is drawn, after stacking. For a stacked series that is the running
// total up to and including it: a value of 48 on top of 140 gives 188.
double plottedTop(const CartesianChart &chart, int s, int i)
{
    return chart.chartGeometry().series.at(size_t(s)).plottedY.at(size_t(i));
}

// Tests compare the result with data.x by plain equality, so it has to go through the samples'
// conversion and yield the very same double for a day.
double dayValue(int y, int m, int d)
{
    return cartesian_sample::dateValue(QDate(y, m, d));
}

} // namespace

class TestTypeAxisSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // QtTest calls this before each test row. The expected texts, such as 1,000,000 or 12/02/20,
    // depend on the default locale, so the machine's own setting must not leak in.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        // This slot hides the one of the base class, which therefore has to be called by hand or
        // its clean-up would be skipped.
        TestCase::cleanup();
    }

    // A row gives the key, the view class and the shape of the chart: number of series, points in
    // the first one, stacking mode, orientation and number of charts in the view.
    void eachKeyOpensItsSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("points"); // of the first series
        QTest::addColumn<int>("stacking");
        QTest::addColumn<bool>("transposed");
        QTest::addColumn<int>("charts");
        // The stacking mode travels through the table as an int and is compared as an int later
        // on.
        const int none = int(StackingMode::None), stacked = int(StackingMode::Stacked),
                  full = int(StackingMode::Stacked100);
        QTest::newRow("stacked line") << "stacked_line_chart"
                                      << "StackedLineChart" << 4 << 6 << stacked << false << 1;
        QTest::newRow("stacked area") << "stacked_area_chart"
                                      << "StackedAreaChart" << 4 << 15 << stacked << false << 1;
        QTest::newRow("stacked column") << "stacked_column_chart"
                                        << "StackedColumnChart" << 4 << 4 << stacked << false << 1;
        QTest::newRow("stacked bar") << "stacked_bar_chart"
                                     << "StackedBarChart" << 3 << 6 << stacked << true << 1;
        QTest::newRow("100 area") << "stacked_area_100_chart"
                                  << "StackedArea100Chart" << 4 << 16 << full << false << 1;
        QTest::newRow("100 bar") << "stacked_bar_100_chart"
                                 << "StackedBar100Chart" << 3 << 6 << full << true << 1;
        QTest::newRow("100 column") << "stacked_column_100_chart"
                                    << "StackedColumn100Chart" << 4 << 4 << full << false << 1;
        QTest::newRow("100 line") << "stacked_line_100_chart"
                                  << "StackedLine100Chart" << 4 << 6 << full << false << 1;
        QTest::newRow("histogram") << "histogram_chart"
                                   << "HistogramDefault" << 1 << 100 << none << false << 1;
        QTest::newRow("box") << "box_whisker"
                             << "BoxWhisker" << 1 << 8 << none << false << 1;
        QTest::newRow("error bar") << "error_bar"
                                   << "ErrorBarDefault" << 2 << 7 << none << false << 1;
        QTest::newRow("waterfall") << "water_fall"
                                   << "WaterFall" << 1 << 8 << none << false << 1;
        QTest::newRow("vertical waterfall") << "vertical_water_fall"
                                            << "VerticalWaterFall" << 1 << 8 << none << true << 3;
        QTest::newRow("numeric") << "default_numeric_axis"
                                 << "NumericDefault" << 2 << 5 << none << false << 1;
        QTest::newRow("numeric format") << "numeric_axis_with_label_format"
                                        << "NumericLabel" << 1 << 11 << none << false << 1;
        QTest::newRow("numeric inversed") << "inversed_numeric_axis"
                                          << "NumericInverse" << 1 << 9 << none << false << 1;
        QTest::newRow("log") << "default_logarithmic_axis"
                             << "LogarithmicAxisDefault" << 1 << 10 << none << false << 1;
        QTest::newRow("log inversed") << "inversed_logarithmic_axis"
                                      << "LogarithmicAxisInversed" << 1 << 9 << none << false << 1;
        QTest::newRow("category") << "default_category_axis"
                                  << "CategoryDefault" << 1 << 8 << none << false << 1;
        QTest::newRow("by index") << "category_arranged_by_index"
                                  << "CategoryIndexed" << 2 << 3 << none << false << 1;
        QTest::newRow("placement") << "category_label_placement"
                                   << "CategoryTicks" << 1 << 6 << none << false << 1;
        QTest::newRow("date-time") << "default_datetime_axis"
                                   << "DateTimeDefault" << 1 << 48 << none << false << 1;
        QTest::newRow("date-time format") << "datetime_axis_with_label_format"
                                          << "DateTimeLabel" << 1 << 15 << none << false << 1;
        QTest::newRow("date-time category") << "default_datetime_category_axis"
                                            << "DateTimeCategoryDefault" << 1 << 6 << none << false << 1;
        QTest::newRow("date-time category label") << "default_datetime_category_axis_label"
                                                  << "DateTimeCategoryLabel" << 1 << 5 << none << false << 1;
        QTest::newRow("hilo") << "hilo_chart"
                              << "HiloChart" << 1 << 25 << none << false << 1;
        QTest::newRow("hilo open close") << "hilo_open_close_chart"
                                         << "HiloOpenCloseChart" << 1 << 51 << none << false << 1;
        QTest::newRow("candle") << "candle_chart"
                                << "CandleChart" << 1 << 38 << none << false << 1;
    }
    void eachKeyOpensItsSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, series);
        QFETCH(int, points);
        QFETCH(int, stacking);
        QFETCH(bool, transposed);
        QFETCH(int, charts);
        const auto view = openSample(key);
        QVERIFY(view);
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        // Searches the whole widget tree below the view, so the vertical waterfall yields its
        // three charts. Each chart found must then meet the same row.
        const auto all = view->findChildren<CartesianChart *>();
        QCOMPARE(int(all.size()), charts);
        for (CartesianChart *chart : all) {
            const CartesianChartDescription &d = chart->description();
            QCOMPARE(int(d.series.size()), series);
            const CartesianSeries &first = *d.series.front();
            // A box series keeps a list of raw values for each box in values and not in data, so
            // its points are counted there: eight lists make eight boxes.
            const auto *box = dynamic_cast<const BoxAndWhiskerSeries *>(&first);
            QCOMPARE(box ? int(box->values.size()) : first.data.size(), points);
            for (const auto &s : d.series)
                QCOMPARE(int(s->stacking), stacking);
            // True for the two bar samples and the vertical waterfall, whose values run along the
            // screen's x direction.
            QCOMPARE(chart->chartGeometry().transposed, transposed);
            for (const SeriesGeometry &g : chart->chartGeometry().series)
                QVERIFY(g.visible);
            // None of these samples may show a legend when opened this way.
            QVERIFY(!d.legend.visible);
        }
    }

    // Checks the running totals of three stacked samples. The top series is number 3 in each, so
    // its plotted value is the sum of the whole stack at that point.
    void stacksAddUp()
    {
        const auto line = openSample(QStringLiteral("stacked_line_chart"));
        auto *chart = sampleChart<CartesianChart>(*line);
        QCOMPARE(plottedTop(*chart, 3, 0), 188.0); // Food: 55 + 40 + 45 + 48
        for (int i = 0; i < 6; ++i)
            QVERIFY(plottedTop(*chart, 3, i) < 200);
        // The maximum is an optional, so this also proves that the sample set 200 itself; a limit
        // worked out by the chart would leave it empty.
        QCOMPARE(chart->description().primaryYAxis.maximum, std::optional<double>(200));
        QVERIFY(visibleLabels(yAxis(*chart)).contains(QStringLiteral("$200")));
        // A lambda called on the spot. The return type is spelled out because its two returns, a
        // pointer and nullptr, would otherwise deduce different types.
        auto *trackball = [chart]() -> TrackballBehavior * {
            for (const auto &b : chart->behaviors())
                if (auto *t = dynamic_cast<TrackballBehavior *>(b.get()))
                    return t;
            return nullptr;
        }();
        QVERIFY(trackball);
        QCOMPARE(trackball->tooltipDisplayMode, TrackballDisplayMode::FloatAllPoints);
        // This sample answers a tap with the trackball, so it must not carry a tooltip as well.
        QVERIFY(!tooltipOf(*chart));

        const auto columns = openSample(QStringLiteral("stacked_column_chart"));
        chart = sampleChart<CartesianChart>(*columns);
        QCOMPARE(plottedTop(*chart, 3, 1), 285.0); // Q2
        // Together with the check above, this shows that the second quarter is the tallest stack:
        // the largest of the four totals is again 285.
        double highest = 0;
        for (int i = 0; i < 4; ++i)
            highest = std::max(highest, plottedTop(*chart, 3, i));
        QCOMPARE(highest, 285.0);

        const auto area = openSample(QStringLiteral("stacked_area_chart"));
        chart = sampleChart<CartesianChart>(*area);
        // These totals add decimal fractions that a double cannot hold exactly, hence a tolerance
        // where the whole-number sums above are compared directly. Index 14 is the last of the
        // fifteen points.
        QVERIFY(std::abs(plottedTop(*chart, 3, 0) - 1.35) < 1e-9);
        QVERIFY(std::abs(plottedTop(*chart, 3, 14) - 6.6) < 1e-9);
    }

    void wastageStacksBelowZero()
    {
        const auto view = openSample(QStringLiteral("stacked_bar_chart"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const CartesianGeometry &g = chart->chartGeometry();
        // The chart is transposed, so the pixel of value 0 is read from x. It is the line that
        // separates positive bars from negative ones.
        const double zero = chart->dataToPixel(0, 0)->x(); // bars run along x on screen
        for (int i = 0; i < 6; ++i) {
            const QRectF wastage = g.series[2].segments.at(size_t(i)).rect;
            const QRectF apple = g.series[0].segments.at(size_t(i)).rect;
            // Negative values must grow left from zero and must not be taken off the bars of the
            // other series, whose lower edge stays at or right of it. One pixel is left for
            // rounding.
            QVERIFY(wastage.right() <= zero + 1);
            QVERIFY(wastage.width() > 0);
            QVERIFY(apple.left() >= zero - 1);
        }
        // The value axis must reach to both sides of zero, or the negative bars would be cut off.
        QVERIFY(yAxis(*chart).scale.minimum < 0 && yAxis(*chart).scale.maximum > 0);
    }

    void fullStacksReachOneHundred_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("area") << "stacked_area_100_chart";
        QTest::newRow("bar") << "stacked_bar_100_chart";
        QTest::newRow("column") << "stacked_column_100_chart";
        QTest::newRow("line") << "stacked_line_100_chart";
    }
    // Whatever the raw values are, the last series of a 100 % stack has to end at 100 for each
    // point, and the axis has to run from exactly 0 to 100.
    void fullStacksReachOneHundred()
    {
        QFETCH(QString, key);
        const auto view = openSample(key);
        auto *chart = sampleChart<CartesianChart>(*view);
        const auto &series = chart->description().series;
        // The last series lies on top, so its plotted value is the sum of all the shares.
        const int last = int(series.size()) - 1;
        for (int i = 0; i < series.front()->data.size(); ++i)
            QVERIFY(std::abs(plottedTop(*chart, last, i) - 100) < 1e-9);
        QCOMPARE(yAxis(*chart).scale.minimum, 0.0);
        QCOMPARE(yAxis(*chart).scale.maximum, 100.0);
    }

    // Works out single shares by hand. A share is the difference between a series' plotted top and
    // the one below it; for the bottom series it is the top itself.
    void fullStackShares()
    {
        const auto column = openSample(QStringLiteral("stacked_column_100_chart"));
        auto *chart = sampleChart<CartesianChart>(*column);
        // The first quarter adds up to 242, so 50 becomes 20.66 and the 72 of series 2 becomes
        // 29.75, found as top 2 minus top 1.
        QVERIFY(std::abs(plottedTop(*chart, 0, 0) - 50.0 / 242 * 100) < 1e-9); // A in Q1: 20.7 %
        QVERIFY(std::abs(plottedTop(*chart, 2, 0) - plottedTop(*chart, 1, 0) - 72.0 / 242 * 100) <
                1e-9); // C: 29.8 %
        QVERIFY(!chart->chartGeometry().series[0].dataLabels.empty());

        const auto bar = openSample(QStringLiteral("stacked_bar_100_chart"));
        chart = sampleChart<CartesianChart>(*bar);
        // January adds up to 13. The last share is taken from above: 100 minus the top of series 1
        // leaves 1/13, or 7.69.
        QVERIFY(std::abs(plottedTop(*chart, 0, 0) - 6.0 / 13 * 100) < 1e-9);       // Apple in Jan: 46.2 %
        QVERIFY(std::abs(100 - plottedTop(*chart, 1, 0) - 1.0 / 13 * 100) < 1e-9); // Wastage: 7.7 %
    }

    // First checks the list of scores by itself, then that the chart counts it into the expected
    // bins. If the counts ever fail, the first half tells whether the data or the binning has
    // changed.
    void histogramScoresMeetTheirConstraints()
    {
        const std::vector<double> scores = histogram_chart::scores();
        QCOMPARE(int(scores.size()), 100);
        const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / 100;
        // A mean of 49.995 over a hundred scores means that they add up to 4999.5.
        QVERIFY2(std::abs(mean - 49.995) < 1e-9, qPrintable(QString::number(mean, 'f', 6)));
        QCOMPARE(*std::min_element(scores.begin(), scores.end()), 0.0);
        QCOMPARE(*std::max_element(scores.begin(), scores.end()), 98.275);
        // A multiple of 0.025 times 40 is a whole number: 8.275 gives 331. The tolerance covers
        // the rounding of the product.
        for (double score : scores)
            QVERIFY(std::abs(score * 40 - std::round(score * 40)) < 1e-9); // multiples of 0.025
        const std::vector<double> firstTen(scores.begin(), scores.begin() + 10);
        QCOMPARE(firstTen, (std::vector<double>{5.25, 7.75, 0, 8.275, 9.75, 7.75, 8.275, 6.25, 5.75, 5.25}));
        QCOMPARE(std::vector<double>(scores.end() - 5, scores.end()),
                 (std::vector<double>{97.75, 98.275, 96.25, 95.75, 95.25}));
        // Scores lying exactly on a bin edge are needed, since they show to which side an edge
        // counts: 40 belongs to 40-60 and not to 20-40.
        for (double edge : {0.0, 40.0, 80.0})
            QVERIFY(std::find(scores.begin(), scores.end(), edge) != scores.end());

        // The chart counts them 10, 19, 41, 19, 11, the edges in the bin they open.
        const auto view = openSample(QStringLiteral("histogram_chart"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const auto &series = *chart->description().series.front();
        // derive() turns the raw scores into the columns that are drawn: y holds the counts, which
        // add up to 100, and x the middle of each bin.
        const auto derived = series.derive(series.data);
        QVERIFY(derived);
        QCOMPARE(derived->data.y, (std::vector<double>{10, 19, 41, 19, 11}));
        // The first bin runs from 0 to 20, so its centre is 10.
        QCOMPARE(derived->data.x.front(), 10.0); // bins of 20 from 0
        // An empty optional compares less than any number, so this also fails if the sample sets
        // no maximum. The tallest column, 41, must not touch the top.
        QVERIFY(chart->description().primaryYAxis.maximum > 41.0);
        QCOMPARE(chart->description().title, QStringLiteral("Examination Result"));
        // 60 left free below the chart.
        QCOMPARE(view->height() - chart->mapTo(view.get(), QPoint(0, chart->height())).y(), 60);
    }

    void quartileModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("upper");
        // 1..8: halves {1..4} and {5..8}.
        QTest::newRow("normal") << int(BoxPlotMode::Normal) << 2.5 << 4.5 << 6.5;
        QTest::newRow("exclusive") << int(BoxPlotMode::Exclusive) << 2.25 << 4.5 << 6.75;
        QTest::newRow("inclusive") << int(BoxPlotMode::Inclusive) << 2.75 << 4.5 << 6.25;
    }
    void quartileModes()
    {
        QFETCH(int, mode);
        QFETCH(double, lower);
        QFETCH(double, median);
        QFETCH(double, upper);
        // The numbers 1 to 8 are given out of order on purpose: quartiles taken without sorting
        // them first would come out wrong.
        const BoxStatistics s = boxStatistics({8, 3, 1, 7, 2, 6, 5, 4}, BoxPlotMode(mode));
        QVERIFY(s.valid);
        QCOMPARE(s.lowerQuartile, lower);
        QCOMPARE(s.median, median);
        QCOMPARE(s.upperQuartile, upper);
        // 36 / 8, the same in each mode, as only the quartiles depend on it.
        QCOMPARE(s.mean, 4.5);

        const auto view = openSample(QStringLiteral("box_whisker"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const auto *box =
            dynamic_cast<const BoxAndWhiskerSeries *>(chart->description().series.front().get());
        QVERIFY(box);
        // The sample part does not use the row's mode: the sample opens in normal mode whichever
        // row is running.
        QCOMPARE(box->boxPlotMode, BoxPlotMode::Normal);
        QVERIFY(box->showMean);
        QVERIFY(tooltipOf(*chart));
    }

    void errorBarsStandOnTheSalesPoints()
    {
        const auto view = openSample(QStringLiteral("error_bar"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const auto &series = chart->description().series;
        QCOMPARE(series[0]->name, QStringLiteral("Sales"));
        QCOMPARE(series[0]->animationDuration, 1000);
        // The error bars are a series of their own, the second one, laid over the sales points of
        // the first.
        const auto *errors = dynamic_cast<const ErrorBarSeries *>(series[1].get());
        QVERIFY(errors);
        QCOMPARE(errors->type, ErrorBarType::Fixed);
        QCOMPARE(errors->direction, ErrorBarDirection::Both);
        QCOMPARE(errors->mode, ErrorBarMode::Vertical);
        // A fixed error is the same for each point, 3 up and 3 down, whatever its value: 41 spans
        // 38 to 44.
        QCOMPARE(errors->verticalErrorValue, 3.0);
        // The UK bar reaches 41 + 3 and stays inside the value axis.
        QCOMPARE(errors->errorAmounts(41, errors->data.y, true), std::make_pair(3.0, 3.0));
        QVERIFY(yAxis(*chart).scale.maximum >= 44);
        QCOMPARE(series[0]->data.categories.first(), QStringLiteral("IND"));
    }

    void waterfallTextsComeFromTheNumbers()
    {
        const auto view = openSample(QStringLiteral("water_fall"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const auto *series = dynamic_cast<const WaterfallSeries *>(chart->description().series.front().get());
        QVERIFY(series);
        // derive() gives the level at which each bar ends. The plain steps are changes to the
        // level before, and the sum bars repeat the level reached so far.
        const auto derived = series->derive(series->data);
        QCOMPARE(derived->pointValues, (std::vector<double>{4700, 3600, 2900, 4100, 4100, 3700, 2900, 2900}));

        QStringList labels;
        for (const auto &label : chart->chartGeometry().series.front().dataLabels)
            labels << label.text;
        // The labels show changes, in thousands: 4.7 - 1.1 - 0.7 + 1.2 = 4.1, which is the first
        // sum, and 4.1 - 0.4 - 0.8 = 2.9, the second. These match the running totals checked
        // above.
        QCOMPARE(labels, (QStringList{"4.7B", "-1.1B", "-0.7B", "1.2B", "4.1B", "-0.4B", "-0.8B", "2.9B"}));
        QCOMPARE(visibleLabels(yAxis(*chart)), (QStringList{"0B", "1B", "2B", "3B", "4B", "5B"}));
        // Calls the axis formatter directly with a value that is no tick here. 2500 must read 2B,
        // neither 2.5B nor 3B, and the text passed in as second argument is ignored.
        QCOMPARE(chart->description().primaryYAxis.labelFormatter(2500, QStringLiteral("2,500")),
                 QStringLiteral("2B"));
        QCOMPARE(chart->description().primaryYAxis.name, QStringLiteral("Expenditure"));

        // The tooltip shows the running total at the end of the Sales bar, its
        // marker in the colour of the bar: falling, rising, a sum.
        tapChart(*chart, pointCentre(*chart, 0, 1));
        // The chart has one tooltip behaviour, so the same pointer is read again after each tap;
        // its text and hit then belong to the bar tapped last.
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownText(), QStringLiteral("Sales : 3.6B"));
        QCOMPARE(tooltip->shownHit()->color, QColor::fromRgba(0xFFE56590));
        // For the first bar the change and the running total are equal, so the text is 4.7B either
        // way; what this tap adds is the colour of a rising bar.
        tapChart(*chart, pointCentre(*chart, 0, 0));
        QCOMPARE(tooltip->shownText(), QStringLiteral("Income : 4.7B"));
        QCOMPARE(tooltip->shownHit()->color, QColor::fromRgba(0xFF00BDAE));
        tapChart(*chart, pointCentre(*chart, 0, 4));
        QCOMPARE(tooltip->shownHit()->color, QColor::fromRgba(0xFF4F81BC));
        // A whole number keeps one decimal, 4.0, so the texts of one chart have the same form.
        QCOMPARE(waterfall_sample::shortestDecimal(4), QStringLiteral("4.0"));
        QCOMPARE(waterfall_sample::shortestDecimal(-1.1), QStringLiteral("-1.1"));
    }

    // The category labels wrap where they collide, between words, a word wider
    // than its slot hyphenated ("Develop-" over "ment"): every label shows whole,
    // and no two run into each other.
    void waterfallLabelsWrapAndNeverOverlap_data() { addGalleryLookRows(); }
    // Runs once for each gallery look, because the width of a slot and the label font depend on
    // the window around the chart. It checks the text of each label, the width of its lines and
    // the gaps between neighbours.
    void waterfallLabelsWrapAndNeverOverlap()
    {
        QFETCH(GalleryLook, look);
        sample_gallery::GalleryWindow window;
        auto *chart = openChartInGallery<CartesianChart>(window, QStringLiteral("water_fall"), look);
        QVERIFY(chart);
        const AxisGeometry &axis = xAxis(*chart);
        const QFontMetricsF metrics(axis.axis.labelStyle.font());
        // The width of one category in pixels. abs() keeps it positive should the axis run the
        // other way.
        const double slot = std::abs(axis.map.toPixel(1) - axis.map.toPixel(0));
        std::vector<QRectF> boxes;
        QStringList texts;
        for (const AxisLabelGeometry &label : axis.labels) {
            QVERIFY2(label.visible, qPrintable(label.text));
            texts << label.text;
            // Broken at a space or with a hyphen: no letter lost or cut off, and no
            // word split bare into what reads as two.
            QString rejoined;
            for (const QString &line : label.lines) {
                // Undoes the wrapping: a trailing hyphen is dropped and the next line joined
                // directly, so Develop- and ment give Development, while Net and Profit are joined
                // with a space. A word broken without a hyphen would gain a space and fail the
                // comparison.
                if (rejoined.endsWith(QLatin1Char('-')))
                    rejoined.chop(1);
                else if (!rejoined.isEmpty())
                    rejoined += QLatin1Char(' ');
                rejoined += line;
            }
            QCOMPARE(rejoined, label.text);
            for (const QString &line : label.lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= slot, qPrintable(line));
            boxes.push_back(label.rect);
        }
        QCOMPARE(texts, (QStringList{"Income", "Sales", "Development", "Revenue", "Balance", "Expense", "Tax",
                                     "Net Profit"}));
        // Sorted by left edge, so comparing direct neighbours is enough to rule out an overlap
        // between them.
        std::sort(boxes.begin(), boxes.end(),
                  [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        // The comparison is strict: two labels that just touch would read as one and count as a
        // failure.
        for (size_t i = 1; i < boxes.size(); ++i)
            QVERIFY2(boxes[i - 1].right() < boxes[i].left(),
                     qPrintable(QStringLiteral("%1 %2").arg(boxes[i - 1].right()).arg(boxes[i].left())));
        // The row's tag goes into the picture's name with its spaces replaced, so the looks do not
        // overwrite each other's pictures.
        QVERIFY(testsupport::shoot(
            &window, QStringLiteral("water_fall_%1").arg(QTest::currentDataTag()).replace(' ', '_')));
    }

    // A week whose high equals its low is a short mark several pixels wide, not a speck.
    void hiloFlatWeeksShowAMarkSeveralPixelsWide_data() { addGalleryLookRows(); }
    // Finds two flat weeks in the data, then measures their marks in the rendered picture rather
    // than in the geometry, since a pen's width and caps show up just there.
    void hiloFlatWeeksShowAMarkSeveralPixelsWide()
    {
        QFETCH(GalleryLook, look);
        sample_gallery::GalleryWindow window;
        auto *chart = openChartInGallery<CartesianChart>(window, QStringLiteral("hilo_chart"), look);
        QVERIFY(chart);
        // The pixels are read at the coordinates of the chart geometry, so the picture has to have
        // one pixel for each unit of the chart.
        const QImage image = renderedChart(*chart);
        const QColor colour = QColor::fromRgba(0xFFC06C84);
        const SeriesData &data = chart->description().series.front()->data;
        for (const QDate &day : {QDate(2016, 2, 22), QDate(2016, 6, 6)}) {
            int i = 0;
            // Looks for the record by its exact day value. Reaching the end means that the week is
            // not in the data, and the check after the loop fails before the index is used.
            while (i < data.size() && data.x[size_t(i)] != dayValue(day.year(), day.month(), day.day()))
                ++i;
            QVERIFY(i < data.size());
            const QPointF at = chart->chartGeometry().series.front().segments.at(size_t(i)).position;
            // The widest run of the series' colour across the row through the mark, and
            // how tall the mark stands.
            int widest = 0, run = 0, tall = 0;
            for (int x = int(at.x()) - 12; x <= int(at.x()) + 12; ++x) {
                // Another colour sets the run back to 0 while widest keeps the best so far: seven
                // matching pixels between two gaps give 7. The tolerance of 40 accepts pixels
                // slightly blended with the background.
                run = nearColor(image.pixelColor(x, int(at.y())), colour, 40) ? run + 1 : 0;
                widest = std::max(widest, run);
            }
            // The height is a plain count of matching pixels in the column through the mark,
            // without asking that they be connected.
            for (int y = int(at.y()) - 12; y <= int(at.y()) + 12; ++y)
                tall += nearColor(image.pixelColor(int(at.x()), y), colour, 40) ? 1 : 0;
            // The sampled row spans 25 pixels, 12 to each side, so a width of 6 fits well inside
            // it.
            QVERIFY2(widest >= 6,
                     qPrintable(QStringLiteral("%1: %2 px wide").arg(day.toString(Qt::ISODate)).arg(widest)));
            // The upper limit matters as much as the lower one: a flat week must not look like one
            // with a real price range.
            QVERIFY2(tall >= 1 && tall <= 4,
                     qPrintable(QStringLiteral("%1: %2 px tall").arg(day.toString(Qt::ISODate)).arg(tall)));
        }
        QVERIFY(testsupport::shoot(
            &window, QStringLiteral("hilo_chart_%1").arg(QTest::currentDataTag()).replace(' ', '_')));
    }

    // Three charts share this view. Besides their totals, the test checks that touching one chart
    // takes away the tooltip of another.
    void verticalWaterfallsShowOneTooltip()
    {
        const auto view = openSample(QStringLiteral("vertical_water_fall"), {900, 500});
        const auto charts = view->findChildren<CartesianChart *>();
        QCOMPARE(charts.size(), 3);
        // Running totals as in the horizontal sample. First chart: 46 - 14 = 32, - 9 = 23, + 15 =
        // 38, repeated by the sum, then 25 and 17, again repeated by the sum.
        const std::vector<std::vector<double>> totals{{46, 32, 23, 38, 38, 25, 17, 17},
                                                      {47, 32, 24, 34, 34, 20, 11, 11},
                                                      {51, 35, 24, 43, 43, 28, 19, 19}};
        for (int c = 0; c < 3; ++c) {
            const auto &series = *charts[c]->description().series.front();
            QCOMPARE(series.derive(series.data)->pointValues, totals[size_t(c)]);
            QCOMPARE(visibleLabels(xAxis(*charts[c])).isEmpty(),
                     c > 0); // only the first names the categories
        }
        tapChart(*charts[0], pointCentre(*charts[0], 0, 0));
        QVERIFY(tooltipOf(*charts[0])->isShown());
        // Just a press, with no release or tap: the first chart's tooltip has to go as soon as
        // another chart is touched, not when a new tooltip appears.
        charts[2]->dispatchPointer({PointerEvent::Type::Press, pointCentre(*charts[2], 0, 3), 0});
        QVERIFY(!tooltipOf(*charts[0])->isShown());
        tapChart(*charts[2], pointCentre(*charts[2], 0, 3));
        QVERIFY(tooltipOf(*charts[2])->isShown());
        // Checked again after the full tap, so that at the end the third chart shows its tooltip
        // and the first does not.
        QVERIFY(!tooltipOf(*charts[0])->isShown());
    }

    void numericAxisHidesItsEndLabels()
    {
        const auto view = openSample(QStringLiteral("default_numeric_axis"));
        auto *chart = sampleChart<CartesianChart>(*view);
        QCOMPARE(visibleLabels(xAxis(*chart)), (QStringList{"1", "2", "3", "4", "5"}));
        // Seven labels are laid out but five are shown. The axis thus keeps its full range, and
        // the two others are hidden or blank instead of being missing.
        QCOMPARE(int(xAxis(*chart).labels.size()), 7);
        // Side by side, the first series ("Australia") left.
        for (int i = 0; i < 5; ++i)
            QVERIFY(pointCentre(*chart, 0, i).x() < pointCentre(*chart, 1, i).x());
        // The format is a template; point.y stands for the value of the tapped point.
        QCOMPARE(tooltipOf(*chart)->format, QStringLiteral("Score: point.y"));
    }

    void numericLabelsCarryTheirUnits()
    {
        const auto view = openSample(QStringLiteral("numeric_axis_with_label_format"));
        auto *chart = sampleChart<CartesianChart>(*view);
        QCOMPARE(visibleLabels(xAxis(*chart)).first(), QStringLiteral("0°C"));
        // The chart is free to place its ticks so that none falls on 32. In that case it is enough
        // that the axis starts at or below the lowest value.
        QVERIFY(visibleLabels(yAxis(*chart)).contains(QStringLiteral("32°F")) ||
                yAxis(*chart).scale.minimum <= 32);
        const auto &data = chart->description().series.front()->data;
        // The ends of the data are a matching pair of scales: 0 °C is 32 °F, and 50 °C is 122 °F.
        QCOMPARE(data.y.front(), 32.0);
        QCOMPARE(data.y.back(), 122.0);
    }

    void inversedNumericAxes()
    {
        const auto view = openSample(QStringLiteral("inversed_numeric_axis"));
        auto *chart = sampleChart<CartesianChart>(*view);
        // On an inversed axis the later year lies further left. Both points use the same value, so
        // just the year makes the difference.
        QVERIFY(chart->dataToPixel(2010, 15000)->x() < chart->dataToPixel(2000, 15000)->x());
        // The highest value is the lowest point.
        const auto &positions = chart->chartGeometry().series.front().segments;
        // Screen y grows downwards, so the largest y is the lowest point. With the value axis
        // inversed, that has to be the highest value.
        double lowest = 0;
        int lowestIndex = -1;
        for (const auto &s : positions) {
            if (s.position.y() > lowest) {
                lowest = s.position.y();
                lowestIndex = s.pointIndex;
            }
        }
        QCOMPARE(lowestIndex, 8); // 2010: 15079
        // Each shown label must carry a thousands separator, so a tick below 1,000 would fail
        // here.
        for (const QString &text : visibleLabels(yAxis(*chart)))
            QVERIFY2(text.contains(QLatin1Char(',')), qPrintable(text));
    }

    void logarithmicTicksOnPowersOfTen()
    {
        const auto view = openSample(QStringLiteral("default_logarithmic_axis"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const QStringList labels = visibleLabels(yAxis(*chart));
        // These texts carry no thousands separator, unlike those of the inversed logarithmic
        // sample.
        QVERIFY2(labels.contains(QStringLiteral("$1000")) && labels.contains(QStringLiteral("$10000")),
                 qPrintable(labels.join(' ')));
        for (const auto &label : yAxis(*chart).labels) {
            // A tick on a power of ten has a whole logarithm: 1000 gives 3. A tick at 2000 would
            // give 3.3 and fail. The tolerance covers the rounding of log10.
            const double power = std::log10(label.value);
            QVERIFY(std::abs(power - std::round(power)) < 1e-9);
        }
        QCOMPARE(chart->description().plotAreaBorderWidth, 1.0);
    }

    void inversedLogarithmicTextsAreGroupedNumbers()
    {
        const auto view = openSample(QStringLiteral("inversed_logarithmic_axis"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const QStringList labels = visibleLabels(yAxis(*chart));
        QVERIFY2(labels.contains(QStringLiteral("1,000,000")), qPrintable(labels.join(' ')));
        // The formatter gets an empty text, so the result has to come from the number alone; 1e9
        // must be written out in full and not in exponent form.
        QCOMPARE(chart->description().primaryYAxis.labelFormatter(1e9, QString()),
                 QStringLiteral("1,000,000,000"));
        // The largest population is drawn lowest.
        QVERIFY(pointCentre(*chart, 0, 0).y() > pointCentre(*chart, 0, 8).y());
        // Point 1 holds a ten-digit population, which the tooltip must show digit by digit, with
        // no loss and no shortening.
        tapChart(*chart, pointCentre(*chart, 0, 1));
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownText(), QStringLiteral("1,366,417,754"));
    }

    // Covers three category samples in turn. The chart pointer moves on to the next view, while
    // the earlier views stay open to the end of the test, so references taken from them remain
    // good.
    void categoryAxes()
    {
        const auto plain = openSample(QStringLiteral("default_category_axis"));
        auto *chart = sampleChart<CartesianChart>(*plain);
        const auto &labels = xAxis(*chart).labels;
        QCOMPARE(int(labels.size()), 8);
        // These three names are too long for their slot and wrap to two lines, while the second
        // label fits on one.
        for (int i : {0, 2, 5})
            QCOMPARE(labels[size_t(i)].lines.size(), 2);
        QCOMPARE(labels[1].lines.size(), 1);
        QVERIFY(!chart->description().primaryYAxis.isVisible);
        // The value axis is hidden but still scales the columns, so its limit is worth checking.
        QCOMPARE(yAxis(*chart).scale.maximum, 80.0);
        const SeriesGeometry &columns = chart->chartGeometry().series.front();
        QCOMPARE(int(columns.dataLabels.size()), 8);
        // Each value stands inside its column, at its top end.
        for (const auto &label : columns.dataLabels) {
            // Uses the label's point index as a position in the segment list, which holds as long
            // as there is one segment for each point, in order.
            const QRectF column = columns.segments.at(size_t(label.pointIndex)).rect;
            QVERIFY2(column.contains(label.rect), qPrintable(label.text));
            QVERIFY(label.rect.center().y() < column.center().y());
        }

        const auto indexed = openSample(QStringLiteral("category_arranged_by_index"));
        chart = sampleChart<CartesianChart>(*indexed);
        // Two series of three points share three slots. Arranged by index, points with the same
        // position stand side by side even when their names differ; arranged by name they could
        // need up to six slots.
        QCOMPARE(int(xAxis(*chart).labels.size()), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(pointCentre(*chart, 0, i).x() < pointCentre(*chart, 1, i).x());

        const auto ticks = openSample(QStringLiteral("category_label_placement"));
        chart = sampleChart<CartesianChart>(*ticks);
        // Each label stands under its point, midway between two ticks.
        const auto &placed = xAxis(*chart).labels;
        for (int i = 0; i < 6; ++i)
            QVERIFY(std::abs(placed[size_t(i)].rect.center().x() - pointCentre(*chart, 0, i).x()) < 1.5);
    }

    // The C locale would write "1 Nov 2017": the labels stay numbers in the
    // order of American English then.
    void numericDateLabelsUnderTheCLocale()
    {
        // A default-constructed QLocale is a copy of the current default, here the one that init()
        // set.
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        const auto view = openSample(QStringLiteral("datetime_axis_with_label_format"), {1400, 500});
        // Restored right after opening and before the first check, because a failing QVERIFY
        // returns at once and would skip it.
        QLocale::setDefault(before);
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const auto &labels = xAxis(*chart).labels;
        // With no labels the loop below would pass without having checked anything.
        QVERIFY(!labels.empty());
        // Takes 11/1/2017 but not 1 Nov 2017. The anchors make the whole text count, so a date
        // with a time behind it fails as well.
        static const QRegularExpression numericDate(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        for (const auto &label : labels)
            QVERIFY2(numericDate.match(label.text).hasMatch(), qPrintable(label.text));
    }

    // Opens the same sample wide and narrow. The interval and the upright texts are checked on the
    // wide one, the turning on the narrow one.
    void dateLabelsEveryTwoMonthsTurnWhenCrowded()
    {
        const auto wide = openSample(QStringLiteral("datetime_axis_with_label_format"), {1400, 500});
        auto *chart = sampleChart<CartesianChart>(*wide);
        const auto &labels = xAxis(*chart).labels;
        // Three labels are the least that prove a repeated interval; with a single label the loop
        // would have nothing to compare.
        QVERIFY(labels.size() >= 3);
        for (size_t i = 1; i < labels.size(); ++i) {
            const QDate a = SeriesData::toDateTime(labels[i - 1].value).date();
            const QDate b = SeriesData::toDateTime(labels[i].value).date();
            // Compared as calendar months and not as a number of days, as two months last between
            // 59 and 62 days.
            QCOMPARE(a.addMonths(2), b);
        }
        QCOMPARE(labels.front().text.count(QLatin1Char('/')), 2); // M/d/yyyy
        QVERIFY(labels.front().text.endsWith(
            QString::number(SeriesData::toDateTime(labels.front().value).date().year())));
        for (const auto &label : labels)
            QCOMPARE(label.angle, 0.0);

        const auto narrow = openSample(QStringLiteral("datetime_axis_with_label_format"), {300, 400});
        chart = sampleChart<CartesianChart>(*narrow);
        bool turned = false;
        // Either direction of turn counts, hence the two abs() calls: 45 and -45 both pass, and
        // one turned label is enough.
        for (const auto &label : xAxis(*chart).labels)
            turned = turned || std::abs(std::abs(label.angle) - 45) < 1e-9;
        QVERIFY(turned);
        // The two records of 19 August 2018 share one x position.
        const auto &g = chart->chartGeometry().series.front();
        QCOMPARE(g.segments[5].position.x(), g.segments[6].position.x());
    }

    void dateTimeCategoryColumnsStandEvenly()
    {
        const auto view = openSample(QStringLiteral("default_datetime_category_axis_label"));
        auto *chart = sampleChart<CartesianChart>(*view);
        std::vector<double> x;
        for (int i = 0; i < 5; ++i)
            x.push_back(pointCentre(*chart, 0, i).x());
        // Measures each gap against the first one. A category axis gives each record an equal
        // slot, however far apart the dates are; on a plain time axis the gaps would follow the
        // calendar.
        for (int i = 2; i < 5; ++i)
            QVERIFY(std::abs((x[size_t(i)] - x[size_t(i - 1)]) - (x[1] - x[0])) < 1);
        const auto &first = xAxis(*chart).labels.front();
        // The line break is part of the label's text: the date stands above the time.
        QCOMPARE(first.text, QStringLiteral("12/02/20\n9:00 PM"));
    }

    // Checks the generated weekly prices without opening a chart. The scan notes the lowest and
    // highest price and the week each belongs to, for the whole year and for the part up to 26
    // September.
    void financialDataKeepsItsBounds()
    {
        const std::vector<financial_prices::Week> weeks = financial_prices::weeks(51);
        QCOMPARE(int(weeks.size()), 51);
        QCOMPARE(weeks.front().monday, QDate(2016, 1, 11));
        QCOMPARE(weeks.back().monday, QDate(2016, 12, 26));
        // The start values lie outside the range of the prices, so the first week replaces them.
        // The comparisons are strict, so of two equal extremes the earlier week is kept.
        double lowest = 1e9, highest = 0, highestToSeptember = 0;
        QDate lowestOn, highestOn, highestToSeptemberOn;
        for (const auto &w : weeks) {
            // Qt counts weekdays from Monday as 1.
            QCOMPARE(w.monday.dayOfWeek(), 1);
            // The rule a candle needs: low at or below both open and close, and high at or above
            // both. Equality is allowed, which is how a flat week arises.
            QVERIFY(w.low <= std::min(w.open, w.close) && std::max(w.open, w.close) <= w.high);
            if (w.low < lowest)
                lowest = w.low, lowestOn = w.monday;
            if (w.high > highest)
                highest = w.high, highestOn = w.monday;
            // A second maximum over the first 38 weeks, as many points as the candle sample has.
            // The price peak of October lies outside it.
            if (w.monday <= QDate(2016, 9, 26) && w.high > highestToSeptember)
                highestToSeptember = w.high, highestToSeptemberOn = w.monday;
        }
        QCOMPARE(lowest, 89.47);
        QCOMPARE(lowestOn, QDate(2016, 5, 9));
        QCOMPARE(highest, 118.69);
        QCOMPARE(highestOn, QDate(2016, 10, 10));
        QCOMPARE(highestToSeptember, 116.18);
        QCOMPARE(highestToSeptemberOn, QDate(2016, 9, 19));
        // 11 January plus 37 weeks is 26 September, so this is the last week counted in the
        // shorter range.
        QCOMPARE(weeks[37].open, 111.64);
        QCOMPARE(weeks[37].close, 113.05);
        QCOMPARE(weeks.back().high, 118.0166);
    }

    void financialColours_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QDate>("maximum");
        // Weeks in which the price did not move at all, listed for each sample because the samples
        // cover different spans of the year.
        QTest::addColumn<QList<QDate>>("flat");
        QTest::newRow("hilo") << "hilo_chart"
                              << "MMM d" << QDate(2016, 7, 1)
                              << QList<QDate>{QDate(2016, 2, 22), QDate(2016, 6, 6)};
        QTest::newRow("open close") << "hilo_open_close_chart"
                                    << "MMM" << QDate(2017, 1, 1)
                                    << QList<QDate>{QDate(2016, 2, 22), QDate(2016, 11, 21)};
        QTest::newRow("candle") << "candle_chart"
                                << "MMM" << QDate(2016, 10, 1)
                                << QList<QDate>{QDate(2016, 3, 14), QDate(2016, 8, 29)};
    }
    // Checks the axes, the flat weeks and the colour rule of the three price samples. The colour
    // rules differ by key; the high-low sample has none to check here.
    void financialColours()
    {
        QFETCH(QString, key);
        QFETCH(QString, dateFormat);
        QFETCH(QDate, maximum);
        QFETCH(QList<QDate>, flat);
        const auto view = openSample(key);
        auto *chart = sampleChart<CartesianChart>(*view);
        const CartesianChartDescription &d = chart->description();
        QCOMPARE(d.primaryXAxis.dateFormat, dateFormat);
        QCOMPARE(d.primaryXAxis.maximum,
                 std::optional<double>(dayValue(maximum.year(), maximum.month(), maximum.day())));
        QCOMPARE(visibleLabels(yAxis(*chart)), (QStringList{"$60", "$80", "$100", "$120", "$140"}));
        const auto &series = *d.series.front();
        QCOMPARE(series.name, QStringLiteral("AAPL"));
        const SeriesData &data = series.data;
        const SeriesGeometry &g = chart->chartGeometry().series.front();
        // Every flat week still shows a visible mark.
        for (const QDate &day : flat) {
            int i = 0;
            while (i < data.size() && data.x[size_t(i)] != dayValue(day.year(), day.month(), day.day()))
                ++i;
            QVERIFY(i < data.size());
            // Makes sure that the listed week really is flat. Otherwise the check of its mark
            // would pass on an ordinary week and prove nothing.
            QCOMPARE(data.y[size_t(i)], data.low[size_t(i)]);
            bool visible = false;
            // A mark may be a high-low line or a rectangle, depending on the series, so both lists
            // are searched and one hit of at least a pixel is enough.
            for (const SegmentLine &line : g.lines)
                visible = visible ||
                          (line.pointIndex == i && line.role == LineRole::HighLow && line.line.length() >= 1);
            for (const SegmentGeometry &s : g.segments)
                visible = visible || (s.pointIndex == i && s.rect.height() >= 1 && s.rect.width() >= 1);
            QVERIFY2(visible, qPrintable(day.toString(Qt::ISODate)));
        }
        const QColor green = QColor::fromRgba(0xFF4CAF50), red = QColor::fromRgba(0xFFF44336);
        for (const SegmentGeometry &s : g.segments) {
            const int i = s.pointIndex;
            const double open = SeriesData::at(data.open, i), close = SeriesData::at(data.close, i);
            if (key == QLatin1String("hilo_open_close_chart")) {
                QCOMPARE(s.color, close > open ? green : red); // close = open is red
            } else if (key == QLatin1String("candle_chart")) {
                // A candle's colour compares its close with the previous close, not with its own
                // open. The first candle has no predecessor and counts as rising.
                const bool rising = i == 0 || close > SeriesData::at(data.close, i - 1);
                QCOMPARE(s.color, rising ? green : red);
                // The filling follows the other comparison, close against open. With open 100,
                // close 102 and a previous close of 105 the candle is red yet hollow.
                QCOMPARE(s.hollow, close > open);
            }
        }
        if (key == QLatin1String("candle_chart")) {
            // A candle closing above its open but below the week before: red and hollow.
            bool seen = false;
            // Looks for at least one week where the two rules disagree. Without such a week, a
            // chart that mixed them up could still pass the loop above.
            for (const SegmentGeometry &s : g.segments) {
                const int i = s.pointIndex;
                seen = seen || (i > 0 && SeriesData::at(data.close, i) > SeriesData::at(data.open, i) &&
                                SeriesData::at(data.close, i) < SeriesData::at(data.close, i - 1) &&
                                s.color == red && s.hollow);
            }
            QVERIFY(seen);
            // Casting to a reference throws if the series is of another type, so a wrong series
            // cannot slip through. Hollow candles need this option to be off.
            QVERIFY(dynamic_cast<const CandleSeries &>(series).enableSolidCandles == false);
        }
    }
};

// Generates main() with a widget application. The .moc include has to stay below the class, as it
// holds the meta-object code for it.
QTEST_MAIN(TestTypeAxisSamples)
#include "test_type_axis_samples.moc"
