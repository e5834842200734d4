#pragma once

#include "gallery/model/sample_view.h"

// The trackball samples.

// "chart_with_trackball": the chart's own trackball tooltips on three lines over dates.
class DefaultTrackball : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_with_trackball_template": trackball boxes drawn by the sample on four
// stacked lines.
class TrackballTemplate : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
