#pragma once

#include "gallery/model/sample_view.h"

// The doughnut samples: one doughnut series each.

// "default_doughnut_chart": the composition of ocean water; a tap pulls out
// the tapped slice and shows its tooltip.
class DoughnutDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "doughnut_with_center_elevation": a ring on a raised disc with "62%" in its centre.
class DoughnutElevation : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "doughnut_with_color_mapping": a ring whose point colours come from the
// gallery's seeded colour generator, new ones each time the sample is shown.
class DoughnutCustomization : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "doughnut_with_rounded_corners": six equal slices with rounded ends.
class DoughnutRounded : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "semi_doughnut_chart": a half ring from 270 to 90 degrees, centred 65 % down.
class SemiDoughnutChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "doughnut_with_gradient": one sweep gradient over the ring, starting at the top.
class DoughnutGradient : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
