/*
 * Creates the state of the animated spline sample by handing AnimatedSeriesState the value ranges
 * and a callback that turns the markers on for the series it is given.
 */
#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"

#include "charts/cartesian/line_series.h"

std::unique_ptr<ViewState> AnimationSplineDefault::createState() const
{
    // x from 0 to 10, y from 15 to 84; markers shown.
    return std::make_unique<AnimatedSeriesState<charts::SplineSeries>>(
        RandomWholeValues{0, 10, 15, 70},
        [](charts::CartesianChartDescription &, charts::SplineSeries &spline) { spline.markerSettings.isVisible = true; });
}
