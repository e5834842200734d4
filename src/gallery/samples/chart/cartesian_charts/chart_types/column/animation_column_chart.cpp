/*
 * Provides random values and a chart description for an animated column chart; when they are asked
 * for is up to the base class. _getChartData and clearData change the stored values, and
 * describeChart only reads them.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_random.h"

namespace {

class _AnimationColumnDefaultState : public AnimatedCartesianState {
protected:
    // Seven columns of 0 to 99.
    void _getChartData() override
    {
        // Old values go first, so the chart stays at seven columns however often this runs.
        _chartData.clear();
        for (int i = 1; i <= 7; ++i)
            _chartData.push_back(SampleRandom::nextInt(100));
    }
    void clearData() override { _chartData.clear(); }
    charts::CartesianChartDescription describeChart() const override
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        // The fixed range holds the axis steady between updates, so a change in column height
        // reflects a change in value alone.
        chart.primaryYAxis = look.fixedValueAxis(0, 100);
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        column->data = sample_data::counted(_chartData);
        column->enableTooltip = false;
        chart.series = {column};
        return chart;
    }

private:
    std::vector<double> _chartData;
};

} // namespace

std::unique_ptr<ViewState> AnimationColumnDefault::createState() const
{
    return std::make_unique<_AnimationColumnDefaultState>();
}
