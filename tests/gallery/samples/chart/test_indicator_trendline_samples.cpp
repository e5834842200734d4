/*
 * Checks the samples that draw technical indicators and trendlines, from their price table to the
 * geometry and texts on the screen. The chart appends computed lines to its series list, so series
 * 0 is the sample's own data and what follows belongs to the indicator or fit. Indicator values
 * are read back from those extra series and compared with sums worked out here from the same
 * table. The trendline tests follow a loop: a built chart reports its fit to the sample's state,
 * which may ask for a rebuild, which fits again; the tests check that it comes to rest.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/data_annotation.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/trendline/trendline_samples.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "support/test_case.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace charts;

namespace {

// Looks among the axes that aren't x axes and returns null when none has the name. The result
// points into the chart's geometry, so use it before the chart is rebuilt.
const AxisGeometry *axisNamed(const CartesianChart &chart, const QString &name)
{
    for (const auto &axis : chart.chartGeometry().axes) {
        if (!axis.xRole && axis.axis.name == name)
            return &axis;
    }
    return nullptr;
}

// The shown label texts, lowest value first.
QStringList shownLabels(const AxisGeometry &axis)
{
    // Sorts a copy, so the chart's own labels stay in their order. Hidden and empty labels are
    // left out, which makes an empty result mean that the reader sees no label on this axis.
    std::vector<AxisLabelGeometry> labels(axis.labels.begin(), axis.labels.end());
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.value < b.value; });
    QStringList texts;
    for (const auto &label : labels) {
        if (label.visible && !label.text.isEmpty())
            texts << label.text;
    }
    return texts;
}

// The values of the indicator's signal line: the one of its lines listed in the legend.
std::vector<double> signalValues(const CartesianChart &chart)
{
    // Starts at 1 to pass over the price series, which comes first. Without a matching line the
    // result is empty, so check an indicator's series before indexing into the values.
    const auto &series = chart.description().series;
    for (size_t s = 1; s < series.size(); ++s) {
        if (series[s]->isVisibleInLegend)
            return series[s]->data.y;
    }
    return {};
}

// Keeps the order of the table, so close[i] and value i of an indicator belong to the same week.
std::vector<double> closes()
{
    std::vector<double> out;
    for (const auto &record : indicator_data_source::getChartData())
        out.push_back(record.close);
    return out;
}

} // namespace

class TestIndicatorTrendlineSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Fixes how numbers are written in labels and texts before each test, whatever the machine's
    // own locale is; cleanup() goes back to the C locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        TestCase::cleanup();
    }

    void priceTableHoldsTheYearsMondays()
    {
        const auto records = indicator_data_source::getChartData();
        QCOMPARE(int(records.size()), 52);
        for (int i = 0; i < 52; ++i) {
            // 4 January 2016 is a Monday, and 51 steps of 7 days are 357 days, which in this leap
            // year ends on 26 December.
            QCOMPARE(records[size_t(i)].x, QDate(2016, 1, 4).addDays(7 * i));
            const auto &r = records[size_t(i)];
            QVERIFY2(r.open >= 92.39 && r.open <= 117.33, qPrintable(QString::number(i)));
            QVERIFY2(r.high >= 93.77 && r.high <= 118.69, qPrintable(QString::number(i)));
            QVERIFY2(r.low >= 89.47 && r.low <= 115.59, qPrintable(QString::number(i)));
            QVERIFY2(r.close >= 90.52 && r.close <= 117.63, qPrintable(QString::number(i)));
            QVERIFY2(r.volume >= 84354060 && r.volume <= 388543710, qPrintable(QString::number(i)));
            // Each bar must be consistent in itself: the low not above open or close, the high not
            // below them. The range checks above would miss two swapped columns with similar
            // values.
            QVERIFY(r.low <= std::min(r.open, r.close) && r.high >= std::max(r.open, r.close));
        }
        QCOMPARE(records.back().x, QDate(2016, 12, 26));
        // Puts a record into one vector so a whole row is compared at once; the volumes are far
        // below 2^53, so the change to double loses nothing.
        const auto row = [&](int i) {
            const auto &r = records[size_t(i)];
            return std::vector<double>{r.open, r.high, r.low, r.close, double(r.volume)};
        };
        // The first and last four rows are pinned exactly, the 44 between them by the ranges and
        // the order of their prices.
        QCOMPARE(row(0), (std::vector<double>{102.61, 105.85, 96.43, 96.96, 343000960}));
        QCOMPARE(row(1), (std::vector<double>{98.97, 101.19, 95.36, 97.13, 303375940}));
        QCOMPARE(row(2), (std::vector<double>{98.41, 101.46, 93.42, 101.42, 242982970}));
        QCOMPARE(row(3), (std::vector<double>{101.52, 101.53, 92.39, 97.34, 376481100}));
        QCOMPARE(row(48), (std::vector<double>{110, 114.7, 108.25, 113.95, 151624650}));
        QCOMPARE(row(49), (std::vector<double>{113.29, 116.73, 112.49, 115.97, 194003220}));
        QCOMPARE(row(50), (std::vector<double>{115.8, 117.5, 115.59, 116.52, 113106370}));
        QCOMPARE(row(51), (std::vector<double>{116.52, 118.0166, 115.43, 115.82, 84354060}));
    }

    void eachIndicatorKeyDrawsPricesAndIndicator_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("axis"); // empty: the price axis
        QTest::addColumn<int>("drawnSeries"); // the indicator's
        QTest::addColumn<bool>("dollars");
        // The last argument defaults to true, as the MACD row is the one without dollar labels.
        // The count is of lines the indicator adds: Bollinger's 4 make a chart of 5 series.
        const auto row = [](const char *key, const char *view, IndicatorKind kind, const char *axis, int drawn,
                            bool dollars = true) {
            QTest::newRow(key) << QString::fromLatin1(key) << QString::fromLatin1(view) << int(kind)
                               << QString::fromLatin1(axis) << drawn << dollars;
        };
        row("accumulation_distribution", "AdIndicator", IndicatorKind::AccumulationDistribution, "yaxes", 1);
        row("atr_indicator", "ATRIndicator", IndicatorKind::AverageTrueRange, "yaxes", 1);
        row("bollinger_indicator", "BollingerIndicator", IndicatorKind::BollingerBands, "", 4);
        row("ema_indicator", "EMAIndicator", IndicatorKind::ExponentialMovingAverage, "", 1);
        row("macd_indicator", "MACDIndicator", IndicatorKind::Macd, "agybrd", 3, false);
        row("momentum_indicator", "MomentummIndicator", IndicatorKind::Momentum, "yaxes", 2);
        row("rsi_indicator", "RSIIndicator", IndicatorKind::RelativeStrengthIndex, "yaxes", 4);
        row("sma_indicator", "SMAIndicator", IndicatorKind::SimpleMovingAverage, "", 1);
        row("stochastic_indicator", "StochasticcIndicator", IndicatorKind::Stochastic, "yaxes", 5);
        row("tma_indicator", "TMAIndicator", IndicatorKind::TriangularMovingAverage, "", 1);
    }
    void eachIndicatorKeyDrawsPricesAndIndicator()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, kind);
        QFETCH(QString, axis);
        QFETCH(int, drawnSeries);
        QFETCH(bool, dollars);
        auto view = openSample(key, {640, 480});
        QVERIFY(view);
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const CartesianChartDescription &d = chart->description();

        // The prices: 52 bars inside the x range, three days after its start and six before its end.
        QCOMPARE(d.series.at(0)->name, QStringLiteral("AAPL"));
        QCOMPARE(d.series.at(0)->data.size(), 52);
        // x values are milliseconds and 86400000 is one day, so the axis starts on 1 January 2016
        // and ends on 1 January 2017.
        QCOMPARE(d.series.at(0)->data.x.front() - *d.primaryXAxis.minimum, 3 * 86400000.0);
        QCOMPARE(*d.primaryXAxis.maximum - d.series.at(0)->data.x.back(), 6 * 86400000.0);
        // Depending on the series type the bars end up as lines or as segments, so either one
        // shows that prices were drawn.
        QVERIFY(!chart->chartGeometry().series.at(0).lines.empty() || !chart->chartGeometry().series.at(0).segments.empty());

        // The indicator names the chart's series and an axis of the chart.
        QCOMPARE(int(d.indicators.size()), 1);
        const TechnicalIndicator &indicator = d.indicators.front();
        QCOMPARE(int(indicator.kind), kind);
        QCOMPARE(indicator.seriesName, QStringLiteral("AAPL"));
        QCOMPARE(indicator.yAxisName, axis);
        // Accumulation/distribution is a running sum from the first bar and has no period to
        // check.
        if (indicator.kind != IndicatorKind::AccumulationDistribution)
            QCOMPARE(indicator.period, 14);
        // An indicator drawn against the price axis must add no axis; one with its own axis adds
        // exactly that one.
        QCOMPARE(int(d.axes.size()), axis.isEmpty() ? 0 : 1);
        if (!axis.isEmpty()) {
            const AxisGeometry *own = axisNamed(*chart, axis);
            QVERIFY(own);
            // The added axis stands on the far side, so its labels don't mix with the prices.
            QVERIFY(own->farSide);
            QVERIFY(!shownLabels(*own).isEmpty());
        }

        // Its lines are drawn against that axis, with values.
        QCOMPARE(int(d.series.size()), 1 + drawnSeries);
        for (int s = 1; s < int(d.series.size()); ++s) {
            QCOMPARE(d.series[size_t(s)]->yAxisName, axis);
            const SeriesGeometry &g = chart->chartGeometry().series.at(size_t(s));
            // Lines, bands and bars are kept in different lists of the geometry, so any one of the
            // three being filled will do.
            QVERIFY2(!g.polylines.empty() || !g.paths.empty() || !g.segments.empty(),
                     qPrintable(d.series[size_t(s)]->name));
        }
        const auto values = signalValues(*chart);
        // Asks for at least one finite value, not for all, because an indicator with a period
        // starts with NaN until it has enough closes.
        QVERIFY(std::any_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }));

        // "$" before every price label but in the MACD sample.
        const QStringList prices = shownLabels(chart->chartGeometry().axes.at(1));
        // The minimum of three keeps the loop below from passing on an empty list. For MACD the
        // expected value is false, so there a label starting with "$" fails.
        QVERIFY(prices.size() >= 3);
        for (const QString &label : prices)
            QCOMPARE(label.startsWith(QLatin1Char('$')), dollars);
    }

    // The definitions the samples draw, computed by hand from the price table.
    void indicatorValuesFollowTheirDefinitions()
    {
        const std::vector<double> close = closes();
        {
            // Each block opens its own view and lets it go at the end; signalValues() returns a
            // copy, so the numbers don't depend on the view.
            auto view = openSample(QStringLiteral("sma_indicator"));
            const auto sma = signalValues(*sampleChart<CartesianChart>(*view));
            // With a period of 14 the first mean needs closes 0 to 13, so index 12 is still NaN
            // and 13 is the first value. The last one, at 51, covers closes 38 to 51.
            QVERIFY(std::isnan(sma[12]));
            QVERIFY(qFuzzyCompare(sma[13], std::accumulate(close.begin(), close.begin() + 14, 0.0) / 14));
            QVERIFY(qFuzzyCompare(sma[51], std::accumulate(close.end() - 14, close.end(), 0.0) / 14));
        }
        {
            // Momentum: the close against the close 14 weeks before, as a percentage.
            auto view = openSample(QStringLiteral("momentum_indicator"));
            const auto momentum = signalValues(*sampleChart<CartesianChart>(*view));
            // Momentum starts one step later than the average: index 13 has no close 14 weeks
            // earlier, index 14 is set against 0 and index 51 against 37.
            QVERIFY(std::isnan(momentum[13]));
            QVERIFY(qFuzzyCompare(momentum[14], close[14] / close[0] * 100));
            QVERIFY(qFuzzyCompare(momentum[51], close[51] / close[37] * 100));
        }
        {
            // EMA: seeded with the mean of the first 14 closes, then 2/15 of each new close.
            auto view = openSample(QStringLiteral("ema_indicator"));
            const auto ema = signalValues(*sampleChart<CartesianChart>(*view));
            const double seed = std::accumulate(close.begin(), close.begin() + 14, 0.0) / 14;
            QVERIFY(qFuzzyCompare(ema[13], seed));
            // The factor is 2 / (14 + 1). The double on the left is multiplied first, so 2 / 15 is
            // never worked out as an integer division, which would give 0.
            QVERIFY(qFuzzyCompare(ema[14], seed + (close[14] - seed) * 2 / 15));
        }
        {
            // Accumulation/distribution: the running sum of the close location times the volume.
            const auto records = indicator_data_source::getChartData();
            auto view = openSample(QStringLiteral("accumulation_distribution"));
            const auto ad = signalValues(*sampleChart<CartesianChart>(*view));
            double sum = 0;
            for (int i = 0; i < 2; ++i) {
                const auto &r = records[size_t(i)];
                // A close near the low counts against the sum. In the first week it is (0.53 -
                // 8.89) / 9.42, about -0.887, times a volume of 343000960, so roughly -304
                // million.
                sum += ((r.close - r.low) - (r.high - r.close)) / (r.high - r.low) * double(r.volume);
            }
            QVERIFY(qFuzzyCompare(ad[1], sum));
        }
    }

    void fitTextsAreRoundedShortestDecimals_data()
    {
        QTest::addColumn<double>("slope");
        QTest::addColumn<double>("intercept");
        QTest::addColumn<QString>("equation");
        // The plus sign is fixed text, so a negative intercept reads "+ -3.0". Numbers are rounded
        // to three decimals and keep at least one, and -0.0004 must become "0.0" without a minus
        // sign.
        QTest::newRow("negative intercept") << 2.5 << -3.0 << QStringLiteral("y = 2.5x + -3.0");
        QTest::newRow("three decimals") << 1.23456 << 7.0 << QStringLiteral("y = 1.235x + 7.0");
        QTest::newRow("whole numbers") << 2866.0 << 10000.0 << QStringLiteral("y = 2866.0x + 10000.0");
        QTest::newRow("zero") << 0.0001 << -0.0004 << QStringLiteral("y = 0.0x + 0.0");
    }
    void fitTextsAreRoundedShortestDecimals()
    {
        QFETCH(double, slope);
        QFETCH(double, intercept);
        QFETCH(QString, equation);
        QCOMPARE(trend_text::slopeEquation(slope, intercept), equation);
    }

    void rSquareTextKeepsFourDecimals()
    {
        // Rounds to at most four decimals and drops trailing zeros, but a whole number still keeps
        // ".0".
        QCOMPARE(trend_text::rounded(0.73456, 4), QStringLiteral("0.7346"));
        QCOMPARE(trend_text::rounded(1, 4), QStringLiteral("1.0"));
        QCOMPARE(trend_text::rounded(0.5, 4), QStringLiteral("0.5"));
    }

    // The sample keeps the fit the chart reports, as its texts.
    void defaultTrendlineKeepsTheReportedFit()
    {
        auto view = openSample(QStringLiteral("default_trendlines_with_options"), {520, 520});
        QVERIFY(view);
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), QStringLiteral("TrendLineDefault"));
        auto *state = dynamic_cast<_TrendLineDefaultState *>(view->state());
        QVERIFY(state);
        // The fit reaches the state through a report from the chart, so the test runs the event
        // loop until it is there before it reads any text.
        QTRY_VERIFY(state->intercept.has_value());
        // The points lie on a category axis, so their x values for the fit are the positions 0 to
        // 6. A least-squares line through them has the slope 83500 / 28, about 2982.143, and an
        // intercept of about 12982.143.
        const std::vector<double> x{0, 1, 2, 3, 4, 5, 6};
        const std::vector<double> y{12500, 14000, 22000, 26000, 19000, 28000, 32000};
        const auto fit = fitTrendline(TrendlineType::Linear, x, y);
        QVERIFY(fit);
        // Compared through the same rounding helper the other tests pin down, so a failure here
        // points to the fit or the reporting, not to the number format.
        QCOMPARE(state->_rSquare, trend_text::rounded(fit->rSquared, 4));
        QCOMPARE(state->equationText, trend_text::slopeEquation(fit->slope.front(), fit->intercept));
        QVERIFY(state->equationText.startsWith(QStringLiteral("y = ")));
        QCOMPARE(state->trendlineTypes.size(), 6);
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        QCOMPARE(int(chart->description().series.size()), 2); // the columns and their fitted line
        QCOMPARE(chart->description().series[0]->trendlines.front().dashArray, (QList<qreal>{15, 3, 3, 3}));
        QCOMPARE(int(chart->annotations().size()), 1);
    }

    void annotationBoxFollowsTheEquationWidth_data()
    {
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<double>("equationWidth"); // 0: none measured
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QString>("category");
        // A view taller than wide gives a height of 90, a wider one 50. Up to and including an
        // equation width of 170 the box is 170 wide and stands at "Thu"; at 200 it moves to "Wed"
        // and becomes 220 wide in portrait and 200 in landscape.
        QTest::newRow("none, portrait") << QSize(400, 600) << 0.0 << QSizeF(170, 90) << QStringLiteral("Thu");
        QTest::newRow("narrow, landscape") << QSize(700, 400) << 150.0 << QSizeF(170, 50) << QStringLiteral("Thu");
        QTest::newRow("170 exactly") << QSize(400, 600) << 170.0 << QSizeF(170, 90) << QStringLiteral("Thu");
        QTest::newRow("wide, portrait") << QSize(400, 600) << 200.0 << QSizeF(220, 90) << QStringLiteral("Wed");
        QTest::newRow("wide, landscape") << QSize(700, 400) << 200.0 << QSizeF(200, 50) << QStringLiteral("Wed");
    }
    void annotationBoxFollowsTheEquationWidth()
    {
        QFETCH(QSize, viewSize);
        QFETCH(double, equationWidth);
        QFETCH(QSizeF, box);
        QFETCH(QString, category);
        auto view = openSample(QStringLiteral("default_trendlines_with_options"), viewSize);
        auto *state = dynamic_cast<_TrendLineDefaultState *>(view->state());
        QVERIFY(state);
        // Clears a size that may have been measured while the sample opened, so the row with width
        // 0 really tests the case of no measured text.
        state->equationSize.reset();
        if (equationWidth > 0)
            state->equationSize = QSizeF(equationWidth, 14);
        QCOMPARE(state->annotationSize(), box);
        QCOMPARE(state->annotationCategory(), category);
        // The box reaches the chart when the content is built, so the view is rebuilt and the
        // chart fetched afterwards; the earlier one would still show the old size.
        view->rebuild();
        auto *chart = qobject_cast<CartesianChart *>(view->content());
        QVERIFY(chart);
        auto annotation = std::dynamic_pointer_cast<DataAnnotation>(chart->annotations().front());
        QVERIFY(annotation);
        QCOMPARE(annotation->size, box);
        QCOMPARE(annotation->x.toString(), category);
        QCOMPARE(annotation->y, 34000.0);
    }

    // Every build fits the line and reports again: only a report with new values
    // while a text is shown asks for a rebuild, so the screen settles.
    void fitReportRebuildsOnlyOnChange()
    {
        auto view = openSample(QStringLiteral("default_trendlines_with_options"));
        auto *state = dynamic_cast<_TrendLineDefaultState *>(view->state());
        QVERIFY(state);
        QTRY_VERIFY(state->intercept.has_value());
        // Both texts off (as it starts): reports never rebuild.
        QPointer<QWidget> settled = view->content();
        // Keeps the event loop running so that a late report could trigger its rebuild. A rebuild
        // deletes the old content, which would turn the QPointer null and fail the next check.
        QTest::qWait(100);
        QVERIFY(settled);
        QCOMPARE(view->content(), settled.data());

        // Texts on and a value the chart will report differently: one rebuild, then calm.
        state->isEquationShown = true;
        state->isRSquareShown = true;
        // Any text that differs from the real fit will do: the next report then counts as a change
        // while the texts are shown.
        state->_rSquare = QStringLiteral("stale");
        view->rebuild();
        QPointer<QWidget> first = view->content();
        // The chart from the rebuild above reports its fit, the state sees that it differs from
        // the stale text, and the rebuild it asks for deletes this widget. The wait ends when the
        // pointer turns null.
        QTRY_VERIFY(!first);
        QVERIFY(state->_rSquare != QStringLiteral("stale"));
        QPointer<QWidget> rebuilt = view->content();
        // The new chart reports once more, now with equal values. If that asked for a rebuild too,
        // the content would be replaced again within this wait.
        QTest::qWait(150);
        QVERIFY(rebuilt);
        QCOMPARE(view->content(), rebuilt.data());
    }

    void forecastSampleFitsTheYearlyRates()
    {
        auto view = openSample(QStringLiteral("trendline_forecast_with_options"));
        QVERIFY(view);
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), QStringLiteral("TrendLineForecast"));
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const auto &rates = chart->description().series.at(0);
        QCOMPARE(rates->name, QStringLiteral("Exchange rate"));
        QCOMPARE(rates->data.size(), 21);
        QCOMPARE(rates->data.x.front(), 1999.0);
        QCOMPARE(rates->data.x.back(), 2019.0);
        // 21 points one year apart from 1999 to 2019, with no gap and no year twice, which
        // checking the two ends alone would not show.
        for (int i = 1; i < 21; ++i)
            QCOMPARE(rates->data.x[size_t(i)] - rates->data.x[size_t(i - 1)], 1.0);
        QCOMPARE(rates->trendlines.size(), size_t(1));
        QCOMPARE(rates->trendlines.front().name, QStringLiteral("Linear"));
        // The sample opens without a forecast, so the fitted line isn't carried on past the data;
        // it is the second of the two series counted below.
        QCOMPARE(rates->trendlines.front().forwardForecast, 0.0);
        QCOMPARE(int(chart->description().series.size()), 2);
        const QStringList labels = shownLabels(chart->chartGeometry().axes.at(1));
        // Without this check an axis that shows no label would pass the loop unnoticed.
        QVERIFY(!labels.isEmpty());
        for (const QString &label : labels)
            QVERIFY2(label.startsWith(QLatin1Char('$')), qPrintable(label));
    }
};

QTEST_MAIN(TestIndicatorTrendlineSamples)
#include "test_indicator_trendline_samples.moc"
