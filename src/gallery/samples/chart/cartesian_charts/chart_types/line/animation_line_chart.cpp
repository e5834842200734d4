/*
 * Gives AnimatedSeriesState a range for random whole values and a callback that turns on the
 * line's markers and leaves the chart description as it is.
 */
#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"

#include "charts/cartesian/line_series.h"

std::unique_ptr<ViewState> AnimationLineDefault::createState() const
{
    // x from 0 to 10, y from 5 to 94; markers shown.
    return std::make_unique<AnimatedSeriesState<charts::LineSeries>>(
        RandomWholeValues{0, 10, 5, 90},
        [](charts::CartesianChartDescription &, charts::LineSeries &line) { line.markerSettings.isVisible = true; });
}
