/*
 * Supplies the data and the look of an animated bar chart, while the base class decides when to
 * redraw. At each build the base calls _getChartData first and describeChart after it, so the
 * description reads the values just drawn.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_random.h"

namespace {

class _AnimationBarDefaultState : public AnimatedCartesianState {
protected:
    // Seven bars of 10 to 94.
    void _getChartData() override
    {
        // Runs at every build; without it each redraw would add seven more bars.
        _chartData.clear();
        for (int i = 1; i <= 7; ++i)
            _chartData.push_back(10 + SampleRandom::nextInt(85));
    }
    void clearData() override { _chartData.clear(); }
    charts::CartesianChartDescription describeChart() const override
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Replaces the whole axis, so the limits have to be set after it.
        chart.primaryYAxis = ChartSampleDefaults::gallery().lineValueAxis(5);
        // Fixed limits keep the scale still between draws, so only the bars move.
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 100;
        auto bar = ChartSampleDefaults::gallery().cartesianSeries<charts::BarSeries>();
        bar->data = sample_data::counted(_chartData);
        bar->enableTooltip = false;
        chart.series = {bar};
        return chart;
    }

private:
    std::vector<double> _chartData;
};

} // namespace

std::unique_ptr<ViewState> AnimationBarDefault::createState() const
{
    return std::make_unique<_AnimationBarDefaultState>();
}
