/*
 * Checks the indicator formulas against values worked out by hand, then the series built from
 * them, then a chart that adds those series itself. The tests share the bars of sixBars(), so a
 * number proved in the formula table can be relied on further down. Results keep one entry per
 * bar, with NaN where an indicator has no value yet, and sameValues() compares those places as
 * strictly as the numbers.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/derived_series.h"
#include "charts/cartesian/indicator_math.h"
#include "support/test_case.h"

#include <QTest>

#include <cmath>

using namespace charts;

namespace {

// Marks a bar without a value in the expected lists. NaN is unequal even to itself, so it can't be
// checked with == and needs sameValues().
const double N = std::nan("");

// Six bars, small enough to work every indicator out by hand.
PriceColumns sixBars()
{
    PriceColumns p;
    p.x = {0, 1, 2, 3, 4, 5};
    p.open = {10, 11, 12, 13, 11, 10};
    p.high = {12, 13, 14, 13, 12, 14};
    p.low = {9, 10, 11, 10, 9, 10};
    p.close = {11, 12, 13, 11, 10, 14};
    p.volume = {100, 200, 150, 300, 250, 400};
    return p;
}

// Both lists need the same length and NaN at the same places; a number where NaN is expected
// fails, and so does the reverse. The tolerance of 1e-3 leaves room for expected values written
// with four decimals.
bool sameValues(const std::vector<double> &actual, const std::vector<double> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::isnan(expected[i]) != std::isnan(actual[i]))
            return false;
        if (!std::isnan(expected[i]) && std::abs(actual[i] - expected[i]) > 1e-3)
            return false;
    }
    return true;
}

QString text(const std::vector<double> &values)
{
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'f', 4);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class TestIndicators : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void handComputedValues_data()
    {
        QTest::addColumn<std::vector<double>>("actual");
        QTest::addColumn<std::vector<double>>("expected");
        const PriceColumns p = sixBars();
        // A view into p, not a copy, so p must outlive the calls below. The rows hold the returned
        // vectors themselves and don't need p afterwards.
        const std::span<const double> close = p.close;
        QTest::newRow("SMA 3") << simpleMovingAverage(close, 3)
                               << std::vector<double>{N, N, 12, 12, 11.3333, 11.6667};
        // Starts from the simple average 12, then moves by 2 / (3 + 1) = 0.5 of the distance to
        // each close: 11 gives 11.5, 10 gives 10.75 and 14 gives 12.375.
        QTest::newRow("EMA 3") << exponentialMovingAverage(close, 3)
                               << std::vector<double>{N, N, 12, 11.5, 10.75, 12.375};
        // The average of the averages above, so it needs two more bars: (12 + 12 + 11.3333) / 3 =
        // 11.7778.
        QTest::newRow("TMA 3") << triangularMovingAverage(close, 3)
                               << std::vector<double>{N, N, N, N, 11.7778, 11.6667};
        // One deviation either side of the average, with the squares divided by the period and not
        // by one less: for 11, 12, 13 that is sqrt(2 / 3) = 0.8165 around 12.
        const BandValues bands = bollingerBands(close, 3, 1);
        QTest::newRow("Bollinger upper")
            << bands.upper << std::vector<double>{N, N, 12.8165, 12.8165, 12.5806, 13.3663};
        QTest::newRow("Bollinger lower")
            << bands.lower << std::vector<double>{N, N, 11.1835, 11.1835, 10.0861, 9.9670};
        // A running sum of volume weighted by where the close stands in the bar's range. The first
        // bar gives ((11 - 9) - (12 - 11)) / 3 * 100 = 33.3333, and the second adds 66.6667.
        QTest::newRow("A/D") << accumulationDistribution(p)
                             << std::vector<double>{33.3333, 100, 150, 50, -33.3333, 366.6667};
        // The true ranges are 3 for the first five bars and 4 for the last, hence (3 + 3 + 4) / 3
        // at the end.
        QTest::newRow("ATR 3") << averageTrueRange(p, 3) << std::vector<double>{N, N, 3, 3, 3, 3.3333};
        QTest::newRow("momentum 3") << momentum(close, 3)
                                    << std::vector<double>{N, N, N, 100, 83.3333, 107.6923};
        // The first averages come from the changes +1, +1, -2: gains equal losses, which gives 50.
        // Later ones keep two thirds of the old average, so after -1 the gain is 4/9 and the loss
        // 7/9, and 4 / 11 is 36.3636 percent.
        QTest::newRow("RSI 3") << relativeStrengthIndex(close, 3)
                               << std::vector<double>{N, N, N, 50, 36.3636, 75.8621};
        // Unsmoothed, the bars from the third on give 80, 25, 20 and 100. Averaging pairs gives
        // %K, starting at 52.5, and averaging pairs of those gives %D, starting at 37.5.
        const StochasticValues st = stochastic(p, 3, 2, 2);
        QTest::newRow("stochastic %K") << st.k << std::vector<double>{N, N, N, 52.5, 22.5, 60};
        QTest::newRow("stochastic %D") << st.d << std::vector<double>{N, N, N, N, 37.5, 41.25};
        // The 2 bar exponential average less the 3 bar one, 12.5 - 12 = 0.5 at the third bar. The
        // signal is a 2 bar exponential average of that line, and the histogram is the line less
        // its signal.
        const MacdValues m = movingAverageConvergenceDivergence(close, 2, 3, 2);
        QTest::newRow("MACD line") << m.macd << std::vector<double>{N, N, 0.5, 0, -0.25, 0.4583};
        QTest::newRow("MACD signal") << m.signal << std::vector<double>{N, N, N, 0.25, -0.0833, 0.2778};
        QTest::newRow("MACD histogram")
            << m.histogram << std::vector<double>{N, N, N, -0.25, -0.1667, 0.1806};
        // A period that can't be filled still returns one NaN per bar, not an empty list.
        QTest::newRow("period longer than the data")
            << simpleMovingAverage(close, 7) << std::vector<double>{N, N, N, N, N, N};
        QTest::newRow("period 0 gives nothing")
            << exponentialMovingAverage(close, 0) << std::vector<double>{N, N, N, N, N, N};
    }
    void handComputedValues()
    {
        QFETCH(std::vector<double>, actual);
        QFETCH(std::vector<double>, expected);
        QVERIFY2(sameValues(actual, expected), qPrintable(text(actual)));
    }

    void flatBarsNeitherDivideByZeroNorMove()
    {
        PriceColumns p;
        p.x = {0, 1, 2};
        p.open = p.high = p.low = p.close = {5, 5, 5};
        p.volume = {10, 10, 10};
        QVERIFY(sameValues(accumulationDistribution(p), {0, 0, 0}));
        // High equals low here, so the close has no place in the range and %K takes the middle,
        // 50.
        QVERIFY(sameValues(stochastic(p, 2, 1, 1).k, {N, 50, 50}));
        // Without losses the ratio of gains to losses has no divisor; the result is 100 even
        // though there are no gains either.
        QVERIFY(sameValues(relativeStrengthIndex(p.close, 2), {N, N, 100}));
    }

    void indicatorDrawsWhatItsKindHas_data()
    {
        // Kinds other than MACD carry 0 in the macdType column merely to fill the row.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("macdType");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("SMA") << int(IndicatorKind::SimpleMovingAverage) << 0 << QStringList{"SMA"};
        QTest::newRow("Bollinger") << int(IndicatorKind::BollingerBands) << 0
                                   << QStringList{"Bollinger band", "Bollinger upper", "Bollinger lower",
                                                  "Bollinger"};
        QTest::newRow("MACD both") << int(IndicatorKind::Macd) << int(MacdType::Both)
                                   << QStringList{"MACD histogram", "MACD line", "MACD"};
        QTest::newRow("MACD line") << int(IndicatorKind::Macd) << int(MacdType::Line)
                                   << QStringList{"MACD line", "MACD"};
        QTest::newRow("MACD histogram")
            << int(IndicatorKind::Macd) << int(MacdType::Histogram) << QStringList{"MACD histogram", "MACD"};
        QTest::newRow("RSI with zones") << int(IndicatorKind::RelativeStrengthIndex) << 0
                                        << QStringList{"RSI zone", "RSI overbought", "RSI oversold", "RSI"};
        QTest::newRow("momentum") << int(IndicatorKind::Momentum) << 0
                                  << QStringList{"Momentum centre", "Momentum"};
        QTest::newRow("stochastic") << int(IndicatorKind::Stochastic) << 0
                                    << QStringList{"Stochastic zone", "Stochastic overbought",
                                                   "Stochastic oversold", "Stochastic %D", "Stochastic"};
    }
    void indicatorDrawsWhatItsKindHas()
    {
        QFETCH(int, kind);
        QFETCH(int, macdType);
        QFETCH(QStringList, names);
        TechnicalIndicator indicator;
        indicator.kind = IndicatorKind(kind);
        indicator.macdType = MacdType(macdType);
        indicator.period = 3;
        indicator.yAxisName = QStringLiteral("yaxes");
        QStringList drawn;
        for (const auto &s : indicatorSeries(indicator, sixBars())) {
            drawn << s->name;
            QCOMPARE(s->yAxisName, QStringLiteral("yaxes"));
            // Bars without a value are kept as points, so indexes in a derived series match those
            // of the prices.
            QCOMPARE(s->data.size(), 6);
        }
        // Order counts as well as content: the zone or band comes first and the indicator's own
        // line last.
        QCOMPARE(drawn, names);
    }

    void macdHistogramColoursFollowTheSign()
    {
        TechnicalIndicator indicator;
        indicator.kind = IndicatorKind::Macd;
        indicator.macdType = MacdType::Histogram;
        indicator.shortPeriod = 2;
        indicator.longPeriod = 3;
        indicator.period = 2;
        const auto bars = indicatorSeries(indicator, sixBars()).front();
        // These periods are those of the MACD rows in the table above, where the histogram is
        // -0.1667 at bar 4 and 0.1806 at bar 5.
        QCOMPARE(bars->data.pointColor(4), indicator.macdHistogramNegativeColor);
        QCOMPARE(bars->data.pointColor(5), indicator.macdHistogramPositiveColor);
    }

    void chartDrawsTheIndicatorFromTheNamedSeries()
    {
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        ChartAxis axis = ChartAxis::usualY();
        axis.name = QStringLiteral("agybrd");
        axis.opposedPosition = true;
        d.axes.push_back(axis);
        auto prices = std::make_shared<PriceLineSeries>();
        prices->name = QStringLiteral("AAPL");
        prices->setPrices(sixBars());
        d.series.push_back(prices);
        TechnicalIndicator atr;
        atr.kind = IndicatorKind::AverageTrueRange;
        atr.seriesName = QStringLiteral("AAPL");
        atr.yAxisName = QStringLiteral("agybrd");
        atr.period = 3;
        d.indicators.push_back(atr);
        // Names a series the chart doesn't have. It must add nothing, so the count below is the
        // prices plus one derived series.
        TechnicalIndicator missing = atr;
        missing.seriesName = QStringLiteral("none such");
        d.indicators.push_back(missing);

        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        chart.setDescription(d);
        QCOMPARE(chart.description().series.size(), size_t(2));
        const auto &drawn = *chart.description().series[1];
        QVERIFY(sameValues(drawn.data.y, {N, N, 3, 3, 3, 3.3333})); // from high and low, not the closes alone
        // Giving the chart its own description again replaces the derived series.
        chart.setDescription(chart.description());
        // The description handed back already contains the derived series; were it kept as an
        // ordinary one, the count would grow to 3.
        QCOMPARE(chart.description().series.size(), size_t(2));
        // The indicator's value can be placed on the axis it names, not just on the primary one.
        QVERIFY(chart.dataToPixel(5, 3.3333, {}, QStringLiteral("agybrd")).has_value());
    }
};

QTEST_MAIN(TestIndicators)
#include "test_indicators.moc"
