/*
 * Shows seven countries as rounded bars, some of which reach below zero. The tooltip is made once
 * in initState and kept, while build describes the chart and its series anew and passes both to
 * showChart. The gallery defaults supply the starting look, and the code here changes only the
 * value range, axis line, ticks, corners and data.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BarRoundedState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildRoundedBarChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildRoundedBarChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The range is symmetric, so positive and negative bars get equal room. The data runs from
        // -1.74 to 1.82 and stays inside it.
        chart.primaryYAxis.minimum = -2;
        chart.primaryYAxis.maximum = 2;
        chart.primaryYAxis.axisLineWidth = 1;
        chart.primaryYAxis.majorTickSize = 0;
        chart.series = _getRoundedBarSeries();
        return chart;
    }
    static charts::SeriesList _getRoundedBarSeries()
    {
        auto bar = ChartSampleDefaults::gallery().cartesianSeries<charts::BarSeries>();
        // Names and values are parallel lists: the second name, Moldova, goes with -1.05. Add or
        // remove entries in both.
        bar->data = sample_data::categories(
            {"Iceland", "Moldova", "Malaysia", "American Samoa", "Singapore", "Puerto Rico", "Algeria"},
            {1.13, -1.05, 1.37, -1.3, 1.82, -1.74, 1.7});
        bar->borderRadius = 10;
        return {bar};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BarRounded::createState() const
{
    return std::make_unique<_BarRoundedState>();
}
