#pragma once

#include "gallery/model/sample_view.h"

// The step line samples: level from each point to the next x, then up or down.

// "default_stepline_chart": two yearly step lines.
class StepLineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stepline_with_dashes": four dashed step lines.
class StepLineDashed : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_stepline_chart": transposed, dates up the side, with markers.
class StepLineVertical : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_stepline_chart": eleven random points ending level, new values every 2 seconds.
class AnimationStepLineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
