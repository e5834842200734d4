#pragma once

#include "gallery/model/sample_view.h"

// The zooming and panning samples: a drag pans a zoomed chart in each.

// "pinch_zooming": an area chart zoomed along its time axis by the wheel (pinch).
class DefaultPanning : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "selection_zooming": a scatter chart zoomed by drawing a rectangle after a long press.
class DefaultZooming : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "zooming_with_custom_buttons": a line chart zoomed by the wheel, double taps and rectangles.
class ButtonZooming : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
