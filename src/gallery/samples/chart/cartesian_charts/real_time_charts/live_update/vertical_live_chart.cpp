/*
 * Grows a transposed line by one random point every 10 ms until its timer stops itself. Each tick
 * runs _updateData, which lets _getChartData count the tick and append a point, then compares
 * sizes to decide whether the controller has anything to hear. The tick count also picks the range
 * of the random values, so the trace changes its swing as it grows.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"
#include "gallery/samples/sample_random.h"

namespace vertical_live_chart {

class _LiveUpdateState : public LiveSampleState {
public:
    void initState() override
    {
        count = 0;
        // The seed at x 0 makes the first ticked point x 1.
        chartData = {{QVariant(0), 0.0}};
        SampleViewState::initState();
        makeTimer(10, [this] { _updateData(); });
        timer->start();
    }
    QWidget *build() override { return showLiveChart(_buildVerticalLineUpdateChart()); }
    void dispose() override
    {
        count = 0;
        chartData.clear();
        cancelTimer();
        chartSeriesController.reset();
        SampleViewState::dispose();
    }

private:
    // The chart hears of a point only when one was appended: the tick that stops the
    // timer adds nothing and names nothing.
    void _updateData()
    {
        const size_t before = chartData.size();
        _getChartData();
        if (chartData.size() > before)
            tellController(chartData, {int(chartData.size()) - 1});
    }
    void _getChartData()
    {
        ++count;
        // 350 ticks add a point each, which with the seed makes 351; tick 351 then ends the run.
        // The timer is cancelled from inside its own tick but not destroyed there.
        if (count > 350 || chartData.size() > 350) {
            cancelTimer();
            return;
        }
        // The trace swings wider after the first 49 ticks, then settles to 0.
        int min = -3, max = 3;
        // Tested from the highest threshold down, so the first match wins: tick 260 is not above
        // 300 but is above 250 and gets -2 and 1. Ticks 1 to 49 match nothing and keep -3 and 3.
        if (count > 300)
            min = 0, max = 1;
        else if (count > 250)
            min = -2, max = 1;
        else if (count > 180)
            min = -3, max = 2;
        else if (count > 100)
            min = -7, max = 6;
        else if (count >= 50)
            min = -9, max = 9;
        chartData.push_back(
            {QVariant(int(chartData.size())), double(min + SampleRandom::nextInt(max - min))});
    }
    charts::CartesianChartDescription _buildVerticalLineUpdateChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.isTransposed = true;
        chart.primaryXAxis.title.clear();
        chart.primaryXAxis.axisLineWidth = 1;
        chart.primaryXAxis.majorTickSize = 5;
        chart.primaryXAxis.majorTickWidth = 1;
        chart.primaryXAxis.majorGridWidth = 0.7;
        chart.primaryXAxis.majorGridColor = Qt::transparent;
        chart.primaryYAxis.title.clear();
        // Fixed limits keep the scale still while points arrive, with room around the widest
        // setting of -9 to 9.
        chart.primaryYAxis.minimum = -15;
        chart.primaryYAxis.maximum = 15;
        chart.primaryYAxis.axisLineWidth = 1;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 1;
        chart.primaryYAxis.majorGridWidth = 0.7;
        chart.series = _getVerticalLineSeries();
        return chart;
    }
    charts::SeriesList _getVerticalLineSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data.setPoints(chartData);
        line->width = 2;
        line->animationDuration = 0;
        return {line};
    }

    int count = 0;
    std::vector<charts::ChartPoint> chartData;
};

} // namespace vertical_live_chart

std::unique_ptr<ViewState> VerticalLineLiveUpdate::createState() const
{
    return std::make_unique<vertical_live_chart::_LiveUpdateState>();
}
