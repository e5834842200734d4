/*
 * Holds the weekly price table and the axis and trackball settings that the financial samples
 * build on. A sample takes a number of weeks, may flatten some of them in place, and then converts
 * them to series data. The conversion copies the values, so changes to the weeks have to be made
 * before it.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_chart.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_samples.h"

namespace financial_prices {

// Returns at most the 51 rows of the table: a count of 60 gives 51 weeks, and zero or a negative
// count gives none.
std::vector<Week> weeks(int count)
{
    // open, high, low, close of each week in turn, from 11 January 2016.
    static const double prices[][4] = {
        {98.97, 101.19, 95.36, 97.13},   {95.21, 101.46, 93.42, 95.16},   {97.78, 101.53, 92.39, 97.03},
        {95.14, 97.33, 93.69, 94.96},    {94.37, 96.35, 92.59, 95.64},    {95.71, 98.89, 94.61, 98.12},
        {97.85, 99.2, 94.02, 97.31},     {101.5, 103.75, 96.65, 98.56},   {101.6, 102.83, 100.15, 102.01},
        {103.17, 106.5, 101.78, 104.36}, {105.32, 107.65, 104.89, 106.11}, {106.34, 110.42, 104.88, 107.41},
        {110.82, 112.19, 108.121, 110.09}, {110.94, 112.39, 108.66, 111.49}, {107.65, 108.95, 104.62, 105.78},
        {101.35, 105.65, 92.51, 101.12}, {93.63, 95.9, 91.85, 93.14},     {90.2, 93.77, 89.47, 91.16},
        {94.69, 95.43, 91.65, 93.44},    {96.82, 100.73, 95.67, 98.28},   {99.21, 100.4, 96.63, 99.51},
        {100.5, 101.89, 97.74, 98.4},    {97.61, 99.12, 95.3, 96.12},     {95.02, 96.89, 92.65, 94.86},
        {93.32, 96.465, 91.5, 93.55},    {94.99, 97.11, 91.43, 95.41},    {93.85, 97.94, 93.06, 95.95},
        {97.01, 98.56, 94.8, 97.74},     {96.42, 97.59, 92.67, 95.7},     {97.84, 98.41, 94.68, 96.18},
        {96.9, 98.96, 94.72, 97.93},     {99.29, 101.1, 96.67, 98.57},    {98.07, 101.55, 95.61, 97.51},
        {99.89, 102.79, 98.58, 101.44},  {104.2, 107.3, 103.1, 106.7},    {106.9, 111.2, 105.8, 110.4},
        {110.6, 116.18, 109.9, 114.8},   {111.64, 114.64, 111.55, 113.05}, {112.9, 116.0, 111.8, 115.2},
        {115.1, 118.69, 114.2, 116.9},   {116.3, 117.9, 113.8, 114.6},    {114.2, 116.4, 112.1, 113.3},
        {112.8, 114.9, 110.4, 111.5},    {111.2, 113.6, 108.9, 110.3},    {110.1, 112.7, 107.9, 111.8},
        {112.1, 115.9, 111.2, 115.42},   {114.9, 117.2, 112.6, 113.4},    {113.2, 115.1, 110.9, 114.3},
        {114.5, 117.6, 113.8, 116.9},    {116.8, 117.9, 114.6, 116.1},    {116.52, 118.0166, 115.43, 115.82}};
    std::vector<Week> out;
    const QDate first(2016, 1, 11);
    // Row i falls 7 * i days after the first Monday, so row 9 is 14 March and the last row, 50, is
    // 26 December 2016.
    for (int i = 0; i < std::min<int>(count, int(std::size(prices))); ++i)
        out.push_back({first.addDays(7 * i), prices[i][0], prices[i][1], prices[i][2], prices[i][3]});
    return out;
}

// Works on the caller's vector. A date that is not the Monday of a listed week changes nothing and
// gives no sign of it.
void flatten(std::vector<Week> &weeks, QDate monday, double value)
{
    for (Week &week : weeks) {
        if (week.monday == monday)
            week.open = week.high = week.low = week.close = value;
    }
}

// Fills five lists that belong together by index. The first week gives y 101.19, low 95.36, open
// 98.97 and close 97.13.
charts::SeriesData seriesData(const std::vector<Week> &weeks)
{
    charts::SeriesData data;
    for (const Week &week : weeks) {
        data.x.push_back(cartesian_sample::dateValue(week.monday));
        data.y.push_back(week.high);
        data.low.push_back(week.low);
        data.open.push_back(week.open);
        data.close.push_back(week.close);
    }
    return data;
}

} // namespace financial_prices

namespace financial_chart {

charts::CartesianChartDescription description(const QString &dateFormat, QDate maximum,
                                              std::optional<double> interval)
{
    auto d = cartesian_sample::description(charts::AxisKind::DateTime);
    d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Months;
    d.primaryXAxis.dateFormat = dateFormat;
    // Passed on as given, so a caller that leaves it out hands the axis an unset interval.
    d.primaryXAxis.interval = interval;
    d.primaryXAxis.minimum = cartesian_sample::dateValue(QDate(2016, 1, 1));
    d.primaryXAxis.maximum = cartesian_sample::dateValue(maximum);
    // The dollar sign is literal text in front of the {value} placeholder.
    d.primaryYAxis.labelFormat = QStringLiteral("${value}");
    // The table's lowest low is 89.47 and its highest high 118.69, so the fixed range holds every
    // week, with steps at 60, 80, 100, 120 and 140.
    d.primaryYAxis.minimum = 60;
    d.primaryYAxis.maximum = 140;
    d.primaryYAxis.interval = 20;
    d.primaryYAxis.axisLineWidth = 0;
    d.primaryYAxis.majorTickSize = 5;
    d.primaryYAxis.majorTickWidth = 1;
    d.primaryYAxis.majorGridWidth = 0.7;
    return d;
}

std::shared_ptr<charts::TrackballBehavior> trackball()
{
    auto made = cartesian_sample::makeTrackball();
    made->tooltipDisplayMode = charts::TrackballDisplayMode::FloatAllPoints;
    made->lineVisible = true;
    return made;
}

} // namespace financial_chart
