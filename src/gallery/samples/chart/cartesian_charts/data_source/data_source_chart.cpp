/*
 * Turns three parallel columns into the description of a two-line price chart. Both lines copy the
 * same dates and their own prices, so the caller's columns need not outlive the call. Empty
 * columns still give the full axes, with two lines that have no points.
 */
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_chart.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

namespace data_source_chart {

charts::CartesianChartDescription describe(const Columns &columns)
{
    auto d = cartesian_sample::description(charts::AxisKind::DateTime);
    d.legend = ChartSampleDefaults::gallery().wrappingLegend();
    d.legend.visible = false; // card view
    d.primaryXAxis.name = QStringLiteral("Years");
    d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
    d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
    d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
    d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
    d.primaryYAxis.name = QStringLiteral("Price");
    // A fixed range keeps the scale the same whatever the data, with ticks at 70, 80, 90, 100 and
    // 110.
    d.primaryYAxis.minimum = 70;
    d.primaryYAxis.maximum = 110;
    d.primaryYAxis.interval = 10;
    d.primaryYAxis.rangePadding = charts::RangePadding::None;

    // Capturing columns by reference is fine here, as the lambda is only called before describe
    // returns.
    auto line = [&columns](const QString &name, const std::vector<double> &y) {
        auto series = cartesian_sample::series<charts::LineSeries>(name);
        series->data.x = columns.dates;
        series->data.y = y;
        return series;
    };
    d.series = {line(QStringLiteral("Product A"), columns.productA),
                line(QStringLiteral("Product B"), columns.productB)};
    return d;
}

} // namespace data_source_chart
