/*
 * Shows six people's values as bars, with a track behind them and a data label on each. The
 * tooltip is created in initState and reused, while build puts together a new chart and series
 * every time. Both the axis and the series start from gallery defaults and are adjusted
 * afterwards.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BarTrackerState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildTrackerBarChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildTrackerBarChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // This assignment replaces the whole axis, so the range has to be set after it; set
        // earlier, it would be lost.
        chart.primaryYAxis = ChartSampleDefaults::gallery().lineValueAxis();
        chart.primaryYAxis.minimum = 0;
        // The largest value is 7.5, so even the longest bar ends short of the axis maximum.
        chart.primaryYAxis.maximum = 8;
        chart.series = _getTrackerBarSeries();
        return chart;
    }
    static charts::SeriesList _getTrackerBarSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto bar = look.cartesianSeries<charts::BarSeries>();
        bar->data = sample_data::categories({"Mike", "Chris", "Helen", "Tom", "Mark", "Williams"},
                                            {7.5, 7, 6, 5, 7, 7});
        ChartSampleDefaults::gallery().showTrack(*bar);
        // The shared label settings are assigned as a whole first; the alignment below then
        // overrides just one of their fields.
        bar->dataLabelSettings = look.cartesianDataLabels();
        bar->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top;
        return {bar};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BarTracker::createState() const
{
    return std::make_unique<_BarTrackerState>();
}
