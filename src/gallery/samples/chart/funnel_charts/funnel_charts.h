#pragma once

#include "gallery/model/sample_view.h"

// The funnel samples: one funnel series each, its points stacked from the
// widest segment at the top down to the neck.

// "default_funnel_chart": each segment labelled with its value inside it.
class FunnelDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "funnel_with_legend": a wrapping legend whose items hide and show segments,
// and the tooltip "point.x : point.y%".
class FunnelLegend : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "funnel_with_smart_labels": a narrower funnel whose labels stand outside on
// their segment's colour, moved apart where they would overlap.
class FunnelSmartLabels : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
