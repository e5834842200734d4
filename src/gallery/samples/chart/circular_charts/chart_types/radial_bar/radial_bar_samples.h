#pragma once

#include "gallery/model/sample_view.h"

// The radial bar samples: one radial bar series each, every bar on a grey
// track of its own with rounded ends.

// "customized_radialbar_chart": a legend whose items are small radial bar
// charts with a tinted icon, and a person in the centre.
class RadialBarCustomized : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_radialbar_chart": four bars against a maximum of 15.
class RadialBarDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "radialbar_with_legend": activity rings with a legend whose items hide bars.
class RadialBarAngle : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "radialbar_with_gradient": the bars painted with one red-to-green sweep.
class RadialBarGradient : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "overfilled_radialbar": bars that run past their full turn.
class OverfilledRadialBar : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
