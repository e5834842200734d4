#pragma once

#include "gallery/model/sample_view.h"

// The samples of a circular chart's legend, whose items are the points.

// "chart_with_legend": a doughnut with a wrapping legend of nine items; a tap
// on an item hides or shows its segment.
class LegendDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "legend_with_various_options": a pie whose state holds the legend options
// (position, overflow, toggling, not floating).
class LegendOptions : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "circular_floating_legend": a pie with every slice pulled out and the text
// "Floating" in its centre; no legend.
class CircularFloatingLegend : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
