#pragma once

#include "charts/cartesian/series_controller.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/sample_timer.h"

#include <memory>
#include <vector>

// The state of a sample whose data changes while it is shown: the chart hands over
// the controller of its first series on the first build, and the state names to it
// the indexes it changed instead of rebuilding. Its timer, if any, is started as the
// last step of initState and cancelled in dispose.
class LiveSampleState : public CartesianSampleState {
protected:
    // The state's chart; on the first build its first series' controller is taken.
    charts::CartesianChart *showLiveChart(charts::CartesianChartDescription description,
                                          std::shared_ptr<charts::ChartBehavior> behavior = {});
    // Tells the controller, once handed over, which indexes of points changed.
    void tellController(const std::vector<charts::ChartPoint> &points, const std::vector<int> &added,
                        const std::vector<int> &removed = {}, const std::vector<int> &updated = {}) const;
    // A periodic timer whose tick runs at the view's boundary; not started.
    void makeTimer(int intervalMs, std::function<void()> tick);
    // Cancels the periodic timer and a pending frame.
    void cancelTimer();
    // Runs change now and rebuilds once at the next frame: a timer faster than the
    // display changes the data on every tick, but the chart is laid out and drawn at
    // most once a frame.
    void changeForNextFrame(const std::function<void()> &change);

    // About 60 frames a second.
    static constexpr int kFrameMs = 16;

    // Off: new data shows at once (the entrance still runs on first show), so that a
    // rebuild on every tick never leaves the chart mid-animation.
    bool animateDataChanges = false;
    std::shared_ptr<charts::SeriesController> chartSeriesController;
    std::unique_ptr<SampleTimer> timer;

private:
    std::unique_ptr<SampleTimer> _frame;
};
