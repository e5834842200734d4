/*
 * Shows a sliding window of 19 points that a 100 ms timer moves along. initState seeds the points
 * and starts the timer; each tick appends a random value, drops the oldest and names both indexes
 * to the controller taken at the first build, so the chart changes without a rebuild. dispose
 * stops the timer before it drops the points and the controller that a tick uses.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"
#include "gallery/samples/sample_random.h"

namespace real_time_line_chart {

class _LiveLineChartState : public LiveSampleState {
public:
    void initState() override
    {
        // The next x: the seeds below use 0 to 18, so the first tick adds x 19.
        count = 19;
        const int y[] = {42, 47, 33, 49, 54, 41, 58, 51, 98, 41, 53, 72, 86, 52, 94, 92, 86, 72, 94};
        for (int x = 0; x < 19; ++x)
            chartData.push_back({QVariant(x), double(y[x])});
        SampleViewState::initState();
        makeTimer(100, [this] { _updateDataSource(); });
        timer->start();
    }
    QWidget *build() override { return showLiveChart(_buildLiveLineChart()); }
    void dispose() override
    {
        cancelTimer();
        chartData.clear();
        chartSeriesController.reset();
        SampleViewState::dispose();
    }

private:
    // One new point at the end; the oldest leaves, so 19 show, sliding.
    void _updateDataSource()
    {
        chartData.push_back({QVariant(count), double(10 + SampleRandom::nextInt(90))});
        // The window is 19 points, so one append makes 20 and the first goes. The new point is
        // then at index 18 of the shortened vector, while the removed index 0 refers to the vector
        // as it was before.
        if (chartData.size() == 20) {
            chartData.erase(chartData.begin());
            tellController(chartData, {int(chartData.size()) - 1}, {0});
        } else {
            tellController(chartData, {int(chartData.size()) - 1});
        }
        count = count + 1;
    }
    charts::CartesianChartDescription _buildLiveLineChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data.setPoints(chartData);
        line->color = QColor::fromRgba(0xFFC06C84);
        line->width = 2;
        line->animationDuration = 0;
        chart.series = {line};
        return chart;
    }

    std::vector<charts::ChartPoint> chartData;
    int count = 0;
};

} // namespace real_time_line_chart

std::unique_ptr<ViewState> LiveLineChart::createState() const
{
    return std::make_unique<real_time_line_chart::_LiveLineChartState>();
}
