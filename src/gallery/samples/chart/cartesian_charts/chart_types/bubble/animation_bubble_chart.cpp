/*
 * Supplies the data and the chart description for an animated bubble chart, leaving the timing to
 * its base class. _getChartData draws new random values, clearData empties them, and describeChart
 * turns whatever is held at that moment into a chart. The two vectors run in parallel, so they are
 * filled and cleared together.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_random.h"

namespace {

class _AnimationBubbleDefaultState : public AnimatedCartesianState {
protected:
    // Seven bubbles: y from 15 to 89, size below 0.9.
    void _getChartData() override
    {
        // Without clearing, a second call would append to the old values and leave fourteen
        // bubbles instead of seven.
        _y.clear();
        _size.clear();
        for (int i = 1; i <= 7; ++i) {
            _y.push_back(SampleRandom::nextInt(15, 90));
            _size.push_back(SampleRandom::nextDouble(0, 1) * 0.9);
        }
    }
    void clearData() override
    {
        _y.clear();
        _size.clear();
    }
    charts::CartesianChartDescription describeChart() const override
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        // A fixed range keeps the scale still while the values change; the highest possible y, 89,
        // fits below 100.
        chart.primaryYAxis = look.fixedValueAxis(0, 100);
        auto bubble = sampleBubbleSeries();
        bubble->opacity = 1;
        bubble->data = sample_data::counted(_y);
        // Sizes go in after data is assigned, since that assignment replaces the whole data
        // object.
        bubble->data.sizes = _size;
        bubble->enableTooltip = false;
        chart.series = {bubble};
        return chart;
    }

private:
    std::vector<double> _y;
    std::vector<double> _size;
};

} // namespace

std::unique_ptr<ViewState> AnimationBubbleDefault::createState() const
{
    return std::make_unique<_AnimationBubbleDefaultState>();
}
