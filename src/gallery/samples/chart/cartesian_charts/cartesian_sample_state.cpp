#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"

#include "gallery/samples/chart/chart_sample_defaults.h"

charts::CartesianChart *CartesianSampleState::showChart(charts::CartesianChartDescription description,
                                                        std::shared_ptr<charts::TooltipBehavior> tooltip)
{
    if (!_chart) {
        _chart = ChartSampleDefaults::gallery().newChart<charts::CartesianChart>();
        if (tooltip)
            _chart->addBehavior(std::move(tooltip));
    }
    _chart->setDescription(std::move(description));
    return _chart;
}

AnimatedCartesianState::AnimatedCartesianState() : _driver([this] { setState(); }) {}

QWidget *AnimatedCartesianState::build()
{
    _getChartData();
    _driver.arm();
    return showChart(describeChart());
}

void AnimatedCartesianState::dispose()
{
    _driver.cancel();
    clearData();
    SampleViewState::dispose();
}
