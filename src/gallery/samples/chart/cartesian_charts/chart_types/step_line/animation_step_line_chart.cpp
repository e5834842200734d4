/*
 * Draws a step line over eleven random values, which the animated base class can have replaced,
 * cleared and described through the three overrides. The values live in _chartData, and
 * describeChart reads them afresh each time, giving a line without points when there are none.
 */
#include "charts/cartesian/step_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/step_line/step_line_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_random.h"

namespace {

// Each instance keeps its own points.
class _AnimationStepLineDefaultState : public AnimatedCartesianState {
protected:
    // Eleven points of 5 to 94 at x = 0 to 10; the last repeats the tenth's
    // value, so the line ends level.
    void _getChartData() override
    {
        _chartData.clear();
        for (int i = 0; i <= 10; ++i)
            _chartData.push_back(SampleRandom::nextInt(5, 95));
        // Writes index 10 directly, so the loop has to add eleven entries first.
        _chartData[10] = _chartData[9];
    }
    void clearData() override { _chartData.clear(); }
    charts::CartesianChartDescription describeChart() const override
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // The axis stays at 0 to 100 while the values change, so the scale does not jump between
        // updates.
        chart.primaryYAxis = look.fixedValueAxis(0, 100);
        auto line = look.cartesianSeries<charts::StepLineSeries>();
        // x is just the position in the list, 0 to 10 when it is full.
        std::vector<double> x;
        for (size_t i = 0; i < _chartData.size(); ++i)
            x.push_back(double(i));
        line->data = sample_data::numbers(x, _chartData);
        line->color = look.palette.first();
        line->width = 2;
        line->enableTooltip = false;
        chart.series = {line};
        return chart;
    }

private:
    std::vector<double> _chartData;
};

} // namespace

std::unique_ptr<ViewState> AnimationStepLineDefault::createState() const
{
    return std::make_unique<_AnimationStepLineDefaultState>();
}
