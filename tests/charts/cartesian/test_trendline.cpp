/*
 * Checks that fitTrendline finds the right coefficients for known points, that trendlineSeries
 * turns a trendline and its source into a drawable line, and that a chart does this for a series
 * in its description. The fits are table-driven and compared within a tolerance, since logarithms
 * and division leave rounding errors. The later cases go from a line built without a chart to a
 * whole chart, whose fit arrives by callback once the event loop runs.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/derived_series.h"
#include "charts/cartesian/trendline.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace charts;

class TestTrendline : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Qt Test calls this first and then runs fits() once per row, so the column names and types
    // here must match the QFETCH lines there.
    void fits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<std::vector<double>>("y");
        QTest::addColumn<double>("intercept");
        // Holds one coefficient for the curves with two parameters; for a polynomial it holds
        // those of x, x squared and so on, while the constant goes into intercept.
        QTest::addColumn<std::vector<double>>("slope");
        QTest::addColumn<double>("rSquared");
        const std::vector<double> x{1, 2, 3, 4, 5};
        std::vector<double> linear, exponential, power, logarithmic, polynomial;
        for (double v : x) {
            linear.push_back(2 * v + 3);
            exponential.push_back(2 * std::exp(0.5 * v));
            power.push_back(3 * v * v);
            logarithmic.push_back(1 + 2 * std::log(v));
            polynomial.push_back(1 + 2 * v + 3 * v * v);
        }
        QTest::newRow("linear exact")
            << int(TrendlineType::Linear) << x << linear << 3.0 << std::vector<double>{2} << 1.0;
        // Both means are 2.5, the products of the deviations sum to 4 and their squares to 5 on
        // either axis: slope 4 / 5 = 0.8, intercept 2.5 - 0.8 * 2.5 = 0.5, R squared 16 / 25 =
        // 0.64.
        QTest::newRow("linear scattered")
            << int(TrendlineType::Linear) << std::vector<double>{1, 2, 3, 4}
            << std::vector<double>{1, 3, 2, 4} << 0.5 << std::vector<double>{0.8} << 0.64;
        // The expected intercept is the factor before the exponential, not its logarithm: 2 *
        // exp(0.5 x) must come back as 2 and 0.5.
        QTest::newRow("exponential through ln y")
            << int(TrendlineType::Exponential) << x << exponential << 2.0 << std::vector<double>{0.5} << 1.0;
        QTest::newRow("power through ln x and ln y")
            << int(TrendlineType::Power) << x << power << 3.0 << std::vector<double>{2} << 1.0;
        QTest::newRow("logarithmic") << int(TrendlineType::Logarithmic) << x << logarithmic << 1.0
                                     << std::vector<double>{2} << 1.0;
        QTest::newRow("polynomial order 2")
            << int(TrendlineType::Polynomial) << x << polynomial << 1.0 << std::vector<double>{2, 3} << 1.0;
        // A straight line through ln y = 9.4335, 9.5468, 9.9988, 10.1659, 9.8522, 10.2400, 10.3735 over 0..6.
        QTest::newRow("exponential visitors")
            << int(TrendlineType::Exponential) << std::vector<double>{0, 1, 2, 3, 4, 5, 6}
            << std::vector<double>{12500, 14000, 22000, 26000, 19000, 28000, 32000} << 13485.913
            << std::vector<double>{0.144990} << 0.783686;
    }
    void fits()
    {
        QFETCH(int, type);
        QFETCH(std::vector<double>, x);
        QFETCH(std::vector<double>, y);
        QFETCH(double, intercept);
        QFETCH(std::vector<double>, slope);
        QFETCH(double, rSquared);
        // The final 2 is the polynomial order. The other types get it too and must still return a
        // single coefficient.
        const auto fit = fitTrendline(TrendlineType(type), x, y, 2);
        QVERIFY(fit);
        // The tolerance grows with the value: 13485.913 may be off by about 1.35, and the floor of
        // 1e-6 keeps the limit above zero for an intercept near 0.
        QVERIFY2(std::abs(fit->intercept - intercept) < std::max(1e-6, std::abs(intercept) * 1e-4),
                 qPrintable(QString::number(fit->intercept, 'f', 6)));
        // Sizes are compared first because a failed QCOMPARE leaves the function, so the loop
        // cannot index past the end of fit->slope.
        QCOMPARE(fit->slope.size(), slope.size());
        for (size_t i = 0; i < slope.size(); ++i)
            QVERIFY2(std::abs(fit->slope[i] - slope[i]) < 1e-4,
                     qPrintable(QString::number(fit->slope[i], 'f', 6)));
        // R squared is measured where the line is fitted: 0.783686 for the visitors is the share
        // explained of ln y, not of y.
        QVERIFY2(std::abs(fit->rSquared - rSquared) < 1e-4,
                 qPrintable(QString::number(fit->rSquared, 'f', 6)));
    }

    void unfittableData()
    {
        QVERIFY(!fitTrendline(TrendlineType::Linear, std::vector<double>{1}, std::vector<double>{2}));
        // Both points have x = 2, so the spread of x, by which a slope is divided, is zero.
        QVERIFY(!fitTrendline(TrendlineType::Linear, std::vector<double>{2, 2}, std::vector<double>{1, 3}));
        // Logarithms leave out what they cannot take: only two points remain here.
        const auto power = fitTrendline(TrendlineType::Power, std::vector<double>{-1, 0, 1, 2},
                                        std::vector<double>{5, 5, 3, 12});
        QVERIFY(power);
        // The points left are (1, 3) and (2, 12), which give the exponent ln(12 / 3) / ln(2 / 1) =
        // 2.
        QVERIFY(std::abs(power->slope[0] - 2) < 1e-9);
        // Order 2 has three coefficients, and two points cannot determine them.
        QVERIFY(!fitTrendline(TrendlineType::Polynomial, std::vector<double>{1, 2}, std::vector<double>{1, 2},
                              2));
        // A moving average has no equation, so there is no fit to return even for usable points.
        QVERIFY(!fitTrendline(TrendlineType::MovingAverage, std::vector<double>{1, 2},
                              std::vector<double>{1, 2}));
    }

    void forecastsWidenTheDrawnLine()
    {
        LineSeries source;
        source.name = QStringLiteral("Exchange rate");
        for (int year = 1999; year <= 2019; ++year) {
            source.data.x.push_back(year);
            source.data.y.push_back(1 + (year - 1999) * 0.01);
        }
        Trendline trend;
        trend.forwardForecast = 3;
        trend.backwardForecast = 2;
        trend.dashArray = {10, 10};
        const auto drawn = trendlineSeries(trend, source, Qt::blue);
        QCOMPARE(drawn.size(), size_t(1));
        // Two end points are enough for a straight line: 1999 - 2 and 2019 + 3.
        QCOMPARE(drawn[0]->data.x, (std::vector<double>{1997, 2022}));
        // 2022 is 23 years after the first point, so the line reaches 1 + 23 * 0.01 = 1.23.
        QVERIFY(std::abs(drawn[0]->data.y[1] - 1.23) < 1e-9);
        QCOMPARE(drawn[0]->dashArray, (QList<qreal>{10, 10}));
        QCOMPARE(drawn[0]->name, QStringLiteral("Exchange rate trend"));
    }

    void movingAverageOnCategories()
    {
        ColumnSeries source;
        source.data.categories = {"Sun", "Mon", "Tue"};
        source.data.y = {10, 20, 40};
        Trendline trend;
        trend.type = TrendlineType::MovingAverage;
        trend.period = 2;
        const auto drawn = trendlineSeries(trend, source, Qt::blue);
        QCOMPARE(drawn[0]->data.categories, source.data.categories);
        // With a period of 2 the first slot has no full window. NaN keeps the slot, so the values
        // stay in step with the categories; the next ones are (10 + 20) / 2 and (20 + 40) / 2.
        QVERIFY(std::isnan(drawn[0]->data.y[0]));
        QCOMPARE(drawn[0]->data.y[1], 15.0);
        QCOMPARE(drawn[0]->data.y[2], 30.0);
    }

    void chartReportsTheFitAfterSettingTheDescription()
    {
        CartesianChartDescription d;
        auto visitors = std::make_shared<ColumnSeries>();
        visitors->name = QStringLiteral("Visitors count");
        visitors->data.categories = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        visitors->data.y = {12500, 14000, 22000, 26000, 19000, 28000, 32000};
        std::optional<TrendlineFit> reported;
        int reports = 0;
        Trendline trend;
        trend.onRenderDetailUpdate = [&](const TrendlineFit &fit) {
            reported = fit;
            ++reports;
        };
        visitors->trendlines.push_back(trend);
        d.series.push_back(visitors);
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.setDescription(d);
        QCOMPARE(reports, 0); // not from inside setDescription
        // Runs the event loop until the deferred report arrives; once the count is 1, the optional
        // read below is known to be filled.
        QTRY_COMPARE(reports, 1);
        // Least squares over slots 0..6: slope 584500 / 196, intercept (153500 - 21 slope) / 7.
        QVERIFY(std::abs(reported->slope[0] - 2982.142857) < 1e-4);
        QVERIFY(std::abs(reported->intercept - 12982.142857) < 1e-4);
        // The chart has appended the derived trendline as a second series, with one point for each
        // of the seven categories.
        QCOMPARE(chart.description().series.size(), size_t(2));
        QCOMPARE(chart.description().series[1]->data.size(), 7);
    }
};

// The include below brings in the generated meta-object code, which is needed here because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTrendline)
#include "test_trendline.moc"
