#pragma once

#include "gallery/model/sample_view.h"

// The live data samples: data that changes by itself on a timer, and data the user
// adds, removes or replaces with buttons.

// "real_time_line_chart": a line of the 19 newest random values, one more every 100 ms.
class LiveLineChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "real_time_spline_chart": two sine waves half a turn apart, sliding one degree every 5 ms.
class LiveUpdate : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_live_chart": an upright trace that grows every 10 ms for 350 ticks.
class VerticalLineLiveUpdate : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "add_remove_points": buttons add a random point to a line or remove its last one.
class AddDataPoints : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "add_remove_series": buttons add a random line of seven points or remove the last line.
class AddSeries : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "update_data_source": a button replaces five labelled columns with new random values.
class UpdateDataSource : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
