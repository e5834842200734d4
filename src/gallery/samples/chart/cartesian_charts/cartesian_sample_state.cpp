/*
 * Each build hands a new description to one kept chart, which is created on the first call. The
 * animated state draws data, arms its driver and shows the result; the driver's callback asks for
 * the next build, until dispose cancels it.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"

#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QVBoxLayout>

charts::CartesianChart *CartesianSampleState::showChart(charts::CartesianChartDescription description,
                                                        std::shared_ptr<charts::ChartBehavior> behavior)
{
    if (!_chart) {
        _chart = ChartSampleDefaults::gallery().newChart<charts::CartesianChart>();
        // Attached only at creation: a behavior passed on a later call is dropped, so rebuilds do
        // not stack tooltips.
        if (behavior)
            _chart->addBehavior(std::move(behavior));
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
    // Stopped first, so no tick asks for a rebuild once the data is gone.
    _driver.cancel();
    clearData();
    SampleViewState::dispose();
}

QWidget *CartesianSampleState::insetBelow(QWidget *content, int inset)
{
    if (!_frame) {
        _frame = new QWidget;
        auto *layout = new QVBoxLayout(_frame);
        layout->setContentsMargins(0, 0, 0, inset);
    }
    if (content && content->parentWidget() != _frame)
        _frame->layout()->addWidget(content);
    return _frame;
}
