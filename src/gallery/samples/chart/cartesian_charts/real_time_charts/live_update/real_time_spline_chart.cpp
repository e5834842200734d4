#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"

#include <cmath>

namespace real_time_spline_chart {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Slides the waves on every 5 ms tick and rebuilds the whole chart at the next
// frame, so the chart is laid out and drawn at most once a frame however fast the
// data changes; the entrance runs once and each new description then shows at once,
// so the waves never wait for an animation.
class _LiveUpdateState : public LiveSampleState {
public:
    void initState() override
    {
        chartData1.clear();
        chartData2.clear();
        SampleViewState::initState();
        angle1 = 0;
        angle2 = 180;
        _updateLiveData();
        makeTimer(5, [this] { _updateData(); });
        timer->start();
    }
    QWidget *build() override
    {
        charts::CartesianChart *shown = showChart(_buildLiveUpdateChart());
        shown->setAnimateDataChanges(false);
        return shown;
    }
    void dispose() override
    {
        cancelTimer();
        SampleViewState::dispose();
    }

private:
    static charts::ChartPoint _wavePoint(int x, int degrees)
    {
        return {QVariant(x), std::sin(degrees * kRadiansPerDegree)};
    }
    void _updateLiveData()
    {
        for (int i = 0; i < 180; ++i)
            chartData1.push_back(_wavePoint(i, angle1++));
        for (int i = 0; i < 180; ++i)
            chartData2.push_back(_wavePoint(i, angle2++));
        angle1 = int(chartData1.size());
    }
    void _updateData()
    {
        if (!mounted())
            return;
        changeForNextFrame([this] {
            chartData1.erase(chartData1.begin());
            chartData1.push_back(_wavePoint(angle1, angle1));
            chartData2.erase(chartData2.begin());
            chartData2.push_back(_wavePoint(angle1, angle2));
            ++angle1;
            ++angle2;
        });
    }
    charts::CartesianChartDescription _buildLiveUpdateChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.series = _getLiveUpdateSeries();
        return chart;
    }
    charts::SeriesList _getLiveUpdateSeries() const
    {
        charts::SeriesList list;
        for (const auto *data : {&chartData1, &chartData2}) {
            auto spline = cartesian_sample::series<charts::SplineSeries>();
            spline->data.setPoints(*data);
            spline->width = 2;
            list.push_back(spline);
        }
        return list;
    }

    std::vector<charts::ChartPoint> chartData1;
    std::vector<charts::ChartPoint> chartData2;
    int angle1 = 0;
    int angle2 = 180;
};

} // namespace real_time_spline_chart

std::unique_ptr<ViewState> LiveUpdate::createState() const
{
    return std::make_unique<real_time_spline_chart::_LiveUpdateState>();
}
