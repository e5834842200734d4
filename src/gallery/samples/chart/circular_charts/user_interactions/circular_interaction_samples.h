#pragma once

#include "gallery/model/sample_view.h"

// The samples of taps on a pie: selecting slices and a tooltip of its own timing.

// "circular_selection": a tap selects a slice and dims the others to half
// opacity; a tap on the selected slice clears the selection.
class CircularSelection : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "circular_dynamic_selection": the same selection on a pie of seven countries
// without labels.
class DynamicCircularSelection : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_tooltip_position": slices of growing radius with a tooltip shown for 2 s.
class PieTooltipPosition : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
