/*
 * Draws nine yearly values as columns with both axes moved to the opposite sides of the plot. The
 * state holds no data of its own: each build makes the description and the series afresh in static
 * functions, so there is nothing to set up or release.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

namespace opposed_axes {
namespace {

class _NumericOpposedState : public FeatureSampleState {
public:
    QWidget *build() override { return showChart(_buildOpposedNumericAxisChart()); }

private:
    static charts::CartesianChartDescription _buildOpposedNumericAxisChart()
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.primaryXAxis.opposedPosition = true;
        // Leaves four years free on either side of the data, which run from 1978 to 2018.
        chart.primaryXAxis.minimum = 1974;
        chart.primaryXAxis.maximum = 2022;
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.opposedPosition = true;
        // Steps of 2000 from 8000 to 20000 give seven ticks. The values, 12107.1 to 17213.5, fit
        // inside; a new one outside would need a wider range.
        chart.primaryYAxis.minimum = 8000;
        chart.primaryYAxis.maximum = 20000;
        chart.primaryYAxis.interval = 2000;
        chart.primaryYAxis.numberStyle = charts::NumberStyle::Decimal;
        chart.primaryYAxis.axisLineWidth = 1;
        chart.primaryYAxis.majorTickSize = 0;
        chart.primaryYAxis.majorGridWidth = 0.7;
        chart.series = _getOpposedNumericAxisSeries();
        return chart;
    }
    static charts::SeriesList _getOpposedNumericAxisSeries()
    {
        auto column = cartesian_sample::series<charts::ColumnSeries>();
        // The years are plain numbers on a numeric axis, not dates, and pair with the values by
        // position.
        column->data = cartesian_sample::numbers(
            {1978, 1983, 1988, 1993, 1998, 2003, 2008, 2013, 2018},
            {14981, 12107.1, 15443.2, 13882.7, 15543, 16639.1, 13198.8, 15530.1, 17213.5});
        return {column};
    }
};

} // namespace
} // namespace opposed_axes

std::unique_ptr<ViewState> NumericOpposed::createState() const
{
    return std::make_unique<opposed_axes::_NumericOpposedState>();
}
