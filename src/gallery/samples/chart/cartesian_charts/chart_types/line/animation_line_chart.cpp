#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"

#include "charts/cartesian/line_series.h"

namespace {

class _AnimationLineDefaultState : public AnimatedCartesianState {
public:
    _AnimationLineDefaultState() : AnimatedCartesianState({0, 10, 5, 90}) {}

protected:
    charts::CartesianChartDescription describe(const charts::SeriesData &data) const override
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 100;
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data = data;
        line->markerSettings.isVisible = true;
        d.series = {line};
        return d;
    }
};

} // namespace

std::unique_ptr<ViewState> AnimationLineDefault::createState() const
{
    return std::make_unique<_AnimationLineDefaultState>();
}
