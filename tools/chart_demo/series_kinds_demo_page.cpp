// Pages of the series kinds: points and ranges, then statistics and prices.
#include "demo_chart.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/scatter_series.h"
#include "charts/cartesian/statistical_series.h"
#include "charts/cartesian/step_series.h"
#include "charts/cartesian/waterfall_series.h"

#include <QDateTime>

using namespace charts;
using chart_demo::demoChart;
using chart_demo::demoSeries;

namespace {

// Six names in either language. Series built on them need six values each, in the same order.
QStringList months(bool arabic)
{
    return arabic ? QStringList{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو"}
                  : QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
}

// Wraps series in a description with a legend at the bottom. The axes are left at their defaults,
// so callers with numeric or date x values must set primaryXAxis on the result.
CartesianChartDescription with(SeriesList series, bool legend = true)
{
    CartesianChartDescription d;
    d.series = std::move(series);
    d.legend.visible = legend;
    d.legend.position = LegendPosition::Bottom;
    return d;
}

QWidget *buildPointsPage(const chart_demo::DemoStyle &style)
{
    const QStringList m = months(style.rightToLeft);
    std::vector<QWidget *> charts;

    auto a = std::make_shared<ScatterSeries>();
    auto b = std::make_shared<ScatterSeries>();
    a->name = "Floor 1";
    b->name = "Floor 2";
    for (int i = 0; i < 40; ++i) {
        // Multiplying by 37 modulo 100 scatters the points without a random generator, so every
        // run looks the same. i = 3 gives 111 % 100 = 11 and thus x = 19.1. Dividing by 10.0
        // rather than 10 keeps the tenths.
        a->data.x.push_back(18 + (i * 37 % 100) / 10.0);
        // 53 and 40 have no common factor, so the 40 points take each whole value from 30 to 69
        // exactly once.
        a->data.y.push_back(30 + (i * 53 % 40));
        b->data.x.push_back(19 + (i * 41 % 90) / 10.0);
        b->data.y.push_back(45 + (i * 29 % 35));
    }
    a->opacity = 0.7;
    b->markerSettings.shape = MarkerShape::Pentagon;
    b->markerSettings.width = b->markerSettings.height = 12;
    auto scatter = with({a, b});
    // The x values are numbers and not category names, so the default axis is replaced by a
    // numeric one.
    scatter.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    charts.push_back(demoChart("Scatter", scatter, style));

    auto bubble = std::make_shared<BubbleSeries>();
    bubble->name = "Buildings";
    // x, y and sizes are parallel lists: entry i of each describes the same bubble, so they must
    // stay equally long.
    bubble->data.x = {62, 70, 78, 85, 92, 99};
    bubble->data.y = {2.1, 4.5, 3.2, 6.4, 1.2, 5.0};
    bubble->data.sizes = {0.2, 1.3, 0.5, 0.9, 0.1, 1.1};
    bubble->opacity = 0.7;
    auto bubbles = with({bubble});
    bubbles.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    charts.push_back(demoChart("Bubble", bubbles, style));

    auto step = demoSeries<StepLineSeries>("Tariff", m, {12, 12, 14, 13, 16, 15});
    step->markerSettings.isVisible = true;
    auto stepArea = demoSeries<StepAreaSeries>("Load", m, {6, 8, 7, 9, 8, 10});
    stepArea->opacity = 0.6;
    stepArea->borderWidth = 2;
    charts.push_back(demoChart("Step line and step area", with({stepArea, step}), style));

    auto range = demoSeries<RangeColumnSeries>("Temperature", m, {12, 14, 19, 23, 27, 31});
    // The values given to demoSeries are the upper ends and these are the lower ones, month by
    // month. January therefore runs from 3 to 12. Each low must stay below its partner.
    range->data.low = {3, 4, 8, 11, 15, 19};
    range->borderRadius = 6;
    range->isTrackVisible = true;
    range->trackColor = style.dark ? QColor(60, 60, 60) : QColor::fromRgba(0xFFC6C9CF);
    range->dataLabelSettings.isVisible = true;
    range->dataLabelSettings.labelAlignment = DataLabelAlignment::Top;
    charts.push_back(demoChart("Range column with track", with({range}), style));

    auto band = demoSeries<RangeAreaSeries>("Indoor", m, {24, 25, 23, 26, 27, 25});
    band->data.low = {19, 20, 18, 21, 22, 20};
    // Both bands are half transparent because they overlap: in the last month one spans 20 to 25
    // and the other 20 to 30.
    band->opacity = 0.5;
    band->borderWidth = 2;
    auto smooth = demoSeries<SplineRangeAreaSeries>("Outdoor", m, {12, 16, 18, 22, 28, 30});
    smooth->data.low = {2, 5, 8, 12, 16, 20};
    smooth->opacity = 0.5;
    smooth->borderWidth = 2;
    charts.push_back(demoChart("Range area and spline range area", with({band, smooth}), style));

    SeriesList stacked;
    for (const auto &[name, values] : std::vector<std::pair<QString, std::vector<double>>>{
             {"Heating", {40, 38, 30, 22, 15, 10}}, {"Cooling", {5, 6, 10, 18, 26, 34}}, {"Lights", {12, 11, 10, 9, 9, 8}}}) {
        auto s = demoSeries<AreaSeries>(name, m, values);
        // Each area starts from the sum of those before it, so the first month reaches 40 + 5 + 12
        // = 57.
        s->stacking = StackingMode::Stacked;
        s->opacity = 0.8;
        stacked.push_back(s);
    }
    charts.push_back(demoChart("Stacked area", with(stacked), style));

    SeriesList lines;
    for (const auto &[name, group, values] : std::vector<std::tuple<QString, QString, std::vector<double>>>{
             {"Tower A day", "A", {20, 22, 25, 24, 28, 30}},
             {"Tower A night", "A", {10, 9, 12, 11, 13, 12}},
             {"Tower B day", "B", {15, 18, 17, 21, 20, 23}},
             {"Tower B night", "B", {8, 7, 9, 10, 9, 11}}}) {
        auto s = demoSeries<LineSeries>(name, m, values);
        s->stacking = StackingMode::Stacked;
        // Stacking adds up only lines with the same group name. In the first month the night lines
        // therefore lie at 20 + 10 = 30 for A and 15 + 8 = 23 for B, instead of all four adding up
        // to 53.
        s->groupName = group;
        s->markerSettings.isVisible = true;
        lines.push_back(s);
    }
    charts.push_back(demoChart("Stacked lines in two groups", with(lines), style));

    auto share1 = demoSeries<AreaSeries>("Grid", m, {60, 55, 50, 45, 40, 42});
    auto share2 = demoSeries<AreaSeries>("Solar", m, {10, 15, 25, 35, 45, 40});
    // Each month is scaled to its own total. The first month's 60 and 10 become about 86% and 14%,
    // so the upper edge is flat even though the totals vary.
    share1->stacking = share2->stacking = StackingMode::Stacked100;
    charts.push_back(demoChart("100% stacked area", with({share1, share2}), style));
    return chart_demo::chartGrid(charts, 4);
}

QWidget *buildStatisticsPage(const chart_demo::DemoStyle &style)
{
    std::vector<QWidget *> charts;

    auto histogram = std::make_shared<HistogramSeries>();
    histogram->name = "Readings";
    // Made from sines and a small sawtooth, so the readings are the same on every run and lie
    // between 32 and 78. Only y is filled, since a histogram derives its x positions from the
    // bins.
    for (int i = 0; i < 120; ++i)
        histogram->data.y.push_back(50 + 18 * std::sin(i * 1.7) * std::cos(i * 0.31) + (i % 11));
    histogram->binInterval = 10;
    histogram->columnWidth = 0.95;
    histogram->showNormalDistributionCurve = true;
    histogram->curveColor = QColor::fromRgba(0xFFC06C84);
    histogram->curveDashArray = {12, 3, 3, 3};
    histogram->dataLabelSettings.isVisible = true;
    histogram->dataLabelSettings.labelAlignment = DataLabelAlignment::Top;
    auto hist = with({histogram}, false);
    // The bins lie along a numeric range, so x needs a numeric axis and not categories.
    hist.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    charts.push_back(demoChart("Histogram with normal curve", hist, style));

    auto box = std::make_shared<BoxAndWhiskerSeries>();
    box->name = "Response time";
    box->data.categories = style.rightToLeft ? QStringList{"أ", "ب", "ج"} : QStringList{"North", "South", "East"};
    // The samples are in values, one list per category, so y holds just an empty placeholder for
    // each box. Categories, y and values need the same number of entries, while the sample lists
    // may differ in length.
    box->data.y = {kEmpty, kEmpty, kEmpty};
    box->values = {{22, 24, 25, 26, 28, 29, 30, 31, 33, 52},
                   {15, 18, 19, 20, 21, 23, 26, 27},
                   {30, 31, 35, 36, 38, 40, 41, 45, 47, 12}};
    box->opacity = 0.8;
    charts.push_back(demoChart("Box and whisker", with({box}, false), style));

    auto points = std::make_shared<ScatterSeries>();
    points->name = "Sales";
    points->data.categories = {"IND", "AUS", "USA", "DEU", "ITA", "UK"};
    points->data.y = {24, 20, 35, 27, 30, 41};
    auto errors = std::make_shared<ErrorBarSeries>();
    errors->name = "Error";
    // A copy, so it has to come after the points are filled in; later changes to points would not
    // reach the error bars.
    errors->data = points->data;
    errors->type = ErrorBarType::Percentage;
    // Ten percent of each value, not a fixed amount: 20 gets 2 either way, while 41 gets 4.1 and
    // spans 36.9 to 45.1.
    errors->verticalErrorValue = 10;
    errors->width = 1.5;
    charts.push_back(demoChart("Error bars (10 %)", with({points, errors}, false), style));

    auto waterfall = std::make_shared<WaterfallSeries>();
    waterfall->data.categories = style.rightToLeft
                                     ? QStringList{"دخل", "صيانة", "تبريد", "رصيد", "ضريبة", "صافي"}
                                     : QStringList{"Income", "Service", "Cooling", "Balance", "Tax", "Net"};
    // The empty slots are the sums, worked out from the other entries: 4700 - 1100 - 700 = 2900
    // for the fourth, and 2900 - 400 = 2500 for the last. The two flag lists below mark these
    // slots, so all lists must be kept in step.
    waterfall->data.y = {4700, -1100, -700, kEmpty, -400, kEmpty};
    waterfall->intermediateSums = {false, false, false, true, false, false};
    waterfall->totalSums = {false, false, false, false, false, true};
    waterfall->color = QColor::fromRgba(0xFF00BDAE);
    waterfall->negativePointsColor = QColor::fromRgba(0xFFE56590);
    waterfall->intermediateSumColor = waterfall->totalSumColor = QColor::fromRgba(0xFF4F81BC);
    waterfall->dataLabelSettings.isVisible = true;
    waterfall->dataLabelSettings.labelAlignment = DataLabelAlignment::Middle;
    charts.push_back(demoChart("Waterfall", with({waterfall}, false), style));

    // Weekly prices.
    auto prices = [](auto series) {
        double close = 100;
        for (int w = 0; w < 26; ++w) {
            // Each week opens at the previous close, so there are no gaps between bars. Week 0
            // opens at 100 and closes at 98, and week 1 opens at 98 and closes at about 102.7.
            const double open = close;
            close = open + 6 * std::sin(w * 0.9) + (w % 3 - 1) * 2;
            series->data.x.push_back(SeriesData::fromDateTime(QDateTime(QDate(2016, 1, 11).addDays(7 * w), QTime(0, 0))));
            series->data.open.push_back(open);
            series->data.close.push_back(close);
            // y carries the high. Adding to the larger and subtracting from the smaller of open
            // and close keeps both inside the range: week 0 gets 100 + 2 = 102 as high and 98 - 2
            // = 96 as low.
            series->data.y.push_back(std::max(open, close) + 2 + w % 4);
            series->data.low.push_back(std::min(open, close) - 2 - w % 3);
        }
        series->name = "AAPL";
        return series;
    };
    // Takes the base class pointer so that one helper serves every price series. The x values are
    // dates, hence the date axis.
    const auto priceChart = [](std::shared_ptr<CartesianSeries> s) {
        auto d = with({s}, false);
        d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        d.primaryXAxis.dateFormat = "MMM";
        d.primaryYAxis.labelFormat = "${value}";
        return d;
    };
    auto hilo = prices(std::make_shared<HiloSeries>());
    hilo->color = QColor::fromRgba(0xFFC06C84);
    charts.push_back(demoChart("Hi-lo", priceChart(hilo), style));
    charts.push_back(demoChart("Hi-lo open-close", priceChart(prices(std::make_shared<HiloOpenCloseSeries>())), style));
    charts.push_back(demoChart("Candle (hollow)", priceChart(prices(std::make_shared<CandleSeries>())), style));
    auto solid = prices(std::make_shared<CandleSeries>());
    // The only difference from the hollow chart before it; the prices are identical.
    solid->enableSolidCandles = true;
    charts.push_back(demoChart("Candle (solid)", priceChart(solid), style));
    return chart_demo::chartGrid(charts, 4);
}

// Objects at namespace scope in one source file are constructed from top to bottom, so this page
// registers before the statistics page. The order relative to pages in other source files is not
// fixed by the language.
const chart_demo::DemoPageRegistration points(QStringLiteral("Points and ranges"), buildPointsPage);
const chart_demo::DemoPageRegistration statistics(QStringLiteral("Statistics and prices"), buildStatisticsPage);

} // namespace
