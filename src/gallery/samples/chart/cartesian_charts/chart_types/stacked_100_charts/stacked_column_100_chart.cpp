/*
 * Shows quarterly product figures as columns stacked to 100 percent. initState() loads the table
 * and makes one tooltip; each build lets the table produce its column series and passes them with
 * that same tooltip to newChart. Both fields must be set before the first build.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_100_samples.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

namespace {

class _StackedColumn100ChartState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = stacked_tables::productQuarters();
        _behavior = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildStackedColumn100Chart(); }

private:
    charts::CartesianChart *_buildStackedColumn100Chart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // The stacks end at exactly 100, so padding would only add empty space beyond them.
        d.primaryYAxis.rangePadding = charts::RangePadding::None;
        d.series = _getStackedColumnSeries();
        return cartesian_sample::newChart(std::move(d), {_behavior});
    }

    charts::SeriesList _getStackedColumnSeries() const
    {
        // Stacked100 turns values into shares: 50, 60 and 90 add up to 200 and become 25, 30 and
        // 45 percent. The callback holds the look common to the columns.
        return _chartData.series<charts::ColumnSeries>(charts::StackingMode::Stacked100, [](charts::ColumnSeries &column) {
            cartesian_sample::squareColumns(column);
            column.dataLabelSettings.isVisible = true;
        });
    }

    StackTable _chartData;
    // Kept as the base type, which is all that build() needs to pass it on.
    std::shared_ptr<charts::ChartBehavior> _behavior;
};

} // namespace

std::unique_ptr<ViewState> StackedColumn100Chart::createState() const
{
    return std::make_unique<_StackedColumn100ChartState>();
}
