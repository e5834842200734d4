/*
 * Draws random points for an animated sample and rebuilds its chart around a one-shot timer that
 * each build arms again.
 */
#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"

charts::SeriesData RandomWholeValues::draw(std::mt19937 &random) const
{
    charts::SeriesData data;
    // Both ends of the distribution are inclusive: bound 100 gives 0 to 99, and the clamp makes a
    // bound of 0 yield only 0.
    std::uniform_int_distribution<int> below(0, std::max(0, bound - 1));
    for (int x = firstX; x <= lastX; ++x) {
        data.x.push_back(x);
        data.y.push_back(offset + below(random));
    }
    return data;
}

AnimatedValuesState::AnimatedValuesState(RandomWholeValues values)
    : _values(values), _driver([this] { setState([this] { _getChartData(); }); })
{
}

void AnimatedValuesState::_getChartData()
{
    _data = _values.draw();
    _driver.cancel();
}

QWidget *AnimatedValuesState::build()
{
    _getChartData();
    _driver.arm();
    return cartesian_sample::keepChart(_chart, describe(_data));
}

void AnimatedValuesState::dispose()
{
    _driver.cancel();
    _data = {};
    SampleViewState::dispose();
}
