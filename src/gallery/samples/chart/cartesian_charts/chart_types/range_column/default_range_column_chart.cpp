/*
 * Draws one floating column per month from a low to a high temperature. The data is fixed and
 * written where the series is made, so the builders are static and the state keeps only its
 * tooltip. build puts the described chart and that tooltip together.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/range_column/range_column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _RangeColumnDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Made here and not in build, so that rebuilt charts share one tooltip.
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDefaultRangeColumnChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildDefaultRangeColumnChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryYAxis.interval = 5;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
        chart.series = _getDefaultRangeColumnSeries();
        return chart;
    }
    static charts::SeriesList _getDefaultRangeColumnSeries()
    {
        // The three lists match by position: Jan runs from 3 to 6 and June from 12 to 20. A new
        // month needs an entry in each.
        auto range = sampleRangeColumnSeries({}, {"Jan", "Feb", "Mar", "Apr", "May", "June"}, {3, 3, 4, 6, 9, 12},
                                             {6, 7, 10, 13, 17, 20});
        range->color = ChartSampleDefaults::gallery().palette.first();
        return {range};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> RangeColumnDefault::createState() const
{
    return std::make_unique<_RangeColumnDefaultState>();
}
