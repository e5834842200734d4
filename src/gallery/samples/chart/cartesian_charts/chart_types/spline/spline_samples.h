#pragma once

#include "gallery/model/sample_view.h"

// The spline samples: natural splines (tension 0.5) of width 2 on one x and
// one y axis.

// "default_spline_chart": monthly highs and lows with markers.
class SplineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "spline_with_dashes": three splines dashed 12, 3, 3, 3.
class SplineDashed : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "spline_types": quarterly rates from 2011 to 2016.
class SplineTypes : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_spline_chart": the months down the side, temperatures along.
class SplineVertical : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "customized_spline_chart": four solid teal stretches then four dashed pink
// ones, labelled "Original data" and "Imaginary data".
class SplineCustomization : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_spline_chart": eleven random values, new ones every 2 seconds.
class AnimationSplineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
