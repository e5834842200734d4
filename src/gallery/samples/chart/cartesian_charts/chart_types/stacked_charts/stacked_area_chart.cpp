/*
 * Shows fruit figures by year as areas stacked on one another by their plain values. initState()
 * loads the table and makes one tooltip; every build asks the table for its area series and hands
 * them to newChart with that same tooltip. It has to run before build(), which reads both.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_samples.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

namespace {

class _StackedAreaChartState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = stacked_tables::fruitYears(15);
        _behavior = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildStackedAreaChart(); }

private:
    charts::CartesianChart *_buildStackedAreaChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        // The interval unit and the date format go together: steps of whole years, labelled with
        // the year alone.
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryYAxis.labelFormat = QStringLiteral("{value}B");
        d.series = _getStackedAreaSeries();
        return cartesian_sample::newChart(std::move(d), {_behavior});
    }

    charts::SeriesList _getStackedAreaSeries() const
    {
        // Stacked adds values without scaling: 3 with 5 on top reaches 8, so the height of the
        // whole shows the sum.
        return _chartData.series<charts::AreaSeries>(charts::StackingMode::Stacked, [](charts::AreaSeries &area) {
            area.animationDuration = 2500;
        });
    }

    StackTable _chartData;
    std::shared_ptr<charts::ChartBehavior> _behavior;
};

} // namespace

std::unique_ptr<ViewState> StackedAreaChart::createState() const
{
    return std::make_unique<_StackedAreaChartState>();
}
