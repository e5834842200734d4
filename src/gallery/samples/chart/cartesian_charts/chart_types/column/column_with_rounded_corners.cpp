/*
 * Shows five cities as wide columns with rounded corners and no visible value axis. The tooltip is
 * made once in initState and kept by the state, while the chart description and its series are
 * built anew on each build. The look comes from the gallery defaults first, and the sample then
 * overrides single settings on top of it.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ColumnRoundedState : public CartesianSampleState {
public:
    void initState() override
    {
        // The pattern names the point's category and its value, and the unit after them is plain
        // text.
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip(QStringLiteral("point.x : point.y sq.km"));
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildRoundedColumnChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildRoundedColumnChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // White category labels inside the plot, standing on the columns' feet.
        chart.primaryXAxis.axisLineWidth = 0;
        chart.primaryXAxis.majorTickWidth = 0;
        chart.primaryXAxis.majorGridWidth = 0;
        chart.primaryXAxis.labelStyle.color = Qt::white;
        chart.primaryXAxis.labelPosition = charts::AxisLabelPosition::Inside;
        chart.primaryYAxis.minimum = 0;
        // The tallest column is 8683, so the fixed top of 9000 leaves a little room above it.
        chart.primaryYAxis.maximum = 9000;
        // Hiding the axis does not undo the range set above, and the values are still given by the
        // data labels.
        chart.primaryYAxis.isVisible = false;
        chart.series = _getRoundedColumnSeries();
        return chart;
    }
    static charts::SeriesList _getRoundedColumnSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        column->data = sample_data::categories({"New York", "Tokyo", "Chicago", "Atlanta", "Boston"},
                                               {8683, 6993, 5498, 5083, 4497});
        column->columnWidth = 0.9;
        column->borderRadius = 10;
        column->dataLabelSettings = look.cartesianDataLabels();
        // Has to follow the assignment of the whole settings object, which would otherwise
        // overwrite the alignment.
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top;
        return {column};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> ColumnRounded::createState() const
{
    return std::make_unique<_ColumnRoundedState>();
}
