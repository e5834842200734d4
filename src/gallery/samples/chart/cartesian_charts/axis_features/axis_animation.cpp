/*
 * Shows a line whose points are replaced on each timer tick, on a chart with axis animation
 * switched on. Setup fills nine fixed points and then starts the timer. A tick swaps the points
 * inside setState, and a build turns whatever points are stored at that moment into a new chart
 * description. The x positions cycle through five windows, while the y values are random.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/sample_random.h"

namespace axis_animation {
namespace {

struct _AxisAnimationData {
    int x = 0;
    int y = 0;
};

class _AxisAnimationDefaultState : public FeatureSampleState {
public:
    void initState() override
    {
        _count = 0.0;
        _animation = true;
        _chartData = {{1, 70}, {2, 78}, {3, 65}, {4, 11}, {5, 24}, {6, 36}, {7, 38}, {8, 54}, {9, 57}};
        SampleViewState::initState();
        // Started once the data exists, so the first tick never meets an empty state.
        startTimer(2000, [this] { _getChartData(); });
    }
    QWidget *build() override { return showChart(_buildAxisAnimation()); }
    void dispose() override
    {
        FeatureSampleState::dispose();
        _chartData.clear();
    }

private:
    charts::CartesianChartDescription _buildAxisAnimation() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.enableAxisAnimation = _animation;
        chart.primaryXAxis = feature_sample::standardAxis();
        chart.primaryYAxis = feature_sample::standardAxis();
        chart.series = _getSeries();
        return chart;
    }
    charts::SeriesList _getSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->markerSettings.isVisible = true;
        line->sortingOrder = charts::SortingOrder::Ascending;
        // The mapper holds its own copy of the x values, so it stays valid after a tick clears
        // _chartData. Index i follows the same order as the data assigned below.
        line->sortValueMapper = [x = xValues()](int i) { return QVariant(x[size_t(i)]); };
        std::vector<double> y;
        for (const _AxisAnimationData &point : _chartData)
            y.push_back(point.y);
        line->data = cartesian_sample::numbers(xValues(), y);
        return {line};
    }
    std::vector<double> xValues() const
    {
        std::vector<double> x;
        for (const _AxisAnimationData &point : _chartData)
            x.push_back(point.x);
        return x;
    }
    // _count runs 0, 1, 2, 3, 4 and wraps to 0, so _getData receives 1 to 5 in turn. The old
    // points are cleared first because _getData only appends.
    void _getChartData()
    {
        setState([this] {
            _chartData.clear();
            if (_count >= 0.0 && _count <= 4.0)
                _getData(int(_count) + 1);
            _count += 1;
            if (_count == 5.0)
                _count = 0.0;
        });
    }
    // Adds seven points 2 apart in x: count 1 gives x = 4 to 16 and count 5 gives 12 to 24, so
    // each step moves the window right by 2.
    void _getData(int count)
    {
        for (int i = 1; i <= 7; ++i)
            _chartData.push_back({2 * (count + i), 10 + SampleRandom::nextInt(85)});
    }

    double _count = 0;
    bool _animation = false;
    std::vector<_AxisAnimationData> _chartData;
};

} // namespace
} // namespace axis_animation

std::unique_ptr<ViewState> AxisAnimationDefault::createState() const
{
    return std::make_unique<axis_animation::_AxisAnimationDefaultState>();
}
