/*
 * Checks how an axis turns a data range or a list of categories, plus its length in pixels, into a
 * scale: minimum, maximum, interval, ticks and label texts. The tests build a ChartAxis, hand it
 * with a positional ScaleInput to computeAxisScale or computeZoomedAxisScale, and compare the
 * resulting AxisScale with literal values. Nothing is drawn, so the expected numbers follow from
 * arithmetic on range, length and interval, and a change to the rounding rules shows up in several
 * tests at once. Numeric, category, date-time and logarithmic axes are covered, zoomed windows for
 * all of these but categories.
 */
#include "charts/cartesian/axis_scale.h"
#include "charts/cartesian/axis_zoom.h"
#include "charts/cartesian/series_data.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QTest>

using namespace charts;

// Lets addColumn and QFETCH carry a list of ticks as test data. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

DataRange rangeOf(double a, double b)
{
    DataRange r;
    r.include(a);
    r.include(b);
    return r;
}

std::vector<double> tickValues(const AxisScale &s)
{
    return s.majorTicks;
}

// Keeps the order of the labels, so one comparison checks their number and order as well as their
// wording.
QStringList labelTexts(const AxisScale &s)
{
    QStringList out;
    for (const auto &l : s.labels)
        out << l.text;
    return out;
}

// A date as an axis value, in milliseconds. UTC keeps the results the same in any time zone and
// every day 24 hours long; in local time a change to summer time would move ticks off midnight.
double ms(int y, int m, int d, int h = 0, int min = 0)
{
    return SeriesData::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC));
}

// Sets both the unit and the interval, so the tests using it check where ticks and labels fall,
// not how the step is chosen. dateTimeIntervalByUnit covers the choice and therefore does not use
// this helper.
ChartAxis dateAxis(DateTimeIntervalType type, double interval, const QString &format)
{
    ChartAxis axis;
    axis.kind = AxisKind::DateTime;
    axis.intervalType = type;
    axis.interval = interval;
    axis.dateFormat = format;
    return axis;
}

} // namespace

// Qt Test runs a slot once for each row of the slot that shares its name with _data added. The
// axes, inputs and zooms are local to their slot, so the tests share no state and may run in any
// order or alone.
class TestAxisScale : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Zooming a logarithmic axis takes the same share of its decades: the
    // middle half of 1..10,000 is 10..1,000, with ticks on the powers inside.
    void logarithmicAxisZoomsAlongItsExponents()
    {
        ChartAxis axis;
        axis.kind = AxisKind::Logarithmic;
        axis.minorTicksPerInterval = 1;
        // The fields go by position: data range, categories, length in pixels, then two flags, the
        // first true for an upright axis and the second for a value axis. Both flags are plain
        // bools, so swapping them would still compile.
        const ScaleInput input{rangeOf(1, 10000), {}, 400, true, true};
        AxisZoom zoom;
        // Factor is the share of the axis shown and position the share lying before it. The
        // exponents run from 0 to 4, so the window starts at 0.25 * 4 = 1 and spans 0.5 * 4 = 2,
        // which gives 10^1 to 10^3.
        zoom.factor = 0.5;
        zoom.position = 0.25;
        const AxisScale s = computeZoomedAxisScale(axis, input, NumberFormatter(), zoom);
        QCOMPARE(s.minimum, 10.0);
        QCOMPARE(s.maximum, 1000.0);
        QCOMPARE(tickValues(s), (std::vector<double>{10, 100, 1000}));
        // One minor tick inside each decade shown, none outside them.
        QCOMPARE(s.minorTicks.size(), size_t(2));
        // Only the decade is checked, not the exact place of the tick within it. A failed QCOMPARE
        // leaves the slot, so the size check above also guards these two indexes.
        QVERIFY2(s.minorTicks[0] > 10 && s.minorTicks[0] < 100, qPrintable(QString::number(s.minorTicks[0])));
        QVERIFY2(s.minorTicks[1] > 100 && s.minorTicks[1] < 1000, qPrintable(QString::number(s.minorTicks[1])));
        // A window between powers (10^0.5 to 10^2.5) keeps only the minor ticks inside it.
        zoom.position = 0.125;
        const AxisScale between = computeZoomedAxisScale(axis, input, NumberFormatter(), zoom);
        // Without this check the loop below would pass on an empty list.
        QVERIFY(!between.minorTicks.empty());
        for (double v : between.minorTicks)
            QVERIFY2(v >= between.minimum && v <= between.maximum, qPrintable(QString::number(v)));
        // Unzoomed, the axis keeps its whole range.
        const AxisScale whole = computeZoomedAxisScale(axis, input, NumberFormatter(), AxisZoom{});
        // A default AxisZoom shows the whole axis: four decades, hence four minor ticks.
        QCOMPARE(whole.minimum, 1.0);
        QCOMPARE(whole.maximum, 10000.0);
        QCOMPARE(whole.minorTicks.size(), size_t(4));
    }

    // The expected step is delta / count rounded up to 1, 2 or 5 times a power of ten: 100 / 3 =
    // 33.3 gives 50, 1 / 4 = 0.25 gives 0.5 and 12000 / 8 = 1500 gives 2000. A quotient already on
    // such a step stays, as 50 / 5 = 10 does.
    void niceIntervals_data()
    {
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("expected");
        QTest::newRow("100 in 5") << 100.0 << 5.0 << 20.0;
        QTest::newRow("100 in 3") << 100.0 << 3.0 << 50.0;
        QTest::newRow("7 in 9") << 7.0 << 9.0 << 1.0;
        QTest::newRow("1 in 4") << 1.0 << 4.0 << 0.5;
        QTest::newRow("0.03 in 5") << 0.03 << 5.0 << 0.01;
        QTest::newRow("exact 10") << 50.0 << 5.0 << 10.0;
        QTest::newRow("12000 in 8") << 12000.0 << 8.0 << 2000.0;
    }
    void niceIntervals()
    {
        QFETCH(double, delta);
        QFETCH(double, count);
        QFETCH(double, expected);
        // QCOMPARE compares doubles with a relative tolerance, so a rounding error in a step such
        // as 0.01 does not fail the test.
        QCOMPARE(niceInterval(delta, count), expected);
    }

    // The counts amount to 3 labels per 100 px on an upright axis and 1.6 on a horizontal one,
    // where text needs more room. Later expectations build on this: 200 px across aims at 3.2
    // labels, 400 px at 6.4. For 10 px upright the rate alone would give 0.3.
    void desiredCountByOrientation()
    {
        const ChartAxis axis;
        QCOMPARE(desiredIntervalCount(axis, 300, true), 9.0);
        QCOMPARE(desiredIntervalCount(axis, 500, false), 8.0);
        QCOMPARE(desiredIntervalCount(axis, 10, true), 1.0); // never below one
    }

    // Length decides the step, and the step decides the rounded range. For 0..23, 300 px aims at 9
    // labels and 23 / 9 = 2.6 rounds up to 5, so the axis ends at 25; 100 px aims at 3, 23 / 3 =
    // 7.7 rounds up to 10, and it ends at 30.
    void automaticNumericRanges_data()
    {
        QTest::addColumn<double>("dataMin");
        QTest::addColumn<double>("dataMax");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("valueAxis");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("interval");
        // A value axis rounds out to whole intervals; 300 px upright aims at 9 labels.
        QTest::newRow("0..23 upright") << 0.0 << 23.0 << 300.0 << true << 0.0 << 25.0 << 5.0;
        QTest::newRow("0..23 short") << 0.0 << 23.0 << 100.0 << true << 0.0 << 30.0 << 10.0;
        QTest::newRow("negative") << -17.0 << 42.0 << 300.0 << true << -20.0 << 50.0 << 10.0;
        QTest::newRow("small") << 0.12 << 0.47 << 300.0 << true << 0.1 << 0.5 << 0.05;
        QTest::newRow("large") << 1200.0 << 15800.0 << 300.0 << true << 0.0 << 16000.0 << 2000.0;
        // An x axis keeps the data range as it is.
        QTest::newRow("x none") << 3.0 << 17.0 << 500.0 << false << 3.0 << 17.0 << 2.0;
        // A range without width gives no step to work from, so it has to be opened first. Around 5
        // the result reaches three steps of 0.2 to either side; around 0 it opens upwards only, to
        // 1.
        QTest::newRow("flat non-zero") << 5.0 << 5.0 << 300.0 << true << 4.4 << 5.6 << 0.2;
        QTest::newRow("flat zero") << 0.0 << 0.0 << 300.0 << true << 0.0 << 1.0 << 0.2;
    }
    void automaticNumericRanges()
    {
        QFETCH(double, dataMin);
        QFETCH(double, dataMax);
        QFETCH(double, length);
        QFETCH(bool, valueAxis);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, interval);
        ChartAxis axis;
        // The one column sets both flags, so a value axis here is also upright and an x axis
        // horizontal.
        const AxisScale s = computeAxisScale(
            axis, {rangeOf(dataMin, dataMax), {}, length, valueAxis, valueAxis}, NumberFormatter());
        QCOMPARE(s.interval, interval);
        // qFuzzyCompare is relative and accepts nothing but an exact match when one side is 0.
        // Adding 1 to both sides gives the rows that expect 0 a usable tolerance.
        QVERIFY2(qFuzzyCompare(s.minimum + 1, min + 1), qPrintable(QString::number(s.minimum)));
        QVERIFY2(qFuzzyCompare(s.maximum + 1, max + 1), qPrintable(QString::number(s.maximum)));
        QVERIFY(!s.majorTicks.empty());
        // The small allowance takes up rounding errors in ticks such as those 0.05 apart. The
        // check for an empty list has to come first, as front() and back() need an element.
        QVERIFY(s.majorTicks.front() >= s.minimum - 1e-9);
        QVERIFY(s.majorTicks.back() <= s.maximum + 1e-9);
    }

    // With data 13..87 and steps of 10, Round goes out to the enclosing multiples, 10 and 90, and
    // Additional one step further on each side, 0 and 100. Normal rounds the top alike but takes
    // the bottom to 0. The enum travels as an int, which needs no metatype declaration, and is
    // cast back in the test.
    void paddingModes_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("none") << int(RangePadding::None) << 13.0 << 87.0;
        QTest::newRow("round") << int(RangePadding::Round) << 10.0 << 90.0;
        QTest::newRow("additional") << int(RangePadding::Additional) << 0.0 << 100.0;
        QTest::newRow("normal starts at 0") << int(RangePadding::Normal) << 0.0 << 90.0;
    }
    void paddingModes()
    {
        QFETCH(int, padding);
        QFETCH(double, min);
        QFETCH(double, max);
        ChartAxis axis;
        axis.rangePadding = RangePadding(padding);
        // With the interval fixed, the padding mode alone decides the two ends.
        axis.interval = 10;
        const AxisScale s = computeAxisScale(axis, {rangeOf(13, 87), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(s.minimum, min);
        QCOMPARE(s.maximum, max);
    }

    // The data, 3..11, lies well inside the fixed 0..20 and must not shrink it. In the label
    // format the number takes the place of {value} and the rest is kept.
    void fixedRangeAndFormat()
    {
        ChartAxis axis;
        axis.minimum = 0;
        axis.maximum = 20;
        axis.interval = 4;
        axis.labelFormat = QStringLiteral("{value}%");
        const AxisScale s = computeAxisScale(axis, {rangeOf(3, 11), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(labelTexts(s), QStringList({"0%", "4%", "8%", "12%", "16%", "20%"}));
    }

    // Labels step from a set minimum, not from the multiples of the interval
    // inside the range; without one they stay on the multiples.
    void labelsStartAtTheSetMinimum_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("interval");
        QTest::addColumn<std::vector<double>>("ticks");
        // Multiples of 6 would give 6, 12 and 18 here, so this row tells the two ways of stepping
        // apart.
        QTest::newRow("3 to 21 by 6") << 3.0 << 21.0 << 6.0 << std::vector<double>{3, 9, 15, 21};
        QTest::newRow("70 to 130 by 20") << 70.0 << 130.0 << 20.0 << std::vector<double>{70, 90, 110, 130};
        QTest::newRow("10 to 110 by 20")
            << 10.0 << 110.0 << 20.0 << std::vector<double>{10, 30, 50, 70, 90, 110};
        // The steps need not reach the maximum: after 3 comes 7, which is past 5, so the axis ends
        // without a tick.
        QTest::newRow("-5 to 5 by 4") << -5.0 << 5.0 << 4.0 << std::vector<double>{-5, -1, 3};
        // Here the minimum is itself a multiple of the interval, so both ways of stepping agree.
        QTest::newRow("0 to 20 by 4") << 0.0 << 20.0 << 4.0 << std::vector<double>{0, 4, 8, 12, 16, 20};
    }
    void labelsStartAtTheSetMinimum()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, interval);
        QFETCH(std::vector<double>, ticks);
        ChartAxis axis;
        axis.minimum = min;
        axis.maximum = max;
        axis.interval = interval;
        // The data stops one short of the set range at either end, so the expected ends can come
        // only from the axis settings.
        const AxisScale s =
            computeAxisScale(axis, {rangeOf(min + 1, max - 1), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(tickValues(s), ticks);
        QCOMPARE(s.labels.front().text, QString::number(min));
    }

    // A zoomed window keeps the steps of the whole axis: 3 to 21 by 6 zoomed to
    // its second half labels 15 and 21, not 12 and 18.
    void zoomedWindowKeepsTheSetMinimumSteps()
    {
        // The range is 18 wide, so the window starts at 3 + 0.5 * 18 = 12 and ends at 21. Stepping
        // by 6 from 3 passes 9, outside it, and then meets 15 and 21.
        ChartAxis axis;
        axis.minimum = 3;
        axis.maximum = 21;
        axis.interval = 6;
        AxisZoom zoom;
        zoom.factor = 0.5;
        zoom.position = 0.5;
        const AxisScale s =
            computeZoomedAxisScale(axis, {rangeOf(4, 20), {}, 300, true, true}, NumberFormatter(), zoom);
        QCOMPARE(tickValues(s), (std::vector<double>{15, 21}));
        // The same window again, now with its range taken from the data: no padding keeps 3..21 as
        // it is. With no set minimum the ticks go back to the multiples of 6.
        axis.minimum.reset();
        axis.maximum.reset();
        axis.rangePadding = RangePadding::None;
        const AxisScale free =
            computeZoomedAxisScale(axis, {rangeOf(3, 21), {}, 300, true, false}, NumberFormatter(), zoom);
        QCOMPARE(tickValues(free), (std::vector<double>{12, 18}));
    }

    // The labels of an axis share the decimals its interval needs: steps of 0.5 write 0 and 1 as
    // "0,0" and "1,0", while steps of 5000 need none. The decimal comma comes from the German
    // format, but thousands are not grouped.
    void labelsUseTheNumberFormat()
    {
        ChartAxis axis;
        axis.interval = 0.5;
        const auto s = computeAxisScale(axis, {rangeOf(0, 1.5), {}, 300, true, true},
                                        NumberFormatter::fromName(QStringLiteral("de_DE")));
        QCOMPARE(labelTexts(s), QStringList({"0,0", "0,5", "1,0", "1,5"}));
        axis.interval = 5000;
        const auto big = computeAxisScale(axis, {rangeOf(0, 10000), {}, 300, true, true},
                                          NumberFormatter::fromName(QStringLiteral("de_DE")));
        QCOMPARE(labelTexts(big).last(), QStringLiteral("10000"));
    }

    void labelFormatterReplacesText()
    {
        ChartAxis axis;
        axis.interval = 5000;
        // What the function returns becomes the whole label. It is also handed a string, which
        // this one ignores.
        axis.labelFormatter = [](double v, const QString &) { return QString::number(v / 1000) + "K"; };
        const auto s = computeAxisScale(axis, {rangeOf(0, 15000), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(labelTexts(s), QStringList({"0K", "5K", "10K", "15K"}));
    }

    // A category's value is its index, and each takes a slot reaching half a unit to either side.
    // Four categories therefore span -0.5..3.5, with five ticks on the slot borders and each label
    // midway between two of them. At 800 px there is room for more than twelve labels, so none is
    // skipped.
    void categoryBetweenTicks()
    {
        ChartAxis axis = ChartAxis::usualX();
        const QStringList cats{"Mon", "Tue", "Wed", "Thu"};
        const auto s = computeAxisScale(axis, {{}, cats, 800, false, false}, NumberFormatter());
        QCOMPARE(s.minimum, -0.5);
        QCOMPARE(s.maximum, 3.5);
        QCOMPARE(labelTexts(s), cats);
        QCOMPARE(s.labels[2].value, 2.0);
        QCOMPARE(tickValues(s), std::vector<double>({-0.5, 0.5, 1.5, 2.5, 3.5}));
    }

    // With ticks on the categories the half slots at the ends go: the axis runs from the first
    // index to the last, and the ticks are the indexes themselves.
    void categoryOnTicks()
    {
        ChartAxis axis = ChartAxis::usualX();
        axis.labelPlacement = AxisLabelPlacement::OnTicks;
        const auto s = computeAxisScale(axis, {{}, {"a", "b", "c"}, 800, false, false}, NumberFormatter());
        QCOMPARE(s.minimum, 0.0);
        QCOMPARE(s.maximum, 2.0);
        QCOMPARE(tickValues(s), std::vector<double>({0, 1, 2}));
    }

    void categoryIntervalOnShortAxis()
    {
        QStringList cats;
        for (int i = 0; i < 30; ++i)
            cats << QString::number(i + 1);
        // 200 px horizontal aims at 3.2 labels: every 9th category (30 / 3.2, rounded down;
        // labels that still collide are then hidden).
        const auto s =
            computeAxisScale(ChartAxis::usualX(), {{}, cats, 200, false, false}, NumberFormatter());
        // Every 9th category from index 0 means the indexes 0, 9, 18 and 27, whose texts are one
        // higher.
        QCOMPARE(s.interval, 9.0);
        QCOMPARE(labelTexts(s), QStringList({"1", "10", "19", "28"}));
        // Few categories on a long axis: every one.
        const auto all =
            computeAxisScale(ChartAxis::usualX(), {{}, cats.mid(0, 6), 180, true, false}, NumberFormatter());
        // An upright axis of 180 px aims at 5.4 labels, and 6 / 5.4 = 1.1 is rounded down to 1.
        QCOMPARE(all.interval, 1.0);
    }

    // At 6.4 labels the steps follow the same rounding as plain numbers, counted in the unit: 19
    // days / 6.4 = 3 gives 5, 23 hours / 6.4 = 3.6 gives 5 and 40 minutes / 6.4 = 6.25 gives 10.
    // Hours thus step by 5, not by a divisor of 24.
    void dateTimeIntervalByUnit_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("interval");
        QTest::addColumn<QString>("firstLabel");
        // The first interval, mostly inside the range, is named at the range's start.
        QTest::newRow("years") << ms(2000, 3, 1) << ms(2020, 6, 1) << int(DateTimeIntervalType::Years) << 5.0
                               << "2000";
        QTest::newRow("months") << ms(2024, 1, 15) << ms(2024, 12, 1) << int(DateTimeIntervalType::Months)
                                << 2.0 << "Jan 2024";
        // The first label of days and times names the year, and of times the day.
        QTest::newRow("days") << ms(2024, 5, 1) << ms(2024, 5, 20) << int(DateTimeIntervalType::Days) << 5.0
                              << "May 1\n2024";
        QTest::newRow("hours") << ms(2024, 5, 1, 0) << ms(2024, 5, 1, 23) << int(DateTimeIntervalType::Hours)
                               << 5.0 << "May 1, 2024\n00:00";
        QTest::newRow("minutes") << ms(2024, 5, 1, 10, 0) << ms(2024, 5, 1, 10, 40)
                                 << int(DateTimeIntervalType::Minutes) << 10.0 << "May 1, 2024\n10:00";
    }
    void dateTimeIntervalByUnit()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, type);
        QFETCH(double, interval);
        QFETCH(QString, firstLabel);
        ChartAxis axis;
        // Unit and interval are left unset, so both come from the range and the length.
        axis.kind = AxisKind::DateTime;
        // 400 px horizontal: about 6 labels.
        const auto s = computeAxisScale(axis, {rangeOf(from, to), {}, 400, false, false}, NumberFormatter());
        QCOMPARE(int(s.intervalType), type);
        QCOMPARE(s.interval, interval);
        QVERIFY(!s.labels.empty());
        QCOMPARE(s.labels.front().text, firstLabel);
        // Ticks must strictly rise; a step that repeats or turns back would put two labels on one
        // spot.
        for (size_t i = 1; i < s.majorTicks.size(); ++i)
            QVERIFY(s.majorTicks[i] > s.majorTicks[i - 1]);
    }

    // Labels without a year of their own name it at the first label and where it
    // changes; a label format the chart was given is kept as it is.
    void dateTimeLabelsNameTheYearWhereItChanges_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("interval");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("labels");
        // The year appears at 7 December as the first label and again at 4 January, the first one
        // in 1978; those between go without.
        QTest::newRow("weeks over the new year")
            << ms(1977, 12, 7) << ms(1978, 1, 18) << int(DateTimeIntervalType::Days) << 7.0 << QString()
            << QStringList{"Dec 7\n1977", "Dec 14", "Dec 21", "Dec 28", "Jan 4\n1978", "Jan 11", "Jan 18"};
        // Four-hour steps count from midnight, so a range from 18:00 has its first tick at 20:00.
        // The date returns at 00:00 because the day changes there, and 04:00 on the same day shows
        // the time alone.
        QTest::newRow("hours over the new year")
            << ms(1977, 12, 31, 18) << ms(1978, 1, 1, 6) << int(DateTimeIntervalType::Hours) << 4.0
            << QString() << QStringList{"Dec 31, 1977\n20:00", "Jan 1, 1978\n00:00", "04:00"};
        QTest::newRow("days in one year")
            << ms(2024, 5, 1) << ms(2024, 5, 3) << int(DateTimeIntervalType::Days) << 1.0 << QString()
            << QStringList{"May 1\n2024", "May 2", "May 3"};
        // The range crosses the new year, yet the labels show no year, since the format given does
        // not ask for one.
        QTest::newRow("a format of the chart's own")
            << ms(1977, 12, 30) << ms(1978, 1, 1) << int(DateTimeIntervalType::Days) << 1.0
            << QStringLiteral("MMM d") << QStringList{"Dec 30", "Dec 31", "Jan 1"};
    }
    void dateTimeLabelsNameTheYearWhereItChanges()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, type);
        QFETCH(double, interval);
        QFETCH(QString, format);
        QFETCH(QStringList, labels);
        const ChartAxis axis = dateAxis(DateTimeIntervalType(type), interval, format);
        const auto s = computeAxisScale(axis, {rangeOf(from, to), {}, 600, false, false}, NumberFormatter());
        QCOMPARE(labelTexts(s), labels);
    }

    // A range that starts well inside its first interval names it at its start; the
    // labels after it stay on whole units.
    void dateTimeRangeStartNamesItsFirstInterval_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("interval");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<double>("firstTick");
        // The start, 11 February, has most of 2000 after it, so it gets a tick of its own. The
        // second tick is back on 1 January 2001, not on 11 February.
        QTest::newRow("from 11 February 2000 by years")
            << ms(2000, 2, 11) << ms(2006, 2, 11) << 1.0
            << QStringList{"2000", "2001", "2002", "2003", "2004", "2005", "2006"} << ms(2000, 2, 11);
        // Without it the range would have no label at all.
        QTest::newRow("inside one year")
            << ms(2000, 2, 11) << ms(2000, 9, 14) << 1.0 << QStringList{"2000"} << ms(2000, 2, 11);
        // Half of the first interval shown: odd years before steps of two.
        QTest::newRow("odd year, steps of two") << ms(1925, 1, 1) << ms(1931, 1, 1) << 2.0
                                                << QStringList{"1926", "1928", "1930"} << ms(1926, 1, 1);
        // Less than half: the next whole year follows too closely.
        QTest::newRow("late in the year") << ms(2000, 10, 1) << ms(2003, 1, 1) << 1.0
                                          << QStringList{"2001", "2002", "2003"} << ms(2001, 1, 1);
    }
    void dateTimeRangeStartNamesItsFirstInterval()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, interval);
        QFETCH(QStringList, labels);
        QFETCH(double, firstTick);
        ChartAxis axis = dateAxis(DateTimeIntervalType::Years, interval, QStringLiteral("yyyy"));
        const auto s = computeAxisScale(axis, {rangeOf(from, to), {}, 600, false, false}, NumberFormatter());
        QCOMPARE(labelTexts(s), labels);
        // The text alone would not tell 11 February from 1 January, as both read "2000", so the
        // position is checked too. The label has to share its tick's value to stand at it.
        QCOMPARE(s.majorTicks.front(), firstTick);
        QCOMPARE(s.labels.front().value, firstTick);
    }

    // A zoomed window keeps its labels on whole years while it pans: its start,
    // 11 February 2001, is not named.
    void dateTimeZoomedWindowKeepsToWholeUnits()
    {
        // Unzoomed, a range starting on 11 February would have its first year named there, as the
        // test above expects. While panning, such a label would stick to the window's edge.
        ChartAxis axis = dateAxis(DateTimeIntervalType::Years, 1, QStringLiteral("yyyy"));
        const double from = ms(2000, 1, 1), to = ms(2010, 1, 1);
        AxisZoom zoom;
        zoom.factor = 0.3;
        // The share of the ten years lying before 11 February 2001, about 0.11. With a factor of
        // 0.3 the window is some three years long and ends in February 2004, so three new years
        // fall inside it.
        zoom.position = (ms(2001, 2, 11) - from) / (to - from);
        const auto s =
            computeZoomedAxisScale(axis, {rangeOf(from, to), {}, 600, false, false}, NumberFormatter(), zoom);
        QCOMPARE(labelTexts(s), QStringList({"2002", "2003", "2004"}));
        QCOMPARE(s.labels.front().value, ms(2002, 1, 1));
    }

    // Half a column's room before a daily first point is not a day of its own.
    void dateTimeColumnRoomIsNotNamed()
    {
        ChartAxis axis = dateAxis(DateTimeIntervalType::Days, 1, QStringLiteral("MMM d"));
        // Half a day in milliseconds, the unit of the axis. The range then starts at noon on 30
        // April with exactly half an interval before the first point, and exactly half is not
        // enough to be named, or "Apr 30" would lead the labels.
        const double halfDay = 12 * 3600 * 1000.0;
        const auto s = computeAxisScale(
            axis, {rangeOf(ms(2024, 5, 1) - halfDay, ms(2024, 5, 4) + halfDay), {}, 400, false, false},
            NumberFormatter());
        QCOMPARE(labelTexts(s), QStringList({"May 1", "May 2", "May 3", "May 4"}));
    }

    // Months differ in length, so ticks cannot come from adding a fixed time: 30 days from 1
    // January would put the second on 31 January.
    void dateTimeMonthsStepByCalendar()
    {
        ChartAxis axis = dateAxis(DateTimeIntervalType::Months, 1, QStringLiteral("MMM"));
        const auto s = computeAxisScale(
            axis, {rangeOf(ms(2024, 1, 1), ms(2024, 4, 1)), {}, 400, false, false}, NumberFormatter());
        QCOMPARE(labelTexts(s), QStringList({"Jan", "Feb", "Mar", "Apr"}));
        QCOMPARE(s.majorTicks[1], ms(2024, 2, 1)); // 31 days, then 29 (leap year)
        QCOMPARE(s.majorTicks[2], ms(2024, 3, 1));
    }

    // A fixed minimum off the unit's start labels both ends: from 1 April 2006 every
    // two years to 1 April 2016; without it the steps start on even years.
    void dateTimeFixedMinimumIsTheFirstLabel()
    {
        ChartAxis axis = dateAxis(DateTimeIntervalType::Years, 2, QStringLiteral("yyyy"));
        // The data starts a year before the minimum set below, so the first half of the test also
        // shows that the set minimum wins over the data.
        const ScaleInput input{rangeOf(ms(2005, 4, 1), ms(2016, 4, 1)), {}, 400, false, false};
        axis.minimum = ms(2006, 4, 1);
        axis.maximum = ms(2016, 4, 1);
        const auto fixed = computeAxisScale(axis, input, NumberFormatter());
        QCOMPARE(labelTexts(fixed), QStringList({"2006", "2008", "2010", "2012", "2014", "2016"}));
        QCOMPARE(fixed.majorTicks.front(), ms(2006, 4, 1));
        // Five steps of two years reach the maximum exactly, which works only if each step keeps
        // to 1 April across the leap years.
        QCOMPARE(fixed.majorTicks.back(), ms(2016, 4, 1));
        // The range now starts with the data, on 1 April 2005. Only nine months of a two-year step
        // lie before 2006, less than half, so the start gets no tick and the first is 1 January
        // 2006.
        axis.minimum.reset();
        const auto automatic = computeAxisScale(axis, input, NumberFormatter());
        QCOMPARE(automatic.majorTicks.front(), ms(2006, 1, 1));
    }

    // A value axis rounds out to whole powers of the base: 3 goes down to 10^0 and 45000 up to
    // 10^5, with a tick at each power between.
    void logarithmicTicks()
    {
        ChartAxis axis;
        axis.kind = AxisKind::Logarithmic;
        const auto s = computeAxisScale(axis, {rangeOf(3, 45000), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(s.minimum, 1.0);
        QCOMPARE(s.maximum, 100000.0);
        QCOMPARE(tickValues(s), std::vector<double>({1, 10, 100, 1000, 10000, 100000}));
        QCOMPARE(labelTexts(s).at(3), QStringLiteral("1000"));
    }

    // Values below 1 need negative exponents: in base 2, 0.3 goes down to 2^-2 = 0.25 and 7 up to
    // 2^3 = 8. The first label has to keep both decimals.
    void logarithmicFractionsAndBase()
    {
        ChartAxis axis;
        axis.kind = AxisKind::Logarithmic;
        axis.logBase = 2;
        const auto s = computeAxisScale(axis, {rangeOf(0.3, 7), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(tickValues(s), std::vector<double>({0.25, 0.5, 1, 2, 4, 8}));
        QCOMPARE(labelTexts(s).front(), QStringLiteral("0.25"));
    }

    // A step of zero or below would never reach the maximum, and comparisons with NaN are false,
    // so such intervals must give way to the automatic one before any ticks are made.
    void badIntervalIsIgnored_data()
    {
        QTest::addColumn<double>("interval");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
        QTest::newRow("nan") << std::nan("");
    }
    void badIntervalIsIgnored()
    {
        QFETCH(double, interval);
        ChartAxis axis;
        axis.interval = interval;
        const auto s = computeAxisScale(axis, {rangeOf(0, 23), {}, 300, true, true}, NumberFormatter());
        // The same step as for 0..23 upright in the automatic ranges above, with labels from 0 to
        // 25.
        QCOMPARE(s.interval, 5.0);
        QCOMPARE(int(s.labels.size()), 6);
    }

    // Four minor ticks cut an interval into five parts, 10 / 5 = 2 apart. The major ticks at 0, 10
    // and 20 are not repeated among them.
    void minorTicksBetweenMajors()
    {
        ChartAxis axis;
        axis.interval = 10;
        axis.minorTicksPerInterval = 4;
        const auto s = computeAxisScale(axis, {rangeOf(0, 20), {}, 300, true, true}, NumberFormatter());
        QCOMPARE(s.minorTicks, std::vector<double>({2, 4, 6, 8, 12, 14, 16, 18}));
    }
};

// Starts a QCoreApplication, which needs no display, as computing a scale uses no fonts or widgets
// here. The moc file has to follow the class, since Q_OBJECT stands in a source file and the
// generated code needs the full declaration.
QTEST_GUILESS_MAIN(TestAxisScale)
#include "test_axis_scale.moc"
