#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"

#include "charts/cartesian/area_series.h"

namespace {

class _AnimationAreaDefaultState : public AnimatedCartesianState {
public:
    _AnimationAreaDefaultState() : AnimatedCartesianState({1, 8, 10, 85}) {}

protected:
    charts::CartesianChartDescription describe(const charts::SeriesData &data) const override
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryXAxis.interval = 1;
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 100;
        auto area = cartesian_sample::series<charts::AreaSeries>();
        area->data = data;
        area->color = QColor::fromRgba(0x994B87B9);
        area->borderColor = QColor::fromRgba(0xFF4B87B9);
        area->borderWidth = 2;
        area->opacity = 1;
        d.series = {area};
        return d;
    }
};

} // namespace

std::unique_ptr<ViewState> AnimationAreaDefault::createState() const
{
    return std::make_unique<_AnimationAreaDefaultState>();
}
