/*
 * Shows two temperature series over the same nine days on two value axes: columns in Celsius on
 * the primary axis and a line in Fahrenheit on an extra axis at the opposite side. initState
 * prepares both data sets from one list of days, and build puts axes and series together. The line
 * finds its axis by name, so that name is the only link between the two.
 */
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace multiple_axis_chart {
namespace {

class _MultipleAxisState : public FeatureSampleState {
public:
    void initState() override
    {
        // 1 to 9 May 2019. Each value list needs nine numbers, as they are matched to the days by
        // position.
        std::vector<QDate> days;
        for (int day = 1; day <= 9; ++day)
            days.emplace_back(2019, 5, day);
        _celsius = cartesian_sample::dates(days, {13, 26, 13, 22, 14, 23, 21, 22, 16});
        _fahrenheit = cartesian_sample::dates(days, {69.8, 87.8, 78.8, 75.2, 68, 78.8, 80.6, 73.4, 78.8});
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildMultipleAxisLineChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    charts::CartesianChartDescription _buildMultipleAxisLineChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        chart.plotAreaBorderWidth = 0.7;
        // Replaces the whole y axis that description() supplied, so further settings for it belong
        // after this line.
        chart.primaryYAxis = temperatureAxis(QStringLiteral("{value}°C"), 0, 50);
        charts::ChartAxis right = temperatureAxis(QStringLiteral("{value}°F"), 40, 100);
        // Has to equal the yAxisName of the line series below; the column series names no axis.
        right.name = QStringLiteral("yAxis1");
        right.opposedPosition = true;
        chart.axes = {right};
        chart.series = _getMultipleAxisLineSeries();
        return chart;
    }
    static charts::ChartAxis temperatureAxis(const QString &format, double minimum, double maximum)
    {
        charts::ChartAxis axis = feature_sample::standardAxis();
        axis.labelFormat = format;
        axis.minimum = minimum;
        axis.maximum = maximum;
        // Steps of 10 divide 0 to 50 into five parts but 40 to 100 into six, so the ticks of the
        // two axes do not line up. The grid lines are switched off for both.
        axis.interval = 10;
        axis.majorGridWidth = 0;
        return axis;
    }
    charts::SeriesList _getMultipleAxisLineSeries() const
    {
        auto column = cartesian_sample::series<charts::ColumnSeries>(QStringLiteral("New York"));
        column->data = _celsius;
        auto line = cartesian_sample::series<charts::LineSeries>(QStringLiteral("Washington"));
        line->data = _fahrenheit;
        line->yAxisName = QStringLiteral("yAxis1");
        return {column, line};
    }

    charts::SeriesData _celsius;    // x and y of the records
    charts::SeriesData _fahrenheit; // x and secondSeriesYValue of the records
};

} // namespace
} // namespace multiple_axis_chart

std::unique_ptr<ViewState> MultipleAxis::createState() const
{
    return std::make_unique<multiple_axis_chart::_MultipleAxisState>();
}
