/*
 * Checks axis features by laying out small charts and comparing the resulting geometry with
 * positions worked out from the axes' own value-to-pixel maps. Tests of placement go through
 * layout(), where axes[0] is the x axis and axes[1] the y axis; tests of label texts mostly call
 * computeAxisScale() directly, without a chart. Tables of stepped labels share one set of columns
 * and one comparing helper, so their rows must keep the same column order. Nothing is kept between
 * tests: each builds its own chart or axis.
 */
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_data.h"
#include "support/test_case.h"

#include <QTest>

#include <cmath>

using namespace charts;

namespace {

// The default size counts: several tests expect the plot to end at 390, which is the height of 400
// less a margin of 10.
CartesianGeometry layout(const CartesianChartDescription &chart, QSizeF size = {600, 400},
                         NumberFormatter format = NumberFormatter())
{
    CartesianLayoutOptions o;
    o.size = size;
    o.numberFormat = format;
    return layoutCartesianChart(chart, o);
}

// The time is given in UTC, so a date names the same instant whatever time zone the machine is set
// to, and no day is shortened by daylight saving.
double ms(int y, int m, int d, int h = 0)
{
    return SeriesData::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC));
}

// The tolerance is absolute and serves pixels and axis values alike. A NaN on either side makes
// the comparison false, so it fails a test rather than passing unseen.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// Reads the labels of the computed scale, not the placed ones in a.labels, which carry rectangles
// and lines.
QStringList labelTexts(const AxisGeometry &a)
{
    QStringList out;
    for (const auto &l : a.scale.labels)
        out << l.text;
    return out;
}

// The label texts of a numeric axis in style from minimum to maximum by interval.
QStringList steppedLabels(NumberStyle style, double minimum, double maximum, double interval)
{
    // The range and step are all fixed on the axis, so the scale input needs no data, only a
    // length.
    ChartAxis axis;
    axis.numberStyle = style;
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.interval = interval;
    ScaleInput in;
    in.length = 400;
    QStringList texts;
    for (const auto &label : computeAxisScale(axis, in, NumberFormatter()).labels)
        texts << label.text;
    return texts;
}

// The columns of a table of steppedLabels() cases, and the check of its row.
void addSteppedLabelColumns()
{
    // Rows must stream their values in this order. The style travels as an int and is cast back to
    // NumberStyle in compareSteppedLabels().
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QStringList>("texts");
}

// Reads the current row by column name, so it works from any test whose table was made by
// addSteppedLabelColumns(). A failed comparison returns from this helper only, not from the test
// that called it, so nothing that depends on it should follow the call.
void compareSteppedLabels()
{
    QFETCH(int, style);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, interval);
    QFETCH(QStringList, texts);
    QCOMPARE(steppedLabels(NumberStyle(style), minimum, maximum, interval), texts);
}

} // namespace

// A slot ending in _data fills the table for the slot named without that ending, which Qt Test
// then runs once for each row.
class TestAxisFeatures : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void dateTimeCategoryGivesEveryDateAnEqualSlot()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::DateTimeCategory);
        chart.primaryXAxis.dateFormat = "MM/dd/yy";
        auto s = std::make_shared<ColumnSeries>();
        // The dates lie 3, 7, 4 and 7 days apart, so an axis true to time would space the columns
        // unevenly.
        s->data.x = {ms(2020, 12, 2), ms(2020, 12, 5), ms(2020, 12, 12), ms(2020, 12, 16), ms(2020, 12, 23)};
        s->data.y = {20, 30, 25, 40, 35};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &seg = g.series[0].segments;
        QCOMPARE(int(seg.size()), 5);
        const double step = seg[1].rect.center().x() - seg[0].rect.center().x();
        // Compares the second, third and fourth gaps between column centres with the first one.
        for (size_t k = 1; k + 1 < seg.size(); ++k)
            QVERIFY(near(seg[k + 1].rect.center().x() - seg[k].rect.center().x(), step));
        QCOMPARE(labelTexts(g.axes[0]).first(), QString("12/02/20"));
        QCOMPARE(labelTexts(g.axes[0]).last(), QString("12/23/20"));
    }

    void dateTimeCategoryLabelsShowTimesWhenThereAreAny()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::DateTimeCategory);
        auto s = std::make_shared<ColumnSeries>();
        // Neither time is midnight and no date format is set, so the labels get a second line with
        // the time.
        s->data.x = {ms(2020, 12, 2, 21), ms(2020, 12, 5, 9)};
        s->data.y = {1, 2};
        chart.series = {s};
        const auto g = layout(chart);
        QCOMPARE(labelTexts(g.axes[0]), (QStringList{"Dec 2\n21:00", "Dec 5\n09:00"}));
    }

    void crossingAxisStandsAtTheValue_data()
    {
        QTest::addColumn<bool>("labelsNearLine");
        QTest::newRow("labels follow the line") << true;
        QTest::newRow("labels stay at the plot edge") << false;
    }
    void crossingAxisStandsAtTheValue()
    {
        QFETCH(bool, labelsNearLine);
        CartesianChartDescription chart;
        // A value on the other axis: the x axis line is drawn where y is -2, not at the bottom of
        // the plot.
        chart.primaryXAxis.crossesAt = -2;
        chart.primaryXAxis.placeLabelsNearAxisLine = labelsNearLine;
        // With the y range fixed, -2 lies well inside the plot, a quarter of the way up from -4,
        // so the line and the plot edge cannot be confused.
        chart.primaryYAxis.minimum = -4;
        chart.primaryYAxis.maximum = 4;
        auto s = std::make_shared<ColumnSeries>();
        s->data.categories = {"A", "B"};
        s->data.y = {3, -3};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &x = g.axes[0];
        const double lineY = g.axes[1].map.toPixel(-2);
        QVERIFY(near(x.line.y1(), lineY));
        // Columns rise from the crossing, up to 3 and down to -3.
        QVERIFY(near(g.series[0].segments[0].rect.bottom(), lineY));
        // The value -3 is below the crossing at -2, so this column hangs from the line and its top
        // edge touches it, although both values around it are negative.
        QVERIFY(near(g.series[0].segments[1].rect.top(), lineY));
        const QRectF label = x.labels.at(0).rect;
        if (labelsNearLine) {
            // Pixel y grows downwards, so the label starts at the line or less than 15 pixels
            // below it.
            QVERIFY(label.top() >= lineY && label.top() < lineY + 15);
        } else {
            // Only the labels stay behind at the edge; the line itself was already checked to
            // stand at the crossing in both rows.
            QVERIFY(label.top() >= g.plotArea.bottom());
        }
    }

    void crossingAxesThroughTheOrigin()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        chart.primaryXAxis.minimum = -8;
        chart.primaryXAxis.maximum = 8;
        chart.primaryXAxis.crossesAt = 0;
        chart.primaryYAxis.minimum = -8;
        chart.primaryYAxis.maximum = 8;
        chart.primaryYAxis.crossesAt = 0;
        auto s = std::make_shared<LineSeries>();
        s->data.x = {-7, 0, 7};
        s->data.y = {-3, 7, -3};
        chart.series = {s};
        const auto g = layout(chart);
        // Neither axis takes room beside the plot: the plot fills the chart but for the margin.
        QVERIFY(near(g.plotArea.left(), 10));
        // The chart is 400 high and the margin is 10, which leaves 390 only if the x axis labels
        // reserve nothing below the plot.
        QVERIFY(near(g.plotArea.bottom(), 390));
        // Zero is the middle of -8 to 8 on both axes, so each line runs through the centre of the
        // plot.
        QVERIFY(near(g.axes[0].line.y1(), g.plotArea.center().y()));
        QVERIFY(near(g.axes[1].line.x1(), g.plotArea.center().x()));
    }

    void plotBandRectangles()
    {
        CartesianChartDescription chart;
        PlotBand season;
        // A category at index k fills k - 0.5 to k + 0.5, so -0.5 to 1.5 covers Jan and Feb whole,
        // and 2.5 to 3.5 below covers Apr.
        season.start = -0.5;
        season.end = 1.5;
        season.text = "Winter";
        PlotBand segment;
        segment.start = 2.5;
        segment.end = 3.5;
        // Limits the band along the other axis too: it reaches from 10 to 20 on the y axis and not
        // over the full height.
        segment.associatedAxisStart = 10;
        segment.associatedAxisEnd = 20;
        PlotBand hidden;
        hidden.isVisible = false;
        chart.primaryXAxis.plotBands = {season, segment, hidden};
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 40;
        auto s = std::make_shared<LineSeries>();
        s->data.categories = {"Jan", "Feb", "Mar", "Apr"};
        s->data.y = {1, 2, 3, 4};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &bands = g.axes[0].plotBands;
        // The hidden band gives no rectangle, so three bands described leave two laid out.
        QCOMPARE(int(bands.size()), 2);
        const auto &x = g.axes[0].map;
        const auto &y = g.axes[1].map;
        // Each rectangle names its band by the place in the axis's list, which matters once hidden
        // bands are left out.
        QCOMPARE(bands[0].band, 0);
        QVERIFY(near(bands[0].rect.left(), x.toPixel(-0.5)));
        QVERIFY(near(bands[0].rect.right(), x.toPixel(1.5)));
        // Without a range on the other axis the band runs from the top of the plot to its bottom.
        QVERIFY(near(bands[0].rect.top(), g.plotArea.top()));
        QVERIFY(near(bands[0].rect.bottom(), g.plotArea.bottom()));
        // The greater value gives the upper edge, as pixel y grows downwards while the axis grows
        // upwards.
        QVERIFY(near(bands[1].rect.top(), y.toPixel(20)));
        QVERIFY(near(bands[1].rect.bottom(), y.toPixel(10)));
    }

    void plotBandRecursAlongADateAxis()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        chart.primaryXAxis.minimum = ms(1965, 1, 1);
        chart.primaryXAxis.maximum = ms(2010, 1, 1);
        PlotBand band;
        band.start = ms(1965, 1, 1);
        // No end is set for a repeated band: each repetition begins ten years after the last and
        // takes its width from size and sizeType.
        band.isRepeatable = true;
        band.repeatEvery = 10;
        band.repeatType = DateTimeIntervalType::Years;
        band.size = 5;
        band.sizeType = DateTimeIntervalType::Years;
        band.repeatUntil = ms(2010, 1, 1);
        chart.primaryXAxis.plotBands = {band};
        auto s = std::make_shared<LineSeries>();
        s->data.x = {ms(1970, 1, 1), ms(2000, 1, 1)};
        s->data.y = {1, 2};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &bands = g.axes[0].plotBands;
        // 1965, 1975, 1985, 1995, 2005: each five years wide, the last cut at the axis end.
        QCOMPARE(int(bands.size()), 5);
        const auto &x = g.axes[0].map;
        // The edges are compared with calendar dates, 1965 to 1970 up to 1995 to 2000. Steps of a
        // fixed 365 days would drift by the leap days, and at this width one day is already more
        // than the tolerance.
        for (int k = 0; k < 4; ++k) {
            QVERIFY(near(bands[size_t(k)].rect.left(), x.toPixel(ms(1965 + 10 * k, 1, 1))));
            QVERIFY(near(bands[size_t(k)].rect.right(), x.toPixel(ms(1970 + 10 * k, 1, 1))));
        }
        QVERIFY(near(bands[4].rect.right(), x.toPixel(ms(2010, 1, 1))));
    }

    void calendarIntervals_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QStringList>("labels");
        // The range begins on 15 January, so 1 January lies before it and the first tick is 1
        // February.
        QTest::newRow("months start on the first")
            << int(DateTimeIntervalType::Months) << ms(2015, 1, 15) << ms(2015, 4, 10)
            << QStringList{"Feb 2015", "Mar 2015", "Apr 2015"};
        // By the same rule a range from June 2015 has its first tick in January 2016, and one
        // ending in March 2018 still includes 2018.
        QTest::newRow("years start in January") << int(DateTimeIntervalType::Years) << ms(2015, 6, 1)
                                                << ms(2018, 3, 1) << QStringList{"2016", "2017", "2018"};
        // The first label names the year too.
        QTest::newRow("hours name the day where it changes")
            << int(DateTimeIntervalType::Hours) << ms(2015, 1, 1, 22) << ms(2015, 1, 2, 1)
            << QStringList{"Jan 1, 2015\n22:00", "23:00", "Jan 2\n00:00", "01:00"};
    }
    void calendarIntervals()
    {
        QFETCH(int, type);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QStringList, labels);
        ChartAxis axis = ChartAxis::usualX(AxisKind::DateTime);
        axis.intervalType = DateTimeIntervalType(type);
        axis.interval = 1;
        ScaleInput in;
        // The axis has no minimum or maximum here, so the range comes from these two values,
        // standing in for the first and last data points.
        in.data.include(from);
        in.data.include(to);
        in.length = 600;
        const AxisScale s = computeAxisScale(axis, in, NumberFormatter());
        QStringList texts;
        for (const auto &l : s.labels)
            texts << l.text;
        QCOMPARE(texts, labels);
    }

    void numberStyles_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Each style is kept as an int, the type of the style column, and turned back into a
        // NumberStyle in the test.
        const int decimal = int(NumberStyle::Decimal), compact = int(NumberStyle::Compact),
                  currency = int(NumberStyle::CompactCurrency);
        QTest::newRow("en grouping") << "en_US" << decimal << 8000.0 << "8,000";
        QTest::newRow("de grouping") << "de_DE" << decimal << 14720.0 << "14.720";
        // The expected text comes from QLocale, since the digits used for Arabic depend on Qt's
        // locale data.
        QTest::newRow("ar grouping") << "ar_AE" << decimal << 8000.0 << QLocale("ar_AE").toString(8000);
        QTest::newRow("en compact thousands") << "en_US" << compact << 7000.0 << "7K";
        QTest::newRow("en compact millions") << "en_US" << compact << 80000000.0 << "80M";
        QTest::newRow("en compact billions, the interval's decimals")
            << "en_US" << compact << 1250000000.0 << "1.25B";
        QTest::newRow("de compact keeps the decimal comma") << "de_DE" << compact << 1500.0 << "1,5K";
        // Only the digits follow the locale; the suffix stays the Latin K.
        QTest::newRow("ar compact") << "ar_AE" << compact << 7000.0 << QLocale("ar_AE").toString(7) + "K";
        QTest::newRow("small values stay whole") << "en_US" << compact << 950.0 << "950";
        QTest::newRow("en compact currency") << "en_US" << currency << 7000.0 << "$7K";
        // The minus sign goes before the currency symbol, not between it and the number.
        QTest::newRow("negative compact currency") << "en_US" << currency << -2500000.0 << "-$2.5M";
    }
    void numberStyles()
    {
        QFETCH(QString, locale);
        QFETCH(int, style);
        QFETCH(double, value);
        QFETCH(QString, text);
        ChartAxis axis;
        axis.numberStyle = NumberStyle(style);
        // Compact labels still show the decimals they need: 1,250,000,000 gives "1.25B" and 1,500
        // gives "1,5K" in German, although no decimal places are asked for.
        axis.decimalPlaces = 0;
        axis.minimum = value;
        axis.maximum = value * 2;
        // The step is as large as the value itself, and the axis starts at the value, so the first
        // label is the one to compare. The absolute value keeps the step positive in the negative
        // row.
        axis.interval = std::abs(value);
        ScaleInput in;
        in.length = 400;
        const AxisScale s = computeAxisScale(axis, in, NumberFormatter::fromName(locale));
        QVERIFY(!s.labels.empty());
        QCOMPARE(s.labels.front().text, text);
    }

    void compactLabelsOfNeighbouringTicksDiffer_data()
    {
        addSteppedLabelColumns();
        const int compact = int(NumberStyle::Compact), currency = int(NumberStyle::CompactCurrency);
        // A step of 50K is 0.05M, so two decimals are needed to tell 1.3M from 1.35M; trailing
        // zeros are dropped, which gives "1.3M" and not "1.30M".
        QTest::newRow("millions in 50K steps")
            << compact << 1.3e6 << 1.5e6 << 5e4 << QStringList{"1.3M", "1.35M", "1.4M", "1.45M", "1.5M"};
        // The suffix is chosen for each label, not for the axis: 950K is followed by 1M, and the
        // same step then shows as 0.05M.
        QTest::newRow("across the thousands")
            << compact << 900e3 << 1.1e6 << 5e4 << QStringList{"900K", "950K", "1M", "1.05M", "1.1M"};
        QTest::newRow("thousands in 250 steps")
            << compact << 1000.0 << 2000.0 << 250.0 << QStringList{"1K", "1.25K", "1.5K", "1.75K", "2K"};
        // Below a thousand there is no suffix, but the quarters must still show, or 0.25 and 0.5
        // could round to the same text.
        QTest::newRow("small values in quarter steps")
            << compact << 0.0 << 1.0 << 0.25 << QStringList{"0", "0.25", "0.5", "0.75", "1"};
        QTest::newRow("currency in 20K steps")
            << currency << 2e6 << 2.06e6 << 2e4 << QStringList{"$2M", "$2.02M", "$2.04M", "$2.06M"};
        // A step of a whole million needs no decimals, so none are shown.
        QTest::newRow("whole millions keep one decimal at most")
            << compact << 0.0 << 3e6 << 1e6 << QStringList{"0", "1M", "2M", "3M"};
    }
    void compactLabelsOfNeighbouringTicksDiffer()
    {
        compareSteppedLabels();
    }

    // Labels that start off the step's multiples show their own value, not one
    // rounded to the step's decimals (650K by 100K reaches 1.05M, not "1.1M").
    void labelsFromAnyStartShowTheirValue_data()
    {
        addSteppedLabelColumns();
        const int compact = int(NumberStyle::Compact), compactCurrency = int(NumberStyle::CompactCurrency),
                  plain = int(NumberStyle::Plain), decimal = int(NumberStyle::Decimal),
                  currency = int(NumberStyle::Currency);
        // The ninth label is 650K + 8 x 100K = 1.45M; the next tick, 1.55M, would pass the maximum
        // of 1.5M. The step alone asks for one decimal in millions, the values for two.
        QTest::newRow("compact, 650K by 100K")
            << compact << 650e3 << 1.5e6 << 1e5
            << QStringList{"650K", "750K", "850K", "950K", "1.05M", "1.15M", "1.25M", "1.35M", "1.45M"};
        // The start needs three decimals although the step of 0.25M needs two, and the last tick
        // is 1.775M because 2.025M lies beyond the maximum.
        QTest::newRow("compact, 1.025M by 250K")
            << compact << 1.025e6 << 2e6 << 2.5e5 << QStringList{"1.025M", "1.275M", "1.525M", "1.775M"};
        QTest::newRow("compact, 2.5K by 1K")
            << compact << 2500.0 << 5000.0 << 1000.0 << QStringList{"2.5K", "3.5K", "4.5K"};
        // A whole step would suggest no decimals, which would turn these labels into 0, 1 and 2.
        QTest::newRow("compact, 0.05 by 1")
            << compact << 0.05 << 3.0 << 1.0 << QStringList{"0.05", "1.05", "2.05"};
        QTest::newRow("compact currency, 1.05M by 200K")
            << compactCurrency << 1.05e6 << 1.5e6 << 2e5 << QStringList{"$1.05M", "$1.25M", "$1.45M"};
        QTest::newRow("plain, 0.25 by 1")
            << plain << 0.25 << 3.5 << 1.0 << QStringList{"0.25", "1.25", "2.25", "3.25"};
        // Ticks are counted from the minimum, so they pass from -1.5 to 0.5 and none falls on
        // zero.
        QTest::newRow("plain, -1.5 by 2") << plain << -1.5 << 3.0 << 2.0 << QStringList{"-1.5", "0.5", "2.5"};
        // Grouping and the needed decimal go together: the thousands are separated and the half is
        // kept.
        QTest::newRow("decimal, 1500.5 by 1000")
            << decimal << 1500.5 << 4000.0 << 1000.0 << QStringList{"1,500.5", "2,500.5", "3,500.5"};
        // The amount is not padded to two decimals, and the last tick falls exactly on the maximum
        // of 2.5 and is kept.
        QTest::newRow("currency, 0.5 by 1")
            << currency << 0.5 << 2.5 << 1.0 << QStringList{"$0.5", "$1.5", "$2.5"};
    }
    void labelsFromAnyStartShowTheirValue()
    {
        compareSteppedLabels();
    }

    void labelFormatTemplateWrapsTheStyledNumber()
    {
        ChartAxis axis;
        axis.numberStyle = NumberStyle::Decimal;
        // The placeholder is replaced by the number after its style is applied, so the grouping
        // comma appears inside the template's text.
        axis.labelFormat = "{value} kWh";
        axis.minimum = 0;
        axis.maximum = 20000;
        axis.interval = 10000;
        ScaleInput in;
        in.length = 400;
        const AxisScale s = computeAxisScale(axis, in, NumberFormatter());
        QCOMPARE(s.labels.back().text, QString("20,000 kWh"));
    }

    void multiLevelLabelsSpanTheirCategories()
    {
        CartesianChartDescription chart;
        // Each entry gives first category, last category, text and level. The first two share
        // level 0 side by side, and "Year" spans both on level 1.
        chart.primaryXAxis.multiLevelLabels = {{0, 2, "First", 0}, {3, 5, "Second", 0}, {0, 5, "Year", 1}};
        auto s = std::make_shared<LineSeries>();
        s->data.categories = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        s->data.y = {1, 2, 3, 4, 5, 6};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &x = g.axes[0];
        QCOMPARE(int(x.multiLevelLabels.size()), 3);
        // A span covers its end categories whole, so 0 to 2 reaches from -0.5 to 2.5. The second
        // starts at that same 2.5, which leaves no gap between them.
        QVERIFY(near(x.multiLevelLabels[0].rect.left(), x.map.toPixel(-0.5)));
        QVERIFY(near(x.multiLevelLabels[0].rect.right(), x.map.toPixel(2.5)));
        QVERIFY(near(x.multiLevelLabels[1].rect.left(), x.map.toPixel(2.5)));
        // Level 1 lies beyond level 0, which lies beyond the labels.
        QVERIFY(x.multiLevelLabels[0].rect.top() >= x.labels[0].rect.bottom());
        QVERIFY(near(x.multiLevelLabels[2].rect.top(), x.multiLevelLabels[0].rect.bottom()));
        // Room was reserved for the outer level too, so it does not run out of the chart.
        QVERIFY(x.multiLevelLabels[2].rect.bottom() <= g.bounds.bottom());
    }

    void labelsInsideThePlotTakeNoRoom()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis.labelPosition = AxisLabelPosition::Inside;
        // Ticks outside the plot would take room of their own, so they are set to nothing; what is
        // left tests the labels alone.
        chart.primaryXAxis.majorTickSize = 0;
        chart.primaryYAxis.isVisible = false;
        auto s = std::make_shared<ColumnSeries>();
        s->data.categories = {"A", "B"};
        s->data.y = {1, 2};
        chart.series = {s};
        const auto g = layout(chart);
        // With nothing below the plot, its bottom is the chart height of 400 less the margin of
        // 10.
        QVERIFY(near(g.plotArea.bottom(), 390));
        QVERIFY(g.plotArea.contains(g.axes[0].labels[0].rect));
    }

    void labelAlignmentMovesLabelsOffTheirTicks()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        chart.primaryXAxis.minimum = 0;
        chart.primaryXAxis.maximum = 10;
        chart.primaryXAxis.interval = 5;
        auto s = std::make_shared<LineSeries>();
        s->data.x = {0, 10};
        s->data.y = {1, 2};
        chart.series = {s};
        // The plot steps back from labels that would leave the chart, so each
        // layout is measured against its own tick.
        chart.primaryXAxis.labelAlignment = LabelAlignment::Start;
        const auto startLayout = layout(chart);
        // The ticks are 0, 5 and 10, so index 1 is the label of 5, away from both ends of the
        // axis.
        const auto start = startLayout.axes[0].labels[1].rect;
        chart.primaryXAxis.labelAlignment = LabelAlignment::End;
        const auto endLayout = layout(chart);
        const auto end = endLayout.axes[0].labels[1].rect;
        // Start puts the label before its tick, its right edge on it; End puts it after, its left
        // edge on the tick.
        QVERIFY(near(start.right(), startLayout.axes[0].map.toPixel(5)));
        QVERIFY(near(end.left(), endLayout.axes[0].map.toPixel(5)));
    }

    void maximumLabelWidthTrimsLongLabels()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis.maximumLabelWidth = 80;
        // Bars run sideways, so the category axis stands upright and the width of its labels is
        // the room they take beside the plot.
        auto s = std::make_shared<BarSeries>();
        s->data.categories = {"Makkah Clock Royal Tower", "Burj Khalifa"};
        s->data.y = {601, 828};
        chart.series = {s};
        const auto g = layout(chart);
        const auto &labels = g.axes[0].labels;
        QCOMPARE(int(labels.size()), 2);
        // The label of category 0 is looked up by its value, so the test does not depend on the
        // order in which the labels are listed.
        const auto &makkah = labels[0].value == 0 ? labels[0] : labels[1];
        const auto &burj = labels[0].value == 0 ? labels[1] : labels[0];
        // A trimmed text ends in an ellipsis followed by a left-to-right mark, an invisible
        // character that a comparison with the ellipsis alone would miss. The lines are joined in
        // case the label is split.
        QVERIFY(makkah.lines.join("").endsWith(QStringLiteral("\u2026\u200E")));
        QVERIFY(makkah.rect.width() <= 80.5); // the text runs across the upright axis
        QCOMPARE(burj.lines.join(""), QString("Burj Khalifa"));
    }

    void axisAnimationGlidesBetweenRanges()
    {
        CartesianChartDescription chart;
        chart.enableAxisAnimation = true;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        chart.primaryXAxis.minimum = 20;
        chart.primaryXAxis.maximum = 30;
        auto s = std::make_shared<LineSeries>();
        s->data.x = {20, 30};
        s->data.y = {1, 2};
        chart.series = {s};
        // One starting range for each axis, x first and then y. The options keep a pointer to this
        // vector, so it has to outlive the layouts below.
        const std::vector<std::pair<double, double>> from{{0, 10}, {0, 2}};
        CartesianLayoutOptions o;
        o.size = {600, 400};
        o.fromAxisRanges = &from;
        // The easing is 1 - (1 - t)^3: a time of about 0.206 leaves 1 - t at the cube root of 0.5,
        // so the progress is 0.5. Halfway from 0-10 to 20-30 is 10-20.
        o.animationTime = 1 - std::cbrt(0.5); // eased: halfway
        const auto half = layoutCartesianChart(chart, o);
        QVERIFY(near(half.axes[0].scale.minimum, 10));
        QVERIFY(near(half.axes[0].scale.maximum, 20));
        // At the end of the animation the axis shows its own range and the starting one no longer
        // counts.
        o.animationTime = 1;
        QVERIFY(near(layoutCartesianChart(chart, o).axes[0].scale.minimum, 20));
        // Without the setting the axis jumps.
        chart.enableAxisAnimation = false;
        // The starting ranges are still passed and the time is midway, so only the setting can
        // make the axis show 20 at once.
        o.animationTime = 0.5;
        QVERIFY(near(layoutCartesianChart(chart, o).axes[0].scale.minimum, 20));
    }

    void fixedLabelExtentSetsTheRoom()
    {
        CartesianChartDescription chart;
        chart.primaryXAxis.labelsExtent = 60;
        auto s = std::make_shared<BarSeries>();
        s->data.categories = {"A", "B"};
        s->data.y = {1, 2};
        chart.series = {s};
        const auto g = layout(chart);
        // Labels of a single letter are far narrower than 60, so this depth can only come from the
        // fixed extent.
        QVERIFY(near(g.axes[0].labelsDepth, 60));
    }
};

// Starts an application with GUI support where Qt's GUI module is linked, which Qt's font classes
// need for measuring text.
QTEST_MAIN(TestAxisFeatures)
#include "test_axis_features.moc"
