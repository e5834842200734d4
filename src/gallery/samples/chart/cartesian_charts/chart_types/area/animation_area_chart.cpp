/*
 * Builds the state of the animated area sample from a range of random values and a callback that
 * shapes the axis and the series.
 */
#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"

#include "charts/cartesian/area_series.h"

std::unique_ptr<ViewState> AnimationAreaDefault::createState() const
{
    // x from 1 to 8 every 1, y from 10 to 94.
    return std::make_unique<AnimatedSeriesState<charts::AreaSeries>>(
        RandomWholeValues{1, 8, 10, 85}, [](charts::CartesianChartDescription &d, charts::AreaSeries &area) {
            d.primaryXAxis.interval = 1;
            // Fill and border share one colour; the fill's alpha 0x99 is 153 of 255, or 60
            // percent.
            cartesian_sample::fillAndBorder(area, 0x994B87B9, 0xFF4B87B9, 2);
        });
}
