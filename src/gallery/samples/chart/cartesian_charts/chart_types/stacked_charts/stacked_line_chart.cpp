/*
 * Draws a family's spending per category as four stacked lines with markers. initState fills the
 * table and sets up the trackball, which build passes to the chart along with the series the table
 * makes. build relies on both, so initState comes first.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_samples.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

namespace {

class _StackedLineChartState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = stacked_tables::familySpending();
        // A tap shows the line at the nearest x and a floating tooltip per series.
        auto trackball = cartesian_sample::makeTrackball();
        // Set while the pointer still has the trackball's own type; _behavior holds it as a plain
        // ChartBehavior.
        trackball->tooltipDisplayMode = charts::TrackballDisplayMode::FloatAllPoints;
        _behavior = trackball;
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildStackedLineChart(); }

private:
    charts::CartesianChart *_buildStackedLineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // The sums per category peak at Food, 55 + 40 + 45 + 48 = 188, which fits under 200.
        d.primaryYAxis.maximum = 200;
        d.primaryYAxis.labelFormat = QStringLiteral("${value}");
        d.series = _getStackedLineSeries();
        return cartesian_sample::newChart(std::move(d), {_behavior});
    }

    charts::SeriesList _getStackedLineSeries() const
    {
        return _chartData.series<charts::LineSeries>(charts::StackingMode::Stacked, [](charts::LineSeries &line) {
            line.markerSettings.isVisible = true;
        });
    }

    StackTable _chartData;
    std::shared_ptr<charts::ChartBehavior> _behavior;
};

} // namespace

std::unique_ptr<ViewState> StackedLineChart::createState() const
{
    return std::make_unique<_StackedLineChartState>();
}
