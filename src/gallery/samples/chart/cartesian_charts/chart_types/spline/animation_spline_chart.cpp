#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"

#include "charts/cartesian/line_series.h"

namespace {

class _AnimationSplineDefaultState : public AnimatedCartesianState {
public:
    _AnimationSplineDefaultState() : AnimatedCartesianState({0, 10, 15, 70}) {}

protected:
    charts::CartesianChartDescription describe(const charts::SeriesData &data) const override
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 100;
        auto spline = cartesian_sample::series<charts::SplineSeries>();
        spline->data = data;
        spline->markerSettings.isVisible = true;
        d.series = {spline};
        return d;
    }
};

} // namespace

std::unique_ptr<ViewState> AnimationSplineDefault::createState() const
{
    return std::make_unique<_AnimationSplineDefaultState>();
}
