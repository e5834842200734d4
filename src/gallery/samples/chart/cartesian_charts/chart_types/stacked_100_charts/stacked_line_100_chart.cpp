/*
 * Shows the family spending table as lines stacked to 100 percent. initState() loads the table,
 * and each build lets it produce the line series, which go with the axis settings to newChart. The
 * table has to be loaded before the first build.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_100_samples.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

namespace {

class _StackedLineChartState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = stacked_tables::familySpending();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildStackedLine100Chart(); }

private:
    charts::CartesianChart *_buildStackedLine100Chart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // Keeps the axis from being extended past the 100 that each stack reaches.
        d.primaryYAxis.rangePadding = charts::RangePadding::None;
        d.series = _getStackedLine100Series();
        // A new tooltip on every build.
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getStackedLine100Series() const
    {
        // Each line lies at the running total of the shares. Values of 10, 30 and 40 add up to 80,
        // giving shares of 12.5, 37.5 and 50 and lines at 12.5, 50 and 100.
        return _chartData.series<charts::LineSeries>(charts::StackingMode::Stacked100, [](charts::LineSeries &line) {
            line.markerSettings.isVisible = true;
        });
    }

    StackTable _chartData;
};

} // namespace

std::unique_ptr<ViewState> StackedLine100Chart::createState() const
{
    return std::make_unique<_StackedLineChartState>();
}
