/*
 * Supplies the data and the look of an animated scatter chart with one unnamed series. The
 * overrides share one list: it is refilled or emptied by two of them, and describeChart draws its
 * current content.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/scatter/scatter_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_random.h"

namespace {

class _AnimationScatterDefaultState : public AnimatedCartesianState {
protected:
    // Ten points of 5 to 94.
    void _getChartData() override
    {
        // Without this a further call would add ten more points to the old ones.
        _chartData.clear();
        for (int i = 1; i <= 10; ++i)
            _chartData.push_back(SampleRandom::nextInt(5, 95));
    }
    void clearData() override { _chartData.clear(); }
    charts::CartesianChartDescription describeChart() const override
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        // Fixed so that the scale does not jump when the values change; it covers all values that
        // can be drawn.
        chart.primaryYAxis = look.fixedValueAxis(0, 100);
        auto scatter = sampleScatterSeries();
        scatter->data = sample_data::counted(_chartData);
        scatter->enableTooltip = false;
        chart.series = {scatter};
        return chart;
    }

private:
    std::vector<double> _chartData;
};

} // namespace

std::unique_ptr<ViewState> AnimationScatterDefault::createState() const
{
    return std::make_unique<_AnimationScatterDefaultState>();
}
