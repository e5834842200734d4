/*
 * Shows four products' quarterly sales as one stack of columns per quarter. initState loads the
 * table and makes the tooltip, and build then turns both into a chart, so initState has to run
 * first. The table itself makes the series, one per product.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_samples.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

namespace {

class _StackedColumnChartState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = stacked_tables::productQuarters();
        _behavior = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildStackedColumnChart(); }

private:
    charts::CartesianChart *_buildStackedColumnChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // The tallest stack is Q2 with 80 + 75 + 70 + 60 = 285, so 300 holds every column; larger
        // figures in the table need a higher maximum.
        d.primaryYAxis.maximum = 300;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}K");
        d.series = _getStackedColumnSeries();
        return cartesian_sample::newChart(std::move(d), {_behavior});
    }

    charts::SeriesList _getStackedColumnSeries() const
    {
        return _chartData.series<charts::ColumnSeries>(charts::StackingMode::Stacked, cartesian_sample::squareColumns);
    }

    StackTable _chartData;
    std::shared_ptr<charts::ChartBehavior> _behavior;
};

} // namespace

std::unique_ptr<ViewState> StackedColumnChart::createState() const
{
    return std::make_unique<_StackedColumnChartState>();
}
