/*
 * Ties a live chart to data that changes under a timer. The first build of a mounted state stores
 * the controller of series 0, and tellController then passes changed indexes to it. A timer's tick
 * goes through runAction; it may in turn call changeForNextFrame, which leaves the redraw to a
 * second timer. cancelTimer stops both timers.
 */
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"

charts::CartesianChart *LiveSampleState::showLiveChart(charts::CartesianChartDescription description,
                                                       std::shared_ptr<charts::ChartBehavior> behavior)
{
    charts::CartesianChart *shown = showChart(std::move(description), std::move(behavior));
    shown->setAnimateDataChanges(animateDataChanges);
    if (!chartSeriesController && mounted())
        chartSeriesController = shown->seriesController(0);
    return shown;
}

void LiveSampleState::tellController(const std::vector<charts::ChartPoint> &points,
                                     const std::vector<int> &added, const std::vector<int> &removed,
                                     const std::vector<int> &updated) const
{
    if (chartSeriesController)
        chartSeriesController->updateDataSource(points, added, removed, updated);
}

void LiveSampleState::makeTimer(int intervalMs, std::function<void()> tick)
{
    timer = std::make_unique<SampleTimer>(intervalMs, [this, tick = std::move(tick)] { runAction(tick); });
}

void LiveSampleState::cancelTimer()
{
    if (timer)
        timer->cancel();
    if (_frame)
        _frame->cancel();
}

void LiveSampleState::changeForNextFrame(const std::function<void()> &change)
{
    if (!runAction(change))
        return;
    if (!_frame)
        _frame = std::make_unique<SampleTimer>(
            kFrameMs, [this] { setState(); }, true);
    // A frame already waiting is left running, so with 5 ms ticks about three changes share one 16
    // ms frame.
    if (!_frame->isActive())
        _frame->start();
}
